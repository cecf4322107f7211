// The game's services that stand beside the screens: the device's permissions with the notification
// check, and the vibration gate the user's switch holds. They are made before the screens, which
// draw the device's dialog and settings page for them, and stepped once per frame.
#pragma once

#include <memory>

namespace territory {

class DesktopPermissions;
class GameMain;
class NotificationManager;
class VibrationManager;

class GameServices {
public:
    // Services for the driver's battles and screens: the game's vibrations go through the gate from
    // now on.
    explicit GameServices(GameMain& game);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    DesktopPermissions& permissions();
    NotificationManager& notifications();
    VibrationManager& vibration();

    // One frame of dt seconds.
    void update(float dt);
    // The window gained or lost focus (the game resumed or was paused).
    void focusChanged(bool focused);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace territory
