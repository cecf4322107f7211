// What a scene object can draw: a mesh with a material, a line, a sprite, a text or a filled sprite
// shape. Each sits on a sorting layer with an order within it; the frame builder turns them into
// triangles.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/SortingLayers.h"
#include "engine/TextLayout.h"
#include "engine/Vec.h"

namespace territory {

class Texture;

// What every renderer has: where it sorts, a tint and a switch.
class Renderer {
public:
    enum class Kind : std::uint8_t { Mesh, Line, Sprite, Text, SpriteShape };

    virtual ~Renderer() = default;
    Kind kind() const { return kind_; }
    // This renderer as the concrete kind R, or null when it is another kind.
    template <class R>
    R* as() { return kind_ == R::rendererKind ? static_cast<R*>(this) : nullptr; }
    template <class R>
    const R* as() const { return kind_ == R::rendererKind ? static_cast<const R*>(this) : nullptr; }

    int sortingLayerID = SortingLayers::Default;
    int sortingOrder = 0;
    // Multiplies every colour the renderer draws with (a sprite's or a text's own colour).
    Color color{1, 1, 1, 1};
    bool enabled = true;

protected:
    explicit Renderer(Kind kind) : kind_(kind) {}
    Renderer(const Renderer&) = default;
    Renderer& operator=(const Renderer&) = default;

private:
    Kind kind_;
};

// A triangle mesh in the object's local space, drawn with a material (shared between renderers
// that should change together). The vertex colour is the material colour times the tint.
class MeshRenderer final : public Renderer {
public:
    static constexpr Kind rendererKind = Kind::Mesh;
    MeshRenderer() : Renderer(rendererKind) {}

    Mesh mesh;  // uv with v up, as the map's meshes are built: drawn upright
    std::shared_ptr<Material> material;  // none: plain white
};

// A polyline through local positions, width x widthMultiplier world units wide, its colour running from
// startColor to endColor along its length; a loop closes it back to the first position.
class LineRenderer final : public Renderer {
public:
    static constexpr Kind rendererKind = Kind::Line;
    LineRenderer() : Renderer(rendererKind) {}

    std::vector<float3> positions;
    float width = 1.0f;            // the line's own width, set with its template
    float widthMultiplier = 1.0f;  // what the game scales it by
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    bool loop = false;
};

// A part of an image in pixels, from its top-left corner.
struct TextureRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// A textured quad: sourceRect of the texture (all of it when empty), pixelsPerUnit image pixels
// to a world unit, placed so that pivot (0..1 of the quad, from its bottom-left) sits on the object.
class SpriteRenderer final : public Renderer {
public:
    static constexpr Kind rendererKind = Kind::Sprite;
    SpriteRenderer() : Renderer(rendererKind) {}

    // The rect drawn: sourceRect, or the whole texture when sourceRect is empty.
    TextureRect drawnRect() const;
    // Size of the quad in local units.
    float2 localSize() const;

    const Texture* texture = nullptr;  // none: a plain quad of sourceRect's size
    TextureRect sourceRect;
    float pixelsPerUnit = 100.0f;
    float2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;
};

enum class HorizontalAnchor : std::uint8_t { Left, Center, Right };
enum class VerticalAnchor : std::uint8_t { Top, Middle, Bottom };

// A line of UTF-8 text, size world units high, placed on the object by its anchors.
class TextRenderer final : public Renderer {
public:
    static constexpr Kind rendererKind = Kind::Text;
    TextRenderer() : Renderer(rendererKind) {}

    // The run of text at pixelHeight, laid out again only when the text, the size, the layout or
    // the atlas has changed since the last call.
    const ITextLayout::Run& run(ITextLayout& layout, float pixelHeight) const;

    std::string text;
    float size = 1.0f;  // em height in world units
    HorizontalAnchor horizontal = HorizontalAnchor::Center;
    VerticalAnchor vertical = VerticalAnchor::Middle;

private:
    struct Cache {
        std::string text;
        float pixelHeight = 0;
        const ITextLayout* layout = nullptr;
        std::uint64_t atlasVersion = 0;
        ITextLayout::Run run;
    };
    mutable Cache cache_;
};

// A closed outline in local space filled with a texture tiled in world units (texture size /
// pixelsPerUnit per tile), or with plain colour when there is no texture.
class SpriteShapeRenderer final : public Renderer {
public:
    static constexpr Kind rendererKind = Kind::SpriteShape;
    SpriteShapeRenderer() : Renderer(rendererKind) {}

    void setOutline(std::vector<float2> outline);
    std::span<const float2> outline() const { return outline_; }
    // Index triples into the outline covering its inside, worked out once per outline.
    std::span<const int> triangles() const;

    const Texture* texture = nullptr;
    float pixelsPerUnit = 100.0f;

private:
    std::vector<float2> outline_;
    mutable std::vector<int> triangles_;
    mutable bool triangulated_ = true;
};

// Index triples covering the inside of a simple polygon of either winding, concave ones included,
// by ear clipping; appended to out. A self-crossing outline gets as much of itself as clips cleanly.
void triangulatePolygon(std::span<const float2> outline, std::vector<int>& out);

}  // namespace territory
