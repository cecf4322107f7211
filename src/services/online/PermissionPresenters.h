// What the desktop's permission service needs drawn: the system dialog that asks for a permission
// and the device's settings page for the game's notifications. The screens implement both.
#pragma once

#include <functional>
#include <string>

namespace territory {

class IPermissionDialog {
public:
    virtual ~IPermissionDialog() = default;
    // Shows the question with an allow and a deny button; answer(allowed) runs once, when one is pressed.
    virtual void ShowPermissionDialog(const std::string& question, std::function<void(bool allowed)> answer) = 0;
};

class IDeviceSettingsPage {
public:
    virtual ~IDeviceSettingsPage() = default;
    // Shows the page of the app's notifications with its one switch at `notificationsOn`; leave(on)
    // runs once, when the user goes back, with the switch as the user left it.
    virtual void ShowDeviceSettings(const std::string& appName, bool notificationsOn,
                                    std::function<void(bool on)> leave) = 0;
};

}  // namespace territory
