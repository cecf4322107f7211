// The settings panel: a card over a dim backdrop with the switches for music, sound, vibration and
// notifications, the close button and the link to the privacy policy. It registers as the Settings
// panel while open.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scene/ScreenInterfaces.h"
#include "screens/ToggleUIAnim.h"
#include "screens/UiKit.h"

namespace territory {

// The switches of the settings, in the order the panel lists them.
enum class SettingsType : std::int32_t { Music = 0, Sound = 1, Vibration = 2, Notification = 3 };
std::string toString(SettingsType type);

// One switch as the settings hand it to the panel: which, its state, and what a click does with
// the new state.
struct SettingsData {
    SettingsType settingsType = SettingsType::Music;
    bool state = false;
    std::function<void(bool)> clickCallback;
};

class SettingsUI {
public:
    // Opens an address in the device's browser.
    using OpenUrl = std::function<void(const std::string&)>;

    // Builds the panel on the context's canvas, invisible and without input until Show. The policy
    // button opens policyUrl through openUrl (either missing: the button takes no taps).
    SettingsUI(ui::ScreenContext& ctx, OpenUrl openUrl, std::optional<std::string> policyUrl);
    ~SettingsUI();
    SettingsUI(const SettingsUI&) = delete;
    SettingsUI& operator=(const SettingsUI&) = delete;

    float animDuration = 0.2f;

    // Gives each switch its state (shown at once) and its click action.
    void Init(const std::vector<SettingsData>& settingsDatas);
    // Registers the Settings panel, takes input and fades in; the close button runs closeClickCallback.
    void Show(UiAction closeClickCallback);
    // Unregisters it, stops taking input and fades out.
    void Hide();
    // The close button.
    void Close();
    // The back key: presses the close button while the panel is open; false when it is not.
    bool BackPressed();
    // The policy button.
    void ShowPolicy();
    // Shows the notification switch's state at once.
    void ChangeNotificationToggle(bool state);
    PanelType GetPanelType() const { return PanelType::Settings; }

    ToggleUIAnim& toggle(SettingsType type) { return *toggles_[static_cast<std::size_t>(type)]; }
    UiPanel& panel() { return *group_; }

private:
    ui::ScreenContext& ctx_;
    OpenUrl openUrl_;
    std::optional<std::string> policyUrl_;
    UiPanel* group_ = nullptr;
    UiPanel* body_ = nullptr;
    ui::Button policy_;
    std::array<std::unique_ptr<ToggleUIAnim>, 4> toggles_;
    UiAction onClose_;
};

}  // namespace territory
