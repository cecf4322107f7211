/*
 * Runs the first-start story and its tutorial battle as one scene on one frame loop and one
 * canvas. The constructor builds the parts, starts the tutorial, gives the story its content and
 * starts it; the story then switches between its pictures and the world map through showStory.
 * Each step feeds the pointer to the canvas and runs the loop, where the game updates before the
 * tutorial, and render picks the view by what is shown. Going back or losing focus can ask the
 * tutorial to close its battle.
 */
#include "app/StorySceneRun.h"

#include "app/StoryContent.h"
#include "engine/Camera2D.h"
#include "engine/FrameBuilder.h"
#include "engine/FrameLoop.h"
#include "engine/UiCanvas.h"
#include "meta/UserDataManager.h"
#include "presentation/RegionView.h"
#include "scene/GameMain.h"
#include "scene/SceneLoading.h"
#include "scene/StoryBattleController.h"
#include "scene/StoryController.h"
#include "scene/StoryScene.h"
#include "screens/BattleUI.h"
#include "screens/BlockUIManager.h"
#include "screens/HandUI.h"
#include "screens/PanelsController.h"
#include "screens/PopupManager.h"
#include "screens/StoryUI.h"
#include "screens/UiKit.h"

namespace territory {

namespace {

StorySkinCard card(const StoryScene& layout, const StorySkinOffer& offer) {
    return {offer.name, layout.picture(offer.sprite.texture)};
}

}  // namespace

// Order matters here: members are built from top to bottom, and later ones take references to
// earlier ones (loop, then game, context, the screens, tutorial, story). UserDataManager::Instance
// must already be set, as story's services dereference it.
struct StorySceneRun::Parts {
    explicit Parts(const Needs& n)
        : game(loop, n.screen, n.content),
          context{game.ui, loop.tweens(), loop.timers(), *n.audio, *n.vibration, n.content},
          blocker(loop.timers()),
          layout(game.mainScene, n.content),
          // Made bottom to top: the battle's screens, then the story's panel, then the popups.
          battleUI(context),
          hand(context),
          panel(context, card(layout, storyContent().left), card(layout, storyContent().right)),
          popups(context),
          tutorial(game, {&battleUI, &hand, &popups}),
          story(StoryServices{panel, tutorial, *n.audio, *UserDataManager::Instance, storyCamera, loop.tweens(),
                              loop.timers(), game.random,
                              [this](bool shown) { showStory(shown); }},
                layout.pictures()) {}

    // The story's pictures and panel, or the world map with the tutorial's screens.
    void showStory(bool shown) {
        // render reads this flag, so it changes together with the visible objects.
        storyShown = shown;
        layout.root().setActive(shown);
        panel.root().setActive(shown);
        if (game.views.parent) game.views.parent->setActive(!shown);
        if (game.views.backgroundParent) game.views.backgroundParent->setActive(!shown);
        if (game.water) game.water->setActive(!shown);
    }

    FrameLoop loop{1.0f / 60.0f};
    GameMain game;  // the story scene's battle driver: the world map of the tutorial battle
    ui::ScreenContext context;
    BlockUIManager blocker;
    StoryScene layout;
    BattleUI battleUI;
    HandUI hand;
    StoryUI panel;
    PopupManager popups;
    StoryBattleController tutorial;
    Camera2D storyCamera;  // the story's own camera: the driver's follows the battle
    StoryController story;
    FrameBuilder storyFrame;
    bool storyShown = true;
};

StorySceneRun::StorySceneRun(Needs needs) {
    // The record of open panels is not part of this object, so it is emptied before this scene's
    // screens are made.
    PanelsController::Reset();
    parts_ = std::make_unique<Parts>(needs);
    Parts& p = *parts_;
    GameMain& game = p.game;
    // A rate of 30 gives steps of 1/30 s; frameRate must not be 0.
    p.loop.setFixedDt(1.0f / static_cast<float>(needs.frameRate));
    // Set before the battle and the story start, so what they draw from game.random follows the
    // seed.
    if (needs.seed) game.random = SeededRandom(*needs.seed);
    game.audio = needs.audio;
    game.game.sound = needs.audio;
    game.game.vibration = needs.vibration;
    game.screens.battle = &p.battleUI;
    game.screens.hand = &p.hand;
    game.screens.popups = &p.popups;
    // The world was generated while the splash showed.
    p.tutorial.Start(needs.preset, false);

    // The story gets its dialogs and skins, and the map is hidden, before Start sets it going.
    applyStoryContent(p.story);
    p.showStory(true);
    p.story.Start();

    p.loop.onUpdate([&p](float dt) {
        p.game.update(dt);
        p.tutorial.update(dt);
    });
    p.loop.onLateUpdate([&p](float dt) {
        p.game.lateUpdate(dt);
        p.tutorial.lateUpdate(dt);
    });
}

StorySceneRun::~StorySceneRun() {
    // game is declared before the screens and so outlives them while Parts is destroyed; its
    // pointers to them are dropped first.
    parts_->game.screens = {};
    // Destroyed by hand so that the screens are gone before the panel record is emptied.
    parts_.reset();
    PanelsController::Reset();
}

const char* StorySceneRun::name() const { return SceneLoadUtills::_StorySceneName; }

void StorySceneRun::step(const PointerInput& pointer) {
    GameMain& game = parts_->game;
    game.pointerInput = pointer;
    // On a press or release the layout is brought up to date before the canvas handles the
    // pointer.
    if (pointer.down || pointer.up) game.ui.layout();
    game.ui.processPointer(pointer);
    parts_->loop.runFrame();
}

void StorySceneRun::render(IRenderDevice& device, ITextLayout* text, UiCanvas* overlay) {
    Parts& p = *parts_;
    if (p.storyShown) {
        drawFrame(p.storyFrame, p.game.mainScene, p.storyCamera, p.game.ui, device, text, {0.05f, 0.07f, 0.14f, 1},
                  overlay);
    } else {
        p.game.render(device, text, overlay);
    }
}

void StorySceneRun::resize(float2 screen) { parts_->game.resize(screen); }
UiCanvas& StorySceneRun::ui() { return parts_->game.ui; }

void StorySceneRun::back() {
    Parts& p = *parts_;
    // The popups get the press first; if they take it, the battle is left alone.
    if (p.popups.BackPressed()) return;
    const auto phase = p.tutorial.phase();
    if (phase == StoryBattleController::Phase::Running || phase == StoryBattleController::Phase::Zoom) {
        p.tutorial.BattleClose();
    }
}

void StorySceneRun::focusChanged(bool focused) {
    Parts& p = *parts_;
    // Unlike back(), this does nothing during the zoom, nor while a popup is already open.
    if (!focused && p.tutorial.phase() == StoryBattleController::Phase::Running && !p.popups.IsAnyPopupActive()) {
        p.tutorial.BattleClose();
    }
}

GameMain* StorySceneRun::game() { return &parts_->game; }

std::vector<std::string> StorySceneRun::openPanels() const {
    std::vector<std::string> names;
    for (PanelType type : PanelsController::GetCurrentOpenPanels()) names.push_back(toString(type));
    return names;
}

std::string StorySceneRun::openPopup() const { return toString(parts_->popups.GetCurrentOpenPopup()); }
bool StorySceneRun::hintShown() const { return parts_->hand.showing(); }
std::string StorySceneRun::storyState() const { return toString(parts_->story.storyState); }
int StorySceneRun::dialogIndex() const { return parts_->story.dialogIndex; }

std::string StorySceneRun::tutorialPhase() const {
    switch (parts_->tutorial.phase()) {
        case StoryBattleController::Phase::Idle: return "idle";
        case StoryBattleController::Phase::Zoom: return "zoom";
        case StoryBattleController::Phase::Running: return "running";
        case StoryBattleController::Phase::Paused: return "paused";
        case StoryBattleController::Phase::Finished: return "finished";
    }
    // Reached only by a value outside the names above; with no default label, a compiler can warn
    // of a phase left out.
    return "idle";
}

}  // namespace territory
