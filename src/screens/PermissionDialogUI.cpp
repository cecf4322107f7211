/*
 * Builds one hidden dialog and reuses it for each question. ShowPermissionDialog stores the
 * callback and fades the dialog in; both buttons and the back key end in answerWith, which closes
 * the dialog and hands over the answer. A callback held in answer_ is what marks a question as
 * waiting.
 */
#include "screens/PermissionDialogUI.h"

#include "engine/Log.h"
#include "screens/SettingsArt.h"
#include "screens/SystemLook.h"

namespace territory {

namespace {

constexpr float2 kDialogSize{880, 700};
constexpr float kIconY = -100;
constexpr float kQuestionY = -220;
constexpr float kDetailY = -310;
constexpr float2 kButtonSize{760, 128};
// The two buttons are placed 150 apart and are 128 high, which leaves 22 units between them.
constexpr float kAllowY = 250;  // from the dialog's bottom edge
constexpr float kDenyY = 100;

}  // namespace

PermissionDialogUI::PermissionDialogUI(ui::ScreenContext& ctx) : ctx_(ctx) {
    registerSettingsPictures();
    root_ = &ctx.canvas.create<UiPanel>("permissionDialog");
    root_->fill();
    ui::backdrop(ctx, "permissionScrim", root_, systemlook::scrim);
    UiPanel& dialog = ui::panel(ctx, "permissionBody", root_, {0.5f, 0.5f}, {0, 0}, kDialogSize);
    dialog.background = UiBackground{ui::colors::white, systemlook::surfaceBox(kDialogSize, 56)};
    ui::image(ctx, "icon", &dialog, {0.5f, 1}, {0, kIconY}, {96, 96}, ui::picture("system_bell"));
    question_ = &ui::text(ctx, "Permission.Text", &dialog, {0.5f, 1}, {0, kQuestionY}, {kDialogSize.x - 100, 100}, "",
                          ui::fonts::body * 1.15f, systemlook::text);
    ui::text(ctx, "Permission.Detail", &dialog, {0.5f, 1}, {0, kDetailY}, {kDialogSize.x - 100, 70},
             "Hear about new levels and rewards", ui::fonts::small, systemlook::secondaryText);
    systemlook::pillButton(ctx, "Permission.Allow", &dialog, {0.5f, 0}, {0, kAllowY}, kButtonSize, "Allow",
                           [this] { AllowClick(); });
    systemlook::pillButton(ctx, "Permission.Deny", &dialog, {0.5f, 0}, {0, kDenyY}, kButtonSize, "Don't allow",
                           [this] { DenyClick(); });
    // The device's dialog stands over the game's screens and popups, whenever they were made.
    systemlook::keepAboveTheGame(ctx, *root_);
    root_->hide();
}

PermissionDialogUI::~PermissionDialogUI() { ctx_.tweens.killAll(root_); }

void PermissionDialogUI::ShowPermissionDialog(const std::string& question, std::function<void(bool)> answer) {
    Log::info("ShowPermissionDialog " + question);
    answer_ = std::move(answer);
    question_->text = question;
    ui::bringToFront(*root_);
    root_->show();
    // answerWith switched input off when it closed the previous question, so every showing
    // switches it on again.
    root_->interactable = true;
    // The previous fade left the alpha at 1, so it starts from 0 again.
    root_->alpha = 0;
    ui::fade(ctx_, *root_, 1, 0.15f);
}

void PermissionDialogUI::AllowClick() { answerWith(true); }
void PermissionDialogUI::DenyClick() { answerWith(false); }

// True means the key was used up here. Once the question is answered the dialog is hidden, so the
// next press returns false and can go elsewhere.
bool PermissionDialogUI::BackPressed() {
    if (!shown()) return false;
    DenyClick();
    return true;
}

void PermissionDialogUI::answerWith(bool allowed) {
    // Without a waiting question there is nobody to tell, so a second click after the answer does
    // nothing.
    if (!answer_) return;
    Log::info(allowed ? "Permission allowed" : "Permission denied");
    root_->interactable = false;
    root_->hide();
    // Taken out first: the answer may ask again.
    auto answer = std::move(answer_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
    // check above. Doing this after the call would wipe the callback of a question asked from
    // within the answer.
    answer_ = nullptr;
    answer(allowed);
}

}  // namespace territory
