// The popup views: a parchment card over a dim backdrop that swallows taps, popping in and out. The
// general view shows any authored popup with one or two buttons (and the battle's settings button);
// the notification view shows the notifications-off popup. A view never closes itself: its buttons
// only call their actions, and whoever opened it hides it.
#pragma once

#include <functional>
#include <string>

#include "engine/Tween.h"
#include "screens/PopupContent.h"
#include "screens/UiKit.h"

namespace territory {

// What both views share: the backdrop and the body, and their show and hide animations.
class PopupView {
public:
    using Action = std::function<void()>;

    virtual ~PopupView();
    PopupView(const PopupView&) = delete;
    PopupView& operator=(const PopupView&) = delete;

    float popupShowHideTime = 0.1f;
    float popupShowScale = 1.05f;
    float popupHideScale = 0.8f;

    // Called once the hide animation has ended.
    Action hideCompleteCallback;

    // Whether the view is on screen (showing, shown or hiding).
    bool shown() const { return root_->shown(); }
    // Whether the hide animation is playing.
    bool hiding() const { return hideAnim_.isPlaying(); }
    // Plays the hide animation (unless it is playing already); at its end input goes off, the body
    // hides and hideCompleteCallback runs.
    void Hide();
    // The close button's action.
    virtual void CloseClick() = 0;

    UiPanel& root() { return *root_; }
    UiPanel& body() { return *body_; }

protected:
    PopupView(ui::ScreenContext& ctx, std::string rootName, float2 bodySize);
    // Brings the view up over everything else on the canvas and plays the show animation.
    void playShow();

    ui::ScreenContext& ctx_;
    UiPanel* root_ = nullptr;      // the whole view: its alpha and input switch
    UiPanel* backdrop_ = nullptr;  // the dim layer that takes the taps meant for what lies below
    UiPanel* body_ = nullptr;      // the card that pops

private:
    void setBodyScale(float s);
    TweenHandle showAnim_;
    TweenHandle hideAnim_;
};

// The general popup: title, picture, text, a main button and an optional right one, a close button
// and the settings button the battle's exit popup adds.
class PopupUI final : public PopupView {
public:
    explicit PopupUI(ui::ScreenContext& ctx);

    // Fills the view from the description and shows it; the settings button stays hidden.
    void Show(const PopupSO& description, Action main, Action right, Action close);
    // Shows the settings button with its action (after Show).
    void ShowSettingsButton(Action settings);

    void MainClick();
    void RightClick();
    void CloseClick() override;
    void SettingsClick();

private:
    void layoutButtons(bool mainOnly);

    ui::Button main_;
    ui::Button right_;
    ui::Button close_;
    ui::Button settings_;
    UiText* header_ = nullptr;
    ui::UiParagraph* info_ = nullptr;
    UiImage* icon_ = nullptr;
    UiImage* mainIconOutline_ = nullptr;
    Action onMain_, onRight_, onClose_, onSettings_;
};

// The notifications-off popup: its text, the button to the device settings and a close button.
class NotificationPopupUI final : public PopupView {
public:
    NotificationPopupUI(ui::ScreenContext& ctx, const PopupSO& description);

    void Show(Action main, Action close);

    void MainClick();
    void CloseClick() override;

private:
    ui::Button main_;
    ui::Button close_;
    Action onMain_, onClose_;
};

}  // namespace territory
