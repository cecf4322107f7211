/*
 * Checks the screen that offers one item for coins, from the opening show to buying or declining.
 * The fixture fills the assets with a free and a priced item of each kind, takes an offer from the
 * level-up manager and passes it to the view. Taps then change the coins and owned items in the
 * user data, while a recorder counts the popups for too little money. The view's show and buy
 * sequences run on time, so the tests wait for them before they tap or compare.
 */
#include "screens/UnlockItemUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "screens/GameOverUITestSupport.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

// Counts the popups so that a failed purchase can be seen, and ignores the other call.
class RecordingPurchase final : public IPurchaseFeedback {
public:
    int popups = 0;
    void ShowNoMoneyPopup() override { ++popups; }
    void BuyLevelItem(const std::string&) override {}
};

// The name is made from the id, for example "item5" for id 5. The icon is taken by value and moved
// into the record.
CastomisationItemSO record(int id, int cost, Sprite icon) {
    CastomisationItemSO i;
    i.id = id;
    i.cost = cost;
    i.castomisationName = "item" + std::to_string(id);
    i.icon = std::move(icon);
    i.iconSecondColor = {0.9f, 0.2f, 0.8f, 1};
    i.iconOutlineColor = {0.3f, 0, 0.2f, 1};
    return i;
}

class UnlockItemUITest : public testing::Test, public test::ScreenFixture {
protected:
    UnlockItemUITest() {
        assets.skinDatas = {record(0, 0, {"skin_classic", "", 0}), record(5, 2500, {"skin_samurai", "", 0})};
        assets.unitDatas = {record(0, 0, {"unit_soldier", "units", 0}), record(3, 1600, {"unit_cavalry", "units", 0})};
        assets.mapDatas = {record(0, 0, {"map_icon", "", 0}), record(2, 900, {"map_icon", "", 0})};
        // Without this link the manager would have no recorder to report a shortage of coins to.
        levelUp.feedback = &purchases;
    }

    // Looks the item up by kind and id and stops if there is no offer, since the result is
    // dereferenced next. The offer is moved into the view. The recorded flag is true when the
    // player declines and false when they go on after buying.
    void offer(ItemType type, int id) {
        auto o = levelUp.GetCustomization({type, id});
        ASSERT_TRUE(o);
        view.Init(std::move(*o), [this](bool noThanks) { continues.push_back(noThanks); });
    }

    test::TempDataFolder data;
    UserDataManager user{false};
    AssetsManager assets;
    LevelUpItemsManager levelUp;
    RecordingPurchase purchases;
    UnlockItemUI view{ctx};
    std::vector<bool> continues;
};

TEST_F(UnlockItemUITest, ShowsTheHeaderOfEachKindAndTheBuyButtonOnceTheBoxHasOpened) {
    struct Case {
        ItemType type;
        int id;
        const char* header;
        const char* cost;
    };
    // One view shows all three offers in turn without being closed between them, so each Init has
    // to reset what the last one left on screen.
    for (const Case c : {Case{ItemType::Map, 2, "New map!", "900"}, Case{ItemType::Unit, 3, "New unit!", "1600"},
                         Case{ItemType::Skin, 5, "New skin!", "2500"}}) {
        SCOPED_TRACE(c.header);
        offer(c.type, c.id);
        EXPECT_TRUE(view.shown());
        seconds(0.1f);
        EXPECT_FALSE(isShown("UnlockItem.Buy")) << "the buy row waits for the box";
        // Together with the first wait this makes 1.5 s, by which time the show must be complete.
        // The other tests wait as long before they tap the buy button.
        seconds(1.4f);
        EXPECT_TRUE(view.showSequence().isComplete());
        EXPECT_EQ(textOf("UnlockItem.Header"), c.header);
        EXPECT_EQ(textOf("UnlockItem.Cost"), c.cost);
        EXPECT_EQ(textOf("UnlockItem.Buy"), c.cost) << "the button's label carries the price";
        EXPECT_TRUE(isShown("UnlockItem.NoThanks"));
        EXPECT_FALSE(isShown("UnlockItem.Continue"));
        const auto all = shown();
        EXPECT_TRUE(ui::findShown(all, "UnlockItem.Buy")->interactable);
        const UiElement* header = ui::findNamed(canvas, "UnlockItem.Header");
        ASSERT_NE(header, nullptr);
        ASSERT_NE(header->parent(), nullptr);
        // The header text sits inside a parent element that does the moving, so the final height
        // is checked on the parent. The two checks above protect this access.
        EXPECT_FLOAT_EQ(static_cast<const UiElement*>(header->parent())->anchoredPosition.y,
                        UnlockItemUI::headerFinalPosY);
    }
    EXPECT_EQ(audio.count("Unpause", SoundType::MainTheme), 3) << "the music comes back with every offer";
}

TEST_F(UnlockItemUITest, ExactlyThePriceBuysTheItem) {
    // The coins equal the price, the lowest amount that can succeed: 2500 - 2500 leaves 0. The
    // bought skin also becomes the current one.
    user.SetCoins(2500);
    offer(ItemType::Skin, 5);
    seconds(1.5f);
    tap("UnlockItem.Buy");
    EXPECT_EQ(user.GetCoinsCount(), 0);
    EXPECT_TRUE(user.HasSkin(5));
    EXPECT_EQ(user.GetCurrentSkinId(), 5);
    EXPECT_EQ(purchases.popups, 0);
    EXPECT_TRUE(view.buySequence().isAlive());
    // The way to decline goes as soon as the purchase succeeds, while the buy button is only
    // expected to be gone after the sequence has finished.
    EXPECT_FALSE(isShown("UnlockItem.NoThanks")) << "nothing left to decline";
    seconds(0.4f);
    EXPECT_TRUE(view.buySequence().isComplete());
    EXPECT_FALSE(isShown("UnlockItem.Buy"));
    ASSERT_TRUE(isShown("UnlockItem.Continue"));
    tap("UnlockItem.Continue");
    EXPECT_EQ(continues, std::vector<bool>{false});
    seconds(0.3f);
    EXPECT_FALSE(view.shown());
}

TEST_F(UnlockItemUITest, OneCoinShortShowsThePopupAndKeepsTheOffer) {
    // With 2499 coins against a price of 2500 the purchase must change nothing: the coins stay and
    // the skin is not owned.
    user.SetCoins(2499);
    offer(ItemType::Skin, 5);
    seconds(1.5f);
    tap("UnlockItem.Buy");
    EXPECT_EQ(purchases.popups, 1);
    EXPECT_EQ(user.GetCoinsCount(), 2499);
    EXPECT_FALSE(user.HasSkin(5));
    EXPECT_FALSE(view.buySequence().isComplete());
    // A purchase sequence is over within 0.4 s, so after 0.5 s a wrongly started one would already
    // show the continue button.
    seconds(0.5f);
    EXPECT_FALSE(isShown("UnlockItem.Continue")) << "no purchase played";
    EXPECT_TRUE(isShown("UnlockItem.Buy"));
    tap("UnlockItem.NoThanks");
    EXPECT_EQ(continues, std::vector<bool>{true});
}

TEST_F(UnlockItemUITest, ASecondOfferReplaysTheShowFromTheStart) {
    // The unit costs 1600, so the purchase goes through and leaves 3400. The view then holds the
    // state of a finished purchase when the next offer arrives.
    user.SetCoins(5000);
    offer(ItemType::Unit, 3);
    seconds(1.5f);
    tap("UnlockItem.Buy");
    seconds(0.5f);
    tap("UnlockItem.Continue");
    seconds(0.3f);
    offer(ItemType::Map, 2);
    // So early in the new show neither button may be visible: the continue button belongs to the
    // old purchase, and the buy button has to wait for the box again.
    seconds(0.05f);
    EXPECT_FALSE(isShown("UnlockItem.Continue")) << "the last purchase is undone on screen";
    EXPECT_FALSE(isShown("UnlockItem.Buy"));
    seconds(1.5f);
    EXPECT_EQ(textOf("UnlockItem.Header"), "New map!");
    EXPECT_TRUE(isShown("UnlockItem.Buy"));
    EXPECT_TRUE(isShown("UnlockItem.NoThanks"));
    EXPECT_EQ(textOf("UnlockItem.Cost"), "900");
}

}  // namespace
}  // namespace territory
