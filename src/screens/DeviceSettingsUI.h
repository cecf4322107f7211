// The device's page of the game's notification settings, drawn like a phone's app settings page:
// a top bar with the back arrow, the game's icon and name, and the one switch that lets it post
// notifications. Going back is the user returning to the game.
#pragma once

#include <functional>
#include <string>

#include "screens/UiKit.h"
#include "services/online/PermissionPresenters.h"

namespace territory {

class DeviceSettingsUI final : public IDeviceSettingsPage {
public:
    explicit DeviceSettingsUI(ui::ScreenContext& ctx);
    DeviceSettingsUI(const DeviceSettingsUI&) = delete;
    DeviceSettingsUI& operator=(const DeviceSettingsUI&) = delete;

    void ShowDeviceSettings(const std::string& appName, bool notificationsOn, std::function<void(bool on)> leave) override;
    // The switch flips.
    void SwitchClick();
    // The back arrow (and the back key): the page closes and tells the switch's state.
    void BackClick();
    // The back key: leaves the page as the back arrow does; false when it is not shown.
    bool BackPressed();

    bool shown() const { return root_->shown(); }
    bool switchOn() const { return on_; }

private:
    void showSwitch();

    UiPanel* root_ = nullptr;
    UiText* appName_ = nullptr;
    UiText* title_ = nullptr;
    UiButton* switch_ = nullptr;
    UiText* switchWord_ = nullptr;  // "on" or "off": the switch's label as it is read
    UiImage* track_ = nullptr;
    UiImage* knob_ = nullptr;
    UiText* status_ = nullptr;
    ui::Button back_;
    bool on_ = false;
    std::function<void(bool)> leave_;
};

}  // namespace territory
