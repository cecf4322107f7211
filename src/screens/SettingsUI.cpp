/*
 * Builds the settings card once, hidden, and afterwards only changes its switches, its input flag
 * and its opacity. The constructor makes one toggle per table row, Init then gives the toggles
 * their states and click actions, and Show and Hide report to PanelsController and fade the whole
 * group. The close button and the back key both end in Close, which only runs the action last
 * given to Show, so hiding is up to that action.
 */
#include "screens/SettingsUI.h"

#include "engine/Log.h"
#include "screens/PanelsController.h"
#include "screens/SettingsArt.h"

namespace territory {

namespace {

using ui::ButtonLook;

// The card and its rows, in canvas units from the card's top edge.
constexpr float2 kBodySize{920, 1220};
constexpr float kTitleY = -120;
constexpr float kFirstRowY = -300;
// Rows are 176 high, so a step of 200 leaves 24 between them, at -300, -500, -700 and -900. A
// fifth would land at -1100, on the policy button, which sits 110 above the foot of a card 1220
// high.
constexpr float kRowStep = 200;
constexpr float2 kRowSize{800, 176};
constexpr float kIconSize = 112;
constexpr float kIconX = 90;
constexpr float kCaptionX = 178;
constexpr float kToggleX = -160;
constexpr float2 kPolicySize{560, 110};
constexpr float kPolicyY = 110;  // from the card's bottom edge
constexpr float kRoundButton = 124;
constexpr float kRoundInset = 34;

struct Row {
    SettingsType type;
    const char* name;     // the switch's element name
    const char* caption;  // what the row says
    const char* icon;
};
// The order here only decides the place on the card; the toggle's slot comes from the type. Each
// SettingsType value needs a row, because toggle() dereferences its slot without a check.
constexpr Row kRows[] = {
    {SettingsType::Music, "Settings.Music", "Music", "music"},
    {SettingsType::Sound, "Settings.Sound", "Sound", "sound"},
    {SettingsType::Vibration, "Settings.Vibration", "Vibration", "vibration"},
    {SettingsType::Notification, "Settings.Notification", "Notifications", "bell_on"},
};

}  // namespace

std::string toString(SettingsType type) {
    switch (type) {
        case SettingsType::Music: return "Music";
        case SettingsType::Sound: return "Sound";
        case SettingsType::Vibration: return "Vibration";
        case SettingsType::Notification: return "Notification";
    }
    // Reached only by a value outside the enum, which a cast can produce: 7 gives "7", so Init's
    // error still names it.
    return std::to_string(static_cast<int>(type));
}

SettingsUI::SettingsUI(ui::ScreenContext& ctx, OpenUrl openUrl, std::optional<std::string> policyUrl)
    : ctx_(ctx), openUrl_(std::move(openUrl)), policyUrl_(std::move(policyUrl)) {
    registerSettingsPictures();
    group_ = &ctx.canvas.create<UiPanel>("settings");
    group_->fill();
    ui::backdrop(ctx, "settingsBackground", group_);
    body_ = &ui::card(ctx, "settingsBody", group_, {0.5f, 0.5f}, {0, 20}, kBodySize);
    ui::text(ctx, "Settings.Title", body_, {0.5f, 1}, {0, kTitleY}, {kBodySize.x - 260, 110}, "Settings",
             ui::fonts::header, ui::colors::ink);
    // The action captures this, so the panel must keep its address; the deleted copy operations
    // see to that.
    ui::button(ctx, "Settings.Close", body_, {1, 1}, {-kRoundInset, -kRoundInset}, {kRoundButton, kRoundButton}, "",
               ButtonLook::Round, [this] { Close(); }, ui::picture("close"));

    const Texture* inset = ui::roundedBox(static_cast<int>(kRowSize.x), static_cast<int>(kRowSize.y), 36,
                                          ui::colors::paper, Color{0.82f, 0.70f, 0.50f, 1}, 4, false);
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& row = kRows[i];
        UiPanel& strip = ui::panel(ctx, "settingsRow", body_, {0.5f, 1}, {0, kFirstRowY - kRowStep * static_cast<float>(i)},
                                   kRowSize);
        strip.background = UiBackground{ui::colors::white, inset};
        ui::image(ctx, "icon", &strip, {0, 0.5f}, {kIconX, 0}, {kIconSize, kIconSize}, ui::picture(row.icon));
        UiText& caption = ui::text(ctx, std::string(row.name) + "Text", &strip, {0, 0.5f}, {kCaptionX, 0}, {360, 100},
                                   row.caption, ui::fonts::button * 0.85f, ui::colors::ink, HorizontalAnchor::Left);
        // With the pivot on the left edge, kCaptionX is where the text box starts, not its middle.
        caption.pivot = {0, 0.5f};
        toggles_[static_cast<std::size_t>(row.type)] =
            std::make_unique<ToggleUIAnim>(ctx, row.name, &strip, float2{1, 0.5f}, float2{kToggleX, 0});
    }

    policy_ = ui::button(ctx, "Settings.Policy", body_, {0.5f, 0}, {0, kPolicyY}, kPolicySize, "Privacy policy",
                         ButtonLook::Ghost, [this] { ShowPolicy(); }, ui::picture("document"));
    // Tests the members, since the parameters have already been moved from.
    const bool canOpen = openUrl_ != nullptr && policyUrl_.has_value();
    policy_.button->interactable = canOpen;
    policy_.button->alpha = canOpen ? 1.0f : 0.5f;

    // Over the screens and popups made before it; a popup it opens comes over it.
    ui::keepOnTop(ctx, *group_);
    // This pair is the closed state, set directly without a fade.
    group_->alpha = 0;
    group_->interactable = false;
}

// Fades run in the context's tweens and write to the group, so the ones still running end here.
// The context must therefore outlive the panel.
SettingsUI::~SettingsUI() { ctx_.tweens.killAll(group_); }

void SettingsUI::Init(const std::vector<SettingsData>& settingsDatas) {
    for (const SettingsData& data : settingsDatas) {
        const auto index = static_cast<std::size_t>(data.settingsType);
        // A negative type turns into a huge index in the cast, so this one comparison covers both
        // ends.
        if (index >= toggles_.size()) {
            Log::error("No settingsType " + toString(data.settingsType));
            continue;
        }
        toggles_[index]->Init(data.state, data.clickCallback);
    }
}

void SettingsUI::Show(UiAction closeClickCallback) {
    onClose_ = std::move(closeClickCallback);
    PanelsController::Open(GetPanelType());
    ui::bringToFront(*group_);
    group_->interactable = true;
    ui::fade(ctx_, *group_, 1, animDuration);
}

void SettingsUI::Hide() {
    PanelsController::Hide(GetPanelType());
    // Input stops at once, not after the fade, so taps and the back key are ignored while the card
    // is still fading.
    group_->interactable = false;
    ui::fade(ctx_, *group_, 0, animDuration);
}

void SettingsUI::Close() {
    if (onClose_) onClose_();
}

bool SettingsUI::BackPressed() {
    // The input flag doubles as the open flag.
    if (!group_->interactable) return false;
    Close();
    return true;
}

void SettingsUI::ShowPolicy() {
    // The button is disabled in this case, but the method is public and can be called directly.
    if (!openUrl_ || !policyUrl_) {
        Log::warn("ShowPolicy: no privacy policy address to open");
        return;
    }
    Log::info("ShowPolicy " + *policyUrl_);
    openUrl_(*policyUrl_);
}

void SettingsUI::ChangeNotificationToggle(bool state) {
    toggle(SettingsType::Notification).ChangeToggleWithoutAnimation(state);
}

}  // namespace territory
