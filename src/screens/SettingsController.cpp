/*
 * Connects the settings panel's switches to the player's record and to the audio, vibration and
 * notification services. Init loads the switch states and gives the panel a handler for each; a
 * flipped switch then comes back through the matching Change method. Music and sound take effect
 * at once, while vibration and notifications depend on a permission and may be settled later by a
 * Check callback. Those handlers and callbacks hold this controller's address, so it must still
 * exist when they run.
 */
#include "screens/SettingsController.h"

#include <string>

#include "engine/Log.h"
#include "meta/UserDataManager.h"
#include "screens/PopupManager.h"
#include "services/AnalyticsManager.h"
#include "services/Audio.h"
#include "services/VibrationManager.h"
#include "services/online/NotificationManager.h"

namespace territory {

namespace {


// Looked up on each use and possibly null, so every caller checks it; without a record the
// settings are simply not stored.
UserDataManager* record() { return UserDataManager::Instance; }

}  // namespace

// The three pointers may be null and are tested before use; the panel and the audio manager are
// required.
SettingsController::SettingsController(SettingsUI& ui, IAudioManager& audioManager, PopupManager* popupManager,
                                       VibrationManager* vibrationManager, NotificationManager* notificationManager)
    : settingsUI(ui), audio(audioManager), popups(popupManager), vibration(vibrationManager),
      notifications(notificationManager) {}

// Without a notification manager there is nobody to refuse, so permission counts as given.
bool SettingsController::notificationsPermitted() const {
    return notifications == nullptr || notifications->GetNotificationState();
}

// Without a record every switch starts on, except that notifications still need the permission.
void SettingsController::Init() {
    UserDataManager* user = record();
    const bool music = user != nullptr ? user->GetMusic() : true;
    const bool sound = user != nullptr ? user->GetSound() : true;
    const bool vibrate = user != nullptr ? user->GetVibration() : true;
    const bool notification = notificationsPermitted() && (user == nullptr || user->GetNotification());
    // The combined value is written back: a stored "on" with the permission refused becomes a
    // stored "off", and granting the permission elsewhere does not by itself restore it.
    if (user != nullptr) user->ChangeNotification(notification);

    std::vector<SettingsData> datas{
        {SettingsType::Music, music, [this](bool s) { ChangeMusic(s); }},
        {SettingsType::Sound, sound, [this](bool s) { ChangeSound(s); }},
        {SettingsType::Vibration, vibrate, [this](bool s) { ChangeVibration(s); }},
        {SettingsType::Notification, notification, [this](bool s) { ChangeNotification(s); }},
    };
    settingsUI.Init(datas);
}

void SettingsController::Show(UiAction onCloseCallback) {
    AnalyticsManager::OpenSettings();
    // A given callback takes the place of Hide as the close action; it is not run in addition to
    // it.
    if (onCloseCallback) {
        settingsUI.Show(std::move(onCloseCallback));
    } else {
        settingsUI.Show([this] { Hide(); });
    }
}

void SettingsController::Hide() { settingsUI.Hide(); }

void SettingsController::ChangeMusic(bool state) {
    Log::info(std::string("ChangeMusic ") + Log::boolText(state));
    if (UserDataManager* user = record()) user->ChangeMusic(state);
    audio.ChangeMusic(state);
}

void SettingsController::ChangeSound(bool state) {
    Log::info(std::string("ChangeSound ") + Log::boolText(state));
    if (UserDataManager* user = record()) user->ChangeSound(state);
    audio.ChangeSound(state);
}

// The wish is stored straight away when permission exists or there is no vibration manager.
// Otherwise nothing is stored until the request is answered.
void SettingsController::ChangeVibration(bool state) {
    Log::info(std::string("ChangeVibration ") + Log::boolText(state));
    if (vibration == nullptr || vibration->HasPermission()) {
        if (UserDataManager* user = record()) user->ChangeVibration(state);
        if (vibration != nullptr) vibration->userVibration = state;
        return;
    }
    vibration->RequestPermition([this](bool granted) { CheckVibrationComplete(granted); });
}

// Stores the answer to the permission request, which replaces the state the player asked for.
void SettingsController::CheckVibrationComplete(bool state) {
    if (UserDataManager* user = record()) user->ChangeVibration(state);
    // The switch shows what the vibrator may do after all.
    settingsUI.toggle(SettingsType::Vibration).ChangeToggleWithoutAnimation(state);
}

// Without permission the wish is not stored, whichever way the switch went: the switch is set to
// off and the popup offers the way to the device settings.
void SettingsController::ChangeNotification(bool state) {
    const bool permitted = notificationsPermitted();
    Log::info(std::string("ChangeNotification ") + Log::boolText(state));
    Log::info(std::string("GetNotificationState ") + Log::boolText(permitted));
    if (permitted) {
        if (UserDataManager* user = record()) user->ChangeNotification(state);
        return;
    }
    settingsUI.ChangeNotificationToggle(false);
    if (popups != nullptr) {
        popups->ShowNotificationPopup([this] { OpenDeviceSettings(); }, [this] { HidePopup(); });
    }
}

// The popup is dismissed first, so it goes even when there is no notification manager to open the
// settings.
void SettingsController::OpenDeviceSettings() {
    Log::info("OpenDeviceSettings");
    HidePopup();
    if (notifications == nullptr) return;
    notifications->OpenDeviceNotificationSettings([this](bool state) { CheckNotificationComplete(state); });
}

void SettingsController::HidePopup() {
    if (popups != nullptr) popups->HideActivePopup();
}

// The state reported back goes to both the record and the switch, so they agree and a permission
// granted there needs no second tap.
void SettingsController::CheckNotificationComplete(bool state) {
    if (UserDataManager* user = record()) user->ChangeNotification(state);
    settingsUI.ChangeNotificationToggle(state);
}

}  // namespace territory
