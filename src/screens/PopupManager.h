// The popup service: shows one modal popup at a time (a request while one shows is dropped), plays
// the dialog sound, and hides the open one on request, calling back once it has gone.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "scene/ScreenInterfaces.h"
#include "screens/PopupContent.h"
#include "screens/PopupUI.h"
#include "screens/UiKit.h"

namespace territory {

class PopupManager final : public IPopups {
public:
    // Builds both popup views on the context's canvas; the popups come from popupsData (the authored
    // ones unless given others). The first manager alive becomes the Instance.
    explicit PopupManager(ui::ScreenContext& ctx, std::vector<PopupSO> popupsData = authoredPopups());
    ~PopupManager() override;
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    // The scene's manager, or null.
    static PopupManager* Instance();

    void ShowPopup(PopupType type, UiAction main, UiAction right, UiAction close) override;
    void ShowBattleExitPopup(UiAction main, UiAction right, UiAction close, UiAction settings) override;
    void ShowNotificationPopup(UiAction main, UiAction close);
    void HideActivePopup(UiAction activeHideCallback = nullptr) override;
    bool IsAnyPopupActive() const override { return currentOpenPopup != PopupType::None; }
    // The back key: presses the open popup's close button as a tap would (nothing while the popup
    // hides, when its buttons take no taps either); false when no popup is open.
    bool BackPressed();
    PopupType GetCurrentOpenPopup() const override { return currentOpenPopup; }

    PopupUI& popupUI() { return *popupUI_; }
    NotificationPopupUI& notificationPopupUI() { return *notificationPopupUI_; }

    std::vector<PopupSO> popupsData;
    PopupType currentOpenPopup = PopupType::None;

private:
    // The description of the type, or null (logged).
    const PopupSO* descriptionOf(PopupType type) const;
    // Whether a popup is open (logged, and the request dropped).
    bool refuseWhileOpen() const;
    void PopupHideAnimComplete();

    ui::ScreenContext& ctx_;
    std::unique_ptr<PopupUI> popupUI_;
    std::unique_ptr<NotificationPopupUI> notificationPopupUI_;
    PopupView* activeView_ = nullptr;  // the view the open popup shows in
    UiAction onActiveHide;
    static PopupManager* instance_;
};

}  // namespace territory
