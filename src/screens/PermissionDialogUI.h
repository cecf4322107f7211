// The device's own dialog asking for a permission, drawn in the plain look of a phone's system
// dialogs rather than the game's parchment: the question, an allow and a deny button. It covers
// everything else while it shows.
#pragma once

#include <functional>
#include <string>

#include "screens/UiKit.h"
#include "services/online/PermissionPresenters.h"

namespace territory {

class PermissionDialogUI final : public IPermissionDialog {
public:
    explicit PermissionDialogUI(ui::ScreenContext& ctx);
    ~PermissionDialogUI() override;
    PermissionDialogUI(const PermissionDialogUI&) = delete;
    PermissionDialogUI& operator=(const PermissionDialogUI&) = delete;

    void ShowPermissionDialog(const std::string& question, std::function<void(bool allowed)> answer) override;
    // The buttons: the dialog closes and tells the answer.
    void AllowClick();
    void DenyClick();
    // The back key: dismissing the dialog refuses, as on a phone; false when it is not shown.
    bool BackPressed();

    bool shown() const { return root_->shown(); }

private:
    void answerWith(bool allowed);

    ui::ScreenContext& ctx_;
    UiPanel* root_ = nullptr;
    UiText* question_ = nullptr;
    std::function<void(bool)> answer_;
};

}  // namespace territory
