/*
 * Covers the battle's boost button, which offers a stock to use, a price to buy at, or a lock.
 * Each test fills the button through Init with data whose callbacks append to the fixture's lists,
 * then reads the look back or holds a finger on the button and counts what arrived. Init may be
 * called again on the same button, and the lists keep growing across such calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/BoostSO.h"
#include "screens/BoostItemUI.h"
#include "screens/GameOverUITestSupport.h"

namespace territory {
namespace {

class BoostItemUITest : public testing::Test, public test::ScreenFixture {
protected:
    BoostUIData data(int count, bool isLock) {
        BoostUIData d;
        // Only a pointer is handed over, so the shield is declared before the button and outlives
        // it.
        d.boostData = &shield;
        d.count = count;
        d.isLock = isLock;
        d.clickCallback = [this](BoostType t) { clicks.push_back(t); };
        d.pressCallback = [this](BoostType t) { presses.push_back(t); };
        d.releaseCallback = [this](BoostType t) { releases.push_back(t); };
        return d;
    }
    // The result points into a snapshot kept in the fixture, since a local one would be gone on
    // return. The next call replaces the snapshot, so an earlier pointer must not be used after
    // it.
    const ui::NamedElement* element() {
        all_ = shown();
        return ui::findShown(all_, "Battle.Shield");
    }
    // A finger held on the button for a few frames, then lifted.
    void hold() { holdAt(centreOf("Battle.Shield"), 0.1f); }

    BoostSO shield{BoostType::Shield, "Shield", "Guards one of your towns.", 150, 10, {"AADef_icon", "", 0}, {}};
    BoostItemUI item{ctx, "Battle.Shield", nullptr, {0.5f, 0.5f}, {0, 0}};
    std::vector<BoostType> clicks, presses, releases;

private:
    std::vector<ui::NamedElement> all_;
};

TEST_F(BoostItemUITest, ShowsTheStockThePriceOrTheLock) {
    // The lock wins over the count: a locked button with 2 in stock has neither look and shows the
    // price. Unlocked, a count of zero or below means buy, so -1 reads 150 just as 0 does.
    const struct {
        int count;
        bool isLock;
        bool use, buy;
        const char* text;
    } cases[] = {
        {3, false, true, false, "3"},    {1, false, true, false, "1"},   {0, false, false, true, "150"},
        {-1, false, false, true, "150"}, {2, true, false, false, "150"}, {0, true, false, false, "150"},
    };
    for (const auto& c : cases) {
        item.Init(data(c.count, c.isLock));
        const ui::NamedElement* e = element();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(item.useLook(), c.use) << c.count << (c.isLock ? " locked" : "");
        EXPECT_EQ(item.buyLook(), c.buy) << c.count << (c.isLock ? " locked" : "");
        EXPECT_EQ(item.locked(), c.isLock);
        EXPECT_EQ(e->text, c.text) << c.count << (c.isLock ? " locked" : "");
        EXPECT_EQ(e->interactable, !c.isLock) << "a locked button takes no taps";
    }
}

TEST_F(BoostItemUITest, AStockChangeSwitchesTheLook) {
    item.Init(data(1, false));
    // The argument is a change, not a new total: 1 - 1 = 0 switches to the price, and 0 + 1 = 1
    // switches back.
    item.UpdateCount(-1);
    EXPECT_TRUE(item.buyLook());
    EXPECT_EQ(element()->text, "150") << "the last one used: the price";
    item.UpdateCount(1);
    EXPECT_TRUE(item.useLook());
    EXPECT_EQ(element()->text, "1") << "one won by a video";
}

TEST_F(BoostItemUITest, PressReleaseAndClickTellTheBoostType) {
    item.Init(data(0, false));
    // One hold gives all three callbacks, even with nothing in stock, because a tap is then how
    // the player buys.
    hold();
    EXPECT_EQ(presses, std::vector<BoostType>{BoostType::Shield});
    EXPECT_EQ(releases, std::vector<BoostType>{BoostType::Shield});
    EXPECT_EQ(clicks, std::vector<BoostType>{BoostType::Shield});
    EXPECT_EQ(item.boostType, BoostType::Shield);
    EXPECT_EQ(item.cost, 150);

    // Without a release callback (as the battle gives none) a press still picks.
    BoostUIData noRelease = data(2, false);
    noRelease.releaseCallback = nullptr;
    item.Init(noRelease);
    hold();
    // The lists still hold the first hold's entries: presses and clicks go from 1 to 2, while
    // releases stay at 1.
    EXPECT_EQ(presses.size(), 2u);
    EXPECT_EQ(releases.size(), 1u);
    EXPECT_EQ(clicks.size(), 2u);

    item.Init(data(2, true));
    hold();
    EXPECT_EQ(presses.size(), 2u) << "a locked button does nothing";
    EXPECT_EQ(clicks.size(), 2u);
}

}  // namespace
}  // namespace territory
