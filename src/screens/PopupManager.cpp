/*
 * Shows one popup at a time through one of two views, a general one and one for notifications. A
 * show request is refused while currentOpenPopup is set; otherwise it claims that slot, notes the
 * view in activeView_ and shows it. Closing takes time: the view reports the end of its hiding
 * through hideCompleteCallback, and only PopupHideAnimComplete frees the slot. A request made
 * during the hiding is therefore dropped, not queued.
 */
#include "screens/PopupManager.h"

#include "engine/Log.h"
#include "services/Audio.h"

namespace territory {

PopupManager* PopupManager::instance_ = nullptr;

namespace {

// Returns a copy, because the list searched here is a temporary that is gone after the loop.
PopupSO fallbackNotification() {
    for (const PopupSO& p : authoredPopups()) {
        if (p.popupType == PopupType::Notification) return p;
    }
    return {};
}

}  // namespace

PopupManager::PopupManager(ui::ScreenContext& ctx, std::vector<PopupSO> data) : popupsData(std::move(data)), ctx_(ctx) {
    registerPopupPictures();
    popupUI_ = std::make_unique<PopupUI>(ctx);
    const PopupSO* notification = nullptr;
    // Searches the member, since the parameter has been moved from. The first entry of the type
    // wins, as in descriptionOf.
    for (const PopupSO& p : popupsData) {
        if (p.popupType == PopupType::Notification) {
            notification = &p;
            break;
        }
    }
    notificationPopupUI_ = std::make_unique<NotificationPopupUI>(ctx, notification != nullptr ? *notification
                                                                                              : fallbackNotification());
    popupUI_->hideCompleteCallback = [this] { PopupHideAnimComplete(); };
    notificationPopupUI_->hideCompleteCallback = [this] { PopupHideAnimComplete(); };
    // The first manager alive becomes the shared one. Later ones leave it in place, and the
    // destructor clears it only for the manager that holds it.
    if (instance_ == nullptr) instance_ = this;
}

PopupManager::~PopupManager() {
    if (instance_ == this) instance_ = nullptr;
}

PopupManager* PopupManager::Instance() { return instance_; }

// The pointer leads into popupsData, so it holds only as long as that list is not changed.
const PopupSO* PopupManager::descriptionOf(PopupType type) const {
    for (const PopupSO& p : popupsData) {
        if (p.popupType == type) return &p;
    }
    Log::error("PopupType not found " + toString(type));
    return nullptr;
}

bool PopupManager::refuseWhileOpen() const {
    if (currentOpenPopup == PopupType::None) return false;
    Log::info("Popup is open " + toString(currentOpenPopup));
    return true;
}

void PopupManager::ShowPopup(PopupType type, UiAction main, UiAction right, UiAction close) {
    // A refused request loses its actions; none of them is called.
    if (refuseWhileOpen()) return;
    Log::info("ShowPopup " + toString(type));
    // Without a description there is nothing to show: the popup stays closed rather than opening empty.
    const PopupSO* description = descriptionOf(type);
    if (description == nullptr) return;
    // Claimed only after the description was found; otherwise a missing one would leave the slot
    // taken with no view to free it.
    currentOpenPopup = type;
    activeView_ = popupUI_.get();
    ctx_.audio.PlaySound(SoundType::Dialog);
    popupUI_->Show(*description, std::move(main), std::move(right), std::move(close));
}

void PopupManager::ShowBattleExitPopup(UiAction main, UiAction right, UiAction close, UiAction settings) {
    if (refuseWhileOpen()) return;
    Log::info("ShowBattleExitPopup");
    const PopupSO* description = descriptionOf(PopupType::ExitBattle);
    if (description == nullptr) return;
    currentOpenPopup = PopupType::ExitBattle;
    activeView_ = popupUI_.get();
    ctx_.audio.PlaySound(SoundType::Dialog);
    popupUI_->Show(*description, std::move(main), std::move(right), std::move(close));
    // This extra button is what sets this method apart: an ExitBattle popup opened through
    // ShowPopup does not ask for it.
    popupUI_->ShowSettingsButton(std::move(settings));
}

void PopupManager::ShowNotificationPopup(UiAction main, UiAction close) {
    if (refuseWhileOpen()) return;
    Log::info("ShowNotificationPopup");
    // No lookup is needed here, as the view received its description in the constructor.
    currentOpenPopup = PopupType::Notification;
    activeView_ = notificationPopupUI_.get();
    ctx_.audio.PlaySound(SoundType::Dialog);
    notificationPopupUI_->Show(std::move(main), std::move(close));
}

bool PopupManager::BackPressed() {
    if (currentOpenPopup == PopupType::None || activeView_ == nullptr) return false;
    // While the popup is already hiding, the key is still used up, so it does not reach the screen
    // behind, but the close is not triggered twice.
    if (!activeView_->hiding()) activeView_->CloseClick();
    return true;
}

void PopupManager::HideActivePopup(UiAction activeHideCallback) {
    if (currentOpenPopup == PopupType::None || activeView_ == nullptr) {
        Log::info("currentOpenPopup is Null!");
        return;
    }
    // A later request while the popup is already going replaces the callback of the earlier one.
    onActiveHide = std::move(activeHideCallback);
    // The view the popup was shown in, which for a notification shown through ShowPopup is the
    // general one.
    activeView_->Hide();
}

void PopupManager::PopupHideAnimComplete() {
    Log::info("PopupHideAnimComplete");
    // Freed before the callback runs, or refuseWhileOpen would turn down a popup opened from it.
    currentOpenPopup = PopupType::None;
    activeView_ = nullptr;
    // Taken out first: the callback may well open the next popup.
    UiAction callback = std::move(onActiveHide);
    // Emptied before the call, so a callback stored by a HideActivePopup made inside it is kept.
    onActiveHide = nullptr;
    if (callback) callback();
}

}  // namespace territory
