// The small panel over a pack of the menu map: a padlock with the level at which the pack opens, an
// open padlock for the moment it opens and a tick once it is passed, with the short animations of each.
#pragma once

#include <functional>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/Vec.h"
#include "presentation/GraphicObjects.h"

namespace territory {

class CameraScript;

// A node whose alpha multiplies the colours of the parts handed to it, as a group fading together;
// each part keeps the colour it had when it was added as its fully opaque look.
class FadeGroup final : public SceneObject {
public:
    void add(IColorfull& part);
    float alpha() const { return alpha_; }
    void alpha(float value);

private:
    struct Part {
        IColorfull* part;
        Color opaque;
    };
    std::vector<Part> parts_;
    float alpha_ = 1;
};

class RegionLockUI : public SceneObject {
public:
    enum class State { HIDDEN = 0, LOCKED = 1, LOCKED_VISIBLE = 2, COMPLETED = 3 };

    // The panel's size on the map for a scale of 1; Init replaces it with the scale the panel was made at.
    float canvasScale = 0.005f;
    // Set before Init: plays the panel's animations; without it they do nothing.
    TweenRunner* tweens = nullptr;
    // The camera the panel is seen through (the main one unless Init is given another).
    CameraScript* camera = nullptr;

    // The padlock; the open padlock and the tick sit on it, so they rise and hide with it.
    SpriteObject* lockIcon = nullptr;
    SpriteObject* unlockIcon = nullptr;
    SpriteObject* completeIcon = nullptr;
    // Holds the texts and their backing plate, below the icons; fades and pulses as one.
    FadeGroup* textContainer = nullptr;
    SpriteObject* textPlate = nullptr;
    TextObject* header = nullptr;
    TextObject* levelText = nullptr;
    TextObject* unlockedText = nullptr;
    // The words of levelText: "Level " and the level the pack opens at.
    TextRenderer* levelTxt = nullptr;

    // Made paused when the panel is set up and replayed from their start every time.
    TweenHandle textLockAnim;
    TweenHandle iconLockAnim;
    TweenHandle textUnlockAnim;
    TweenHandle iconUnlockAnim;
    TweenHandle iconCompleteAnim;
    // Called when the text unlock animation ends.
    std::function<void()> onUnlockComplete;
    State currentState = State::HIDDEN;

    // Scales the panel to its made-at scale times mainScale and moves it to pos keeping its depth;
    // the first call also hands the animations to `tweens`.
    void Init(float2 pos, float mainScale, CameraScript* mainCam = nullptr);
    // Shows the parts of a state; a locked panel reads "Level " and level.
    void SetState(State state, int level = 0);
    // A tap on a locked pack: the text pops up and fades, the padlock shakes.
    void PlayLockedHitAnimation();
    // The pack opens: "Unlocked!" pops up, the padlock bounces open and fades; then completeCallback.
    void PlayeUnlockAnimation(std::function<void()> completeCallback);
    // The tick appears with a hop of the padlock.
    void PlayCompleteAnimation();

protected:
    // Builds the panel as its template has it: icons centred, texts below, all on the "UI" layer.
    void onCreate() override;
    void onDestroy() override;

private:
    void prepareAnimations();

    float3 madeAtScale_{1, 1, 1};
    float2 iconHome_;  // the padlock's resting place, where every animation brings it back
};

}  // namespace territory
