// The guided first battle of the story: level 0 on the story scene's battle driver, with the hint
// hand and the exit popup but no boosts, no battle music, no analytics, no territory-effect intro,
// no results and no coins. Whatever the end (won, lost or abandoned) the player's level goes up by
// one and the story carries on, told whether the battle was abandoned.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/BoostSO.h"
#include "battle/MatchController.h"
#include "scene/ITutorialBattle.h"
#include "scene/ScreenInterfaces.h"

namespace territory {

class Camera2D;
class CameraScript;
class GameMain;
class GameScene;
struct EntirePreset;

class StoryBattleController final : public ITutorialBattle {
public:
    // The screens the tutorial reaches. The hint hand should be the driver's own
    // (gameMain.screens.hand): a drag released over a town hides the driver's hand, and with it the hint.
    struct Screens {
        IBattleScreen* battleUI = nullptr;
        IHintHand* handUI = nullptr;
        IPopups* popups = nullptr;
    };

    StoryBattleController(GameMain& gameMain, Screens screens);
    ~StoryBattleController() override;
    StoryBattleController(const StoryBattleController&) = delete;
    StoryBattleController& operator=(const StoryBattleController&) = delete;

    // The scene object's start: generates the world on the driver (the given preset, else the
    // shipped one; with generate false the world already generated) and builds its menu map.
    void Start(const EntirePreset* preset = nullptr, bool generate = true);

    // The story's call: level 0, then the zoom and the match; finish(skipped) runs once at the end.
    void StartTutorialBattle(std::function<void(bool)> finishCallback) override;
    // Builds level i_level into the driver's scene, with no boost buttons on the battle screen.
    void SetLevel(int i_level);
    // Shows the battle, frames its towns at once and starts the match one zoom time later.
    void StartMatch();

    // The battle screen's close button: the exit popup over a paused battle.
    void BattleClose();
    // The exit popup's "carry on" and close buttons.
    void abortCloseCallback();
    // The exit popup's "leave" button: the battle is abandoned.
    void confirmCloseCallback();
    // Won or lost.
    void BattleComplete();
    // Abandoned.
    void BattleSkip();
    // What every end shares: the battle goes, the menu map comes back, the level goes up.
    void BattleFinish();

    void Pause() { paused = true; }
    void Unpause() { paused = false; }
    // Hides the hint and restarts the match's idle wait.
    void UnIdle();
    // The tutorial match's idle action: the hand drags from the player's first town to the nearest
    // town the player does not own.
    void OnIdle();

    // The window lost focus: a running tutorial pauses behind the exit popup, as a battle does.
    void OnApplicationFocus(bool hasFocus);

    // One frame's steps of the tutorial match, after the driver's own update and late update.
    void update(float dt);
    void lateUpdate(float dt);

    // Where the tutorial stands, as the story, the control interface and the tests read it.
    enum class Phase { Idle, Zoom, Running, Paused, Finished };
    Phase phase() const;

    GameMain& gameMain;
    IBattleScreen* battleUI = nullptr;
    IHintHand* handUI = nullptr;
    IPopups* popups = nullptr;
    std::vector<BoostSO> boosts;  // the tutorial plays without boosts

    GameScene* scene = nullptr;
    std::unique_ptr<MatchController> match;
    Camera2D* mainCam = nullptr;
    CameraScript* cameraScript = nullptr;
    std::function<void(bool)> onBattleFinish;
    bool paused = true;

private:
    bool finished_ = false;
    std::uint64_t zoomEnd_ = 0;  // the zoom's end on the driver's timers (0: none pending)
    // Counts tutorials, so the zoom's end of an abandoned one leaves the next alone.
    std::uint64_t serial_ = 0;
};

}  // namespace territory
