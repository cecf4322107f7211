/*
 * Lays out, paints and hit-tests a scene of UI elements, and turns pointer input into button
 * clicks. Layout walks from the root down, turning anchors into rectangles; painting and hit
 * testing then walk the same hierarchy in the same order, so what is drawn last is also what a
 * press finds first. A press is remembered across calls by the button's serial, and the gesture it
 * starts decides whether the pointer is reported as consumed. Drawing adapts to the device's size,
 * refreshes the elements and hands the scene to the frame builder.
 */
#include "engine/UiCanvas.h"

#include <algorithm>

#include "engine/RenderDevice.h"
#include "engine/SortingLayers.h"

namespace territory {

namespace {

// The rectangle a child is placed in: its parent element's, or an empty one at a plain node's origin.
UiRect parentRect(const SceneObject& parent) {
    if (const auto* element = dynamic_cast<const UiElement*>(&parent)) return element->rect();
    return {};
}

// Parents are placed before their children, because a child's rectangle is computed from its
// parent's finished one. Hidden objects are placed too; destroyed ones are skipped with their
// subtree.
void layoutTree(SceneObject& object) {
    for (SceneObject* child : object.children()) {
        if (child->isDestroyed()) continue;
        if (auto* element = dynamic_cast<UiElement*>(child)) element->layoutIn(parentRect(object));
        layoutTree(*child);
    }
}

// Depth first in hierarchy order, which is the drawing order.
void paintTree(SceneObject& object, float alpha, int& order) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    // alpha is a by-value copy, so the product reaches this subtree but not the siblings: a 0.5
    // panel inside a 0.5 panel paints at 0.25.
    if (auto* panel = dynamic_cast<UiPanel*>(&object)) alpha *= panel->alpha;
    if (auto* element = dynamic_cast<UiElement*>(&object)) element->paint(alpha);
    if (Renderer* renderer = object.renderer()) {
        renderer->sortingLayerID = SortingLayers::UI;
        // The counter is shared by reference over the whole walk and advances only for objects
        // that have a renderer.
        renderer->sortingOrder = order++;
    }
    for (SceneObject* child : object.children()) paintTree(*child, alpha, order);
}

void hitTree(SceneObject& object, float2 point, UiElement*& topmost) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    if (const auto* panel = dynamic_cast<const UiPanel*>(&object); panel != nullptr && !panel->interactable) return;
    if (auto* element = dynamic_cast<UiElement*>(&object)) {
        // Later hits overwrite earlier ones, so the last drawn wins. Children are tested even when
        // the point lies outside their parent.
        if (element->catchesPointer() && element->containsCanvasPoint(point)) topmost = element;
    }
    for (SceneObject* child : object.children()) hitTree(*child, point, topmost);
}

// The button a press on element is for: the element itself or its nearest button above it.
UiButton* buttonOf(UiElement* element) {
    // A null element, from a hit test that found nothing, skips the loop and gives null.
    for (SceneObject* node = element; node != nullptr; node = node->parent()) {
        if (auto* button = dynamic_cast<UiButton*>(node)) return button;
    }
    return nullptr;
}

}  // namespace

UiInputBlock& UiInputBlock::global() {
    static UiInputBlock instance;
    return instance;
}

void UiInputBlock::block(const void* holder) {
    // A holder is listed once, so a single unblock undoes repeated blocks.
    if (!heldBy(holder)) holders_.push_back(holder);
}

void UiInputBlock::unblock(const void* holder) { std::erase(holders_, holder); }

bool UiInputBlock::heldBy(const void* holder) const {
    return std::find(holders_.begin(), holders_.end(), holder) != holders_.end();
}

UiCanvas::UiCanvas(float2 screen, std::string name) : scene_(name) {
    // The scene was given a copy of the name, so it can be moved from here.
    root_ = &scene_.create<UiPanel>(std::move(name));
    root_->fill();
    root_->raycastTarget = false;
    setScreenSize(screen);
}

void UiCanvas::setScreenSize(float2 screen) {
    screen_ = screen;
    // A 540x1200 screen gives ratios 0.5 and 0.625; the smaller makes the canvas 1080x2400 units.
    // A zero-sized screen falls back to scale 1 and the reference size, avoiding a division by
    // zero.
    const float fit = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    scale_ = fit > 0 ? fit : 1.0f;
    size_ = fit > 0 ? screen / scale_ : referenceResolution;
    camera_ = Camera2D{0, size_.y * 0.5f, size_ * 0.5f};
}

void UiCanvas::lateUpdate(float dt) {
    scene_.lateUpdate(dt);
    scene_.flushDestroyed();
}

void UiCanvas::layout() {
    // layoutTree places only children, so the root needs its rectangle first.
    root_->layoutIn({{0, 0}, size_});
    layoutTree(*root_);
}

void UiCanvas::refresh() {
    layout();
    int order = 0;
    for (SceneObject* top : scene_.roots()) paintTree(*top, 1.0f, order);
}

UiElement* UiCanvas::hitTest(float2 pixel) {
    const float2 point = screenToCanvas(pixel);
    UiElement* topmost = nullptr;
    for (SceneObject* top : scene_.roots()) hitTree(*top, point, topmost);
    return topmost;
}

UiButton* UiCanvas::pressedButton() {
    if (pressedSerial_ == 0) return nullptr;
    // Looked up rather than kept: the button may have been removed since the press.
    for (std::size_t i = 0; i < scene_.size(); ++i) {
        SceneObject& object = scene_.at(i);
        auto* button = dynamic_cast<UiButton*>(&object);
        if (button != nullptr && !object.isDestroyed() && button->serial_ == pressedSerial_) return button;
    }
    return nullptr;
}

// Leaves consumed_ alone, so the frame of the release still belongs to the UI.
void UiCanvas::releasePress() {
    if (UiButton* button = pressedButton()) button->pressed_ = false;
    pressedSerial_ = 0;
    gestureOnUi_ = false;
}

void UiCanvas::processPointer(const PointerInput& pointer) {
    consumed_ = false;
    if (!pointer.down && !pointer.up && !pointer.held) {
        // A release that never arrived (focus lost mid-press) ends the gesture without a click.
        releasePress();
        return;
    }
    // Hit tests read the rectangles, which may have changed since the last layout.
    layout();
    if (pointer.down) {
        releasePress();
        if (UiElement* hit = hitTest(pointer.position)) {
            // Set before the block is checked, so a blocked press is still kept from the map.
            gestureOnUi_ = true;
            UiButton* button = buttonOf(hit);
            if (button != nullptr && !inputBlocked()) {
                button->pressed_ = true;
                pressedSerial_ = button->serial_;
            }
        }
    }
    // Must come before the release below, which clears gestureOnUi_.
    consumed_ = gestureOnUi_;
    if (pointer.up) {
        UiButton* button = pressedButton();
        // The block is checked again, so one raised during the press cancels the click. Releasing
        // over a child of the button still counts, through buttonOf.
        const bool clicked = button != nullptr && !inputBlocked() && buttonOf(hitTest(pointer.position)) == button;
        releasePress();
        // Last, as the click may open, close or remove anything, this button included.
        if (clicked) button->onClick();
    }
}

void UiCanvas::draw(IRenderDevice& device, ITextLayout* text) {
    const float2 screen{static_cast<float>(device.width()), static_cast<float>(device.height())};
    if (!(screen == screen_)) setScreenSize(screen);
    refresh();
    builder_.prepare(scene_, camera_, screen_, text);
    builder_.draw(device);
}

void drawFrame(FrameBuilder& mapBuilder, const Scene& map, const Camera2D& mapCamera, UiCanvas& ui,
               IRenderDevice& device, ITextLayout* text, Color clear, UiCanvas* overlay) {
    const float2 screen{static_cast<float>(device.width()), static_cast<float>(device.height())};
    mapBuilder.prepare(map, mapCamera, screen, text);
    device.beginFrame(clear);
    mapBuilder.draw(device);
    ui.draw(device, text);
    if (overlay) overlay->draw(device, text);
    device.endFrame();
}

}  // namespace territory
