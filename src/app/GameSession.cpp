#include "app/GameSession.h"

#include "app/BoostContent.h"
#include "app/CastomisationCatalogue.h"
#include "app/GameContent.h"
#include "app/GameScreensWiring.h"
#include "app/GameServices.h"
#include "services/ads/AdPlacements.h"
#include "app/InitialisationController.h"
#include "app/TerritoryEffectContent.h"
#include "battle/TerritoryEffects.h"
#include "engine/Log.h"
#include "engine/UiCanvas.h"
#include "meta/LevelUpItemsManager.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "presentation/MapMovement.h"
#include "scene/GameMain.h"
#include "world/MapPreset.h"
#include "world/PresetLoader.h"

namespace territory {

struct GameSession::Parts {
    explicit Parts(float2 screen)
        : effects(territoryEffectDescriptions()),
          game(loop, screen),
          drag(game.cameraScript, [this] { return game.map.get(); }) {}

    FrameLoop loop{1.0f / 60.0f};
    UserDataManager users;
    AssetsManager assets;
    LevelUpItemsManager items;
    TeritoryEffectManager effects;
    GameMain game;
    MapMovement drag;
    std::unique_ptr<GameServices> services;
    std::unique_ptr<GameScreensWiring> screens;
};

GameSession::GameSession(float2 screen, Options options) : parts_(std::make_unique<Parts>(screen)) {
    OpenUrl openUrl = std::move(options.openUrl);
    if (!openUrl) openUrl = [](const std::string& url) { Log::info("Open policy " + url); };
    Parts& p = *parts_;
    GameMain& game = p.game;
    if (options.seed) game.random = SeededRandom(*options.seed);
    fillCatalogue(p.assets);
    const EntirePreset preset = PresetLoader::LoadMapPresets().value_or(PresetLoader::DefaultMapPresets());
    fillGameContent(game.content, preset);
    game.boosts = makeBoostDatas();
    p.services = std::make_unique<GameServices>(
        game, GameServices::AdOptions{options.frameExactAds, options.adFillRate, options.seed});
    p.screens = std::make_unique<GameScreensWiring>(game, p.drag, *p.services, std::move(openUrl));

    InitialisationController start(game, preset, p.assets, *p.services, *p.screens);

    p.loop.onUpdate([&p](float dt) {
        p.services->update(dt);
        p.game.update(dt);
    });
    p.loop.onLateUpdate([&p](float dt) {
        p.game.lateUpdate(dt);
        if (!p.game.ui.consumedPointer()) p.drag.LateUpdate(p.game.pointerInput, dt);
    });
}

GameSession::GameSession(float2 screen) : GameSession(screen, Options()) {}

GameSession::~GameSession() = default;

FrameLoop& GameSession::loop() { return parts_->loop; }
GameMain& GameSession::game() { return parts_->game; }
UiCanvas& GameSession::ui() { return parts_->game.ui; }

void GameSession::step(const PointerInput& pointer) {
    GameMain& game = parts_->game;
    game.pointerInput = pointer;
    if (pointer.down || pointer.up) game.ui.layout();  // presses land on the elements where they stand now
    game.ui.processPointer(pointer);  // the screen's controls take their presses before the map
    parts_->loop.runFrame();
}

void GameSession::render(IRenderDevice& device, ITextLayout* text) {
    parts_->game.render(device, text);
}

void GameSession::resize(float2 screen) { parts_->game.resize(screen); }

void GameSession::focusChanged(bool focused) {
    parts_->users.OnApplicationFocus(focused);
    parts_->services->focusChanged(focused);
    parts_->game.OnApplicationFocus(focused);
}

void GameSession::back() {
    GameMain& game = parts_->game;
    if (parts_->screens->backPressed()) return;
    const GameMain::Phase phase = game.phase();
    if (phase == GameMain::Phase::Running || phase == GameMain::Phase::Zoom) game.battleCloseCallback();
}

void GameSession::quit() { parts_->users.OnApplicationQuit(); }

std::vector<std::string> GameSession::openPanels() const { return parts_->screens->openPanels(); }
std::string GameSession::openPopup() const { return parts_->screens->openPopup(); }
bool GameSession::hintShown() const { return parts_->screens->hintShown(); }
std::string GameSession::currentAd() const { return parts_->screens->currentAd(); }
bool GameSession::videoReady() const { return parts_->game.rewarded->IsReady(); }
void GameSession::setAdFillRate(float fillRate) { parts_->services->ads().network.SetFillRate(fillRate); }

}  // namespace territory
