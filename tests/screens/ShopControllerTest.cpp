/*
 * Plays through the shop as a level 3 player: switching tabs, opening info cards, and getting
 * items for coins or for a rewarded video. The fixture fills the catalogue, opens the shop and
 * records the analytics, the sounds and the ad calls. A tap on an owned item selects it; a tap on
 * an item on offer opens its card, whose button pays or shows the video and, on success, grants
 * and selects the item. The tabs reuse the same slot names, so a test must open the right tab
 * before it taps a slot. Results are read from the user's record as well as from the screen.
 */
#include "screens/ShopController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "meta/LevelUpItemsManager.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "screens/GameOverUITestSupport.h"
#include "screens/PopupManager.h"
#include "services/Ads.h"
#include "services/AnalyticsManager.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

using Tab = ShopController::Tab;

// A rewarded video that is ready or not, and ends watched or not, at once or when the test says.
// While a video plays it is not ready to show another, as the game's placement is not.
class FakeRewardedAd final : public IRewardedAd {
public:
    // When false, the shop is expected not to start a video at all.
    bool ready = true;
    // The result handed over at once when deferred is false; a deferred video takes its result
    // from finish instead.
    bool completes = true;
    bool deferred = false;
    int shows = 0;
    // The shop's callback while a deferred video plays, otherwise empty. It doubles as the mark
    // that a video is running.
    std::function<void(bool)> pending;

    bool IsReady() const override { return ready && !pending; }
    void ShowAd(std::function<void(bool)> onComplete) override {
        ++shows;
        if (deferred) {
            pending = std::move(onComplete);
        } else {
            onComplete(completes);
        }
    }
    void finish(bool result) {
        // The callback is taken out and pending cleared before the call, so the ad already counts
        // as ready again when the shop reacts, and a new video started from inside would not be
        // wiped out. A moved-from function has no guaranteed state, hence the explicit null. Call
        // this only while a video is pending, because calling an empty function throws.
        auto done = std::move(pending);
        pending = nullptr;
        done(result);
    }
};

// Remembers every analytics event as "name key=value ...".
class RecordingAnalytics final : public IAnalyticsService {
public:
    std::vector<std::string> events;
    void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override {
        // The parameters are joined in the order the container yields them, and the expected
        // strings in the tests rely on that order.
        std::string line = eventName;
        for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
        events.push_back(line);
    }
};

// Builds a catalogue entry. The two fixed colours differ from white and from each other, so a test
// can tell which of them was put on a picture.
CastomisationItemSO item(int id, int cost, int levelToUnlock, bool ads, Sprite icon) {
    CastomisationItemSO i;
    i.id = id;
    i.cost = cost;
    i.levelToUnlock = levelToUnlock;
    i.castomisationName = "item" + std::to_string(id);
    i.buyForAds = ads;
    i.icon = std::move(icon);
    i.iconSecondColor = {0.9f, 0.2f, 0.8f, 1};
    i.iconOutlineColor = {0.3f, 0, 0.2f, 1};
    return i;
}

class ShopTest : public testing::Test, public test::ScreenFixture {
protected:
    ShopTest() {
        // Nine skins, in catalogue order (not by id), so three slots of the grid stay empty.
        const Sprite skin{"skin_knight", "", 0};
        // The unlock levels lie around the player's level 3: below it (2), exactly on it (item 6)
        // and above it (4 and more). Of the two ad items, 7 is unlocked and 4 is not.
        assets.skinDatas = {item(0, 0, 0, false, skin),     item(1, 0, 0, false, skin),
                            item(2, 1000, 2, false, skin),  item(3, 1500, 4, false, skin),
                            item(4, 2000, 5, true, skin),   item(5, 2500, 7, false, skin),
                            item(6, 3000, 3, false, skin),  item(7, 500, 0, true, skin),
                            item(8, 4000, 9, false, skin)};
        // Twelve entries fill the grid of the other two tabs. The unlock level equals the index,
        // so 0 to 3 are open at level 3 and the rest locked, apart from the ad items: unit 4 and
        // map 5. Prices follow the index too: unit 1 costs 800 + 100 = 900 and map 2 costs 600 +
        // 200 = 800.
        for (int i = 0; i < 12; ++i) {
            assets.unitDatas.push_back(item(i, i == 0 ? 0 : 800 + 100 * i, i, i == 4, {"unit_knight", "units", 0}));
            assets.mapDatas.push_back(item(i, i == 0 ? 0 : 600 + 100 * i, i, i == 5, {"map_icon", "", 0}));
        }
        // The level is set before the shop opens, because the slots are drawn from it.
        user.SetUserLevel(3);
        shop.Init(&ad);
        shop.OpenShop();
        AnalyticsManager::service = &analytics;
    }
    // The service pointer is static and would outlive the test. This body runs before the members
    // are destroyed, so the pointer is cleared while analytics still exists.
    ~ShopTest() override { AnalyticsManager::service = nullptr; }

    // Reaches a slot of any tab, shown or not, while the names used for taps find only what is on
    // screen.
    ShopItemUI& slot(Tab tab, int i) { return *shop.slots(tab)[static_cast<std::size_t>(i)]; }
    std::string slotName(int i) { return "Shop.Slot" + std::to_string(i); }
    // Goes through the category button, as a player does, instead of telling the shop directly.
    void openTab(Tab tab) {
        tap(tab == Tab::Skins ? "Shop.Skins" : tab == Tab::Units ? "Shop.Units" : "Shop.Maps");
    }
    // A tap near the top of a shown slot, clear of the buy button of its info card.
    void tapTop(std::string_view name) {
        // The list has to stay alive here, since the element found is a pointer into it.
        const auto all = shown();
        const ui::NamedElement* e = ui::findShown(all, name);
        ASSERT_NE(e, nullptr) << name << " is not shown";
        tapAt({e->rect.x + e->rect.z * 0.5f, e->rect.y + e->rect.w * 0.15f});
    }
    int played(SoundType type) { return static_cast<int>(std::count(audio.played.begin(), audio.played.end(), type)); }

    test::TempDataFolder data;
    UserDataManager user{false};
    AssetsManager assets;
    RecordingAnalytics analytics;
    PopupManager popups{ctx};
    FakeRewardedAd ad;
    // Declared last, so the shop is built after the record, the catalogue and the popups, and
    // destroyed before them.
    ShopController shop{ctx, &popups};
};

TEST_F(ShopTest, ALevelThreePlayerSeesEachItemInItsState) {
    struct Row {
        const char* text;
        // Whether the slot shows the "soon" picture and background of an item above the player's
        // level. An ad item can have this and its ad tag at once, as item 4 does.
        bool soonPicture;
        bool priceTag;
        bool adTag;
        bool ownedMark;
    };
    const Row rows[] = {
        {"selected", false, false, false, true},  // owned from the start, and chosen
        {"owned", false, false, false, true},
        {"1000", false, true, false, false},      // unlocked at level 2
        {"Level 5", true, false, false, false},   // unlocked at level 4: the lock tells the level as the menu counts
        {"ad", true, false, true, false},         // an ad item above the player's level is still on offer
        {"Level 8", true, false, false, false},
        {"3000", false, true, false, false},      // unlocked exactly at level 3
        {"ad", false, false, true, false},
        {"Level 10", true, false, false, false},
    };
    const auto all = shown();
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(slotName(i));
        const Row& r = rows[i];
        const ui::NamedElement* e = ui::findShown(all, slotName(i));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text, r.text);
        EXPECT_TRUE(e->interactable);
        ShopItemUI& s = slot(Tab::Skins, i);
        EXPECT_EQ(s.icon->texture == shop.skinSoonIcon, r.soonPicture);
        EXPECT_EQ(s.buyBtn->activeInHierarchy(), r.priceTag);
        EXPECT_EQ(s.buyForAdsBtn->activeInHierarchy(), r.adTag);
        EXPECT_EQ(s.selectedIcon->activeInHierarchy(), r.ownedMark);
        EXPECT_EQ(s.selectedBackSoon->activeInHierarchy(), r.soonPicture);
    }
    // The mark is shown on every owned item; its picture tells the chosen one from the others.
    EXPECT_EQ(slot(Tab::Skins, 0).selectedIcon->texture, slot(Tab::Skins, 0).selectedSprite);
    EXPECT_EQ(slot(Tab::Skins, 1).selectedIcon->texture, slot(Tab::Skins, 1).unSelectedSprite);
    for (int i = 9; i < ShopController::kSlotsPerTab; ++i) EXPECT_EQ(ui::findShown(all, slotName(i)), nullptr) << i;
}

TEST_F(ShopTest, LockedPicturesOfUnitsAndMaps) {
    openTab(Tab::Units);
    ShopItemUI& openUnit = slot(Tab::Units, 2);
    // Unit 5 rather than 4: unit 4 is locked as well, but it is an ad item and so still on offer.
    ShopItemUI& lockedUnit = slot(Tab::Units, 5);
    EXPECT_FALSE(openUnit.icon->activeInHierarchy()) << "an item on offer shows its row of units";
    EXPECT_TRUE(std::all_of(openUnit.unitIcons.begin(), openUnit.unitIcons.end(),
                            [](UiImage* u) { return u->activeInHierarchy(); }));
    EXPECT_TRUE(lockedUnit.icon->activeInHierarchy());
    EXPECT_EQ(lockedUnit.icon->texture, shop.unitSoonIcon);
    EXPECT_EQ(lockedUnit.icon->color, shop.iconSoonColor);
    EXPECT_TRUE(std::none_of(lockedUnit.unitIcons.begin(), lockedUnit.unitIcons.end(),
                             [](UiImage* u) { return u->activeInHierarchy(); }));

    openTab(Tab::Maps);
    // Maps 3 and 4 stand on either side of the limit: 3 unlocks exactly at the player's level, 4
    // one level later.
    ShopItemUI& openMap = slot(Tab::Maps, 3);
    ShopItemUI& lockedMap = slot(Tab::Maps, 4);
    EXPECT_EQ(openMap.icon->color, assets.mapDatas[3].iconSecondColor);
    EXPECT_TRUE(openMap.iconOutline->activeInHierarchy());
    EXPECT_EQ(openMap.iconOutline->color, assets.mapDatas[3].iconOutlineColor);
    EXPECT_EQ(lockedMap.icon->texture, shop.mapSoonIcon);
    // A locked map must drop the catalogue colour: the "soon" picture is shown in plain white and
    // without its outline.
    EXPECT_EQ(lockedMap.icon->color, ui::colors::white);
    EXPECT_FALSE(lockedMap.iconOutline->activeInHierarchy());
    EXPECT_EQ(textOf("Shop.Slot4"), "Level 5");
}

TEST_F(ShopTest, ExactlyThePriceBuysTheItemAndSelectsIt) {
    struct Case {
        Tab tab;
        int slot;
        int cost;
        // Functions rather than values, because the table is built before anything is bought and
        // the answers are needed after the purchase.
        std::function<bool()> owned;
        std::function<int()> current;
        std::function<bool()> previousOwned;
        std::string event;  // told the level and the balance before payment
    };
    const Case cases[] = {
        {Tab::Skins, 2, 1000, [&] { return user.HasSkin(2); }, [&] { return user.GetCurrentSkinId(); },
         [&] { return user.HasSkin(0); }, "buy_skin level=3 name_skin=item2 balance_money=1000"},
        {Tab::Units, 1, 900, [&] { return user.HasUnit(1); }, [&] { return user.GetCurrentUnitId(); },
         [&] { return user.HasUnit(0); }, "buy_unit level=3 balance_money=900"},
        {Tab::Maps, 2, 800, [&] { return user.HasMap(2); }, [&] { return user.GetCurrentMapId(); },
         [&] { return user.HasMap(0); }, "buy_map level=3 balance_money=800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        openTab(c.tab);
        // The balance equals the price, so the purchase tests the boundary and must leave exactly
        // zero.
        user.SetCoins(c.cost);
        // Sounds pile up over the three rounds, so the check below compares with the count from
        // before this purchase.
        const int buying = played(SoundType::Buying);
        // The first tap only opens the card; paying takes the second tap, on the card's button.
        tap(slotName(c.slot));
        ASSERT_TRUE(slot(c.tab, c.slot).infoPopupShown());
        EXPECT_EQ(textOf("Shop.Buy"), std::to_string(c.cost));
        testing::internal::CaptureStderr();
        tap("Shop.Buy");
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_EQ(user.GetCoinsCount(), 0);
        ASSERT_FALSE(analytics.events.empty());
        // The event gives the full balance, as it was before the price was taken, although the
        // coins are at zero by now.
        EXPECT_EQ(analytics.events.back(), c.event);
        EXPECT_TRUE(c.owned());
        EXPECT_EQ(c.current(), c.slot);
        // Buying moves the selection to the new item but must not take away the one chosen before.
        EXPECT_TRUE(c.previousOwned());
        EXPECT_EQ(played(SoundType::Buying), buying + 1);
        EXPECT_NE(log.find("BuyingSuccess"), std::string::npos);
        EXPECT_EQ(slot(c.tab, c.slot).buyEffect.plays, 1);
        EXPECT_EQ(textOf(slotName(c.slot)), "selected");
        EXPECT_EQ(textOf("Shop.Slot0"), "owned");
        EXPECT_FALSE(slot(c.tab, c.slot).infoPopupShown());
        seconds(1);
        EXPECT_FALSE(slot(c.tab, c.slot).buyEffect.playing) << "the burst ends";
    }
}

TEST_F(ShopTest, OneCoinShortBuysNothing) {
    // One below the price of skin 2, which is 1000 and unlocked, so money is the sole obstacle.
    user.SetCoins(999);
    tap("Shop.Slot2");
    testing::internal::CaptureStderr();
    tap("Shop.Buy");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("No Money!"), std::string::npos);
    EXPECT_EQ(user.GetCoinsCount(), 999);
    EXPECT_FALSE(user.HasSkin(2));
    EXPECT_EQ(user.GetCurrentSkinId(), 0);
    EXPECT_EQ(played(SoundType::Buying), 0);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_EQ(slot(Tab::Skins, 2).buyEffect.plays, 0);
    // Too few coins is reported in the log, without a popup.
    EXPECT_FALSE(popups.IsAnyPopupActive());
    EXPECT_TRUE(slot(Tab::Skins, 2).infoPopupShown()) << "the panel stays as it was";
    EXPECT_EQ(textOf("Shop.Slot2"), "1000");
}

TEST_F(ShopTest, AWatchedVideoGivesAnAdItemWithoutCoinsEvenBeforeItsLevel) {
    user.SetCoins(50);
    for (const int i : {7, 4}) {  // one unlocked, one above the player's level
        SCOPED_TRACE(i);
        tap(slotName(i));
        ASSERT_TRUE(slot(Tab::Skins, i).infoPopupShown());
        EXPECT_EQ(textOf("Shop.Buy"), "Watch");
        tap("Shop.Buy");
        EXPECT_TRUE(user.HasSkin(i));
        EXPECT_EQ(user.GetCurrentSkinId(), i);
        // The items are priced at 500 and 2000, yet the 50 coins stay as they are: the video
        // replaces the payment.
        EXPECT_EQ(user.GetCoinsCount(), 50);
        EXPECT_EQ(textOf(slotName(i)), "selected");
        EXPECT_EQ(slot(Tab::Skins, i).buyEffect.plays, 1);
    }
    EXPECT_EQ(ad.shows, 2);
    EXPECT_EQ(played(SoundType::Buying), 2);
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"buy_skin level=3 name_skin=item7 balance_money=50",
                                                          "buy_skin level=3 name_skin=item4 balance_money=50"}));
    EXPECT_FALSE(popups.IsAnyPopupActive());
}

TEST_F(ShopTest, AVideoThatEndsLaterGrantsWhenItEnds) {
    // From here the video stays open until finish is called, which leaves room for taps while it
    // plays.
    ad.deferred = true;
    openTab(Tab::Units);
    tap("Shop.Slot4");
    tap("Shop.Buy");
    // The video still counts as not ready, so this tap is treated like a missing video and opens
    // the failure popup.
    tap("Shop.Buy");
    EXPECT_EQ(ad.shows, 1) << "a second tap while the video plays shows nothing more";
    EXPECT_EQ(popups.GetCurrentOpenPopup(), PopupType::VideoRewardFail);
    seconds(0.5f);
    tap("Popup.Main");
    seconds(0.5f);
    EXPECT_FALSE(user.HasUnit(4));
    // The player looks at another tab while the video plays.
    openTab(Tab::Maps);
    // The reward belongs to the unit the video was started for, even though the maps are on screen
    // now, and it must not pull the player back to the units.
    ad.finish(true);
    EXPECT_TRUE(user.HasUnit(4));
    EXPECT_EQ(user.GetCurrentUnitId(), 4);
    EXPECT_EQ(shop.currentTab(), Tab::Maps);
    openTab(Tab::Units);
    EXPECT_EQ(textOf("Shop.Slot4"), "selected");
    // The unit is in the record exactly once, although its button was tapped twice.
    EXPECT_EQ(std::count(user.CurrentUserData().units.begin(), user.CurrentUserData().units.end(), 4), 1);
}

TEST_F(ShopTest, NoVideoOrAnUnfinishedOneOpensTheFailurePopupAndGrantsNothing) {
    struct Case {
        const char* what;
        bool ready;
        bool completes;
        int shows;
    };
    // The two ways to fail differ in the number of shows: without a ready video the ad is never
    // asked to play, while one closed early has played and reports false.
    for (const Case c : {Case{"no video ready", false, true, 0}, Case{"closed early", true, false, 1}}) {
        SCOPED_TRACE(c.what);
        ad.ready = c.ready;
        ad.completes = c.completes;
        ad.shows = 0;
        // After a failure the item's card stays open for another try.
        if (!slot(Tab::Skins, 7).infoPopupShown()) tap("Shop.Slot7");
        tap("Shop.Buy");
        EXPECT_EQ(ad.shows, c.shows);
        EXPECT_EQ(popups.GetCurrentOpenPopup(), PopupType::VideoRewardFail);
        EXPECT_FALSE(user.HasSkin(7));
        EXPECT_EQ(user.GetCurrentSkinId(), 0);
        EXPECT_EQ(played(SoundType::Buying), 0);
        seconds(0.5f);
        tap("Popup.Main");
        seconds(0.5f);
        EXPECT_FALSE(popups.IsAnyPopupActive()) << "its button closes it";
    }
}

TEST_F(ShopTest, SlotsBeyondTheCatalogueStayHidden) {
    // Counts the shown slots past the ninth skin. The names are shared between tabs, so the count
    // is meaningful while the skins are open.
    auto emptySlotsShown = [&] {
        int n = 0;
        for (int i = 9; i < ShopController::kSlotsPerTab; ++i) n += isShown(slotName(i)) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(emptySlotsShown(), 0);
    openTab(Tab::Units);
    EXPECT_TRUE(isShown("Shop.Slot11")) << "twelve unit skins fill the grid";
    openTab(Tab::Skins);
    // A purchase and a reopening draw the slots again, and neither may bring an empty one to
    // light.
    user.SetCoins(1000);
    tap("Shop.Slot2");
    tap("Shop.Buy");
    shop.OpenShop();
    EXPECT_EQ(emptySlotsShown(), 0);
    // Asks the slot itself as well, not just the list of named elements.
    EXPECT_FALSE(slot(Tab::Skins, 10).shown());
}

TEST_F(ShopTest, SelectingAnOwnedItemChoosesItAndALockedOneIsRefused) {
    int changes = 0;
    // The signal is static and the handler refers to the local counter, so it must be disconnected
    // before the test returns; see the last line.
    const auto connection = UserDataManager::OnCustomizationChange.connect([&] { ++changes; });
    tap("Shop.Slot1");
    EXPECT_EQ(user.GetCurrentSkinId(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(textOf("Shop.Slot1"), "selected");
    EXPECT_EQ(textOf("Shop.Slot0"), "owned");
    EXPECT_EQ(played(SoundType::Tap), 1);

    testing::internal::CaptureStderr();
    // Skin 5 unlocks at level 7 and is not for ads, so the tap offers nothing: no card opens, and
    // the selection and the change count stay as they were.
    tap("Shop.Slot5");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("No user skin found 5"), std::string::npos);
    EXPECT_EQ(user.GetCurrentSkinId(), 1);
    EXPECT_EQ(changes, 1);
    ShopItemUI& locked = slot(Tab::Skins, 5);
    EXPECT_EQ(textOf("Shop.Slot5"), "Level 8") << "the slot is drawn again as it was";
    EXPECT_FALSE(locked.selectedIcon->activeInHierarchy());
    EXPECT_TRUE(locked.selectedBackSoon->activeInHierarchy());
    EXPECT_FALSE(locked.infoPopupShown());
    UserDataManager::OnCustomizationChange.disconnect(connection);
}

TEST_F(ShopTest, OneInfoCardOpensAtATimeAndASecondTapClosesIt) {
    tap("Shop.Slot2");
    EXPECT_TRUE(slot(Tab::Skins, 2).infoPopupShown());
    // The open card takes the place of the item's picture, which has to return once the card
    // closes.
    EXPECT_FALSE(slot(Tab::Skins, 2).icon->activeInHierarchy());
    tap("Shop.Slot6");
    EXPECT_FALSE(slot(Tab::Skins, 2).infoPopupShown());
    EXPECT_TRUE(slot(Tab::Skins, 2).icon->activeInHierarchy());
    EXPECT_TRUE(slot(Tab::Skins, 6).infoPopupShown());
    // Tapped near the top, because the open card has its buy button in the slot and this tap is
    // meant for the slot itself.
    tapTop("Shop.Slot6");
    EXPECT_FALSE(slot(Tab::Skins, 6).infoPopupShown());
    tapTop("Shop.Slot6");
    EXPECT_TRUE(slot(Tab::Skins, 6).infoPopupShown());
    openTab(Tab::Units);
    openTab(Tab::Skins);
    EXPECT_FALSE(slot(Tab::Skins, 6).infoPopupShown()) << "a tab change closes it";
}

TEST_F(ShopTest, AnItemBoughtAfterAWinShowsAsOwnedWhenTheShopOpens) {
    LevelUpItemsManager levelUp;
    // Exactly the price of skin 3, which unlocks at level 4 and so would still be locked in the
    // shop for this player.
    user.SetCoins(1500);
    auto offer = levelUp.GetCustomization({ItemType::Skin, 3});
    ASSERT_TRUE(offer);
    offer->buyCallback();
    ASSERT_TRUE(user.HasSkin(3));
    // The purchase was made outside the shop, so opening it again must draw the slots from the
    // record.
    shop.OpenShop();
    EXPECT_EQ(textOf("Shop.Slot3"), "selected") << "owned before its level, and chosen";
    EXPECT_NE(slot(Tab::Skins, 3).icon->texture, shop.skinSoonIcon);
    EXPECT_FALSE(slot(Tab::Skins, 3).selectedBackSoon->activeInHierarchy());
    EXPECT_EQ(textOf("Shop.Slot0"), "owned");
}

TEST_F(ShopTest, TheCategoryButtonsShowOneGridAndHighlightTheirOwn) {
    const struct {
        Tab tab;
        const char* button;
    } tabs[] = {{Tab::Units, "Shop.Units"}, {Tab::Maps, "Shop.Maps"}, {Tab::Skins, "Shop.Skins"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.button);
        tap(t.button);
        EXPECT_EQ(shop.currentTab(), t.tab);
        for (const Tab other : {Tab::Skins, Tab::Units, Tab::Maps}) {
            EXPECT_EQ(slot(other, 0).button().activeInHierarchy(), other == t.tab);
        }
        const auto all = shown();
        // All three grids name their first slot alike, so a single match proves that no two grids
        // are shown together.
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const ui::NamedElement& e) { return e.name == "Shop.Slot0"; }), 1);
    }
}

}  // namespace
}  // namespace territory
