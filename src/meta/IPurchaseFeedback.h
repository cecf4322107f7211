// What a purchase tells the rest of the game: the not-enough-coins popup and the analytics event.
// The menus and the analytics service implement it; without one a purchase is quiet.
#pragma once

#include <string>

namespace territory {

class IPurchaseFeedback {
public:
    virtual ~IPurchaseFeedback() = default;
    // Shows the not-enough-coins popup (type NoMoney); its close button hides it again.
    virtual void ShowNoMoneyPopup() = 0;
    // Reports that a level-reward item was bought, with the balance before payment as text.
    virtual void BuyLevelItem(const std::string& userCoins) = 0;
};

}  // namespace territory
