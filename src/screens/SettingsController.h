// The settings' logic: it fills the panel's switches from the user record, stores every change in
// the record and passes it on at once (music and sound to the audio, vibration to the vibration
// manager), and lets the notification switch go on only while the device permits notifications,
// sending the user to the device's settings otherwise.
#pragma once

#include <vector>

#include "scene/ScreenInterfaces.h"
#include "screens/SettingsUI.h"

namespace territory {

class IAudioManager;
class NotificationManager;
class PopupManager;
class VibrationManager;

class SettingsController final : public ISettingsScreen {
public:
    using SettingsType = territory::SettingsType;
    using SettingsData = territory::SettingsData;

    // Any service may be missing (tests, headless runs): without vibration the switch is only stored,
    // without notifications the device counts as permitting them, without popups the notification
    // popup is not shown.
    SettingsController(SettingsUI& settingsUI, IAudioManager& audio, PopupManager* popups = nullptr,
                       VibrationManager* vibration = nullptr, NotificationManager* notifications = nullptr);

    SettingsUI& settingsUI;
    IAudioManager& audio;
    PopupManager* popups;
    VibrationManager* vibration;
    NotificationManager* notifications;

    // Fills the switches from the record (at the main scene's start); the notification switch is
    // forced off, in the record too, while the device does not permit notifications.
    void Init();
    // Opens the panel; onCloseCallback runs on the close button (none: the panel just hides).
    void Show(UiAction onCloseCallback) override;
    void Hide() override;

    void ChangeMusic(bool state);
    void ChangeSound(bool state);
    void ChangeVibration(bool state);
    void ChangeNotification(bool state);
    // The notification popup's main button: to the device's notification settings.
    void OpenDeviceSettings();
    // The notification popup's close button.
    void HidePopup();
    // The user came back from the device's settings with this permission.
    void CheckNotificationComplete(bool state);
    // The vibrator's permission request answered.
    void CheckVibrationComplete(bool state);

private:
    bool notificationsPermitted() const;
};

}  // namespace territory
