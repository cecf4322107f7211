/*
 * Plays the story as a chain of states that NextClick advances one at a time, called by the
 * dialog's button, by the fight scene's timer or by the end of the tutorial battle. A state
 * entered early first brings the movement before it to its final look, so fast tapping leaves no
 * half-finished picture. The main movement sits in longTween with its final look in longTweenEnd_,
 * while side animations keep their own handles and timers. SkinSelect hands over to the tutorial
 * battle, FightComplete takes the chain up again, and SkipClick jumps ahead to the skin choice.
 */
#include "scene/StoryController.h"

#include <utility>

#include "engine/Camera2D.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "meta/UserDataManager.h"
#include "scene/ITutorialBattle.h"
#include "scene/SceneLoading.h"
#include "scene/ScreenInterfaces.h"
#include "scene/StoryScene.h"
#include "services/AnalyticsManager.h"
#include "services/Audio.h"

namespace territory {

namespace {

using State = StoryController::StoryState;


// Pictures may be missing, so this helper and those below accept null and do nothing for it.
void setActive(SceneObject* o, bool active) {
    if (o != nullptr) o->setActive(active);
}

// A missing picture or one without a renderer reads as fully transparent, so a fade still has a
// start value.
float alphaOf(const SceneObject* o) {
    const Renderer* r = o != nullptr ? o->renderer() : nullptr;
    return r != nullptr ? r->color.a : 0.0f;
}

void setAlpha(SceneObject* o, float a) {
    Renderer* r = o != nullptr ? o->renderer() : nullptr;
    if (r != nullptr) r->color.a = a;
}

void setScale(SceneObject* o, float s) {
    if (o != nullptr) o->setLocalScale({s, s, 1});
}

// The picture's alpha to a over d seconds (nothing moves for a missing picture).
Tween fadeObject(SceneObject* o, float a, float d) {
    return Tween::to<float>([o] { return alphaOf(o); }, [o](float v) { setAlpha(o, v); }, a, d);
}

Tween scaleObject(SceneObject* o, float s, float d) {
    return scaleTo([o] { return o != nullptr ? o->localScale() : float3{1, 1, 1}; },
                   [o](float3 v) {
                       if (o != nullptr) o->setLocalScale(v);
                   },
                   s, d);
}

// The picture's local x by dx over d seconds.
Tween shiftObjectX(SceneObject* o, float dx, float d) {
    // The start is read when the tween is built, not when it plays, and y and z are written back
    // from that reading at every step. A picture at x 1 shifted by 0.4 runs from 1 to 1.4.
    const float3 from = o != nullptr ? o->localPosition() : float3{};
    return Tween::fromTo<float>(
        [o, from](float x) {
            if (o != nullptr) o->setLocalPosition({x, from.y, from.z});
        },
        from.x, from.x + dx, d);
}

}  // namespace

std::string toString(StoryController::StoryState state) {
    switch (state) {
        case State::Start: return "Start";
        case State::Space: return "Space";
        case State::Boom: return "Boom";
        case State::Coins: return "Coins";
        case State::Fight: return "Fight";
        case State::Battle: return "Battle";
        case State::SkinSelection: return "SkinSelection";
        case State::FightComplete: return "FightComplete";
        case State::Complete: return "Complete";
    }
    // A value outside the named states is written as its number, so NextClick's error line still
    // tells which one it was.
    return std::to_string(static_cast<int>(state));
}

StoryController::StoryController(StoryServices services, StoryPictures pictures)
    : s_(std::move(services)), p_(std::move(pictures)) {}

StoryController::~StoryController() {
    // The boom's tweens are tagged with its pictures and call back here.
    s_.tweens.killAll(this);
    if (p_.boom != nullptr) s_.tweens.killAll(p_.boom);
    if (p_.explosion != nullptr) s_.tweens.killAll(p_.explosion);
    // Both delayed calls capture this and are not tweens, so killing tweens does not reach them;
    // they have to be cancelled by id.
    s_.timers.cancel(boomTimer_);
    s_.timers.cancel(fightTimer_);
}

float2 StoryController::cameraPos() const { return s_.camera.pos; }

// Takes effect at once and stops no tween. Callers end a running camera movement first, or its
// next step would overwrite the position set here.
void StoryController::PutCamera(float2 pos, float osize) {
    s_.camera.pos = pos;
    s_.camera.osize = osize;
}

// The tween is tagged with this, so the destructor ends it. Callers keep the handle in longTween
// and set longTweenEnd_ beside it, so that a tap can cut the move short.
TweenHandle StoryController::MoveCamera(float2 to, float duration, std::function<void()> arrived) {
    Camera2D* cam = &s_.camera;
    Tween move = Tween::to<float2>([cam] { return cam->pos; }, [cam](float2 p) { cam->pos = p; }, to, duration);
    move.owner(this);
    if (arrived) move.onComplete(std::move(arrived));
    return s_.tweens.play(move);
}

void StoryController::ShowScreens(bool first, bool second, bool third) {
    setActive(p_.screen1, first);
    setActive(p_.screen2, second);
    setActive(p_.screen3, third);
}

// An index outside the list is logged and leaves the text already on screen.
void StoryController::ShowDialog(int index) {
    if (index < 0 || index >= static_cast<int>(dialogDatas.size())) {
        Log::error("No dialog " + std::to_string(index));
        return;
    }
    s_.storyUI.SetDialog(dialogDatas[index].title, dialogDatas[index].description);
}

// The index follows the states that have a text: Start 0, Space 1, Boom 2, Coins 3, Battle 4,
// FightComplete 5. Fight shows none and leaves the index alone.
void StoryController::ShowNextDialog() {
    ++dialogIndex;
    ShowDialog(dialogIndex);
}

void StoryController::Start() {
    storyState = State::Start;
    dialogIndex = 0;
    s_.storyUI.Init([this] { NextClick(); }, [this] { SkipClick(); }, [this](bool isLeft) { SkinSelect(isLeft); });
    ShowDialog(0);
    s_.storyUI.ActiveDialog(true);
    s_.storyUI.ActiveSkipBtn(true);
    PutCamera({0, 0}, defaultOrthographicSize);

    ShowScreens(true, false, false);

    // The comet drifts down a little, up past where it started, and back, for as long as the space
    // scene shows; it waits paused until the camera arrives there.
    SceneObject* comet = p_.comet;
    cometStartPosY = comet != nullptr ? comet->localPosition().y : 0.0f;
    const auto getY = [comet] { return comet != nullptr ? comet->localPosition().y : 0.0f; };
    const auto setY = [comet](float y) {
        if (comet == nullptr) return;
        const float3 p = comet->localPosition();
        comet->setLocalPosition({p.x, y, p.z});
    };
    // One round takes 3 + 6 + 3 = 12 seconds and ends at the height it began, so the endless
    // repeat shows no jump. Boom uses the same cometStartPosY to put the comet back.
    Sequence drift;
    drift.append(Tween::to<float>(getY, setY, cometStartPosY - 1.2f, 3))
        .append(Tween::to<float>(getY, setY, cometStartPosY + 1.2f, 6))
        .append(Tween::to<float>(getY, setY, cometStartPosY, 3))
        .loops(-1)
        .owner(this)
        .keep()
        .paused();
    cometAnim = s_.tweens.play(drift);

    s_.audio.StopSound(SoundType::MainTheme);
    s_.audio.StartStory();
    s_.audio.PlaySound(SoundType::forest_loop, 0.5f);
}

// Cuts the main movement short and applies its final look at once. With nothing running it changes
// nothing, so states call it without asking first.
void StoryController::StopLongTween() {
    longTween.kill();
    longTween = TweenHandle();
    if (longTweenEnd_) {
        // The function is moved out and the member cleared before the call, so it runs once even
        // if it led back here, and it stays alive while it runs.
        const auto end = std::move(longTweenEnd_);
        longTweenEnd_ = nullptr;
        end();
    }
}

// The boom's chain ends in the space scene's last look: the explosion in, the boom gone.
void StoryController::SettleBoom() {
    // Boom clears this flag; the end of the boom's fade-out or this function sets it. Once
    // settled, further calls leave the pictures alone.
    if (boomSettled_) return;
    boomSettled_ = true;
    // The timer goes first: firing later, it would start the swap of boom and explosion again over
    // the final look.
    s_.timers.cancel(boomTimer_);
    boomOut_.kill();
    if (p_.explosion != nullptr) s_.tweens.killAll(p_.explosion);
    setScale(p_.explosion, 1);
    setAlpha(p_.explosion, 1);
    setScale(p_.boom, 0);
    setAlpha(p_.boom, 0);
}

// Ends what longTween does not hold: the comet, the boom's later steps, the fight picture's
// entrance with its timer, and the close-up. The close-up writes the camera's height and zoom, so
// callers place the camera after this.
void StoryController::StopSideAnimations() {
    cometAnim.pause();
    SettleBoom();
    fightIn_.kill();
    s_.timers.cancel(fightTimer_);
    closeUp_.kill();
}

void StoryController::NextClick() {
    if (finished_) return;
    // The state is advanced before the switch, so each case describes entering that state: the
    // first tap goes from Start to Space. This relies on the enumerators being declared in story
    // order.
    storyState = static_cast<State>(static_cast<int>(storyState) + 1);
    Log::info("NextClick " + toString(storyState));
    switch (storyState) {
        case State::Space: {
            s_.audio.PlaySound(SoundType::between_screen);
            s_.audio.StopSound(SoundType::forest_loop);
            ShowNextDialog();
            const float2 top{cameraPos().x, cameraTopPosY};
            longTween = MoveCamera(top, 0.8f, [this] { cometAnim.restart(); });
            // Tapping on during the move puts the camera where it would have arrived.
            longTweenEnd_ = [this, top] { s_.camera.pos = top; };
            break;
        }
        case State::Boom: {
            s_.audio.PlaySound(SoundType::Boom);
            ShowNextDialog();
            cometAnim.pause();
            StopLongTween();
            s_.camera.pos.y = cameraTopPosY;
            if (p_.comet != nullptr) {
                // The drift may have stopped at any height, so the comet returns to its starting
                // height, centred, before it fades.
                const float3 c = p_.comet->localPosition();
                p_.comet->setLocalPosition({0, cometStartPosY, c.z});
            }
            if (p_.background != nullptr && p_.illustration3Sprite != nullptr) {
                if (auto* sprite = p_.background->rendererAs<SpriteRenderer>()) sprite->texture = p_.illustration3Sprite;
            }
            s_.tweens.play(fadeObject(p_.comet, 0, fadeTime).owner(this));
            setScale(p_.boom, 0);
            setAlpha(p_.boom, 0);
            setScale(p_.explosion, 0);
            setAlpha(p_.explosion, 0);
            // Cleared now that both pictures are reset, so that SettleBoom acts on this boom.
            boomSettled_ = false;
            // The scale and fade are tagged with the picture instead of this, so they can be
            // killed together without touching the story's other tweens.
            s_.tweens.play(scaleObject(p_.boom, 1, fadeTime).owner(p_.boom));
            Tween boomIn = fadeObject(p_.boom, 1, fadeTime);
            boomIn.owner(p_.boom).onComplete([this] {
                // The entrance is over, so cutting longTween has nothing left to settle. From here
                // the timer and the swap carry the boom, and SettleBoom ends those.
                longTweenEnd_ = nullptr;
                boomTimer_ = s_.timers.delayedCall(1.0f, [this] {
                    boomTimer_ = 0;
                    SceneObject* explosion = p_.explosion;
                    SceneObject* boom = p_.boom;
                    s_.tweens.play(scaleObject(explosion, 1, fadeTime).owner(explosion));
                    s_.tweens.play(fadeObject(explosion, 1, fadeTime).owner(explosion));
                    s_.tweens.play(scaleObject(boom, 0, fadeTime).owner(boom));
                    Tween boomOut = fadeObject(boom, 0, fadeTime);
                    boomOut.owner(boom).onComplete([this] {
                        // The swap has run to its end by itself, so a later SettleBoom has nothing
                        // to do.
                        boomSettled_ = true;
                        s_.audio.PlaySound(SoundType::coin_appear);
                    });
                    boomOut_ = s_.tweens.play(boomOut);
                });
            });
            longTween = s_.tweens.play(boomIn);
            longTweenEnd_ = [this] {
                // longTween holds only the fade; the scale tween running beside it is reached
                // through the picture's tag.
                if (p_.boom != nullptr) s_.tweens.killAll(p_.boom);
                SettleBoom();
            };
            break;
        }
        case State::Coins:
            s_.audio.PlaySound(SoundType::between_screen);
            s_.audio.PlaySound(SoundType::forest_loop, 0.5f);
            // StopLongTween covers a tap during the boom's entrance, SettleBoom one during the
            // pause or the swap after it. After the first, the second finds the flag set and
            // returns.
            StopLongTween();
            SettleBoom();
            setScale(p_.explosion, 1);
            ShowNextDialog();
            longTween = MoveCamera({cameraPos().x, 0}, 1.0f);
            longTweenEnd_ = [this] { s_.camera.pos.y = 0; };
            break;
        case State::Fight: {
            StopLongTween();
            s_.camera.pos.y = 0;
            // This state needs no tap: 0.3 seconds of entrance and 0.3 seconds of waiting lead to
            // NextClick after about 0.6 seconds.
            s_.tweens.play(scaleObject(p_.fight, 1, 0.3f).owner(this));
            Tween fightIn = fadeObject(p_.fight, 1, 0.3f);
            fightIn.owner(this).onComplete([this] {
                s_.audio.PlaySound(SoundType::Boom);
                fightTimer_ = s_.timers.delayedCall(0.3f, [this] {
                    fightTimer_ = 0;
                    // A tap or the skip may already have moved the story on.
                    if (storyState == State::Fight) NextClick();
                });
            });
            fightIn_ = s_.tweens.play(fightIn);
            break;
        }
        case State::Battle: {
            // A tap can arrive here before the fight picture's entrance or its wait is over, so
            // both are ended. When the timer itself led here, they already are.
            fightIn_.kill();
            s_.timers.cancel(fightTimer_);
            s_.audio.StopSound(SoundType::forest_loop);
            s_.audio.PlaySound(SoundType::fighting_loop);
            ShowNextDialog();
            ShowScreens(false, true, false);
            for (StoryFlipbook* fire : p_.fires) {
                // Each fire starts at a random point of its animation, so they do not flicker in
                // step.
                if (fire != nullptr) fire->playFrom(s_.random.fraction());
            }
            const float2 end{cameraRightPosX, cameraPos().y};
            longTween = MoveCamera(end, 8.0f, [this] {
                // The pan's final look is dropped because the close-up now moves the camera's
                // height to -1.2; applying it later would pull the camera back up.
                longTweenEnd_ = nullptr;
                // The close-up on the two fighters squaring up.
                Camera2D* cam = &s_.camera;
                Sequence closeUp;
                // All steps are joined to the first, so zoom, camera and fighters move together
                // over scaleTime. The opposite signs bring the fighters towards each other, 0.4
                // each.
                closeUp.append(Tween::to<float>([cam] { return cam->osize; }, [cam](float v) { cam->osize = v; },
                                                5.5f, scaleTime))
                    .join(Tween::to<float>([cam] { return cam->pos.y; }, [cam](float v) { cam->pos.y = v; }, -1.2f,
                                           scaleTime))
                    .join(shiftObjectX(p_.leftFighter, 0.4f, scaleTime))
                    .join(shiftObjectX(p_.rightFighter, -0.4f, scaleTime))
                    .join(scaleObject(p_.leftFighter, 0.5175f, scaleTime))
                    .join(scaleObject(p_.rightFighter, 0.5175f, scaleTime))
                    .owner(this);
                closeUp_ = s_.tweens.play(closeUp);
            });
            longTweenEnd_ = [this, end] { s_.camera.pos = end; };
            break;
        }
        case State::SkinSelection:
            s_.audio.StopSound(SoundType::fighting_loop);
            s_.audio.PlaySound(SoundType::who_are_you);
            // Both possible camera movements, the pan and the close-up, are ended before the
            // position is set, since either could still write to it.
            StopLongTween();
            closeUp_.kill();
            s_.camera.pos = {cameraRightPosX, 0};
            s_.storyUI.ActiveDialog(false);
            s_.storyUI.ActiveSkinSelectionPanel(true);
            break;
        case State::FightComplete: {
            ShowScreens(false, false, true);
            s_.storyUI.ActiveDialog(true);
            if (p_.finalCatIcon != nullptr && p_.pictureOf) {
                // selectedSkin is true for the left card. When no picture is found, the icon keeps
                // the one it has.
                const Texture* picture = p_.pictureOf(selectedSkin ? leftSkinSprite : rightSkinSprite);
                if (auto* sprite = p_.finalCatIcon->rendererAs<SpriteRenderer>(); sprite && picture) {
                    sprite->texture = picture;
                }
            }
            ShowNextDialog();
            break;
        }
        case State::Complete:
            Finish();
            break;
        // An unknown state ends the story, so the player goes on to the main scene instead of
        // being stuck.
        default:
            Log::error("No State " + toString(storyState));
            Finish();
            break;
    }
}

void StoryController::SkipClick() {
    // Once a skin is chosen the story is past the point a skip leads to.
    if (finished_ || storyState >= State::FightComplete || skinChosen_) return;
    AnalyticsManager::SkipStory();
    storyState = State::SkinSelection;
    // 4 is the battle's dialog, the last before the skin choice, so the next one shown after the
    // battle is 5, just as without a skip.
    dialogIndex = 4;
    s_.audio.StopSound(SoundType::forest_loop);
    s_.audio.StopSound(SoundType::fighting_loop);
    s_.audio.PlaySound(SoundType::who_are_you);
    // Stopping the long movement may itself move the camera to that movement's end, so PutCamera
    // has to come after it.
    StopLongTween();
    StopSideAnimations();
    PutCamera({0, 0}, defaultOrthographicSize);
    s_.storyUI.ActiveDialog(false);
    s_.storyUI.ActiveSkinSelectionPanel(true);
}

// The state stays at SkinSelection through the whole tutorial battle. FightComplete counts on that
// when it moves the story on, and skinChosen_ is what refuses a second choice meanwhile.
void StoryController::SkinSelect(bool isLeft) {
    // One choice only: a second card tapped while the panel fades out changes nothing.
    if (storyState != State::SkinSelection || skinChosen_) return;
    skinChosen_ = true;
    Log::info(std::string("SkinSelect ") + Log::boolText(isLeft));
    selectedSkin = isLeft;
    s_.storyUI.ActiveSkinSelectionPanel(false);
    const int skinId = isLeft ? leftSkinId : rightSkinId;
    // The choice becomes both the current and the default skin before the tutorial starts.
    s_.user.ChangeCurrentSkin(skinId);
    s_.user.ChangeDefaultSkinId(skinId);

    ShowScreens(false, false, false);
    s_.storyUI.ActiveSkipBtn(false);
    StopLongTween();
    StopSideAnimations();
    PutCamera({5.4f, 8}, defaultOrthographicSize);

    s_.audio.PlaySound(SoundType::BattleStart);
    // The story's pictures are hidden before the battle begins and shown again in FightComplete;
    // without a showStory function this step is left out.
    if (s_.showStory) s_.showStory(false);
    s_.tutorial.StartTutorialBattle([this](bool isSkiped) { FightComplete(isSkiped); });
}

void StoryController::FightComplete(bool isSkiped) {
    // Completion is recorded and saved before the final screen, so leaving the program there does
    // not depend on the last tap to keep it.
    s_.user.StoryComplete();
    s_.user.SaveLocalData();

    StopLongTween();
    PutCamera({0, 0}, defaultOrthographicSize);
    if (s_.showStory) s_.showStory(true);

    Log::info("FightComplete " + toString(storyState) + " dialogIndex " + std::to_string(dialogIndex) + " isSkiped " +
              Log::boolText(isSkiped));
    // After a played battle NextClick goes from SkinSelection to FightComplete and shows the final
    // screen. After an abandoned one the state is set to FightComplete first, so the same call
    // reaches Complete and finishes at once.
    if (isSkiped) {
        storyState = State::FightComplete;
    } else {
        s_.audio.PlaySound(SoundType::TutorialComplete);
    }
    NextClick();
}

void StoryController::Finish() {
    if (finished_) return;
    // Set before the main scene is loaded; NextClick and SkipClick check it too, so later taps do
    // nothing.
    finished_ = true;
    s_.audio.CompleteStory();
    SceneLoadUtills::LoadMainScene();
}

}  // namespace territory
