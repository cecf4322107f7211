// The triangles of each kind of renderer in screen pixels, appended to a frame's vertex and index
// buffers. Texture coordinates that run past one copy of a texture are cut along the tile borders,
// because the device reads every texture once (0..1) and never wraps it.
#pragma once

#include <vector>

#include "engine/Affine2D.h"
#include "engine/RenderDevice.h"
#include "engine/Renderables.h"

namespace territory {

// Where triangles go; indices are into the whole vertex buffer.
struct GeometrySink {
    std::vector<RenderVertex>& vertices;
    std::vector<int>& indices;
};

// Component-wise product of two colours (a tint).
inline Color tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void emitMesh(GeometrySink& sink, const MeshRenderer& mesh, const Affine2D& toScreen);
void emitSprite(GeometrySink& sink, const SpriteRenderer& sprite, const Affine2D& toScreen);
// unitsPerPixel: local units per pixel of the run.
void emitText(GeometrySink& sink, const TextRenderer& text, const ITextLayout::Run& run, float unitsPerPixel,
              const Affine2D& toScreen);
// Lines and shapes are built in world units (a line's width and a shape's tiling are world sizes).
void emitLine(GeometrySink& sink, const LineRenderer& line, const Affine2D& world, const Affine2D& camera,
              std::vector<float2>& points, std::vector<float2>& normals);
void emitSpriteShape(GeometrySink& sink, const SpriteShapeRenderer& shape, const Affine2D& world,
                     const Affine2D& camera);

// One triangle with texture coordinates in tiles (v up, any range): cut into the pieces that fall
// in one tile each, every piece reading that tile as 0..1 of the texture (v down).
void emitTiledTriangle(GeometrySink& sink, const float2 (&screen)[3], const float2 (&tiles)[3], Color color);

// The line height in pixels a text is laid out at: its size through the object and the camera,
// whole pixels so small changes of scale keep the laid-out run; 0 when too small to see.
float textPixelHeight(const TextRenderer& text, const Affine2D& toScreen);

}  // namespace territory
