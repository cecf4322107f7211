#include "screens/ToggleUIAnim.h"

#include "services/Audio.h"

namespace territory {

namespace {

constexpr float kKnob = 104;
constexpr Color kOnTrack{0.30f, 0.69f, 0.27f, 1};   // the house green
constexpr Color kOffTrack{0.66f, 0.60f, 0.52f, 1};  // a faded parchment grey
constexpr Color kOnWord{1, 1, 1, 1};
constexpr Color kOffWord{0.32f, 0.25f, 0.18f, 1};

Color darkened(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

const Texture* track(Color fill) {
    return ui::roundedBox(static_cast<int>(ToggleUIAnim::kSize.x), static_cast<int>(ToggleUIAnim::kSize.y),
                          static_cast<int>(ToggleUIAnim::kSize.y / 2), fill, darkened(fill, 0.62f), 5, false);
}

const Texture* knob(Color ring) {
    return ui::roundedBox(static_cast<int>(kKnob), static_cast<int>(kKnob), static_cast<int>(kKnob / 2),
                          ui::colors::white, ring, 5, true);
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace

ToggleUIAnim::ToggleUIAnim(ui::ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position)
    : ctx_(ctx) {
    button_ = &ctx.canvas.create<UiButton>(std::move(name), parent);
    button_->place(anchor, position, kSize);
    // First under the button and shown, so it is the label the control interface reads; never drawn
    // itself (a transparent text is skipped by the drawing).
    stateWord_ = &ui::text(ctx, "state", button_, {0.5f, 0.5f}, {0, 0}, kSize, "off", ui::fonts::small);
    stateWord_->color.a = 0;

    backgroundOff_ = &ui::image(ctx, "backgroundOff", button_, {0.5f, 0.5f}, {0, 0}, kSize, track(kOffTrack));
    backgroundOn_ = &ui::image(ctx, "backgroundOn", button_, {0.5f, 0.5f}, {0, 0}, kSize, track(kOnTrack));
    for (UiImage* b : {backgroundOff_, backgroundOn_}) b->preserveAspect = false;
    // Each word sits on the side the knob leaves free.
    onText_ = &ui::text(ctx, "onText", button_, {0.5f, 0.5f}, {-switchOnPosX, 0}, {130, kSize.y}, "ON",
                        ui::fonts::small, kOnWord);
    offText_ = &ui::text(ctx, "offText", button_, {0.5f, 0.5f}, {switchOnPosX, 0}, {130, kSize.y}, "OFF",
                         ui::fonts::small, kOffWord);
    knobOff_ = &ui::image(ctx, "knobOff", button_, {0.5f, 0.5f}, {-switchOnPosX, 0}, {kKnob, kKnob},
                          knob(darkened(kOffTrack, 0.75f)));
    knobOn_ = &ui::image(ctx, "knobOn", button_, {0.5f, 0.5f}, {-switchOnPosX, 0}, {kKnob, kKnob},
                         knob(darkened(kOnTrack, 0.75f)));

    // The two slides, made once and played again on every change. Both start from wherever the
    // switch stands, so a tap in the middle of a slide turns it round smoothly.
    const auto slide = [this](float x, float weight) {
        Sequence s;
        s.append(Tween::to<float>([this] { return knobX(); }, [this](float v) { setKnobX(v); }, x, animDuration))
            .join(Tween::to<float>([this] { return onWeight_; }, [this](float v) { setOnWeight(v); }, weight,
                                   animDuration))
            .owner(this);
        return s;
    };
    toOn_ = slide(switchOnPosX, 1);
    toOff_ = slide(-switchOnPosX, 0);
    button_->onClick.connect([this] { Click(); });
    ChangeToggleWithoutAnimation(false);
}

ToggleUIAnim::~ToggleUIAnim() { ctx_.tweens.killAll(this); }

float ToggleUIAnim::knobX() const { return knobOn_->anchoredPosition.x; }

void ToggleUIAnim::setKnobX(float x) {
    knobOn_->anchoredPosition.x = x;
    knobOff_->anchoredPosition.x = x;
}

void ToggleUIAnim::setOnWeight(float on) {
    onWeight_ = on;
    const Color onColour = white * on + transparent * (1 - on);
    const Color offColour = white * (1 - on) + transparent * on;
    backgroundOn_->color = onColour;
    knobOn_->color = onColour;
    // The off parts lie under the on parts: kept whole until the slide has ended on, so the pill stays
    // solid while the on colours fade in over it (both half transparent would let the card show through).
    const Color under = on < 1 ? white : offColour;
    backgroundOff_->color = under;
    knobOff_->color = under;
    onText_->color = withAlpha(kOnWord, onColour.a);
    offText_->color = withAlpha(kOffWord, offColour.a);
}

void ToggleUIAnim::Init(bool initialState, std::function<void(bool)> clickCallback) {
    onClick = std::move(clickCallback);
    ChangeToggleWithoutAnimation(initialState);
}

void ToggleUIAnim::ChangeToggle(bool newState) {
    state = newState;
    stateWord_->text = state ? "on" : "off";
    playing_.kill();
    playing_ = ctx_.tweens.play(state ? toOn_ : toOff_);
}

void ToggleUIAnim::ChangeToggleWithoutAnimation(bool newState) {
    state = newState;
    stateWord_->text = state ? "on" : "off";
    playing_.kill();
    setKnobX(state ? switchOnPosX : -switchOnPosX);
    setOnWeight(state ? 1.0f : 0.0f);
}

void ToggleUIAnim::Click() {
    ChangeToggle(!state);
    ctx_.audio.PlaySound(SoundType::Toggle);
    if (onClick) onClick(state);
}

}  // namespace territory
