// The coin counter: a pill at the top of the screen with the user's balance, following every change
// of it, faded in and out with the screens that want it.
#pragma once

#include "engine/Signal.h"
#include "engine/Tween.h"
#include "scene/ScreenInterfaces.h"
#include "screens/UiKit.h"

namespace territory {

class UserCoinsUI final : public ICoinsDisplay {
public:
    // Builds the pill at the canvas's top right, showing the current balance (0 without a user record),
    // and follows UserDataManager::OnCoinsChange from now on.
    explicit UserCoinsUI(ui::ScreenContext& ctx);
    ~UserCoinsUI() override;
    UserCoinsUI(const UserCoinsUI&) = delete;
    UserCoinsUI& operator=(const UserCoinsUI&) = delete;

    float showHideTime = 0.2f;

    // Shows that number (the coin flight counts the balance up through it).
    void UpdateUserCoins(int coins) override;
    // Fades in from nothing and takes input.
    void Show() override;
    // Stops taking input and fades out.
    void Hide() override;

    // The number shown now.
    int shownCoins() const { return shown_; }
    // The balance text and the coin picture, for the coin flight to aim at.
    UiText& coinsText() { return *text_; }
    UiImage& coinIcon() { return *icon_; }
    UiPanel& panel() { return *group_; }

private:
    ui::ScreenContext& ctx_;
    UiPanel* group_ = nullptr;
    UiText* text_ = nullptr;
    UiImage* icon_ = nullptr;
    int shown_ = 0;
    Signal<int>::Connection coinsChange_ = 0;
};

}  // namespace territory
