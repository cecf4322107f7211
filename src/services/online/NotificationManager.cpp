/*
 * Keeps the last known permission in notific and reports each answer through one callback slot.
 * Update drives it: the first call runs the check, and later calls poll while a request is
 * pending. A new check or a trip to the settings replaces the stored callback; telling it does not
 * clear it, so it also hears later answers.
 */
#include "services/online/NotificationManager.h"

#include <string>
#include <utility>

#include "engine/Log.h"

namespace territory {

NotificationManager* NotificationManager::Instance = nullptr;

NotificationManager::NotificationManager(IPermissionPlatform& platform, Signal<bool>* applicationPause)
    : platform_(platform), applicationPause_(applicationPause) {
    if (Instance != nullptr) {
        Log::warn("NotificationManager exists already, the new one stays idle");
        // Cleared so that the destructor does not disconnect a connection this idle manager never
        // made.
        applicationPause_ = nullptr;
        return;
    }
    Instance = this;
    active_ = true;
    if (applicationPause_ != nullptr) {
        pauseConnection_ = applicationPause_->connect([this](bool paused) { OnApplicationPause(paused); });
    }
}

NotificationManager::~NotificationManager() {
    // The signal is held as a raw pointer, so it must outlive this manager.
    if (applicationPause_ != nullptr) applicationPause_->disconnect(pauseConnection_);
    if (Instance == this) Instance = nullptr;
}

void NotificationManager::Update() {
    if (!active_) return;
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        check();
        return;
    }
    if (requestWaiting_ && finishRequest()) requestWaiting_ = false;
}

void NotificationManager::CheckNotificationPermition(std::function<void(bool)> completeCallback) {
    Log::info("Notification Init");
    onPermitionCheckComplete = std::move(completeCallback);
    check();
}

void NotificationManager::check() {
    Log::info("CheckNotificationPermition");
    platform_.Initialize();
    const PermissionStatus status = platform_.Status(kNotificationPermission);
    Log::info("PermissionStatus " + toString(status));
    if (status == PermissionStatus::NotRequested) {
        request();
    } else if (status == PermissionStatus::Allowed) {
        notific = true;
        tell(true);
    } else if (status == PermissionStatus::RequestPending) {
        // The dialog of an earlier request is still up: its answer is this check's answer too.
        requestWaiting_ = true;
    } else {
        notific = false;
        tell(false);
    }
    // While the user has not answered yet, this logs the earlier value, which is true at the
    // start.
    Log::info(std::string("notific ") + Log::boolText(notific));
}

void NotificationManager::request() {
    platform_.Request(kNotificationPermission);
    // The platform may have an answer at once, and then the callback is told here; otherwise
    // Update looks again each frame.
    requestWaiting_ = !finishRequest();
}

bool NotificationManager::finishRequest() {
    const PermissionStatus status = platform_.Status(kNotificationPermission);
    if (status == PermissionStatus::RequestPending) return false;
    // Whatever status is no longer pending ends the request, but only Allowed counts as
    // permission.
    notific = status == PermissionStatus::Allowed;
    Log::info(std::string("AndroidNotification ") + Log::boolText(notific));
    tell(notific);
    return true;
}

void NotificationManager::tell(bool result) {
    if (onPermitionCheckComplete) onPermitionCheckComplete(result);
}

void NotificationManager::OpenDeviceNotificationSettings(std::function<void(bool)> closeCallback) {
    onPermitionCheckComplete = std::move(closeCallback);
    openDeviceSettings = true;
    platform_.OpenNotificationSettings();
}

void NotificationManager::OnApplicationPause(bool pauseStatus) {
    // Only the first resume after OpenDeviceNotificationSettings counts; pauses and ordinary
    // resumes are ignored. It goes to request() rather than check(), so the platform is asked
    // again whatever the earlier status was.
    if (pauseStatus || !openDeviceSettings) return;
    openDeviceSettings = false;
    request();
}

}  // namespace territory
