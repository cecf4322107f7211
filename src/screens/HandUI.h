// The hint hand: when the player has been idle, a hand drags from one of their towns to the nearest
// town they could take, over and over, until they act.
#pragma once

#include "engine/Tween.h"
#include "scene/ScreenInterfaces.h"
#include "screens/UiKit.h"

namespace territory {

class HandUI final : public IHintHand {
public:
    // The loop's timings and the pressed hand's scale.
    static constexpr float showHideTime = 0.2f;
    static constexpr float handScale = 0.8f;
    static constexpr float scaleTime = 0.2f;
    static constexpr float handMoveTime = 0.5f;

    // Builds the hand, out of sight; its picture is the content's "hint_hand" (a painted one without content).
    explicit HandUI(ui::ScreenContext& ctx);
    ~HandUI() override;
    HandUI(const HandUI&) = delete;
    HandUI& operator=(const HandUI&) = delete;

    void ShowHand(float2 start, float2 end) override;
    void HideHand() override;
    void SetShown(bool shown) override;

    // Whether the hint is running (from ShowHand until HideHand).
    bool showing() const { return showing_; }
    // The hand itself (its fingertip sits on the anchored position), for tests and the control interface.
    const UiImage& hand() const { return *hand_; }

private:
    // Screen pixels from the screen's centre (y up) to anchored canvas units.
    float2 toCanvas(float2 pixels) const;

    ui::ScreenContext& ctx_;
    UiPanel* layer_ = nullptr;
    UiImage* hand_ = nullptr;
    TweenHandle loop_;
    bool showing_ = false;
};

}  // namespace territory
