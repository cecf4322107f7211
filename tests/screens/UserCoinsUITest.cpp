/*
 * Checks the coin counter against a live UserDataManager: the number it shows when built, after
 * notified and silent balance changes, after its own destruction and around a fade. Balance
 * changes reach the counter as notifications, and the tests read the result back as on-screen text
 * through the menu fixture.
 */
#include "screens/UserCoinsUI.h"

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "meta/UserDataManager.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

class UserCoinsUITest : public testing::Test, public test::MenuFixture {
protected:
    test::TempDataFolder data;
    UserDataManager user{false};

    std::string shownValue() {
        const ui::NamedElement* e = shown("Coins.Value");
        // The marker text makes a missing element fail as an ordinary string mismatch instead of a
        // null dereference.
        return e != nullptr ? e->text : "<not shown>";
    }
};

TEST_F(UserCoinsUITest, StartsWithTheBalanceAndFollowsEveryChange) {
    user.SetCoins(340);
    UserCoinsUI coins(ctx);
    EXPECT_EQ(shownValue(), "340");

    user.AddCoins(60);
    EXPECT_EQ(shownValue(), "400");
    user.SetCoins(25);
    EXPECT_EQ(shownValue(), "25");
    // A change made without notifying is not seen until the next notified one.
    user.AddCoins(5, false);
    EXPECT_EQ(shownValue(), "25");
}

TEST_F(UserCoinsUITest, ACounterGoneNoLongerListens) {
    {
        UserCoinsUI coins(ctx);
    }
    user.AddCoins(10);  // would reach a destroyed counter if it still listened
    SUCCEED();
}

TEST_F(UserCoinsUITest, TheCoinFlightSetsTheShownNumberAndHideAndShowFade) {
    UserCoinsUI coins(ctx);
    coins.UpdateUserCoins(1234);
    EXPECT_EQ(shownValue(), "1234");
    EXPECT_EQ(coins.shownCoins(), 1234);

    coins.Hide();
    // These two steps bracket the fade: the value is still found 0.1 s after Hide and is gone by
    // 0.25 s.
    run(0.1f);
    EXPECT_NE(shown("Coins.Value"), nullptr);
    run(0.15f);
    EXPECT_EQ(shown("Coins.Value"), nullptr);

    coins.Show();
    EXPECT_EQ(shown("Coins.Value"), nullptr);  // from nothing
    run(0.25f);
    EXPECT_EQ(shownValue(), "1234");
    EXPECT_FLOAT_EQ(coins.panel().alpha, 1.0f);
}

}  // namespace
}  // namespace territory
