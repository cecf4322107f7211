#include "screens/BoostInfoUI.h"

#include <algorithm>
#include <cmath>

#include "battle/BoostSO.h"
#include "screens/PanelsController.h"
#include "screens/UnlockItemUIArt.h"
#include "world/GameNums.h"

namespace territory {

namespace {

// The card and what sits on it, in canvas units.
constexpr float kCardWidth = 1000;
constexpr float kMinCardHeight = 290;
constexpr float kBottomGap = 20;  // from the canvas's bottom edge
constexpr float kBadge = 210;     // the picture's framed square, left of the texts
constexpr float kBadgeLeft = 30;
constexpr float kTextLeft = 270;  // the texts' column, right of the badge
constexpr float kTextRight = 40;
constexpr float kTitleY = -64;  // from the card's top
constexpr float kTitleSize = 60;
constexpr float kDescriptionTop = 112;  // from the card's top to the description's first line
constexpr float kDescriptionSize = 40;
constexpr float kHintSpace = 76;  // the hint line at the card's bottom
constexpr float kHintSize = 36;
constexpr float kRoundButton = 112;
constexpr float kRoundInset = 24;  // the close button stands over the card's top right corner
constexpr Color kHintInk{0.45f, 0.32f, 0.18f, 1};
constexpr Color kOutlineGold{0.99f, 0.80f, 0.30f, 1};

constexpr float textWidth() { return kCardWidth - kTextLeft - kTextRight; }

}  // namespace

BoostInfoUI::BoostInfoUI(ui::ScreenContext& ctx) : ctx_(ctx) {
    panel_ = &ctx_.canvas.create<UiPanel>("BoostInfo");
    panel_->fill();
    card_ = &ui::card(ctx_, "BoostInfoCard", panel_, {0.5f, 0}, {0, kBottomGap + kMinCardHeight / 2},
                      {kCardWidth, kMinCardHeight});
    UiPanel& badge =
        ui::panel(ctx_, "BoostInfoBadge", card_, {0, 0.5f}, {kBadgeLeft + kBadge / 2, 0}, {kBadge, kBadge});
    badge.background =
        UiBackground{ui::colors::white, ui::roundedBox(static_cast<int>(kBadge), static_cast<int>(kBadge), 40,
                                                       ui::colors::paper, ui::colors::border, 4, false)};
    badge.raycastTarget = false;
    outline_ = &ui::image(ctx_, "boostOutline", &badge, {0.5f, 0.5f}, {0, 0}, {kBadge - 16, kBadge - 16}, nullptr);
    icon_ = &ui::image(ctx_, "boostIcon", &badge, {0.5f, 0.5f}, {0, 0}, {kBadge - 40, kBadge - 40}, nullptr);
    const float columnX = kTextLeft + textWidth() / 2 - kCardWidth / 2;
    title_ = &ui::text(ctx_, "BoostInfo.Title", card_, {0.5f, 1}, {columnX, kTitleY}, {textWidth() - 60, 80}, "",
                       kTitleSize, ui::colors::ink);
    description_ = &ui::paragraph(ctx_, "BoostInfo.Description", card_, {0.5f, 1}, {columnX, -kDescriptionTop},
                                  {textWidth(), kDescriptionSize}, "", kDescriptionSize, ui::colors::ink);
    hint_ = &ui::text(ctx_, "BoostInfo.Hint", card_, {0.5f, 0}, {columnX, kHintSpace / 2 + 10},
                      {textWidth(), kHintSpace}, "Tap a glowing town to use it", kHintSize, kHintInk);
    close_ = ui::button(
        ctx_, "BoostInfo.Close", card_, {1, 1}, {-kRoundInset, -kRoundInset}, {kRoundButton, kRoundButton}, "",
        ui::ButtonLook::Round, [this] { Close(); }, ui::picture("close"));
    // The driver darkens the map while a boost is aimed; the card stays over that backdrop whenever
    // and wherever it is made.
    ui::keepOnTop(ctx_, *panel_);
    panel_->alpha = 0;
    panel_->interactable = false;
    panel_->hide();
}

BoostInfoUI::~BoostInfoUI() { ctx_.tweens.killAll(panel_); }

std::string BoostInfoUI::describe(const BoostSO& boostData) {
    const std::string& text = boostData.description;
    const std::size_t slot = text.find(';');
    // A description without its slot is shown as written rather than with a number stuck to its end.
    if (boostData.boostType != BoostType::Parachute || slot == std::string::npos) return text;
    const auto units = static_cast<long long>(std::floor(GameNums::Instance().parachute_boost_max_units));
    return text.substr(0, slot) + std::to_string(units) + text.substr(slot + 1);
}

void BoostInfoUI::Show(const BoostSO& boostData) {
    PanelsController::Open(PanelType::BoostInfo);
    shown_ = true;
    const Texture* icon = ui::spriteTexture(ctx_.content, boostData.icon);
    const Texture* outline = ui::spriteTexture(ctx_.content, boostData.outline);
    icon_->texture = icon;
    // Without a painted outline the picture gets a gold rim of its own shape.
    outline_->texture = outline ? outline : (icon ? ui::silhouette(icon, 6) : nullptr);
    outline_->color = outline ? ui::colors::white : kOutlineGold;
    title_->text = boostData.title;
    description_->setText(describe(boostData));
    arrange();
    ctx_.tweens.killAll(panel_);
    ui::bringToFront(*panel_);
    panel_->show();
    panel_->interactable = true;
    ui::fade(ctx_, *panel_, 1, showHideTime);
}

void BoostInfoUI::arrange() {
    const auto lines = static_cast<float>(ui::wrapLines(description_->text, textWidth(), kDescriptionSize).size());
    const float textHeight = lines * kDescriptionSize * description_->lineSpacing;
    const float height = std::max(kMinCardHeight, kDescriptionTop + textHeight + kHintSpace + 4);
    description_->sizeDelta.y = textHeight;
    description_->anchoredPosition.y = -kDescriptionTop - textHeight / 2 + kDescriptionSize * 0.55f;
    description_->rebuild();
    card_->sizeDelta.y = height;
    card_->anchoredPosition.y = kBottomGap + height / 2;
    card_->background =
        UiBackground{ui::colors::white, ui::roundedBox(static_cast<int>(kCardWidth), static_cast<int>(height), 44,
                                                       ui::colors::parchment, ui::colors::border, 5, true)};
}

void BoostInfoUI::Hide() {
    PanelsController::Hide(PanelType::BoostInfo);
    shown_ = false;
    panel_->interactable = false;
    ui::fadeOutAndHide(ctx_, *panel_, showHideTime);
}

void BoostInfoUI::Close() {
    if (closeAction_) closeAction_();
}

}  // namespace territory
