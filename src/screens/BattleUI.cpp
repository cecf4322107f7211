#include "screens/BattleUI.h"

#include <string>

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
    panel_->alpha = 0;
    panel_->interactable = false;
    panel_->hide();
}

BattleUI::~BattleUI() { ctx_.tweens.killAll(panel_); }

void BattleUI::Init(std::vector<BoostUIData>, UiAction closeClick) { closeClick_ = std::move(closeClick); }

// The boost row arrives with the boost buttons; until then the screen has only its close button.
void BattleUI::ActiveBoostsElement(bool) {}
void BattleUI::UpdateBoostItem(BoostType, int) {}
float2 BattleUI::parachuteBoostStartPos() const { return {0, -960 + bottomRowHeight / 2}; }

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
    ctx_.tweens.killAll(panel_);
    UiPanel* panel = panel_;
    ctx_.tweens.play(Tween::to<float>([panel] { return panel->alpha; }, [panel](float a) { panel->alpha = a; }, 0,
                                      showHideTime)
                         .owner(panel)
                         .onComplete([panel] { panel->hide(); }));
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
