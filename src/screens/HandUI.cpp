/*
 * Loops a hand image through press, drag and release on its own canvas layer, as a tween sequence.
 * ShowHand and HideHand both stop the running tweens first, because two tweens on the same image
 * would fight over its position, scale or alpha. Each tween played here is owned by this object,
 * which is what lets killAll, also called from the destructor, find it.
 */
#include "screens/HandUI.h"

#include "screens/UnlockItemUIArt.h"

namespace territory {

namespace {

constexpr float kHandSize = 240;

Tween handAlpha(UiImage* hand, float to, float seconds) {
    return fadeTo([hand] { return hand->color; }, [hand](Color c) { hand->color = c; }, to, seconds);
}
Tween handScaleTo(UiImage* hand, float to, float seconds) {
    return scaleTo([hand] { return hand->localScale(); }, [hand](float3 s) { hand->setLocalScale(s); }, to, seconds);
}
Tween handMove(UiImage* hand, float2 to, float seconds) {
    return Tween::to<float2>([hand] { return hand->anchoredPosition; },
                             [hand](float2 p) { hand->anchoredPosition = p; }, to, seconds);
}

}  // namespace

HandUI::HandUI(ui::ScreenContext& ctx) : ctx_(ctx) {
    layer_ = &ctx_.canvas.create<UiPanel>("HintLayer");
    layer_->fill();
    layer_->interactable = false;
    const Texture* picture = ui::spriteTexture(ctx_.content, Sprite{"hint_hand", "", 0});
    hand_ = &ui::image(ctx_, "HintHand", layer_, {0.5f, 0.5f}, {0, 0}, {kHandSize, kHandSize}, picture);
    hand_->raycastTarget = false;
    // The painted hand points up with its index finger; the tip touches the town.
    hand_->pivot = {0.43f, 0.96f};
    hand_->color.a = 0;
}

HandUI::~HandUI() { ctx_.tweens.killAll(this); }

// With a scale factor of 2, 300 pixels become 150 units. A factor of zero or less returns the
// pixels unchanged instead of dividing by it.
float2 HandUI::toCanvas(float2 pixels) const {
    const float k = ctx_.canvas.scaleFactor();
    return k > 0 ? pixels / k : pixels;
}

void HandUI::ShowHand(float2 start, float2 end) {
    loop_.kill();
    ctx_.tweens.killAll(this);
    const float2 from = toCanvas(start);
    const float2 to = toCanvas(end);
    // A loop killed midway leaves the hand where it was, so position, scale and alpha are reset.
    hand_->anchoredPosition = from;
    hand_->setLocalScale({1, 1, 1});
    hand_->color.a = 0;
    showing_ = true;
    Sequence loop;
    // One round takes 0.2 + 0.2 + 0.5 + 0.2 + 0.2 + 0.5 = 1.8 seconds. The last move runs while
    // the hand is transparent.
    loop.append(handAlpha(hand_, 1, showHideTime))
        .append(handScaleTo(hand_, handScale, scaleTime))
        .append(handMove(hand_, to, handMoveTime).ease(Ease::InOutQuad))
        .append(handScaleTo(hand_, 1, scaleTime))
        .append(handAlpha(hand_, 0, showHideTime))
        .append(handMove(hand_, from, handMoveTime));
    loop_ = ctx_.tweens.play(loop.loops(-1).owner(this));
}

void HandUI::HideHand() {
    loop_.kill();
    ctx_.tweens.killAll(this);
    showing_ = false;
    ctx_.tweens.play(handAlpha(hand_, 0, showHideTime).owner(this));
}

void HandUI::SetShown(bool shown) { layer_->setActive(shown); }

}  // namespace territory
