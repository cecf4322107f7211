/*
 * Answers permission questions from the store, with the requests still open in the dialog laid
 * over it. Request and the settings page write their outcome to the store, and Status reads it
 * back from there. Initialize loads the store and does so once, however often it is called.
 */
#include "services/online/DesktopPermissions.h"

#include "engine/Log.h"

namespace territory {

DesktopPermissions::DesktopPermissions(PermissionStore& store) : store_(store) {}

void DesktopPermissions::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // Answers already given this run stay as they are.
    store_.LoadOnce();
}

PermissionStatus DesktopPermissions::Status(std::string_view permission) const {
    // An open request hides the stored status. Request therefore returns early while the dialog is
    // up and does not show a second one.
    if (pending_.contains(permission)) return PermissionStatus::RequestPending;
    return store_.Get(permission);
}

void DesktopPermissions::Request(std::string_view permission) {
    const PermissionStatus status = Status(permission);
    if (status == PermissionStatus::RequestPending || status == PermissionStatus::Allowed ||
        status == PermissionStatus::DeniedForGood) {
        return;
    }
    if (permission != kNotificationPermission) {
        // A normal permission: the platform grants it without asking the user.
        store_.Set(permission, PermissionStatus::Allowed);
        return;
    }
    if (dialog == nullptr) {
        Log::warn("No permission dialog to ask for " + std::string(permission));
        return;
    }
    const std::string name(permission);
    // Marked before the dialog is shown, because an answer given during that call would otherwise
    // erase nothing and leave the permission pending.
    pending_.insert(name);
    dialog->ShowPermissionDialog(kNotificationQuestion, [this, name, status](bool allowed) {
        pending_.erase(name);
        // status is the value from before the question. A first refusal stores Denied; the next
        // Request still asks, finds Denied here and stores DeniedForGood on refusal, after which
        // Request returns early.
        const PermissionStatus refused =
            status == PermissionStatus::Denied ? PermissionStatus::DeniedForGood : PermissionStatus::Denied;
        store_.Set(name, allowed ? PermissionStatus::Allowed : refused);
    });
}

void DesktopPermissions::OpenNotificationSettings() {
    onApplicationPause(true);
    if (settingsPage == nullptr) {
        // Nothing to show: the user is back at once, with the permission as it was.
        Log::warn("No device settings page to open");
        onApplicationPause(false);
        return;
    }
    const bool on = Status(kNotificationPermission) == PermissionStatus::Allowed;
    settingsPage->ShowDeviceSettings(kAppName, on, [this](bool nowOn) {
        // The choice is stored before the pause ends, so listeners to the resume signal already
        // read the new status.
        store_.Set(kNotificationPermission, nowOn ? PermissionStatus::Allowed : PermissionStatus::DeniedForGood);
        onApplicationPause(false);
    });
}

}  // namespace territory
