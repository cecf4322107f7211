#include "presentation/ClickScaleAnimation.h"

#include <string>

#include "engine/Feedback.h"
#include "engine/Log.h"
#include "engine/UiCanvas.h"
#include "engine/UiElements.h"

namespace territory {

namespace {

std::string scaleName(ClickScaleAnimation::Scale s) {
    switch (s) {
        case ClickScaleAnimation::Scale::Normal:
            return "Normal";
        case ClickScaleAnimation::Scale::Big:
            return "Big";
    }
    // A value outside the enumeration is shown as its number.
    return std::to_string(static_cast<int>(s));
}

}  // namespace

ClickScaleAnimation::ClickScaleAnimation() : inputBlock(&UiInputBlock::global()) {}

void ClickScaleAnimation::onCreate() {
    button_ = dynamic_cast<UiButton*>(parent());
    if (button_ != nullptr) buttonClick_ = button_->onClick.connect([this] { PointerClick(); });
}

void ClickScaleAnimation::onDestroy() {
    // The button goes in the same removal as its children, after every one has been told.
    if (button_ != nullptr) button_->onClick.disconnect(buttonClick_);
    button_ = nullptr;
    // An effect cut short must not leave the whole UI deaf.
    if (inputBlock != nullptr) inputBlock->unblock(this);
}

void ClickScaleAnimation::start() { prepare(); }

void ClickScaleAnimation::prepare() {
    if (prepared_) return;
    prepared_ = true;
    if (objectToScale == nullptr) objectToScale = parent() != nullptr ? parent() : this;
    click = false;
    blockClick = false;
    timer = halfTime = animTime / 2;
    defScale = objectToScale->localScale().xy();
    switch (scale) {
        case Scale::Normal:
        case Scale::Big: {
            const float k = scale == Scale::Normal ? _NormScaleConst : _BigScaleConst;
            targetScale = defScale * k;
            scaleDiff = defScale.x * (1 - k);
            return;
        }
    }
    Log::info("No Scale " + scaleName(scale));
    scaleDiff = defScale.x - targetScale.x;
}

void ClickScaleAnimation::PointerClick() {
    // A click may come in before the first frame has started the effect.
    prepare();
    if (click || blockClick) return;
    if (inputBlock != nullptr) inputBlock->block(this);
    if (vibrator != nullptr) vibrator->Vibrate(VibrationType::MediumImpact);
    click = true;
    direction = true;
    timer = halfTime;
}

void ClickScaleAnimation::AnimClick() {
    if (!dontInvoke) m_OnClick();
}

void ClickScaleAnimation::setAll(float3 s) {
    objectToScale->setLocalScale(s);
    for (SceneObject* node : objectsToScale) {
        if (node != nullptr) node->setLocalScale(s);
    }
}

void ClickScaleAnimation::update(float dt) {
    if (!click) return;
    // With no time for the press, each half is done in one frame.
    const float step = halfTime > 0 ? scaleDiff / halfTime * dt : scaleDiff;
    const float x = objectToScale->localScale().x + (direction ? -step : step);
    objectToScale->setLocalScale({x, x, objectToScale->localScale().z});
    for (SceneObject* node : objectsToScale) {
        if (node != nullptr) node->setLocalScale({x, x, node->localScale().z});
    }
    timer -= dt;
    if (timer > 0) return;
    timer = halfTime;
    if (direction) {
        direction = false;
        setAll({targetScale, 0});
        return;
    }
    direction = true;
    setAll({defScale, 0});
    click = false;
    // Unblocked first, so an action that opens a popup can block input for itself.
    if (inputBlock != nullptr) inputBlock->unblock(this);
    if (!dontInvoke) m_OnClick();
}

}  // namespace territory
