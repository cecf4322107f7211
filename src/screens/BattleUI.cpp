#include "screens/BattleUI.h"

#include <string>

#include "engine/Log.h"
#include "meta/UserDataManager.h"
#include "screens/PanelsController.h"

namespace territory {

BattleUI::BattleUI(ui::ScreenContext& ctx) : ctx_(ctx) {
    panel_ = &ctx_.canvas.create<UiPanel>("Battle");
    panel_->fill();
    // The top bar: a soft shade under the close button and the level, readable over any land.
    // The level sits between the close button on the left and the coin counter on the right.
    UiPanel& bar = ui::panel(ctx_, "BattleTopBar", panel_, {0, 1}, {420, -110}, {400, 120});
    bar.background = UiBackground{ui::colors::white, ui::roundedBox(400, 120, 60, {0.96f, 0.89f, 0.72f, 0.94f},
                                                                    ui::colors::border, 3, true)};
    level_ = &ui::text(ctx_, "Battle.Level", &bar, {0.5f, 0.5f}, {0, 4}, {360, 100}, "Level 1", ui::fonts::header - 8,
                       ui::colors::ink);
    close_ = ui::button(ctx_, "Battle.Close", panel_, {0, 1}, {110, -110}, {130, 130}, "", ui::ButtonLook::Round,
                        [this] { Close(); }, ui::picture("close"));
    // The boost row fills the bottom band; the buttons stand a little above its middle so their price
    // pills, which hang below them, keep clear of the screen's edge.
    boostRow_ = &ui::panel(ctx_, "BattleBoostRow", panel_, {0.5f, 0}, {0, bottomRowHeight / 2},
                           {ctx_.canvas.size().x - 2 * sideMargin, bottomRowHeight});
    const float2 middle{0.5f, 0.5f};
    const float y = 12;
    boost1_ = std::make_unique<BoostItemUI>(ctx_, "Battle.Shield", boostRow_, middle, float2{-boostSpacing, y});
    boost2_ = std::make_unique<BoostItemUI>(ctx_, "Battle.Parachute", boostRow_, middle, float2{0, y});
    boost3_ = std::make_unique<BoostItemUI>(ctx_, "Battle.Cage", boostRow_, middle, float2{boostSpacing, y});
    // The tutorial has no boosts: the row waits hidden for a battle that offers them.
    boostRow_->hide();
    panel_->alpha = 0;
    panel_->interactable = false;
    panel_->hide();
}

BattleUI::~BattleUI() { ctx_.tweens.killAll(panel_); }

namespace {

std::string boostName(BoostType type) {
    const std::string_view name = toString(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

}  // namespace

void BattleUI::Init(std::vector<BoostUIData> boostUIDatas, UiAction closeClick) {
    closeClick_ = std::move(closeClick);
    if (boostUIDatas.empty()) {
        ActiveBoostsElement(false);
        return;
    }
    BoostItemUI* buttons[] = {boost1_.get(), boost2_.get(), boost3_.get()};
    for (std::size_t i = 0; i < 3; ++i) {
        // A list shorter than the row leaves its last buttons out rather than showing stale ones.
        const bool given = i < boostUIDatas.size();
        buttons[i]->button().setActive(given);
        if (given) buttons[i]->Init(boostUIDatas[i]);
    }
    ActiveBoostsElement(true);
}

void BattleUI::ActiveBoostsElement(bool active) { boostRow_->setActive(active); }

void BattleUI::UpdateBoostItem(BoostType type, int count) {
    switch (type) {
        case BoostType::Shield: boost1_->UpdateCount(count); return;
        case BoostType::Parachute: boost2_->UpdateCount(count); return;
        case BoostType::Cage: boost3_->UpdateCount(count); return;
        default: Log::warn("No boost type " + boostName(type)); return;
    }
}

// Drops come from the sky: from the middle of the map area's top edge, just under the top bar.
float2 BattleUI::parachuteBoostStartPos() const {
    const CanvasArea area = clickableArea();
    return {area.anchoredPosition.x, area.anchoredPosition.y + area.size.y / 2};
}

void BattleUI::Show() {
    PanelsController::Open(PanelType::Battle);
    shown_ = true;
    if (UserDataManager::Instance) SetLevel(UserDataManager::Instance->GetUserLevel());
    ctx_.tweens.killAll(panel_);
    panel_->show();
    panel_->interactable = true;
    ui::fade(ctx_, *panel_, 1, showHideTime);
}

void BattleUI::Hide() {
    PanelsController::Hide(PanelType::Battle);
    shown_ = false;
    panel_->interactable = false;
    ui::fadeOutAndHide(ctx_, *panel_, showHideTime);
}

CanvasArea BattleUI::clickableArea() const {
    const float2 canvas = ctx_.canvas.size();
    const float2 size{canvas.x - 2 * sideMargin, canvas.y - topBarHeight - bottomRowHeight};
    // From the canvas's centre: the band's middle sits half the difference of the two bars off it.
    return {{0, (bottomRowHeight - topBarHeight) / 2}, size};
}

void BattleUI::SetLevel(int level) { level_->text = "Level " + std::to_string(level + 1); }

void BattleUI::Close() {
    if (closeClick_) closeClick_();
}

}  // namespace territory
