/*
 * Draws the coin counter and keeps its number in step with the user's balance. The constructor
 * builds the group, reads the balance once and then subscribes to changes; the signal and outside
 * callers both end in UpdateUserCoins, which alters only what is displayed. Show and Hide fade the
 * whole group.
 */
#include "screens/UserCoinsUI.h"

#include <string>

#include "meta/UserDataManager.h"

namespace territory {

namespace {

constexpr float2 kPillSize{330, 104};
constexpr float2 kPillPosition{-215, -92};  // from the canvas's top right corner
constexpr float kCoinSize = 124;

}  // namespace

UserCoinsUI::UserCoinsUI(ui::ScreenContext& ctx) : ctx_(ctx) {
    group_ = &ui::panel(ctx, "coins", nullptr, {1, 1}, kPillPosition, kPillSize);
    UiPanel& pill = ui::panel(ctx, "coinsPill", group_, {0.5f, 0.5f}, {0, 0}, kPillSize);
    pill.background = UiBackground{ui::colors::white,
                                   ui::roundedBox(static_cast<int>(kPillSize.x), static_cast<int>(kPillSize.y), 52,
                                                  ui::colors::paper, ui::colors::border, 5, true)};
    // Shifted right by 37.2 and narrowed to 255.6 to make room for the coin on the left.
    text_ = &ui::text(ctx, "Coins.Value", group_, {0.5f, 0.5f}, {kCoinSize * 0.3f, 4}, {kPillSize.x - kCoinSize * 0.6f, 90},
                      "0", 56, ui::colors::ink);
    icon_ = &ui::image(ctx, "coinIcon", group_, {0, 0.5f}, {4, 4}, {kCoinSize, kCoinSize}, ui::picture("coin"));
    UpdateUserCoins(UserDataManager::Instance != nullptr ? UserDataManager::Instance->GetCoinsCount() : 0);
    coinsChange_ = UserDataManager::OnCoinsChange.connect([this](int coins) { UpdateUserCoins(coins); });
}

UserCoinsUI::~UserCoinsUI() {
    // The handler captures this, so it must be disconnected before the object goes. The context is
    // used here as well and has to outlive the counter.
    UserDataManager::OnCoinsChange.disconnect(coinsChange_);
    ctx_.tweens.killAll(group_);
}

void UserCoinsUI::UpdateUserCoins(int coins) {
    shown_ = coins;
    text_->text = std::to_string(coins);
}

void UserCoinsUI::Show() {
    group_->show();
    group_->alpha = 0;
    group_->interactable = true;
    ui::fade(ctx_, *group_, 1, showHideTime);
}

void UserCoinsUI::Hide() {
    // Input stops at once, before the fade has finished.
    group_->interactable = false;
    ui::fade(ctx_, *group_, 0, showHideTime);
}

}  // namespace territory
