/*
 * Builds one pop-up card with a fixed set of slots and refills the same widgets for each battle.
 * The constructor makes the card hidden; Init writes the effects into the slots, switches off the
 * spare ones and has arrange stack the rest and size the card. Show then fades it in, and the
 * button's Close fades it out and runs the action given to Init. Init therefore has to come before
 * Show. Fades act on panel_, and Init, Show and Hide each stop the running ones first.
 */
#include "screens/TerritoryEffectIntro.h"

#include <algorithm>
#include <sstream>

#include "battle/TerritoryEffects.h"
#include "screens/PanelsController.h"
#include "screens/UnlockItemUIArt.h"

namespace territory {

namespace {

constexpr float kCardWidth = 960;
constexpr float kHeaderSpace = 210;   // from the card's top to the first slot
constexpr float kButtonSpace = 230;   // from the last slot to the card's bottom
constexpr float kSlotGap = 24;
constexpr float kTitleSpace = 105;      // from a slot's top to its description's first line
// Multiplied by the number of lines in arrange, so it has to grow along with kDescriptionSize.
constexpr float kLineHeight = 44;
constexpr float kBadge = 190;
constexpr float kDescriptionSize = 40;
constexpr std::size_t kLineChars = 29;  // what fits beside the badge at the description's size

}  // namespace

TerritoryEffectIntro::TerritoryEffectIntro(ui::ScreenContext& ctx) : ctx_(ctx) {
    panel_ = &ui::backdrop(ctx_, "EffectIntro", nullptr);
    card_ = &ui::card(ctx_, "EffectIntroCard", panel_, {0.5f, 0.5f}, {0, 0}, {kCardWidth, 1200});
    header_ = &ui::text(ctx_, "EffectIntro.Header", card_, {0.5f, 1}, {0, -100}, {880, 110}, "Special territories",
                        ui::fonts::header, ui::colors::ink);
    // Position and height given to the slot roots here are placeholders; arrange replaces them for
    // the slots in use.
    for (int k = 0; k < slotCount; ++k) {
        Slot slot;
        const std::string n = std::to_string(k + 1);
        slot.root = &ui::panel(ctx_, "EffectSlot", card_, {0.5f, 1}, {0, 0}, {880, kBadge + 60});
        // The badge: the battle's ground in a framed tile, the effect's picture over it.
        UiPanel& frame = ui::panel(ctx_, "EffectBadge", slot.root, {0, 1}, {30 + kBadge / 2, -30 - kBadge / 2},
                                   {kBadge + 12, kBadge + 12});
        // The frame is 12 units larger than the ground, which leaves a 6-unit rim of border colour
        // on each side.
        frame.background = UiBackground{ui::colors::border, nullptr};
        slot.background = &ui::image(ctx_, "EffectGround", &frame, {0.5f, 0.5f}, {0, 0}, {kBadge, kBadge}, nullptr);
        slot.background->preserveAspect = false;
        slot.iconShadow = &ui::image(ctx_, "EffectIconShadow", &frame, {0.5f, 0.5f}, {5, -7}, {150, 150}, nullptr,
                                     {0, 0, 0, 0.45f});
        slot.icon = &ui::image(ctx_, "EffectIcon", &frame, {0.5f, 0.5f}, {0, 0}, {150, 150}, nullptr);
        // 30 + 190 + 40 = 260. The text boxes are placed by their centre, so 260 + 310 with a
        // width of 620 spans 260 to 880, the slot's right edge.
        const float textLeft = 30 + kBadge + 40;
        slot.title = &ui::text(ctx_, "EffectIntro.Title" + n, slot.root, {0, 1}, {textLeft + 310, -50}, {620, 70}, "",
                               52, ui::colors::ink, HorizontalAnchor::Left);
        slot.description = &ui::text(ctx_, "EffectIntro.Description" + n, slot.root, {0, 1}, {textLeft + 310, 0},
                                     {620, kLineHeight}, "", kDescriptionSize, {0.32f, 0.22f, 0.14f, 1},
                                     HorizontalAnchor::Left);
        slots_.push_back(slot);
    }
    close_ = ui::button(ctx_, "EffectIntro.Close", card_, {0.5f, 0}, {0, 120}, {560, 150}, "Got it!",
                        ui::ButtonLook::Primary, [this] { Close(); });
    panel_->alpha = 0;
    panel_->interactable = false;
    panel_->hide();
}

// The tween made in Hide holds a bare pointer to the panel, so it must not outlive this object.
TerritoryEffectIntro::~TerritoryEffectIntro() { ctx_.tweens.killAll(panel_); }

// Greedy wrap: a word joins the line if it still fits with its space. With maxChars 10, "Towns
// make more" gives "Towns make" (5 + 1 + 4 = 10) and then "more". Runs of whitespace, line breaks
// included, count as one separator, and an empty text stays empty.
std::string TerritoryEffectIntro::wrapText(const std::string& text, std::size_t maxChars) {
    std::istringstream words(text);
    std::string word;
    std::string out;
    std::size_t line = 0;
    while (words >> word) {
        // Without the line > 0 test, a first word longer than maxChars would put an empty line on
        // top. Such a word is kept whole on a line of its own.
        if (line > 0 && line + 1 + word.size() > maxChars) {
            out += '\n';
            line = 0;
        } else if (line > 0) {
            out += ' ';
            ++line;
        }
        out += word;
        line += word.size();
    }
    return out;
}

void TerritoryEffectIntro::Init(std::vector<const TerritiryEffectSO*> effects, Sprite background,
                                UiAction closeClick) {
    onClose_ = std::move(closeClick);
    // Nulls go first so that the slots fill without gaps: {A, null, B} uses slots 0 and 1. Effects
    // beyond slotCount are left out.
    effects.erase(std::remove(effects.begin(), effects.end(), nullptr), effects.end());
    const Texture* ground = ui::spriteTexture(ctx_.content, background);
    const int count = std::min(static_cast<int>(effects.size()), slotCount);
    for (int k = 0; k < slotCount; ++k) {
        Slot& slot = slots_[static_cast<std::size_t>(k)];
        const bool used = k < count;
        slot.root->setActive(used);
        if (!used) continue;
        const TerritiryEffectSO& effect = *effects[static_cast<std::size_t>(k)];
        const Texture* icon = ui::spriteTexture(ctx_.content, effect.icon);
        slot.title->text = effect.title;
        slot.description->text = wrapText(effect.description, kLineChars);
        slot.icon->texture = icon;
        slot.iconShadow->texture = icon ? ui::silhouette(icon, 0) : nullptr;
        slot.background->texture = ground;
        slot.background->color = ground ? ui::colors::white : Color{0.55f, 0.7f, 0.4f, 1};
    }
    // Has to follow the loop, because the heights come from the line breaks wrapText put into the
    // descriptions.
    arrange(count);
    ctx_.tweens.killAll(panel_);
    panel_->alpha = 0;
    panel_->interactable = false;
}

// Here y is the top edge of the next slot, measured downwards as a negative number from the card's
// top. One line needs 105 + 44 + 30 = 179, so the badge's 250 wins; four lines need 311.
void TerritoryEffectIntro::arrange(int count) {
    // Each slot is as tall as its description needs, and never shorter than its badge.
    float y = -kHeaderSpace;
    for (int k = 0; k < count; ++k) {
        Slot& slot = slots_[static_cast<std::size_t>(k)];
        const auto lines = static_cast<float>(std::count(slot.description->text.begin(), slot.description->text.end(),
                                                         '\n') + 1);
        const float textHeight = lines * kLineHeight;
        const float height = std::max(kBadge + 60, kTitleSpace + textHeight + 30);
        slot.root->sizeDelta.y = height;
        slot.root->anchoredPosition = {0, y - height / 2};
        slot.root->background = UiBackground{
            ui::colors::white, ui::roundedBox(880, static_cast<int>(height), 36, ui::colors::paper, ui::colors::border,
                                              3, false)};
        slot.description->sizeDelta.y = textHeight;
        slot.description->anchoredPosition.y = -kTitleSpace - textHeight / 2 + 8;
        y -= height + kSlotGap;
    }
    // The loop leaves one gap too many below the last slot, so it is taken off again. One slot of
    // 250 ends at y = -484 and gives 484 - 24 + 230 = 690.
    card_->sizeDelta.y = -y - kSlotGap + kButtonSpace;
}

void TerritoryEffectIntro::Show() {
    PanelsController::Open(PanelType::TerritoryEffect);
    shown_ = true;
    // A closing fade still under way would hide the panel when it completes, so it is stopped
    // before the panel is shown.
    ctx_.tweens.killAll(panel_);
    panel_->show();
    ui::fade(ctx_, *panel_, 1, popupShowHideTime);
    panel_->interactable = true;
}

// Input stops at once, but the panel is hidden only when the fade completes. The close action and
// PanelsController are left to Close.
void TerritoryEffectIntro::Hide() {
    shown_ = false;
    panel_->interactable = false;
    ctx_.tweens.killAll(panel_);
    UiPanel* panel = panel_;
    ctx_.tweens.play(Tween::to<float>([panel] { return panel->alpha; }, [panel](float a) { panel->alpha = a; }, 0,
                                      popupShowHideTime)
                         .owner(panel)
                         .onComplete([panel] { panel->hide(); }));
}

void TerritoryEffectIntro::Close() {
    Hide();
    if (onClose_) {
        // The action is taken out and the member emptied before the call. A second Close then runs
        // nothing, and an action that calls Init again keeps the new callback it stores.
        auto close = std::move(onClose_);
        onClose_ = nullptr;
        close();
    }
    PanelsController::Hide(PanelType::TerritoryEffect);
}

}  // namespace territory
