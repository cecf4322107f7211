// The permission service of the desktop: the statuses live in the permission store; asking for the
// notification permission shows the in-game system dialog, and the device's notification settings
// are an in-game page. While that page covers the game the application counts as paused.
#pragma once

#include <set>
#include <string>

#include "engine/Signal.h"
#include "services/Permissions.h"
#include "services/online/PermissionPresenters.h"
#include "services/online/PermissionStore.h"

namespace territory {

class DesktopPermissions final : public IPermissionPlatform {
public:
    // The game's name as the settings page shows it.
    static constexpr const char* kAppName = "Territory";
    static constexpr const char* kNotificationQuestion = "Allow notifications?";

    explicit DesktopPermissions(PermissionStore& store);

    // What draws the dialog and the page; none: requests are not asked and the page does not open.
    IPermissionDialog* dialog = nullptr;
    IDeviceSettingsPage* settingsPage = nullptr;
    // Raised with true when the settings page covers the game and with false when the user comes
    // back, as a phone pauses and resumes the game around its settings.
    Signal<bool> onApplicationPause;

    void Initialize() override;
    PermissionStatus Status(std::string_view permission) const override;
    // The vibrator is granted at once. Notifications are asked in the dialog unless they are allowed
    // or refused for good; a second refusal is for good.
    void Request(std::string_view permission) override;
    // Leaving the page with the switch on allows notifications; leaving it off refuses them for good
    // (the choice was made in the device's settings, so the game does not ask again).
    void OpenNotificationSettings() override;

private:
    PermissionStore& store_;
    bool initialized_ = false;
    std::set<std::string, std::less<>> pending_;  // asked, not answered yet
};

}  // namespace territory
