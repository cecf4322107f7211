/*
 * Ties a battle driver, a map drag and the screens to a frame loop of their own, and forwards the
 * scene's calls to whichever of them answers. The constructor builds and connects them, then
 * registers two loop handlers; each step stores the pointer, lets the controls take it and runs
 * one frame, in which those handlers move the game and then the map. The parts refer to one
 * another, so the order they are built and torn down in matters.
 */
#include "app/MainSceneRun.h"

#include "app/BoostContent.h"
#include "app/GameScreensWiring.h"
#include "app/GameServices.h"
#include "app/InitialisationController.h"
#include "engine/FrameLoop.h"
#include "engine/UiCanvas.h"
#include "presentation/MapMovement.h"
#include "scene/GameMain.h"
#include "scene/SceneLoading.h"

namespace territory {

struct MainSceneRun::Parts {
    // The drag asks for the map through a callback, so it sees whichever map the game holds at
    // that moment, including none.
    explicit Parts(const Needs& n)
        : services(*n.services), game(loop, n.screen, n.content), drag(game.cameraScript, [this] { return game.map.get(); }) {}

    GameServices& services;
    // Declared before the game, which is constructed with this loop and so must also be destroyed
    // before it.
    FrameLoop loop{1.0f / 60.0f};
    GameMain game;
    MapMovement drag;
    std::unique_ptr<GameScreensWiring> screens;
};

MainSceneRun::MainSceneRun(Needs needs) : parts_(std::make_unique<Parts>(needs)) {
    Parts& p = *parts_;
    GameMain& game = p.game;
    // At a frame rate of 30 each frame advances 1/30 s, about 0.033; the rate must not be 0.
    p.loop.setFixedDt(1.0f / static_cast<float>(needs.frameRate));
    if (needs.seed) game.random = SeededRandom(*needs.seed);
    game.boosts = makeBoostDatas();
    // Without a sound service the game keeps the one it already has.
    if (needs.audio) game.audio = needs.audio;
    game.game.sound = game.audio;  // the battle's moments sound through the same service
    p.services.attach(game);
    p.screens = std::make_unique<GameScreensWiring>(game, p.drag, p.services, std::move(needs.openUrl), needs.devTools);

    // The work is done by the constructor; it calls start() on the screens, so it has to follow
    // the wiring above.
    InitialisationController start(game, *needs.preset, *needs.assets, *p.screens);

    p.loop.onUpdate([&game](float dt) { game.update(dt); });
    p.loop.onLateUpdate([&p](float dt) {
        p.game.lateUpdate(dt);
        // The drag gets the pointer only when no control consumed it, so pressing a button does
        // not also move the map.
        if (!p.game.ui.consumedPointer()) p.drag.LateUpdate(p.game.pointerInput, dt);
    });
}

MainSceneRun::~MainSceneRun() {
    // The screens were given references to the game, the drag and the services, so they go first;
    // the services are then detached while the game still exists.
    parts_->screens.reset();
    parts_->services.detach(parts_->game);
}

const char* MainSceneRun::name() const { return SceneLoadUtills::_MainMenuSceneName; }

void MainSceneRun::step(const PointerInput& pointer) {
    GameMain& game = parts_->game;
    game.pointerInput = pointer;
    if (pointer.down || pointer.up) game.ui.layout();  // presses land on the elements where they stand now
    game.ui.processPointer(pointer);  // the screen's controls take their presses before the map
    parts_->loop.runFrame();
}

void MainSceneRun::render(IRenderDevice& device, ITextLayout* text, UiCanvas* overlay) {
    parts_->game.render(device, text, overlay);
}
void MainSceneRun::resize(float2 screen) { parts_->game.resize(screen); }
UiCanvas& MainSceneRun::ui() { return parts_->game.ui; }

void MainSceneRun::back() {
    GameMain& game = parts_->game;
    // The screens get the press first; the battle's close callback runs only when they did not
    // take it and a battle is running or zooming in.
    if (parts_->screens->backPressed()) return;
    const GameMain::Phase phase = game.phase();
    if (phase == GameMain::Phase::Running || phase == GameMain::Phase::Zoom) game.battleCloseCallback();
}

void MainSceneRun::focusChanged(bool focused) { parts_->game.OnApplicationFocus(focused); }
bool MainSceneRun::key(const std::string& name) { return parts_->screens->devKey(name); }
GameMain* MainSceneRun::game() { return &parts_->game; }
std::vector<std::string> MainSceneRun::openPanels() const { return parts_->screens->openPanels(); }
std::string MainSceneRun::openPopup() const { return parts_->screens->openPopup(); }
bool MainSceneRun::hintShown() const { return parts_->screens->hintShown(); }
std::string MainSceneRun::currentAd() const { return parts_->screens->currentAd(); }

}  // namespace territory
