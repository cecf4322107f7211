/*
 * Places UI elements inside their parents' rectangles and turns panels, images and texts into what
 * their renderers draw. Layout has to come before painting: layoutIn() stores the rectangle that
 * the paint methods and the hit check read. Renderers are attached in onCreate(), and paint() then
 * refills them from the element's public fields. The inherited alpha goes into a copy of the
 * colour, so repainting never fades an element further.
 */
#include "engine/UiElements.h"

#include <atomic>

#include "engine/Material.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"

namespace territory {

namespace {

Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The texture coordinates (v up, as meshes take them) of a part of a texture given in pixels from its
// top-left corner: lower-left and upper-right.
struct UvBox {
    float2 lo{0, 0};
    float2 hi{1, 1};
};

// Pixel rows count down while v counts up, hence the flip: in a 200x100 texture the part at (50,
// 20) sized 100x40 gives lo (0.25, 0.4) and hi (0.75, 0.8). No texture or an empty part gives the
// full 0..1 box.
UvBox uvOf(const Texture* texture, const TextureRect& part) {
    if (texture == nullptr || !(part.width > 0 && part.height > 0)) return {};
    const auto w = static_cast<float>(texture->width());
    const auto h = static_cast<float>(texture->height());
    return {{part.x / w, 1.0f - (part.y + part.height) / h}, {(part.x + part.width) / w, 1.0f - part.y / h}};
}

// Makes the renderer draw one quad over box, reading uv of image (none: plain colour).
void paintQuad(MeshRenderer& renderer, std::shared_ptr<Material>& material, const UiRect& box, const UvBox& uv,
               const Texture* image, Color color) {
    const float2 lo = box.min, hi = box.max();
    // Corners run counter-clockwise from the lower left; the uv list and the triangle indices rely
    // on this same order.
    renderer.mesh.vertices.assign({{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}});
    renderer.mesh.uv.assign({uv.lo, {uv.hi.x, uv.lo.y}, uv.hi, {uv.lo.x, uv.hi.y}});
    if (renderer.mesh.triangles.empty()) renderer.mesh.triangles = {0, 1, 2, 0, 2, 3};
    if (image != nullptr) {
        // Made with the first picture and kept by the element, even while a plain colour leaves
        // the renderer without one.
        if (material == nullptr) material = std::make_shared<Material>();
        material->texture = image;
        renderer.material = material;
    } else {
        renderer.material = nullptr;
    }
    renderer.color = color;
    renderer.enabled = true;
}

// Counting starts at 1, which leaves 0 free to mean no button.
std::uint64_t nextButtonSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

void UiElement::place(float2 anchor, float2 position, float2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void UiElement::fill(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With left 10, right 30 and a centred pivot, the width delta is -40 and the x offset -10; in
    // a parent 200 wide the element then spans 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    // Whatever the pivot, the rectangle's lower-left corner moves by (left, bottom).
    anchoredPosition = {left - (left + right) * pivot.x, bottom - (bottom + top) * pivot.y};
}

void UiElement::layoutIn(const UiRect& parent) {
    const float2 lo = parent.min + parent.size * anchorMin;
    const float2 hi = parent.min + parent.size * anchorMax;
    const float2 size = hi - lo + sizeDelta;
    const float2 origin = lo + (hi - lo) * pivot + anchoredPosition;
    // The rectangle is relative to the pivot, which is the local origin: 100x100 with a centred
    // pivot runs from (-50, -50) to (50, 50).
    rect_ = {-(size * pivot), size};
    setLocalPosition({origin, localPosition().z});
}

bool UiElement::containsCanvasPoint(float2 point) const {
    const Affine2D world = worldMatrix();
    // A node scaled to nothing covers nothing (and has no inverse).
    if (world.determinant() == 0.0f) return false;
    // Taking the point back into local space lets an upright rectangle test serve turned and
    // scaled elements too.
    return rect_.contains(world.inverse().apply(point));
}

// Stays off until a paint finds a background.
void UiPanel::onCreate() { addRenderer<MeshRenderer>().enabled = false; }

void UiPanel::paint(float inherited) {
    auto* renderer = rendererAs<MeshRenderer>();
    if (renderer == nullptr) return;
    if (!background) {
        renderer->enabled = false;
        return;
    }
    paintQuad(*renderer, material_, rect(), {}, background->image, withAlpha(background->color, inherited));
}

void UiImage::onCreate() { addRenderer<MeshRenderer>(); }

UiRect UiImage::drawnRect() const {
    const UiRect& box = rect();
    if (!preserveAspect || texture == nullptr) return box;
    const bool part = sourceRect.width > 0 && sourceRect.height > 0;
    const float w = part ? sourceRect.width : static_cast<float>(texture->width());
    const float h = part ? sourceRect.height : static_cast<float>(texture->height());
    // Guards the divisions below against zero sizes.
    if (!(w > 0 && h > 0 && box.size.x > 0 && box.size.y > 0)) return box;
    const float picture = w / h;
    // A 300x100 box is wider than a 200x100 picture (3 > 2), so height limits it and the result is
    // 200x100, centred.
    const float2 fitted = box.size.x / box.size.y > picture ? float2{box.size.y * picture, box.size.y}
                                                            : float2{box.size.x, box.size.x / picture};
    return {box.center() - fitted * 0.5f, fitted};
}

void UiImage::paint(float inherited) {
    if (auto* renderer = rendererAs<MeshRenderer>()) {
        paintQuad(*renderer, material_, drawnRect(), uvOf(texture, sourceRect), texture, withAlpha(color, inherited));
    }
}

void UiText::onCreate() {
    // A separate child lets the text's anchor point move with the alignment while the element's
    // own origin stays at its pivot.
    label_ = &scene().create("Label", this);
    label_->addRenderer<TextRenderer>();
}

void UiText::paint(float inherited) {
    auto* renderer = label_->rendererAs<TextRenderer>();
    if (renderer == nullptr) return;
    const UiRect& box = rect();
    const float x = horizontal == HorizontalAnchor::Left     ? box.min.x
                    : horizontal == HorizontalAnchor::Center ? box.center().x
                                                             : box.max().x;
    const float y = vertical == VerticalAnchor::Top      ? box.max().y
                    : vertical == VerticalAnchor::Middle ? box.center().y
                                                         : box.min.y;
    label_->setLocalPosition({x, y, label_->localPosition().z});
    renderer->text = text;
    renderer->size = fontSize;
    renderer->horizontal = horizontal;
    renderer->vertical = vertical;
    renderer->color = withAlpha(color, inherited);
}

UiButton::UiButton() : serial_(nextButtonSerial()) {}

}  // namespace territory
