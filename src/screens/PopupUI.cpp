/*
 * Builds modal cards out of canvas panels and runs their pop-in and pop-out. The shared view holds
 * the animations: playShow resets scale, alpha and input before it plays, and Hide fades the card
 * away and reports through hideCompleteCallback. The general card is built once with placeholder
 * contents and refilled by Show, which lays out the buttons, then paints them, then starts the
 * animation. The notification card takes its contents at construction, so its Show just swaps the
 * actions. A press goes through the click methods, which run whatever action is stored at that
 * moment.
 */
#include "screens/PopupUI.h"

#include "engine/Log.h"
#include "engine/RenderDevice.h"

namespace territory {

namespace {

using ui::ButtonLook;

// The card and what sits on it, in canvas units from the card's top and bottom edges.
constexpr float2 kBodySize{920, 840};
constexpr float2 kNotificationBodySize{920, 860};
// Heights measured down from the card's top edge are negative; kButtonsY is measured up from the
// bottom edge and so is positive.
constexpr float kTitleY = -110;
constexpr float kIconY = -290;
constexpr float2 kIconSize{190, 190};
constexpr float kTextWithIconY = -500;
constexpr float kTextWithoutIconY = -340;
constexpr float2 kTextSize{780, 220};
constexpr float kButtonsY = 115;
constexpr float2 kWideButton{520, 150};
constexpr float2 kPairButton{390, 150};
// Half the distance between the centres of a pair: 420 apart with 390-wide buttons leaves a gap of
// 30.
constexpr float kPairButtonX = 210;
constexpr float kRoundButton = 124;
constexpr float kRoundInset = 34;  // the round buttons stand over the card's corners

// Gives a button its label, look and optional text icon.
void configure(ui::Button& b, const std::string& label, ButtonLook look, const std::string& iconName) {
    // The face is made for the button's present size, so the button has to be placed before it is
    // configured: the main button is 520 wide alone and 390 wide in a pair.
    const float2 size = b.button->sizeDelta;
    b.button->background = UiBackground{ui::colors::white,
                                        ui::buttonFace(static_cast<int>(size.x), static_cast<int>(size.y), look)};
    const Texture* icon = iconName.empty() ? nullptr : ui::picture(iconName);
    // The label is arranged on a copy whose icon is cleared when there is none to show. The button
    // itself keeps its icon pointer, so the next popup can bring the icon back.
    ui::Button arranged = b;
    if (b.icon != nullptr) {
        b.icon->texture = icon;
        b.icon->setActive(icon != nullptr);
        if (icon == nullptr) arranged.icon = nullptr;
    }
    ui::setLabel(arranged, label);
}

// Hands the new text back through header, so the caller decides whether to keep it. The width
// comes from kBodySize for both cards, which works because both are 920 wide: the title gets 800.
void addTitle(ui::ScreenContext& ctx, UiPanel& body, UiText*& header) {
    header = &ui::text(ctx, "Popup.Title", &body, {0.5f, 1}, {0, kTitleY}, {kBodySize.x - 120, 100}, "",
                       ui::fonts::header * 0.9f, ui::colors::ink);
}

}  // namespace

// ---- the shared view ------------------------------------------------------------------------------

PopupView::PopupView(ui::ScreenContext& ctx, std::string rootName, float2 bodySize) : ctx_(ctx) {
    root_ = &ctx.canvas.create<UiPanel>(std::move(rootName));
    root_->fill();
    backdrop_ = &ui::backdrop(ctx, "popupBackground", root_);
    body_ = &ui::card(ctx, "popupBody", root_, {0.5f, 0.5f}, {0, 30}, bodySize);
    ui::keepOnTop(ctx, *root_);
    // A new view is transparent, takes no input and is hidden; playShow has to undo all three.
    root_->alpha = 0;
    root_->interactable = false;
    root_->hide();
}

// Both sequences are owned by this view and hold pointers to it or its panels, so none may outlive
// it.
PopupView::~PopupView() { ctx_.tweens.killAll(this); }

void PopupView::setBodyScale(float s) { body_->setLocalScale({s, s, 1}); }

// Can be called while an earlier animation still runs. A hide under way must be stopped here, or
// its last step would hide the view that has just been shown.
void PopupView::playShow() {
    showAnim_.kill();
    hideAnim_.kill();
    // Drawn last and hit first: over every screen made before or after it.
    ui::bringToFront(*root_);
    root_->show();
    // A finished Hide leaves the root's input off and both panels hidden, and turns the body's
    // input off as well, so each of these is restored.
    root_->interactable = true;
    body_->interactable = true;
    body_->show();
    // Start values are set outright, since a stopped animation may have left the alpha and scale
    // anywhere.
    root_->alpha = 0;
    setBodyScale(popupHideScale);

    UiPanel* root = root_;
    UiPanel* body = body_;
    const auto getScale = [body] { return body->localScale(); };
    const auto setScale = [body](float3 s) { body->setLocalScale(s); };
    Sequence show;
    // With the default 0.1 s the card grows from 0.8 to 1.05, then settles from 1.05 to 1 in the
    // next 0.1 s, while the fade-in spans both steps (0.2 s).
    show.append(scaleTo(getScale, setScale, popupShowScale, popupShowHideTime))
        .join(Tween::to<float>([root] { return root->alpha; }, [root](float a) { root->alpha = a; }, 1.0f,
                               popupShowHideTime * 2))
        .insert(popupShowHideTime, scaleTo(getScale, setScale, 1.0f, popupShowHideTime))
        .appendInterval(popupShowHideTime)
        .appendCallback([] { Log::info("ShowAnimComplete"); })
        .owner(this);
    showAnim_ = ctx_.tweens.play(show);
}

void PopupView::Hide() {
    // A second call during the animation is dropped, so one hide neither restarts nor reports
    // twice.
    if (hideAnim_.isPlaying()) return;
    // Both animations drive the same scale and alpha, so a show still playing has to stop first.
    showAnim_.kill();
    // The backdrop goes on swallowing taps while it fades; the buttons stop taking them at once.
    body_->interactable = false;

    UiPanel* root = root_;
    UiPanel* body = body_;
    const auto getScale = [body] { return body->localScale(); };
    const auto setScale = [body](float3 s) { body->setLocalScale(s); };
    Sequence hide;
    // The card swells to 1.05 before it shrinks to 0.8. The fade is joined to the shrinking step
    // and takes twice as long, so the card stays opaque while it swells.
    hide.append(scaleTo(getScale, setScale, popupShowScale, popupShowHideTime))
        .append(scaleTo(getScale, setScale, popupHideScale, popupShowHideTime))
        .join(Tween::to<float>([root] { return root->alpha; }, [root](float a) { root->alpha = a; }, 0.0f,
                               popupShowHideTime * 2))
        .appendInterval(popupShowHideTime)
        .appendCallback([this] {
            // The callback comes last, after the panels are hidden: if it opens this view again,
            // none of these lines can undo that.
            Log::info("HideAnimComplete");
            root_->interactable = false;
            body_->hide();
            root_->hide();
            if (hideCompleteCallback) hideCompleteCallback();
        })
        .owner(this);
    hideAnim_ = ctx_.tweens.play(hide);
}

// ---- the general popup ----------------------------------------------------------------------------

PopupUI::PopupUI(ui::ScreenContext& ctx) : PopupView(ctx, "popup", kBodySize) {
    // The texts, labels and pictures given here are placeholders until Show fills them in. The
    // button handlers look up the stored actions when pressed, so the buttons are never rebuilt
    // for a new popup.
    addTitle(ctx, *body_, header_);
    icon_ = &ui::image(ctx, "popupIcon", body_, {0.5f, 1}, {0, kIconY}, kIconSize, nullptr);
    info_ = &ui::paragraph(ctx, "Popup.Text", body_, {0.5f, 1}, {0, kTextWithIconY}, kTextSize, "");
    main_ = ui::button(ctx, "Popup.Main", body_, {0.5f, 0}, {0, kButtonsY}, kWideButton, "OK", ButtonLook::Primary,
                       [this] { MainClick(); }, ui::picture("play"));
    // The disc behind the main button's text icon goes under the icon: the icon and label move after it.
    mainIconOutline_ = &ui::image(ctx, "iconOutline", main_.button, {0.5f, 0.5f}, {0, 0}, {90, 90},
                                  ui::roundedBox(96, 96, 48, ui::colors::white, ui::colors::white, 0, false));
    // The order matters: the disc was added last and would cover both, so the icon is raised above
    // it, then the label above the icon.
    ui::bringToFront(*main_.icon);
    ui::bringToFront(*main_.label);
    right_ = ui::button(ctx, "Popup.Right", body_, {0.5f, 0}, {kPairButtonX, kButtonsY}, kPairButton, "OK",
                        ButtonLook::Secondary, [this] { RightClick(); }, ui::picture("play"));
    close_ = ui::button(ctx, "Popup.Close", body_, {1, 1}, {-kRoundInset, -kRoundInset},
                        {kRoundButton, kRoundButton}, "", ButtonLook::Round, [this] { CloseClick(); },
                        ui::picture("close"));
    // The gear sits in the top left corner, mirroring the close button in the top right.
    settings_ = ui::button(ctx, "Popup.Settings", body_, {0, 1}, {kRoundInset, -kRoundInset},
                           {kRoundButton, kRoundButton}, "", ButtonLook::Round, [this] { SettingsClick(); },
                           ui::picture("gear"));
    settings_.button->hide();
}

// Places the main button in both cases, because the view is reused and the previous popup may have
// left it in the other arrangement: centred and 520 wide alone, or 210 to the left and 390 wide
// beside the right button.
void PopupUI::layoutButtons(bool mainOnly) {
    if (mainOnly) {
        main_.button->place({0.5f, 0}, {0, kButtonsY}, kWideButton);
        right_.button->hide();
        return;
    }
    main_.button->place({0.5f, 0}, {-kPairButtonX, kButtonsY}, kPairButton);
    right_.button->place({0.5f, 0}, {kPairButtonX, kButtonsY}, kPairButton);
    right_.button->show();
}

// Every stored action is replaced, the settings one by null, so nothing from the previous popup
// can still be triggered.
void PopupUI::Show(const PopupSO& description, Action main, Action right, Action close) {
    onMain_ = std::move(main);
    onRight_ = std::move(right);
    onClose_ = std::move(close);
    onSettings_ = nullptr;

    header_->text = description.title;
    const Texture* icon = description.icon.empty() ? nullptr : ui::picture(description.icon);
    icon_->texture = icon;
    icon_->setActive(icon != nullptr);
    // With no picture the text moves up by 160 units, from -500 to -340, into the space left free.
    info_->anchoredPosition.y = icon != nullptr ? kTextWithIconY : kTextWithoutIconY;
    info_->setText(description.description);

    layoutButtons(description.mainButtonOnly);
    configure(main_, description.mainButtonText, description.mainButtonColor, description.mainButtonTextIcon);
    const Color outline = description.mainButtonTextIconOutlineColor;
    // Reads the icon's state as configure has just set it, so this must follow configure. An
    // outline colour with zero alpha means no disc.
    const bool outlined = main_.icon->activeSelf() && outline.a > 0;
    mainIconOutline_->setActive(outlined);
    if (outlined) {
        mainIconOutline_->color = outline;
        // The disc is centred on the icon and 1.3 times its size: an icon of 60 units gets a disc
        // of 78.
        mainIconOutline_->anchoredPosition = main_.icon->anchoredPosition;
        mainIconOutline_->sizeDelta = main_.icon->sizeDelta * 1.3f;
    }
    // A hidden right button keeps its old label and look, which are replaced the next time a pair
    // is shown.
    if (!description.mainButtonOnly) {
        configure(right_, description.rightButtonText, description.rightButtonColor, description.rightButtonTextIcon);
    }
    // Without a close action there is nothing for the close button to do.
    close_.button->setActive(onClose_ != nullptr);
    settings_.button->hide();
    // Played after everything is filled in, so the card never appears with the previous popup's
    // contents.
    playShow();
}

// Has to follow Show, which clears the settings action and hides the gear; called before it, this
// would have no effect.
void PopupUI::ShowSettingsButton(Action settings) {
    onSettings_ = std::move(settings);
    // Without settings to open there is no gear to press.
    if (onSettings_) settings_.button->show();
}

// Here and in the other click methods an empty action makes the press do nothing.
void PopupUI::MainClick() {
    if (onMain_) onMain_();
}
void PopupUI::RightClick() {
    if (onRight_) onRight_();
}
// Show hides the close button when there is no action, but this can also be called directly, so
// the check stays.
void PopupUI::CloseClick() {
    if (onClose_) onClose_();
}
void PopupUI::SettingsClick() {
    if (onSettings_) onSettings_();
}

// ---- the notification popup -----------------------------------------------------------------------

NotificationPopupUI::NotificationPopupUI(ui::ScreenContext& ctx, const PopupSO& description)
    : PopupView(ctx, "notificationPopup", kNotificationBodySize) {
    // A local is enough for the title: it is written once here and no later popup changes it.
    UiText* header = nullptr;
    addTitle(ctx, *body_, header);
    header->text = description.title;
    const Texture* icon = description.icon.empty() ? nullptr : ui::picture(description.icon);
    // The picture is created just when the description has one, as this card never switches
    // between having and lacking it.
    if (icon != nullptr) ui::image(ctx, "popupIcon", body_, {0.5f, 1}, {0, kIconY}, kIconSize, icon);
    ui::paragraph(ctx, "Popup.Text", body_, {0.5f, 1}, {0, icon != nullptr ? kTextWithIconY : kTextWithoutIconY},
                  kTextSize, description.description);
    const Texture* mainIcon =
        description.mainButtonTextIcon.empty() ? nullptr : ui::picture(description.mainButtonTextIcon);
    // This button has no partner beside it and is made 600 wide, against 520 for the general
    // card's single button.
    main_ = ui::button(ctx, "Popup.Main", body_, {0.5f, 0}, {0, kButtonsY}, {600, kWideButton.y},
                       description.mainButtonText, description.mainButtonColor, [this] { MainClick(); }, mainIcon);
    close_ = ui::button(ctx, "Popup.Close", body_, {1, 1}, {-kRoundInset, -kRoundInset},
                        {kRoundButton, kRoundButton}, "", ButtonLook::Round, [this] { CloseClick(); },
                        ui::picture("close"));
}

void NotificationPopupUI::Show(Action main, Action close) {
    onMain_ = std::move(main);
    onClose_ = std::move(close);
    // Set on every call in both directions, because an earlier Show without a close action would
    // have left the button hidden.
    close_.button->setActive(onClose_ != nullptr);
    playShow();
}

void NotificationPopupUI::MainClick() {
    if (onMain_) onMain_();
}
void NotificationPopupUI::CloseClick() {
    if (onClose_) onClose_();
}

}  // namespace territory
