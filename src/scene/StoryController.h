// The director of the first start's story: a state machine that, on every tap of the next button,
// changes the dialog, moves the story camera over the pictures and plays their animations and
// sounds; then the skin choice, the tutorial battle, the closing dialog and the way to the main scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "engine/Vec.h"

namespace territory {

class IAudioManager;
class IStoryUI;
class ITutorialBattle;
class RandomSource;
class SceneObject;
class StoryFlipbook;
class Texture;
class UserDataManager;
struct Camera2D;

// The story's objects in the world, as the scene layout built them (any may be missing in a test).
struct StoryPictures {
    SceneObject* screen1 = nullptr;  // the valley with the space scene above it
    SceneObject* screen2 = nullptr;  // the battle panorama
    SceneObject* screen3 = nullptr;  // the closing picture
    SceneObject* background = nullptr;  // screen 1's bottom picture (a sprite), burnt by the comet
    SceneObject* comet = nullptr;
    SceneObject* boom = nullptr;
    SceneObject* explosion = nullptr;
    SceneObject* fight = nullptr;
    SceneObject* leftFighter = nullptr;
    SceneObject* rightFighter = nullptr;
    std::vector<StoryFlipbook*> fires;
    SceneObject* finalCatIcon = nullptr;  // the chosen skin on screen 3 (a sprite)
    const Texture* illustration3Sprite = nullptr;  // the burnt valley
    // The picture of a skin for the closing screen (null: the sprite keeps its picture).
    std::function<const Texture*(const Sprite&)> pictureOf;
};

// What the story works with: its panel, the tutorial, the services, the camera and the frame's clocks.
struct StoryServices {
    IStoryUI& storyUI;
    ITutorialBattle& tutorial;
    IAudioManager& audio;
    UserDataManager& user;
    Camera2D& camera;
    TweenRunner& tweens;
    Timers& timers;
    RandomSource& random;
    // Shows the story (its canvas and pictures) and hides the main-menu canvas, the battle field and
    // the battle background, or the other way round for the tutorial battle.
    std::function<void(bool storyShown)> showStory;
};

class StoryController {
public:
    enum class StoryState : std::int32_t {
        Start = 0, Space = 1, Boom = 2, Coins = 3, Fight = 4, Battle = 5, SkinSelection = 6, FightComplete = 7,
        Complete = 8,
    };

    // One dialog of the story.
    struct DialogData {
        std::string title;
        std::string description;
    };

    StoryController(StoryServices services, StoryPictures pictures);
    ~StoryController();
    StoryController(const StoryController&) = delete;
    StoryController& operator=(const StoryController&) = delete;

    // The authored content, set before Start().
    std::vector<DialogData> dialogDatas;
    int leftSkinId = 0;
    int rightSkinId = 1;
    Sprite leftSkinSprite;
    Sprite rightSkinSprite;

    // Where the camera looks at the night sky and at the panorama's end; the story's layout stands its
    // pictures there.
    static constexpr float defaultCameraTopPosY = 25.2f;
    static constexpr float defaultCameraRightPosX = 24.2f;
    float cameraTopPosY = defaultCameraTopPosY;
    float cameraRightPosX = defaultCameraRightPosX;
    float fadeTime = 0.2f;
    float scaleTime = 2.0f;
    float defaultOrthographicSize = 9.5f;

    StoryState storyState = StoryState::Start;
    int dialogIndex = 0;
    bool selectedSkin = false;
    float cometStartPosY = 0;
    TweenHandle cometAnim;
    TweenHandle longTween;

    // The story scene has started: the first dialog, the valley, the comet's loop (paused), the music.
    void Start();

    // The panel's callbacks.
    void NextClick();
    void SkipClick();
    void SkinSelect(bool isLeft);
    // The tutorial battle's continuation (true: the player abandoned it).
    void FightComplete(bool isSkiped);

    // Whether the story has asked for the main scene.
    bool finished() const { return finished_; }

private:
    void ShowNextDialog();
    void ShowDialog(int index);
    void StopLongTween();
    void StopSideAnimations();
    void SettleBoom();
    void Finish();
    void ShowScreens(bool first, bool second, bool third);
    void PutCamera(float2 pos, float osize);
    float2 cameraPos() const;
    TweenHandle MoveCamera(float2 to, float duration, std::function<void()> arrived = nullptr);

    StoryServices s_;
    StoryPictures p_;
    // What stopping the long animation leaves behind: its end values.
    std::function<void()> longTweenEnd_;
    // The boom's second half (the explosion after a second), the fight picture's automatic step on,
    // and the battle's close-up: side animations the next step or the skip ends.
    Timers::Handle boomTimer_ = 0;
    TweenHandle boomOut_;
    bool boomSettled_ = true;
    TweenHandle fightIn_;
    Timers::Handle fightTimer_ = 0;
    TweenHandle closeUp_;
    bool skinChosen_ = false;
    bool finished_ = false;
};

// The state's name as logs write it ("Start", "Space", ...).
std::string toString(StoryController::StoryState state);

}  // namespace territory
