/*
 * Gates vibration requests through the player's switch and a dead-time timer, then plays them on
 * whichever of two outputs the constructor received. The permission runs alongside: a request is
 * sent to the platform, its status is read back at once and, while still pending, polled from
 * Update. The outcome sets the same userVibration flag that Vibrate checks, so Update has to keep
 * running for both the timer and a pending answer.
 */
#include "services/VibrationManager.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "services/AndroidVibrationHandle.h"

namespace territory {

VibrationManager* VibrationManager::Instance = nullptr;

namespace {

const std::string kPermissionName{kVibratePermission};

}  // namespace

// Sets device_ and leaves handle_ null; the other constructor does the reverse, and play relies on
// exactly one being set.
VibrationManager::VibrationManager(IVibrator& device, IPermissionPlatform* permissions)
    : device_(&device), permissions_(permissions) {
    // A second manager built while the first lives leaves Instance alone.
    if (Instance == nullptr) Instance = this;
    if (!HasPermission()) RequestPermition(nullptr);
}

VibrationManager::VibrationManager(AndroidVibrationHandle& handle, IPermissionPlatform* permissions)
    : handle_(&handle), permissions_(permissions) {
    if (Instance == nullptr) Instance = this;
    if (!HasPermission()) RequestPermition(nullptr);
}

VibrationManager::~VibrationManager() {
    // A manager that never became the Instance must not clear the pointer of the one that did.
    if (Instance == this) Instance = nullptr;
}

void VibrationManager::Start(bool userSetting) { userVibration = userSetting; }

void VibrationManager::Update(float dt) {
    // With a delay of 0.1 and frames of 0.04 the timer goes 0.06, 0.02, -0.02, so vibrations pass
    // again after the third update.
    if (vibrationDelayTimer > 0) vibrationDelayTimer -= dt;
    if (requestWaiting_ && answer()) requestWaiting_ = false;
}

void VibrationManager::Vibrate(VibrationType type) {
    // A vibration arriving too early is dropped, not queued, and does not extend the dead time.
    if (!userVibration || vibrationDelayTimer > 0) return;
    vibrationDelayTimer = vibrationDelay;
    play(type);
}

void VibrationManager::play(VibrationType type) {
    if (device_ != nullptr) {
        device_->Vibrate(type);
        return;
    }
    // Every case returns, so the error line below is reached only by a type that has no case here.
    switch (type) {
        case VibrationType::Default: handle_->Default(); return;
        case VibrationType::Warning: handle_->Warning(); return;
        case VibrationType::Failure: handle_->Failure(); return;
        case VibrationType::Success: handle_->Success(); return;
        case VibrationType::Selection: handle_->Selection(); return;
        case VibrationType::LightImpact: handle_->LightImpact(); return;
        case VibrationType::MediumImpact: handle_->MediumImpact(); return;
        case VibrationType::HeavyImpact: handle_->HeavyImpact(); return;
    }
    // A value outside the known types has no name of its own: its number stands for it.
    Log::error("No vibrationType " + std::to_string(static_cast<int>(type)));
}

bool VibrationManager::HasPermission() const {
    return permissions_ == nullptr || permissions_->Status(kVibratePermission) == PermissionStatus::Allowed;
}

void VibrationManager::RequestPermition(std::function<void(bool)> callback) {
    // After a final refusal the platform is not contacted: the new callback hears false at once
    // and onPermitionResult keeps its old value.
    if (permissionDontAsk) {
        if (callback) callback(false);
        return;
    }
    // Stored before the request goes out, because answer() below may already call it. It replaces
    // the callback of an earlier request.
    onPermitionResult = std::move(callback);
    if (permissions_ == nullptr) {
        PermissionCallbacks_PermissionGranted();
        return;
    }
    permissions_->Request(kVibratePermission);
    // A platform that answers on the spot is settled here; otherwise the flag makes Update ask
    // again each frame.
    requestWaiting_ = !answer();
}

// Needs a non-null permissions_. Both callers ensure it: RequestPermition returns earlier on null,
// and requestWaiting_ is set only after that check.
bool VibrationManager::answer() {
    switch (permissions_->Status(kVibratePermission)) {
        case PermissionStatus::RequestPending: return false;
        case PermissionStatus::Allowed: PermissionCallbacks_PermissionGranted(); break;
        case PermissionStatus::DeniedForGood: PermissionDeniedAndDontAskAgain(); break;
        // A request that left the permission unasked counts as refused this time.
        case PermissionStatus::Denied:
        case PermissionStatus::NotRequested: PermissionCallbacks_PermissionDenied(); break;
    }
    return true;
}

void VibrationManager::PermissionCallbacks_PermissionGranted() {
    Log::info(kPermissionName + " PermissionCallbacks_PermissionGranted");
    userVibration = true;
    permissionDontAsk = false;
    if (onPermitionResult) onPermitionResult(true);
}

void VibrationManager::PermissionCallbacks_PermissionDenied() {
    Log::info(kPermissionName + " PermissionCallbacks_PermissionDenied");
    // With the switch off, Vibrate drops everything; permissionDontAsk stays false, so a later
    // RequestPermition asks the platform again.
    userVibration = false;
    permissionDontAsk = false;
    if (onPermitionResult) onPermitionResult(false);
}

void VibrationManager::PermissionDeniedAndDontAskAgain() {
    Log::info(kPermissionName + " PermissionDeniedAndDontAskAgain");
    userVibration = false;
    // From here RequestPermition refuses by itself, until one of the other two handlers resets the
    // flag.
    permissionDontAsk = true;
    if (onPermitionResult) onPermitionResult(false);
}

}  // namespace territory
