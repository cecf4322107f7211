// The building blocks of the screen-space UI: rectangles laid out by anchors and a pivot in canvas
// units (panels, images, texts and buttons). They live under a UiCanvas, which lays them out, paints
// them in hierarchy order over the map and hands them the pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Renderables.h"
#include "engine/SceneObject.h"
#include "engine/Signal.h"
#include "engine/Vec.h"

namespace territory {

class Texture;
struct Material;

// An axis-aligned rectangle in an element's own space (canvas units, y up): lower-left corner and size.
struct UiRect {
    float2 min;
    float2 size;

    float2 max() const { return min + size; }
    float2 center() const { return min + size * 0.5f; }
    // Edges count as inside.
    bool contains(float2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max().x && p.y <= max().y; }
};

// A node of the UI with a rectangle placed in its parent's. The anchors are fractions of the parent's
// rectangle: equal ones pin the element to a point, apart ones stretch it with the parent. The pivot
// (0..1 of the element's own rectangle) sits at the anchors' reference point moved by anchoredPosition;
// it is the element's origin, the point it scales and turns around. Under a node that is not a UI
// element the parent's rectangle is an empty one at that node's origin.
class UiElement : public SceneObject {
public:
    float2 anchorMin{0.5f, 0.5f};
    float2 anchorMax{0.5f, 0.5f};
    float2 pivot{0.5f, 0.5f};
    float2 anchoredPosition;
    // The size on top of the anchors' stretch: the whole size of a pinned element.
    float2 sizeDelta{100, 100};
    // Whether a press inside the rectangle lands on this element (and is kept from what lies below).
    bool raycastTarget = false;

    // Pins the element to one anchor point of its parent, at an offset, with a fixed size.
    void place(float2 anchor, float2 position, float2 size);
    // Stretches the element over its parent's rectangle, inset by the margins.
    void fill(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in the element's own space as the canvas last laid it out.
    const UiRect& rect() const { return rect_; }
    // Whether a point in canvas units falls inside the rectangle as it is now placed, scaled and turned.
    bool containsCanvasPoint(float2 point) const;
    // Whether a press inside the rectangle lands here.
    virtual bool catchesPointer() const { return raycastTarget; }

    // Computes the rectangle and moves the element's origin to its place in the parent's rectangle
    // (given in the parent's space); the depth is kept.
    void layoutIn(const UiRect& parent);
    // Repaints the element's own drawing for the alpha its panels leave it (the canvas calls it before
    // every frame).
    virtual void paint(float inherited) { (void)inherited; }

private:
    UiRect rect_;
};

// What a panel or a button shows behind its content: a colour, over a picture when there is one.
struct UiBackground {
    Color color{1, 1, 1, 1};
    const Texture* image = nullptr;  // none: plain colour; the picture is stretched over the rectangle
};

// A rectangle that groups other elements: an optional background, an alpha over its whole subtree, a
// switch for input to its subtree, and showing or hiding it.
class UiPanel : public UiElement {
public:
    UiPanel() { raycastTarget = true; }

    std::optional<UiBackground> background;
    // Multiplies the alpha of the background and of every UI element under the panel (plain renderers
    // hung under it keep their own colours); nested panels multiply on.
    float alpha = 1;
    // Off: neither the panel nor anything under it takes the pointer, which passes to what lies below.
    bool interactable = true;

    // A hidden panel is neither drawn nor updated, and takes no input.
    void show() { setActive(true); }
    void hide() { setActive(false); }
    bool shown() const { return activeSelf(); }

    // A panel without a background is a mere container and lets presses through.
    bool catchesPointer() const override { return raycastTarget && background.has_value(); }
    void paint(float inherited) override;

protected:
    void onCreate() override;

private:
    std::shared_ptr<Material> material_;
};

// A picture, or a plain colour, filling the rectangle or fitted into it with its own aspect.
class UiImage : public UiElement {
public:
    UiImage() { raycastTarget = true; }

    const Texture* texture = nullptr;  // none: plain colour
    TextureRect sourceRect;            // the part of the texture shown, in pixels; empty: all of it
    Color color{1, 1, 1, 1};
    // Fits the picture into the rectangle, centred, without stretching it.
    bool preserveAspect = false;

    // The part of the rectangle the picture covers.
    UiRect drawnRect() const;
    void paint(float inherited) override;

protected:
    void onCreate() override;

private:
    std::shared_ptr<Material> material_;
};

// A line of text placed inside the rectangle by its alignment, fontSize canvas units high.
class UiText : public UiElement {
public:
    std::string text;
    float fontSize = 40;
    Color color{1, 1, 1, 1};
    HorizontalAnchor horizontal = HorizontalAnchor::Center;
    VerticalAnchor vertical = VerticalAnchor::Middle;

    // What draws the text, on a child node standing at the aligned point.
    const TextRenderer& label() const { return *label_->rendererAs<TextRenderer>(); }
    void paint(float inherited) override;

protected:
    void onCreate() override;

private:
    SceneObject* label_ = nullptr;
};

// A panel that takes the pointer: pressed from a press inside it until the release, clicked by a
// release inside it. The canvas drives both; presses on its children count as presses on it.
class UiButton : public UiPanel {
public:
    UiButton();

    // Raised by a release over the button after a press that began on it.
    Signal<> onClick;
    bool pressed() const { return pressed_; }

    // A button takes presses with or without a background.
    bool catchesPointer() const override { return raycastTarget; }

private:
    friend class UiCanvas;
    bool pressed_ = false;
    // Tells this button from one made later at the same address, once this one is gone.
    std::uint64_t serial_;
};

}  // namespace territory
