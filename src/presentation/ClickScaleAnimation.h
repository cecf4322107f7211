// The press effect of the game's buttons: a click shrinks the button (and the nodes that go with it)
// and lets it grow back over animTime, then runs the button's action; clicks during the effect are
// ignored, and all UI input waits until it is over.
#pragma once

#include <vector>

#include "engine/SceneObject.h"
#include "engine/Signal.h"
#include "engine/Vec.h"

namespace territory {

class IVibrator;
class UiButton;
class UiInputBlock;

// Made as a child of the node it animates, usually a UiButton: the button's clicks start the effect.
class ClickScaleAnimation : public SceneObject {
public:
    enum class Scale : int { Normal = 0, Big = 1 };

    // How deep the press goes: to _NormScaleConst or _BigScaleConst of the resting scale.
    Scale scale = Scale::Normal;
    // The node scaled; when left empty, the node the effect sits on (its parent, or itself as a root).
    SceneObject* objectToScale = nullptr;
    // Further nodes that take the same scale.
    std::vector<SceneObject*> objectsToScale;
    // The button's action, raised when the effect ends.
    Signal<> m_OnClick;
    bool dontInvoke = false;
    float animTime = 0.2f;
    float2 defScale;
    // The bottom of the press; for a scale other than Normal or Big it is kept as set.
    float2 targetScale;
    float timer = 0;
    float halfTime = 0;
    // How far the x scale travels each way.
    float scaleDiff = 0;
    bool click = false;
    // True while shrinking, false while growing back.
    bool direction = false;
    bool blockClick = false;

    // The names keep the game's own spelling, leading underscores included.
    static constexpr float _NormScaleConst = 0.9f;
    static constexpr float _BigScaleConst = 0.8f;

    // Gives the medium-impact buzz of a press; none: no buzz.
    IVibrator* vibrator = nullptr;
    // Blocked from a press until the effect ends; none: input is left alone.
    UiInputBlock* inputBlock;

    ClickScaleAnimation();

    // A click on the button: starts the effect unless one is playing or clicks are blocked.
    void PointerClick();
    // Raises the action at once, without the effect (unless dontInvoke).
    void AnimClick();
    void BlockClick(bool block) { blockClick = block; }

protected:
    void onCreate() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    // Reads the resting scale and works out the press; once, before the first click or update.
    void prepare();
    void setAll(float3 scale);

    bool prepared_ = false;
    UiButton* button_ = nullptr;
    Signal<>::Connection buttonClick_ = 0;
};

}  // namespace territory
