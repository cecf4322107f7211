// The game's vibration: it passes the vibrations the game asks for to the device's vibrator while the
// player's vibration switch is on, at most one per short dead time, and holds the vibrator's
// permission (asked for once at start; a desktop grants it at once).
#pragma once

#include <functional>

#include "engine/Feedback.h"
#include "services/Permissions.h"

namespace territory {
class AndroidVibrationHandle;
}

namespace territory {

class VibrationManager final : public IVibrator {
public:
    // Vibrates through `device`; asks `permissions` (none: the vibrator is always allowed) for the
    // vibrator's permission right away unless it is granted. The first manager alive becomes the
    // Instance.
    explicit VibrationManager(IVibrator& device, IPermissionPlatform* permissions = nullptr);
    // Vibrates through the device's vibrator: each type becomes the handle's pattern or tap.
    explicit VibrationManager(AndroidVibrationHandle& handle, IPermissionPlatform* permissions = nullptr);
    ~VibrationManager() override;
    VibrationManager(const VibrationManager&) = delete;
    VibrationManager& operator=(const VibrationManager&) = delete;

    // The manager of the run, or null.
    static VibrationManager* Instance;

    // Told the answer of the permission request that is waiting.
    std::function<void(bool)> onPermitionResult;
    // The player's switch: vibrations pass only while it is on.
    bool userVibration = true;
    // The player refused the permission for good: it is not asked again.
    bool permissionDontAsk = false;
    // The dead time after a vibration, during which further ones are dropped (seconds).
    float vibrationDelay = 0.1f;
    float vibrationDelayTimer = 0;

    // Takes the player's vibration setting (once the record is there).
    void Start(bool userSetting);
    // Counts the dead time down and finishes a permission request the platform answered.
    void Update(float dt);

    void Vibrate(VibrationType type) override;
    void ChangeVibration(bool active) { userVibration = active; }
    bool HasPermission() const;
    // Asks for the vibrator's permission; callback (may be none) is told whether it was granted.
    void RequestPermition(std::function<void(bool)> permitionResultCallback);

    // The platform's three answers.
    void PermissionCallbacks_PermissionGranted();
    void PermissionCallbacks_PermissionDenied();
    void PermissionDeniedAndDontAskAgain();

private:
    // Hands the platform's answer to the handler it belongs to; false while it is still pending.
    bool answer();

    // Plays one vibration that passed the switch and the dead time.
    void play(VibrationType type);

    IVibrator* device_ = nullptr;
    AndroidVibrationHandle* handle_ = nullptr;
    IPermissionPlatform* permissions_;
    bool requestWaiting_ = false;
};

}  // namespace territory
