// The screen-space UI: a scene of its own laid out in a 1080x1920 reference resolution, scaled to the
// screen keeping its aspect, drawn over the map in the same frame through an orthographic camera in
// canvas units, and fed by the pointer before the map reads it.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Camera2D.h"
#include "engine/FrameBuilder.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/UiElements.h"
#include "engine/Vec.h"

namespace territory {

class IRenderDevice;
class ITextLayout;

// The switch that stops all UI input at once, while a popup animates or a button's press plays out.
// Each party blocks under its own identity, so two of them blocking for their own reasons never
// unblock each other; input is blocked while anyone holds it.
class UiInputBlock {
public:
    // The one every canvas and button effect uses unless given another.
    static UiInputBlock& global();

    // Blocks on behalf of holder (again: nothing more).
    void block(const void* holder);
    // Lets go of holder's block; input flows again once no one holds one.
    void unblock(const void* holder);
    // Drops every holder's block.
    void unblockAll() { holders_.clear(); }
    bool blocked() const { return !holders_.empty(); }
    bool heldBy(const void* holder) const;

private:
    std::vector<const void*> holders_;
};

class UiCanvas {
public:
    // The size the UI is authored for, in canvas units.
    static constexpr float2 referenceResolution{1080, 1920};

    // A canvas for a screen of that size in pixels; its scene takes the canvas's name.
    explicit UiCanvas(float2 screen, std::string name = "UI");
    UiCanvas(const UiCanvas&) = delete;
    UiCanvas& operator=(const UiCanvas&) = delete;

    // The scaler. Pixels per canvas unit: the smaller of the two screen-to-reference ratios, so the
    // reference fits on the screen whole and the screen's extra room widens or heightens the canvas.
    void setScreenSize(float2 screen);
    float2 screenSize() const { return screen_; }
    float scaleFactor() const { return scale_; }
    // The canvas's extent in canvas units (the reference, grown on the screen's wide side).
    float2 size() const { return size_; }
    // Looks at the canvas: (0, 0) at the screen's lower-left corner, size() at its upper-right.
    const Camera2D& camera() const { return camera_; }
    // Screen pixels (y down, from the top-left) to canvas units (y up, from the bottom-left) and back.
    float2 screenToCanvas(float2 pixel) const { return camera_.screenToWorld(pixel, screen_); }
    float2 canvasToScreen(float2 point) const { return camera_.worldToScreen(point, screen_); }

    Scene& scene() { return scene_; }
    // The element spanning the whole canvas that everything else hangs under.
    UiPanel& root() { return *root_; }
    // Makes an element (or any scene object) under parent, under the root when none is given.
    template <class T = UiPanel, class... Args>
        requires std::derived_from<T, SceneObject>
    T& create(std::string name, SceneObject* parent = nullptr, Args&&... args) {
        return scene_.create<T>(std::move(name), parent != nullptr ? parent : root_, std::forward<Args>(args)...);
    }

    // The frame steps of the canvas's objects; the late step also removes the destroyed ones.
    void update(float dt) { scene_.update(dt); }
    void lateUpdate(float dt);

    // Places every element's rectangle, hidden ones included, from the root down.
    void layout();
    // Lays out and repaints every element as the next frame shows it: each renderer under the canvas
    // goes on the "UI" layer in hierarchy order, panels' alphas multiplied into the colours below them.
    void refresh();

    // Input. The canvas takes the pointer before the map: a press on an element that catches it
    // belongs to the UI for its whole gesture, and a press on a button presses it. While the input
    // block is on, presses on the UI are still kept from the map but press and click nothing.
    UiInputBlock* inputBlock = &UiInputBlock::global();
    bool inputBlocked() const { return inputBlock != nullptr && inputBlock->blocked(); }
    void processPointer(const PointerInput& pointer);
    // Whether this frame's pointer belongs to the UI (from the press that began on it to its
    // release), so the map must ignore it.
    bool consumedPointer() const { return consumed_; }
    // The topmost element under a screen pixel that takes presses (the last drawn), or null. Hidden
    // elements and anything under a panel that is not interactable are passed over.
    UiElement* hitTest(float2 pixel);

    // Draws the canvas into the frame the device has begun, on top of what it holds (the map).
    void draw(IRenderDevice& device, ITextLayout* text = nullptr);
    // What the last draw prepared.
    const FrameBuilder& frame() const { return builder_; }

private:
    UiButton* pressedButton();
    void releasePress();

    Scene scene_;
    UiPanel* root_ = nullptr;
    float2 screen_;
    float scale_ = 1;
    float2 size_ = referenceResolution;
    Camera2D camera_;
    FrameBuilder builder_;

    bool consumed_ = false;
    bool gestureOnUi_ = false;
    std::uint64_t pressedSerial_ = 0;  // the button the gesture pressed; 0 when none
};

// One whole frame: the map seen through its camera, then the UI over it (and the overlay's over
// that, when given), between one beginFrame and one endFrame.
void drawFrame(FrameBuilder& mapBuilder, const Scene& map, const Camera2D& mapCamera, UiCanvas& ui,
               IRenderDevice& device, ITextLayout* text = nullptr, Color clear = {0, 0, 0, 1},
               UiCanvas* overlay = nullptr);

}  // namespace territory
