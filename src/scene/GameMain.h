// The main scene's driver: it owns the drawn world (scene objects, camera, content, region groups),
// generates the world from the map preset at start-up, builds the menu map, turns the user's level
// into a battle (intro, zoom, match), pauses, abandons and rematches it, pays its result and opens the
// results, and steps and draws the frame. The screens it drives and the services it calls are
// plugged in through their interfaces. The window, the control interface, the screenshots and the
// battle-watching command all run the game through it.
#pragma once

#include <cstdint>
#include <memory>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "battle/BattleContext.h"
#include "battle/BattleRoster.h"
#include "battle/BoostSO.h"
#include "battle/BoostsManager.h"
#include "battle/MatchController.h"
#include "engine/Camera2D.h"
#include "engine/FrameBuilder.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/UiCanvas.h"
#include "presentation/CameraScript.h"
#include "presentation/ContentManager.h"
#include "presentation/RegionView.h"
#include "presentation/ViewFactory.h"
#include "world/GameScene.h"
#include "scene/IBattleMapDisplay.h"
#include "scene/ScreenInterfaces.h"
#include "services/Ads.h"
#include "services/Audio.h"

namespace territory {

class FrameLoop;
class IRenderDevice;
class ITextLayout;
class BoostViewMaker;
class TownViewMaker;
class UnitSprites;
class VFXManager;
struct EntireMap;
struct EntirePreset;

class GameMain final : public IBattleMapDisplay, public IBattleDriver, public IPointerView {
public:
    // A driver stepping with loop's clock, timers and tweens, drawing on a screen of that size, with
    // the pictures of sharedContent (the run's, painted once for every scene), or of its own.
    GameMain(FrameLoop& loop, float2 screen, ContentManager* sharedContent = nullptr);
    ~GameMain() override;
    GameMain(const GameMain&) = delete;
    GameMain& operator=(const GameMain&) = delete;

    FrameLoop& loop;
    Scene mainScene{"MainScene"};
    Camera2D camera;
    CameraScript cameraScript;
    UiCanvas ui;             // the screen-space layer over the map (menus, battle controls)
private:
    std::unique_ptr<ContentManager> ownContent_;  // when no shared content was given

public:
    ContentManager& content;  // filled by the caller before Init
    ViewFactory views;
    SeededRandom random;
    BattleContext game;

    std::shared_ptr<const EntireMap> map;
    std::unique_ptr<GameScene> scene;
    std::unique_ptr<BattleRoster> roster;
    std::unique_ptr<MatchController> match;
    std::vector<std::unique_ptr<RegionViewGroup>> groups;  // one per pack
    std::shared_ptr<Material> playerFrontMaterial;
    std::vector<std::shared_ptr<Material>> keptMaterials;
    Water2DScript* water = nullptr;
    SpriteObject* backdrop = nullptr;
    Color clearColor{0.09f, 0.27f, 0.42f, 1};

    // Generates the world (the given preset, else the shipped one, else the built-in default) and
    // builds the menu map; with generate false the world already generated is used.
    void Init(const EntirePreset* preset = nullptr, bool generate = true);
    // Rebuilds the menu map for the user's progress, removing any battle.
    void UpdateProgressVisuals();
    // Puts the camera on the user's current level at once.
    void PrepositionCamera();
    // Builds the battle of user level i_level into the scene (its towns hidden until it starts);
    // with everyoneComputer the user's seat is played by the default computer strategy too.
    void SetLevel(int i_level, bool everyoneComputer = false);
    // Frames the battle's towns.
    void FrameBattle();
    // Builds level i_level with computers on every seat and starts its match at once, no zoom and no
    // screens (screenshots and watched battles).
    void WatchLevel(int i_level);

    // The screens and services; each may be left unset (nothing shown, ads never ready, silence).
    GameScreens screens;
    IAudioManager* audio = &quietAudio_;
    IRewardedAd* rewarded = &noAds_;
    IInterstitialAd* interstitial = &noAds_;
    IBannerAd* banner = &noAds_;
    // The ads that never show, which the driver falls back on.
    NoAds& noAds() { return noAds_; }

    // Minimum spacing of the interstitials shown after results and rematches (the shipped value; the
    // game server's remote configuration can change it).
    float interstitialWinLoseInterval = 180;
    bool isInterstitialDelayActive = false;
    bool paused = true;        // stops the match loop
    bool townsDirty = false;   // highlights and hint need a refresh
    bool inputBlocked = false; // taps on the map are ignored
    float battleTimer = 0;     // unpaused time of the current match
    Player* currentPlayer = nullptr;
    // The result of the last battle that ended in this run: true won, false lost.
    std::optional<bool> lastResult;

    // Boosts: the three descriptions (Shield, Parachute, Cage; filled by the caller before battles),
    // the manager running the boosts played, the boost being aimed and the towns it may be aimed at.
    std::vector<BoostSO> boosts;
    BoostsManager boostsManager{game};
    BoostType pickedBoost = BoostType::None;
    std::set<Town*> highlitedTowns;

    // Where the game stands, as the control interface and the tests read it.
    enum class Phase { Menu, Intro, Zoom, Running, Paused, Ended };
    Phase phase() const;

    // The menu's play button and the rematch: the user's level, its intro when it has territory
    // effects, then the zoom and the match.
    void StartMatch();
    // The zoom onto the battle and the match after it.
    void StartPlaying();
    void Pause();
    void Unpause();
    // The user acted: the hint hand goes and the idle wait starts again.
    void UnIdle() override;
    void TownsDirty() override { townsDirty = true; }
    // The match's idle action: the hand shows a drag from the user's first town to the nearest other.
    void OnIdle();
    void UpdateHand();
    // What a battle here and the story's tutorial share: battle's towns framed into the part of the
    // screen battleScreen leaves to the map (the whole screen without one) over duration seconds...
    void frameBattleTowns(GameScene& battle, const IBattleScreen* battleScreen, float duration);
    // ...the other levels fading back meanwhile...
    void fadeOtherLevels(const GameScene& battle, float duration);
    // ...and the idle hint: hand drags from the user's first town of battle to the nearest town the
    // user does not own (nothing when there is no such pair).
    void showIdleHint(const GameScene& battle, IHintHand& hand) const;
    // A town's position on the screen in pixels from its centre, y up (where the hint hand goes).
    float2 screenFromCentre(float2 world) const;
    // The exit popup: opened by the battle screen's close button; its buttons.
    void battleCloseCallback();
    void abortCloseCallback();
    void confirmCloseCallback();
    void settingsPopupCallback();
    // The loss screen's rematch, with an interstitial at most once per interval.
    void Rematch();
    void StartRematch();
    // Results and rewards.
    void OnBattleWin();
    void OnBattleLose();
    void advanceLevel();
    void resetLevel();
    void WinContinue(bool noThanks);
    void LoseContinue(bool noThanks);
    // The double-reward button's action for an extra of late_reward coins.
    UiAction DoubleRewawrdClick(int late_reward);
    void RewardVideoComplete(int late_reward);
    void HideActivePopup();

    // The battle screen's boost buttons for level i_level: the user's stock, the level's locks and
    // what each button does.
    std::vector<BoostUIData> LoadBoostDatas(int i_level, std::function<void(BoostType)> clickAction,
                                            std::function<void(BoostType)> pressAction,
                                            std::function<void(BoostType)> releaseAction);
    // A boost button: aim that boost (the map darkens, its targets light up), or, with neither stock
    // nor coins, the shortage popup.
    void PickBoost(BoostType type);
    // A tap at pos (world) while aiming: plays the boost on the town there and pays for it, or
    // cancels the pick when no valid target is there.
    void ApplyBost(float2 pos);
    void UnpickBoost();
    const BoostSO* GetBoostSO(BoostType type) const;
    // The rewarded video that gives one of the picked boost.
    void GetBoostForVideoReward();
    void WatchAdsFromNoMoneyPopup();
    void VideoewardComplete(bool result);
    // Closes the shortage popup: nothing picked, the battle goes on.
    void PopupHide();
    // Lights up the towns the picked boost may be aimed at.
    void UpdateHighlites();
    // A finger lifted at pos (screen pixels): aims the picked boost when inside the map's area.
    void OnReleased(float2 pos) override;
    // The world point parachute drops start from: under the battle screen's start point.
    float2 parachuteStartWorld() const;
    // The window gained or lost focus: a running battle pauses behind the exit popup.
    void OnApplicationFocus(bool hasFocus);

    // The pointer of this frame as the battle reads it: set by the window or the control interface
    // before each frame; empty while the screen's buttons hold the gesture.
    PointerInput pointerInput;
    const PointerInput& pointer() const override;
    float2 screenToWorld(float2 pixel) const override;

    // The designers' previews, shown instead of the menu map.
    enum class Preview { Full, Level, Regions };
    void ShowPreview(Preview kind, int i_level = 0);
    // Frames the whole world.
    void FrameWorld();
    // Makes s the scene the driver's players, towns and views belong to (the preview builders).
    void adoptScene(GameScene& s);
    // Keeps materials that a scene's objects draw with for as long as the scene is shown.
    void keepMaterials(std::vector<std::shared_ptr<Material>> materials);

    // One frame's steps around the loop's own: the match and the scene before the timers, the
    // late steps after.
    void update(float dt);
    void lateUpdate(float dt);
    // Draws the frame, with overlay's canvas over everything when given.
    void render(IRenderDevice& device, ITextLayout* text, UiCanvas* overlay = nullptr);
    // Screen size changed.
    void resize(float2 screen);

    // The display half of turning a level into a battle.
    std::pair<const Material*, const Material*> townMaterials(const GameScene& s, const LevelPack& pack,
                                                              int packIndex) override;
    void showBattleMap(GameScene& s) override;

private:
    void destroyShown(GameScene& s);
    // Pays the reward, hides the battle and records the result: the steps a win and a loss share.
    struct BattleReward {
        int level = 0;
        int base = 0;
        int extra = 0;
        LevelItem item;
    };
    BattleReward endBattle(bool won);
    // Closes the results card for the menu: the result's sound stops, and a player with ads sees the
    // banner again and an interstitial at most once per interval.
    void leaveResults(SoundType resultSound);
    // The banner back on the menu, with the menu's items moved clear of it.
    void showMenuBanner();
    void startInterstitialDelay();
    void showVideoRewardFail();
    // Whether ads are shown to this user.
    bool adsShown() const;
    // Ends the current scene: its battle, its views and the scene itself.
    void dropScene();
    // Ends the boosts of a battle that is over or abandoned, and any aiming.
    void dropBoosts();

    std::uint64_t customisationListener_ = 0;
    FrameBuilder mapFrame_;
    std::unique_ptr<TownViewMaker> townViews_;
    std::unique_ptr<BoostViewMaker> boostViews_;
    std::unique_ptr<VFXManager> vfx_;
    std::unique_ptr<UnitSprites> unitSprites_;
    QuietAudio quietAudio_;
    NoAds noAds_;
    bool battleTimerOn_ = false;
    bool resultPending_ = false;  // the match ended and its result is due
    bool resultsOpen_ = false;    // the results card shows
    bool videoShowing_ = false;   // the double reward's video is playing
    bool rematchPending_ = false; // a rematch waits for its interstitial to close
    bool battleBuilt_ = false;    // a level is built into the scene (from SetLevel to its end)
    // Counts battles, so a delayed step of an abandoned battle leaves the next one alone.
    std::uint64_t battleSerial_ = 0;
    PointerInput noPointer_;
};

}  // namespace territory
