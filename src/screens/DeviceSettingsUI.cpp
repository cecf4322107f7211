/*
 * Builds the settings page once, hidden, and reuses it for each visit. ShowDeviceSettings stores
 * the caller's callback and the starting state, SwitchClick flips on_, and BackClick closes the
 * page and hands on_ to the callback. The stored callback also marks a visit as open: without it
 * BackClick does nothing. After each change of on_, showSwitch must run to bring the drawn switch
 * and the texts into line.
 */
#include "screens/DeviceSettingsUI.h"

#include "engine/Log.h"
#include "screens/SettingsArt.h"
#include "screens/SystemLook.h"

namespace territory {

namespace {

// In canvas units from the page's top edge.
constexpr float kBarHeight = 210;
constexpr float kBackX = 90;
constexpr float kTitleX = 180;
constexpr float kAppIconY = -400;
constexpr float kAppIconSize = 190;
constexpr float kAppNameY = -560;
constexpr float2 kCardSize{980, 230};
constexpr float kCardY = -780;
constexpr float2 kTrackSize{150, 84};
constexpr float kKnob = 62;
constexpr float kKnobX = 33;
constexpr float kStatusY = -960;

}  // namespace

DeviceSettingsUI::DeviceSettingsUI(ui::ScreenContext& ctx) {
    registerSettingsPictures();
    root_ = &ctx.canvas.create<UiPanel>("deviceSettings");
    root_->fill();
    root_->background = UiBackground{systemlook::page, nullptr};

    // Hung from the top edge by its centre, so it sits half its height down: -105 for a bar of
    // 210.
    UiPanel& bar = ui::panel(ctx, "deviceSettingsBar", root_, {0.5f, 1}, {0, -kBarHeight / 2}, {1080, kBarHeight});
    bar.background = UiBackground{systemlook::surface, nullptr};
    back_ = ui::button(ctx, "DeviceSettings.Back", &bar, {0, 0.5f}, {kBackX, 0}, {120, 120}, "", ui::ButtonLook::Ghost,
                       [this] { BackClick(); }, ui::picture("arrow_back"));
    title_ = &ui::text(ctx, "DeviceSettings.Title", &bar, {0, 0.5f}, {kTitleX, 0}, {800, 100}, "Notifications",
                       ui::fonts::header * 0.9f, systemlook::text, HorizontalAnchor::Left);
    // With the pivot at the left middle, kTitleX is where the text box begins and not its centre.
    title_->pivot = {0, 0.5f};
    UiImage& divider = ui::image(ctx, "divider", &bar, {0.5f, 0}, {0, 1}, {1080, 3}, nullptr, systemlook::outline);
    divider.preserveAspect = false;

    ui::image(ctx, "appIcon", root_, {0.5f, 1}, {0, kAppIconY}, {kAppIconSize, kAppIconSize}, ui::picture("app_icon"));
    appName_ = &ui::text(ctx, "DeviceSettings.AppName", root_, {0.5f, 1}, {0, kAppNameY}, {900, 100}, "",
                         ui::fonts::header * 0.85f, systemlook::text);

    UiPanel& card = ui::panel(ctx, "deviceSettingsCard", root_, {0.5f, 1}, {0, kCardY}, kCardSize);
    card.background = UiBackground{ui::colors::white, systemlook::surfaceBox(kCardSize, 40)};
    UiText& label = ui::text(ctx, "DeviceSettings.Label", &card, {0, 0.5f}, {60, 30}, {700, 80}, "Show notifications",
                             ui::fonts::body * 1.15f, systemlook::text, HorizontalAnchor::Left);
    label.pivot = {0, 0.5f};
    UiText& hint = ui::text(ctx, "DeviceSettings.Hint", &card, {0, 0.5f}, {60, -40}, {700, 60},
                            "New levels, rewards and reminders", ui::fonts::small * 0.9f, systemlook::secondaryText,
                            HorizontalAnchor::Left);
    hint.pivot = {0, 0.5f};

    switch_ = &ctx.canvas.create<UiButton>("DeviceSettings.Notifications", &card);
    // The button is 40 units larger than the track each way, 190 by 124, so a tap just beside the
    // track still counts.
    switch_->place({1, 0.5f}, {-130, 0}, {kTrackSize.x + 40, kTrackSize.y + 40});
    // First under the switch, so it is the label the control interface reads; never drawn itself.
    switchWord_ = &ui::text(ctx, "state", switch_, {0.5f, 0.5f}, {0, 0}, kTrackSize, "off", ui::fonts::small);
    switchWord_->setActive(false);
    track_ = &ui::image(ctx, "track", switch_, {0.5f, 0.5f}, {0, 0}, kTrackSize, nullptr);
    track_->preserveAspect = false;
    knob_ = &ui::image(ctx, "knob", switch_, {0.5f, 0.5f}, {-kKnobX, 0}, {kKnob, kKnob},
                       ui::roundedBox(static_cast<int>(kKnob), static_cast<int>(kKnob), static_cast<int>(kKnob / 2),
                                      ui::colors::white, systemlook::outline, 2, false));
    switch_->onClick.connect([this] { SwitchClick(); });

    status_ = &ui::text(ctx, "DeviceSettings.Status", root_, {0.5f, 1}, {0, kStatusY}, {960, 80}, "",
                        ui::fonts::small, systemlook::secondaryText);

    systemlook::keepAboveTheGame(ctx, *root_);
    root_->hide();
    // The track was made without a texture and the status without text; this gives both their
    // first look.
    showSwitch();
}

void DeviceSettingsUI::showSwitch() {
    switchWord_->text = on_ ? "on" : "off";
    const Color trackColour = on_ ? systemlook::accent : Color{0.72f, 0.73f, 0.76f, 1};
    // The colour is part of the texture, so a new box is asked for on each change. A radius of
    // half the height, 42, rounds the ends fully.
    track_->texture = ui::roundedBox(static_cast<int>(kTrackSize.x), static_cast<int>(kTrackSize.y),
                                     static_cast<int>(kTrackSize.y / 2), trackColour, trackColour, 0, false);
    // At 33 from the middle, a knob of 62 ends at 64 of the track's half width of 75. That leaves
    // 11 units, the same gap as above and below it.
    knob_->anchoredPosition.x = on_ ? kKnobX : -kKnobX;
    status_->text = on_ ? "This app may send you notifications" : "Notifications from this app are off";
}

void DeviceSettingsUI::ShowDeviceSettings(const std::string& appName, bool notificationsOn, std::function<void(bool)> leave) {
    Log::info("ShowDeviceSettings " + appName);
    leave_ = std::move(leave);
    appName_->text = appName;
    on_ = notificationsOn;
    showSwitch();
    ui::bringToFront(*root_);
    root_->show();
    // BackClick switched input off when the page was last left.
    root_->interactable = true;
}

// Changes the page alone; the caller learns the state when the page is left.
void DeviceSettingsUI::SwitchClick() {
    on_ = !on_;
    showSwitch();
}

bool DeviceSettingsUI::BackPressed() {
    if (!shown()) return false;
    BackClick();
    return true;
}

void DeviceSettingsUI::BackClick() {
    // Empty before the first visit and after leaving, so a second tap on the arrow reports
    // nothing.
    if (!leave_) return;
    Log::info(std::string("LeaveDeviceSettings ") + (on_ ? "on" : "off"));
    root_->interactable = false;
    root_->hide();
    // Taken out of the member before the call, so a callback that opens the page again can store a
    // new one without it being cleared here.
    auto leave = std::move(leave_);
    leave_ = nullptr;
    leave(on_);
}

}  // namespace territory
