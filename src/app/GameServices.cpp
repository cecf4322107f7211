#include "app/GameServices.h"

#include "battle/BattleContext.h"
#include "meta/UserDataManager.h"
#include "scene/GameMain.h"
#include "services/VibrationManager.h"
#include "services/online/DesktopPermissions.h"
#include "services/online/NotificationManager.h"
#include "services/online/PermissionStore.h"

namespace territory {

struct GameServices::Parts {
    explicit Parts(GameMain& g)
        : game(g), device(g.game.vibration), permissions(store), notifications(permissions, &permissions.onApplicationPause),
          vibration(*device, &permissions) {}

    GameMain& game;
    IVibrator* device;  // the vibrator the gate hands on to
    PermissionStore store;
    DesktopPermissions permissions;
    NotificationManager notifications;
    VibrationManager vibration;
};

GameServices::GameServices(GameMain& game) : parts_(std::make_unique<Parts>(game)) {
    UserDataManager* users = UserDataManager::Instance;
    parts_->vibration.Start(users ? users->GetVibration() : true);
    game.game.vibration = &parts_->vibration;
}

GameServices::~GameServices() { parts_->game.game.vibration = parts_->device; }

DesktopPermissions& GameServices::permissions() { return parts_->permissions; }
NotificationManager& GameServices::notifications() { return parts_->notifications; }
VibrationManager& GameServices::vibration() { return parts_->vibration; }

void GameServices::update(float dt) {
    parts_->notifications.Update();
    parts_->vibration.Update(dt);
}

void GameServices::focusChanged(bool focused) { parts_->notifications.OnApplicationPause(!focused); }

}  // namespace territory
