// The game's services that stand beside the screens: the ads over the house-ad network, the device's
// permissions with the notification check, and the vibration gate the user's switch holds. They are
// made before the screens, which draw the ad cards and the device's dialog and settings page for
// them, and stepped once per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace territory {

class AdPlacements;
class DesktopPermissions;
class GameMain;
class NotificationManager;
class Timers;
class VibrationManager;

class GameServices {
public:
    // How the ads run: the shipped network, or (headless runs) one answering at once and on the same
    // frames every run, with a fill rate of its own when given.
    struct AdOptions {
        bool frameExact = false;
        std::optional<float> fillRate;
        std::optional<std::uint32_t> seed;
        // Vibrations rumble a connected game controller (the window); otherwise they go nowhere.
        bool rumble = false;
    };

    // The run's services, living across its scenes; the ads count their delays on timers.
    GameServices(Timers& timers, AdOptions adOptions);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    AdPlacements& ads();
    DesktopPermissions& permissions();
    NotificationManager& notifications();
    VibrationManager& vibration();

    // The run has started: the ads load their first ads.
    void start();
    // A scene's driver calls these ads and vibrates through the gate until detach.
    void attach(GameMain& game);
    void detach(GameMain& game);
    // One frame of dt seconds: what the ad network answered reaches the game first.
    void update(float dt);
    // The window gained or lost focus (the game resumed or was paused).
    void focusChanged(bool focused);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace territory
