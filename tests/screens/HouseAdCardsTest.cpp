/*
 * Runs the house ads end to end: a placement asks for an ad, the network fills it, and the card
 * appears on the menu fixture's canvas, where the tests tap it and read its texts. One loop drives
 * ads, countdowns and taps, so running the fixture advances them together. The tests check when
 * each kind of card can be closed, what its callback reports and which card is current. A separate
 * test checks the promotions that are built from countries and the shop's catalogue.
 */
#include "screens/HouseAdCards.h"

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "presentation/AssetsManager.h"
#include "services/ads/AdPlacements.h"
#include "services/ads/AdsUtility.h"

namespace territory {
namespace {

namespace wrapper = QuendrixMobileAdsWrapper;

// Full fill and no latency keep loading out of the timings the tests measure. The other numbers
// come back in the checks: 5 in "Close in 5", 15 in "Reward in 15 s", and 150 canvas units as a
// 75-pixel strip.
adsdk::HouseAdsSettings network() {
    adsdk::HouseAdsSettings s;
    s.fillRate = 1;
    s.latencySeconds = 0;
    s.interstitialSkipSeconds = 5;
    s.rewardedVideoSeconds = 15;
    s.bannerHeight = 150;
    s.units = {{"b", adsdk::HouseAdKind::Banner},
               {"i", adsdk::HouseAdKind::Interstitial},
               {"r", adsdk::HouseAdKind::Rewarded},
               {"a", adsdk::HouseAdKind::AppOpen}};
    return s;
}

// The ids must match the unit names given in network(), since they are what ties each placement to
// a unit of the right kind.
wrapper::SettingsSO units() {
    wrapper::SettingsSO s;
    s.bannerAndroidId = "b";
    s.interstitialAndroidId = "i";
    s.videoRewardedAndroidId = "r";
    s.appOpenAndroidId = "a";
    return s;
}

// The menus' fixture with the ads over the house network and their cards on its canvas.
class HouseAdCardsTest : public testing::Test {
protected:
    HouseAdCardsTest() {
        // The recent lines are kept behind static calls and outlive a test, so they are emptied
        // before a test searches them for its own events.
        wrapper::AdsUtility::Clear();
        // Pumping from the loop puts the ads on the fixture's clock. It is hooked up before Start,
        // so the 0.1 s run below already pumps the first loads.
        f.loop.onUpdate([this](float) { ads.Pump(); });
        ads.Start();
        f.run(0.1f);
    }
    // The destructor body runs before any member is destroyed, so the network goes idle while the
    // cards, the ads and the loop still exist.
    ~HouseAdCardsTest() override { ads.network.WaitIdle(); }

    // A tap on a shown button, and the moment its press effect takes.
    bool press(std::string_view name) {
        // False means that nothing was tapped; callers assert on it, so a missing button ends the
        // test there.
        if (!f.tap(name)) return false;
        f.run(0.6f);
        return true;
    }

    // The order matters: ads takes timers from f, and cards takes the canvas from f and the
    // network from ads. Members are destroyed in reverse, so each one goes before those it uses.
    test::MenuFixture f;
    AdPlacements ads{f.loop.timers(), network(), units(), AdPlacements::Options{false, 3, nullptr, true}};
    HouseAdCards cards{f.ctx, ads.network, housePromotions(nullptr)};
};

TEST_F(HouseAdCardsTest, AnInterstitialCountsDownBeforeItCanBeClosed) {
    int closed = 0;
    ads.interstitialAd.ShowAd([&] { ++closed; });
    f.run(0.1f);
    EXPECT_EQ(cards.currentAd(), "interstitial");
    const ui::NamedElement* skip = f.shown("Ad.Skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->interactable);
    EXPECT_EQ(skip->text, "Close in 5");
    EXPECT_EQ(f.shown("Ad.Close"), nullptr);
    ASSERT_NE(f.shown("Ad.Title"), nullptr);
    EXPECT_FALSE(f.shown("Ad.Title")->text.empty());

    // About 3.1 s have now passed, which leaves 1.9 s; the label rounds up and reads "Close in 2".
    f.run(3.0f);
    ASSERT_NE(f.shown("Ad.Skip"), nullptr);
    EXPECT_EQ(f.shown("Ad.Skip")->text, "Close in 2");
    f.run(2.0f);
    EXPECT_EQ(f.shown("Ad.Skip"), nullptr);
    ASSERT_NE(f.shown("Ad.Close"), nullptr);
    EXPECT_TRUE(f.shown("Ad.Close")->interactable);
    // The end of the countdown only swaps the skip label for a close button; the callback waits
    // for the player's tap.
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(press("Ad.Close"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(cards.currentAd(), "");
    // A further second shows that the callback does not repeat.
    f.run(1.0f);
    EXPECT_EQ(closed, 1);
}

TEST_F(HouseAdCardsTest, ARewardedVideoPaysOnlyWhenItRunsToTheEnd) {
    struct Case {
        const char* what;
        float watch;   // seconds watched before anything is tapped
        bool skip;     // then the player taps Ad.Close
        std::vector<bool> paid;
    };
    // A skipped video does not report false: its callback is not called at all, so the expected
    // list is empty. The watched case runs 0.1 + 15.2 s, just past the 15 s video.
    for (const Case& c : {Case{"watched", 15.2f, false, {true}}, Case{"skipped", 6, true, {}}}) {
        std::vector<bool> paid;
        ads.rewardedAd.ShowAd([&](bool earned) { paid.push_back(earned); });
        f.run(0.1f);
        EXPECT_EQ(cards.currentAd(), "rewarded") << c.what;
        ASSERT_NE(f.shown("Ad.Close"), nullptr) << c.what << ": the video can be skipped at once";
        EXPECT_EQ(f.shown("Ad.Close")->text, "Skip");
        EXPECT_EQ(f.shown("Ad.Countdown")->text, "Reward in 15 s");
        f.run(c.watch);
        if (c.skip) {
            ASSERT_TRUE(press("Ad.Close"));
        } else {
            EXPECT_EQ(f.shown("Ad.Countdown")->text, "Reward earned!");
            EXPECT_EQ(f.shown("Ad.Close")->text, "Close");
            f.run(cards.rewardShownSeconds);  // the card goes by itself
        }
        f.run(0.2f);
        EXPECT_EQ(paid, c.paid) << c.what;
        EXPECT_EQ(cards.currentAd(), "") << c.what;
        // Longer than a whole video, so a late or second payment would show up in the list.
        f.run(20);
        EXPECT_EQ(paid, c.paid) << c.what << ": nothing more later";
        EXPECT_TRUE(ads.rewardedAd.IsReady()) << c.what << ": the next video is loaded";
    }
}

TEST_F(HouseAdCardsTest, TheBannerStripDocksAtTheBottomUnderAnyCard) {
    EXPECT_EQ(cards.currentAd(), "");
    ads.bannerAd.ShowBanner();
    f.run(0.1f);
    EXPECT_EQ(cards.currentAd(), "banner");
    const ui::NamedElement* title = f.shown("Ad.Banner");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->text.empty());
    EXPECT_GT(title->rect.y, 960 - 75);  // inside the 150-unit strip: 75 pixels at 540x960

    ads.interstitialAd.ShowAd(nullptr);
    f.run(0.1f);
    EXPECT_EQ(cards.currentAd(), "interstitial");
    // The banner is hidden while the interstitial covers it, so closing the interstitial must
    // leave no card instead of bringing the banner back.
    ads.bannerAd.HideBanner();
    // Six seconds outlast the 5 s countdown, so Ad.Close is there to press.
    f.run(6);
    ASSERT_TRUE(press("Ad.Close"));
    EXPECT_EQ(cards.currentAd(), "");
}

TEST_F(HouseAdCardsTest, TheWelcomeBackCardShowsOnReturnAndClosesAtOnce) {
    // Leaving and coming back is what brings up the app open ad; no placement is asked to show it
    // directly.
    ads.OnAppStateChanged(false);
    ads.OnAppStateChanged(true);
    f.run(0.1f);
    EXPECT_EQ(cards.currentAd(), "appopen");
    ASSERT_NE(f.shown("Ad.Close"), nullptr);
    EXPECT_EQ(f.shown("Ad.Close")->text, "Continue");
    EXPECT_EQ(f.shown("Ad.Title")->text, "Your towns await");
    ASSERT_TRUE(f.tap("Ad.Promo"));
    f.run(0.1f);
    EXPECT_EQ(cards.currentAd(), "appopen") << "a tap on the promotion is a click, not a close";
    ASSERT_TRUE(press("Ad.Close"));
    EXPECT_EQ(cards.currentAd(), "");
    const auto lines = wrapper::AdsUtility::RecentLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "App open ad recorded a click."), lines.end());
}

TEST(HousePromotionsTest, CountriesAndEverythingTheShopSellsLaterArePromoted) {
    // A country's id gives both its capitalised title and its picture, so "greenvale" becomes
    // "Conquer Greenvale" and the sprite "greenvale_main".
    const auto plain = housePromotions(nullptr, {"greenvale", "saltflat"});
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].title, "Conquer Greenvale");
    EXPECT_EQ(plain[0].picture, (Sprite{"greenvale_main", "terrain", 0}));
    EXPECT_EQ(plain[1].title, "Conquer Saltflat");
    EXPECT_EQ(housePromotions(nullptr).size(), 6u) << "the shipped world's countries when none are given";

    // What the shop sells from the start is not advertised; the rest wears the maps' colours in turn.
    AssetsManager catalogue;
    // Level 0 without forAds stands for an item sold from the start, which the promotions leave
    // out.
    const auto item = [](std::string name, int level, bool forAds, Color colour = {}) {
        CastomisationItemSO i;
        i.castomisationName = std::move(name);
        i.levelToUnlock = level;
        i.buyForAds = forAds;
        i.icon = {"skin_knight", "", 0};
        i.iconSecondColor = colour;
        return i;
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Both maps are sold from the start, so they give no cards of their own, only colours. One
    // country, the Knight and the Giant make three cards; the Knight takes red from the first map
    // and the Giant blue from the second.
    catalogue.mapDatas = {item("Red", 0, false, red), item("Blue", 0, false, blue)};
    catalogue.skinDatas = {item("Farmer", 0, false), item("Knight", 4, false)};
    catalogue.unitDatas = {item("Archer", 0, false), item("Giant", 7, true)};
    const auto all = housePromotions(&catalogue, {"greenvale"});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].kicker, "NEW SKIN");
    EXPECT_EQ(all[1].title, "The Knight");
    EXPECT_EQ(all[1].line, "Lead your army as the Knight. In the shop from level 4.");
    EXPECT_FALSE(all[1].units);
    EXPECT_EQ(all[1].tint, red);
    EXPECT_EQ(all[2].kicker, "NEW UNITS");
    EXPECT_EQ(all[2].title, "Giant squad");
    // The Giant has an unlock level of 7 as well, but an item that can be had for a video
    // advertises the video and not the level.
    EXPECT_EQ(all[2].line, "March Giant units into every battle. Free for one video in the shop.");
    EXPECT_TRUE(all[2].units) << "units show as a squad";
    EXPECT_EQ(all[2].tint, blue);
}

}  // namespace
}  // namespace territory
