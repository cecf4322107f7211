// The device's permissions as the game asks for them: what a permission's status can be, and the
// platform service that reads, requests and shows them. The desktop has its own implementation of
// the service (services/online); the game only talks to this interface.
#pragma once

#include <string>
#include <string_view>

namespace territory {

// Posting notifications: asked of the user in a dialog.
inline constexpr std::string_view kNotificationPermission = "android.permission.POST_NOTIFICATIONS";
// Using the vibrator: a normal permission, granted as soon as it is asked for.
inline constexpr std::string_view kVibratePermission = "android.permission.VIBRATE";

// Where a permission stands. RequestPending lasts while the dialog waits for the user's answer;
// DeniedForGood is a refusal after which the platform no longer asks.
enum class PermissionStatus { NotRequested, RequestPending, Allowed, Denied, DeniedForGood };

// The status's name as logs and the permission file write it ("NotRequested", ...).
std::string toString(PermissionStatus status);

class IPermissionPlatform {
public:
    virtual ~IPermissionPlatform() = default;
    // Gets the service ready (reads what it remembers); harmless when called again.
    virtual void Initialize() = 0;
    virtual PermissionStatus Status(std::string_view permission) const = 0;
    // Asks for the permission: the status is RequestPending until the user has answered (at once
    // for a permission the platform grants without asking; not at all for one it may not ask again).
    virtual void Request(std::string_view permission) = 0;
    // Opens the game's notification settings page of the device. The game is paused while it shows
    // and resumed when the user comes back.
    virtual void OpenNotificationSettings() = 0;
};

}  // namespace territory
