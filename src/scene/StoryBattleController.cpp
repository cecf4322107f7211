#include "scene/StoryBattleController.h"

#include "battle/Town.h"
#include "engine/FrameLoop.h"
#include "meta/UserDataManager.h"
#include "presentation/VFXManager.h"
#include "scene/Configurator.h"
#include "scene/GameMain.h"
#include "world/GameNums.h"
#include "world/GameScene.h"
#include "world/WorldRecords.h"

namespace territory {

StoryBattleController::StoryBattleController(GameMain& driver, Screens screens)
    : gameMain(driver), battleUI(screens.battleUI), handUI(screens.handUI), popups(screens.popups) {
    mainCam = &gameMain.camera;
    cameraScript = &gameMain.cameraScript;
}

StoryBattleController::~StoryBattleController() {
    // The zoom's end must not reach a tutorial that has gone with its scene.
    if (zoomEnd_ != 0) gameMain.loop.timers().cancel(zoomEnd_);
}

void StoryBattleController::Start(const EntirePreset* preset, bool generate) {
    mainCam = &gameMain.camera;
    cameraScript = &gameMain.cameraScript;
    gameMain.Init(preset, generate);
    gameMain.UpdateProgressVisuals();
}

void StoryBattleController::StartTutorialBattle(std::function<void(bool)> finishCallback) {
    onBattleFinish = std::move(finishCallback);
    SetLevel(0);
    StartMatch();
}

void StoryBattleController::SetLevel(int i_level) {
    ++serial_;
    finished_ = false;
    match.reset();
    scene = gameMain.scene.get();
    if (!scene || !gameMain.roster || !gameMain.map) return;
    gameMain.roster->clear();
    Configurator::Instance().prepareForBattle(gameMain.game, *scene, *gameMain.roster, *gameMain.map, i_level);
    scene = gameMain.scene.get();
    gameMain.game.physics.cleanRoutes();
    if (battleUI) battleUI->Init({}, [this] { BattleClose(); });
    if (scene->level) {
        if (auto* vfx = dynamic_cast<VFXManager*>(gameMain.game.vfx)) vfx->SetScales(scene->level->town_size);
    }
}

void StoryBattleController::StartMatch() {
    if (!scene) return;
    if (battleUI) battleUI->Show();

    // The towns are framed at once into the part of the screen the battle screen leaves to the map,
    // the same area the driver frames a battle into.
    gameMain.frameBattleTowns(*scene, battleUI, 0);
    cameraScript->update(0);

    // The other levels fade back while the zoom time runs; the menu map's rebuild ends the fade.
    const float d = GameNums::Instance().level_camera_zoom_time;
    gameMain.fadeOtherLevels(*scene, d);

    // Won and lost end the tutorial the same way, at once.
    match = std::make_unique<MatchController>(
        gameMain.game, *scene, [this] { BattleComplete(); }, [this] { BattleComplete(); }, [this] { OnIdle(); });
    const std::uint64_t serial = serial_;
    if (zoomEnd_ != 0) gameMain.loop.timers().cancel(zoomEnd_);
    zoomEnd_ = gameMain.loop.timers().delayedCall(d, [this, serial] {
        zoomEnd_ = 0;
        // An abandoned tutorial has no match left to start.
        if (serial != serial_ || finished_ || !match || match->isOn) return;
        match->Start();
        // An exit popup opened during the zoom keeps the battle waiting behind it.
        paused = popups && popups->IsAnyPopupActive();
    });

    for (Town* town : scene->activeTowns) town->setVisible(true);
    for (Town* town : scene->inactiveTowns) town->setVisible(true);
}

void StoryBattleController::BattleClose() {
    // Once it has ended there is nothing to leave.
    if (!match || finished_) return;
    paused = true;
    if (!popups) {
        confirmCloseCallback();
        return;
    }
    popups->ShowPopup(PopupType::ExitBattle, [this] { abortCloseCallback(); }, [this] { confirmCloseCallback(); },
                      [this] { abortCloseCallback(); });
}

void StoryBattleController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) return;
    const Phase now = phase();
    if ((now == Phase::Running || now == Phase::Zoom) && !(popups && popups->IsAnyPopupActive())) BattleClose();
}

void StoryBattleController::abortCloseCallback() {
    if (popups) popups->HideActivePopup();
    Unpause();
}

void StoryBattleController::confirmCloseCallback() {
    if (finished_) return;
    UnIdle();
    match.reset();
    paused = false;
    if (battleUI) battleUI->Hide();
    if (popups) popups->HideActivePopup();
    BattleSkip();
}

void StoryBattleController::BattleSkip() {
    BattleFinish();
    if (onBattleFinish) onBattleFinish(true);
}

void StoryBattleController::BattleComplete() {
    if (finished_) return;
    BattleFinish();
    if (onBattleFinish) onBattleFinish(false);
}

void StoryBattleController::BattleFinish() {
    finished_ = true;
    if (battleUI) battleUI->Hide();
    if (scene) {
        for (Town* town : scene->activeTowns) town->setVisible(false);
        for (Town* town : scene->inactiveTowns) town->setVisible(false);
    }
    // The menu map comes back; this also takes the battle's players, towns and units away. The
    // match object stays, but it is never stepped again.
    gameMain.UpdateProgressVisuals();
    if (UserDataManager* users = UserDataManager::Instance) users->AddLevel();
    paused = true;
}

void StoryBattleController::UnIdle() {
    if (handUI) handUI->HideHand();
    if (match) match->UnIdle();
}

void StoryBattleController::OnIdle() {
    if (scene && handUI) gameMain.showIdleHint(*scene, *handUI);
}

void StoryBattleController::update(float) {
    if (!paused && match) match->Update();
}

void StoryBattleController::lateUpdate(float) {
    if (!paused && match) match->LateUpdate();
}

StoryBattleController::Phase StoryBattleController::phase() const {
    if (finished_) return Phase::Finished;
    if (!match) return Phase::Idle;
    if (!match->isOn) return Phase::Zoom;
    return paused ? Phase::Paused : Phase::Running;
}

}  // namespace territory
