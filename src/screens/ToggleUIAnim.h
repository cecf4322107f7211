// One switch of the settings: a pill with a knob that slides to the right for on and to the left for
// off, its "on" and "off" words, and the colours of both states cross-fading as it slides.
#pragma once

#include <functional>
#include <string>

#include "engine/Tween.h"
#include "screens/UiKit.h"

namespace territory {

class ToggleUIAnim {
public:
    // The switch's size in canvas units.
    static constexpr float2 kSize{260, 124};

    // Builds the switch as the button `name` under parent, showing off until Init.
    ToggleUIAnim(ui::ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position);
    ~ToggleUIAnim();
    ToggleUIAnim(const ToggleUIAnim&) = delete;
    ToggleUIAnim& operator=(const ToggleUIAnim&) = delete;

    float animDuration = 0.2f;
    // Where the knobs stand: +switchOnPosX when on, -switchOnPosX when off.
    float switchOnPosX = 60;
    Color transparent{1, 1, 1, 0};
    Color white{1, 1, 1, 1};

    bool state = false;
    // Told the new state after a click.
    std::function<void(bool)> onClick;

    // Takes the state and the click action, and shows the state at once.
    void Init(bool initialState, std::function<void(bool)> clickCallback);
    // Slides to the state (the action is not told).
    void ChangeToggle(bool newState);
    // Shows the state at once (the action is not told).
    void ChangeToggleWithoutAnimation(bool newState);
    // Flips the state, slides to it with the Toggle sound and tells the action.
    void Click();

    UiButton& button() { return *button_; }
    // The parts as they are drawn now.
    const UiImage& knobOn() const { return *knobOn_; }
    const UiImage& knobOff() const { return *knobOff_; }
    const UiImage& backgroundOn() const { return *backgroundOn_; }
    const UiText& onText() const { return *onText_; }
    const UiText& offText() const { return *offText_; }

private:
    // The parts' looks for a state, as the slide reaches them.
    void setKnobX(float x);
    void setOnWeight(float on);  // 1: all on colours, 0: all off colours
    float knobX() const;

    ui::ScreenContext& ctx_;
    UiButton* button_ = nullptr;
    UiText* stateWord_ = nullptr;  // the switch's state in words ("on", "off"): its label for taps and reading
    UiImage* backgroundOn_ = nullptr;
    UiImage* backgroundOff_ = nullptr;
    UiText* onText_ = nullptr;
    UiText* offText_ = nullptr;
    UiImage* knobOn_ = nullptr;
    UiImage* knobOff_ = nullptr;
    float onWeight_ = 0;
    Sequence toOn_;
    Sequence toOff_;
    TweenHandle playing_;
};

}  // namespace territory
