/*
 * Tests the game's ad placements from request to callback over the simulated network. Answers
 * travel in two steps: the network replies on its own thread, and the news then waits in a
 * main-thread queue until it is pumped. WaitIdle completes only the first step, settle completes
 * both, and run also advances game time, which the retry delays need. The fixture's display stands
 * in for the screen, so a test ends an ad by completing or closing its card. Many checks read the
 * log, which each new fixture clears.
 */
#include "services/ads/AdPlacements.h"

#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "engine/Resources.h"
#include "engine/UiElements.h"
#include "services/ads/AdsUtility.h"

namespace territory {
namespace {

using test::AdsFixture;
using test::houseSettings;
using test::houseUnits;
namespace wrapper = QuendrixMobileAdsWrapper;

TEST(AdPlacementsTest, EveryPlacementRequestsTheUnitOfItsSettings) {
    for (const bool useTestIds : {false, true}) {
        // The last argument makes the game's banner load at start. Without it, the banner would be
        // missing from the request list compared below.
        AdsFixture f(houseSettings(), houseUnits(useTestIds), true);
        f.ads.Start();
        f.settle();
        const std::string suffix = useTestIds ? "/test" : "/main";
        EXPECT_EQ(f.ads.network.requestLog(),
                  (std::vector<std::string>{"banner house/banner" + suffix, "interstitial house/interstitial" + suffix,
                                            "rewarded house/rewarded" + suffix, "appopen house/appopen" + suffix}));
    }
}

TEST(AdPlacementsTest, ShippedSettingsUseTheHouseUnits) {
    std::string problem;
    const auto s = wrapper::SettingsSO::FromJson(*Resources::readText("QuendrixMobileAdsSettings"), problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.GetBannerId(), "house/banner/main");
    EXPECT_EQ(s.GetVideoRewardedId(), "house/rewarded/main");
    // The code's defaults are the published sample units.
    EXPECT_EQ(wrapper::SettingsSO{}.GetInterstitialId(), "ca-app-pub-3940256099942544/1033173712");
    // A bad value does not stop the reading, so both wrongly typed fields are named in one problem
    // text.
    wrapper::SettingsSO::FromJson(R"({"useTestIds": "yes", "bannerTestId": 3})", problem);
    EXPECT_NE(problem.find("useTestIds"), std::string::npos);
    EXPECT_NE(problem.find("bannerTestId"), std::string::npos);
}

TEST(AdPlacementsTest, StartUpReportsEveryAdapter) {
    AdsFixture f;
    // This flag is static, so an earlier test may have left it true. Clearing it makes the last
    // check prove that this start-up set it.
    wrapper::Initialisation::isAdsInitialise = false;
    // Has to be set before Start, which passes the ids to the network. The given id is added after
    // the built-in "SIMULATOR" entry.
    f.ads.initialisation.androidTestDeviseIds = {"pixel-7"};
    f.ads.Start();
    f.settle();
    EXPECT_EQ(f.ads.network.requestConfiguration().testDeviceIds, (std::vector<std::string>{"SIMULATOR", "pixel-7"}));
    EXPECT_TRUE(f.ads.network.requestConfiguration().sameAppKeyEnabled);
    EXPECT_TRUE(AdsFixture::logged("Initialization complete."));
    EXPECT_TRUE(AdsFixture::logged("Initialization StatusMap"));
    EXPECT_TRUE(AdsFixture::logged(
        "HouseAdNetwork : AdapterStatus(latency 0 ms) , Ready , House ads from the game's own catalogue"));
    EXPECT_TRUE(AdsFixture::logged("SdkInitialized"));
    EXPECT_TRUE(wrapper::Initialisation::isAdsInitialise);
}

TEST(AdPlacementsTest, NothingReachesTheGameBeforeThePump) {
    AdsFixture f(houseSettings(), houseUnits(), true);
    int bannerLoaded = 0;
    f.ads.banner.OnAdLoadedEvent = [&] { ++bannerLoaded; };
    f.ads.Start();
    // Waiting without pumping creates the state under test: every load is answered, yet no
    // placement, event or log line shows it.
    f.ads.network.WaitIdle();  // every load has answered on the network's thread
    EXPECT_EQ(f.ads.interstitial.interstitialAd, nullptr);
    EXPECT_FALSE(f.ads.rewardedAd.IsReady());
    EXPECT_EQ(bannerLoaded, 0);
    EXPECT_FALSE(AdsFixture::logged("Interstitial ad loaded."));
    f.settle();
    EXPECT_NE(f.ads.interstitial.interstitialAd, nullptr);
    EXPECT_TRUE(f.ads.rewardedAd.IsReady());
    EXPECT_EQ(bannerLoaded, 1);
    EXPECT_TRUE(AdsFixture::logged("Interstitial ad loaded."));
}

// ---- interstitial ------------------------------------------------------------------------------------

TEST(InterstitialTest, NotReadyCallsBackAtOnce) {
    // A fill rate of 0 makes every load fail, so the placement has started but holds no ad. The
    // caller must still get its callback, because the game continues from there.
    AdsFixture f(houseSettings(0));
    f.ads.Start();
    f.settle();
    EXPECT_TRUE(AdsFixture::logged("Interstitial ad failed to load with error: "
                                   "No fill: the house-ad network has no ad for this request"));
    int closed = 0;
    f.ads.interstitialAd.ShowAd([&] { ++closed; });
    EXPECT_EQ(closed, 1) << "called inside ShowAd";
    f.settle();
    EXPECT_TRUE(AdsFixture::logged("Interstitial ad is not ready yet."));
    EXPECT_EQ(f.display.shown, 0);
}

TEST(InterstitialTest, CallsBackOnceWhenClosedThenLoadsTheNext) {
    AdsFixture f;
    f.ads.Start();
    f.settle();
    int closed = 0;
    f.ads.interstitialAd.ShowAd([&] { ++closed; });
    f.settle();
    ASSERT_TRUE(f.display.card.has_value());
    EXPECT_EQ(f.display.card->kind, adsdk::HouseAdKind::Interstitial);
    EXPECT_EQ(closed, 0);
    f.display.close();
    EXPECT_EQ(closed, 0) << "the close reaches the game only through the main-thread queue";
    f.settle();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(AdsFixture::logged("Interstitial ad closed."));
    // One request comes from Start and the other follows the close, so a new ad is ready without
    // the caller asking for it.
    EXPECT_EQ(AdsFixture::loggedCount("Requesting Interstitial ad."), 2);
    EXPECT_TRUE(f.ads.interstitial.IsInterstitialAdReady());
}

TEST(InterstitialTest, AShowThatNeverReachesTheScreenStillCallsBack) {
    AdsFixture f;
    f.ads.Start();
    f.settle();
    // The ad is loaded and ready, but the display turns it down as if another card were up. The
    // failure has to end in the same callback as a close, or the caller would wait forever.
    f.display.refuse = true;
    int closed = 0;
    f.ads.interstitialAd.ShowAd([&] { ++closed; });
    f.settle();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(AdsFixture::logged("Interstitial ad failed to show with error: Another ad is already on the screen."));
}

// ---- rewarded video ----------------------------------------------------------------------------------

TEST(VideoRewardedTest, FailedLoadsRetryAfterGrowingDelaysAndAnOpenedVideoResetsThem) {
    AdsFixture f(houseSettings(0));
    // Set by hand because Start is not called. That keeps the other placements from loading, so
    // the rewarded video is the only one making requests.
    f.ads.rewarded.adUnitId = "house/rewarded/main";
    f.ads.rewarded.RequestAndLoadAd();
    f.settle();
    for (const float delay : {2.0f, 4.0f, 8.0f, 16.0f}) {
        // The failure before this pass has already scheduled the next try. Attempt 1 waits 2 s,
        // attempt 2 waits 4 s, and each further failure doubles the wait.
        EXPECT_EQ(f.ads.rewarded.lastRetryDelay(), delay);
        // Game time from the failure until the next request goes out.
        const int requests = AdsFixture::loggedCount("Requesting Rewarded ad.");
        const float failedAt = f.loop.clock().time();
        while (AdsFixture::loggedCount("Requesting Rewarded ad.") == requests && f.loop.clock().time() < 100) f.run(0);
        const float waited = f.loop.clock().time() - failedAt;
        EXPECT_GE(waited, delay);
        // Two frames of slack allow for the timer firing on a frame boundary and for the frame in
        // which the request is noticed.
        EXPECT_LE(waited, delay + 2 * f.loop.fixedDt());
    }
    EXPECT_TRUE(AdsFixture::logged("RequestVideoWithDelay 1, 2"));
    EXPECT_TRUE(AdsFixture::logged("RequestVideoWithDelay 4, 16"));
    // The fourth retry has failed as well, making five failures in all, and 2 to the power of 5 is
    // the 32 s now pending.
    EXPECT_EQ(f.ads.rewarded.rewardedRetryAttempt, 5);
    EXPECT_EQ(f.ads.rewarded.lastRetryDelay(), 32);

    // The network fills again: the retry loads, the video opens, the counter starts over.
    f.ads.network.SetFillRate(1);
    // Just over the pending 32 s. The new fill rate matters only when that retry sends its
    // request.
    f.run(32.1f);
    ASSERT_TRUE(f.ads.rewardedAd.IsReady());
    f.ads.rewardedAd.ShowAd([](bool) {});
    f.settle();
    // Opening the video resets the counter; a successful load is not what this test relies on.
    EXPECT_EQ(f.ads.rewarded.rewardedRetryAttempt, 0);
    f.ads.network.SetFillRate(0);
    f.display.close();
    f.settle();
    // Closing triggers the next load, which fails at fill rate 0. The delay is back at 2 s instead
    // of going on to 64.
    EXPECT_EQ(f.ads.rewarded.lastRetryDelay(), 2);
}

TEST(VideoRewardedTest, DelaysGrowToSixtyFourAndStayThere) {
    AdsFixture f;
    std::vector<float> delays;
    for (int i = 0; i < 8; ++i) {
        // Called directly, without failed loads or game time, because only the computed delay
        // matters. The sixth attempt reaches 64 and later ones stay there.
        f.ads.rewarded.RequestVideoWithDelay();
        delays.push_back(f.ads.rewarded.lastRetryDelay());
    }
    EXPECT_EQ(delays, (std::vector<float>{2, 4, 8, 16, 32, 64, 64, 64}));
}

TEST(VideoRewardedTest, OnlyAVideoWatchedToTheEndPays) {
    struct Case {
        const char* what;
        bool watched;
        std::vector<bool> expected;
    };
    // Closing early leaves the result list empty: the callback is not called with false, it is not
    // called at all. Callers therefore cannot count on an answer for every video shown.
    for (const Case& c : {Case{"watched", true, {true}}, Case{"closed early", false, {}}}) {
        AdsFixture f;
        f.ads.Start();
        f.settle();
        std::vector<bool> results;
        f.ads.rewardedAd.ShowAd([&](bool earned) { results.push_back(earned); });
        f.settle();
        ASSERT_TRUE(f.display.card.has_value()) << c.what;
        EXPECT_EQ(f.display.card->kind, adsdk::HouseAdKind::Rewarded);
        // complete reports the finished countdown and then closes the card, so the reward comes
        // before the close; close alone skips the reward.
        c.watched ? f.display.complete() : f.display.close();
        f.settle();
        EXPECT_EQ(results, c.expected) << c.what;
        EXPECT_EQ(AdsFixture::logged("Rewarded ad granted a reward: 1"), c.watched) << c.what;
        EXPECT_TRUE(AdsFixture::logged("Rewarded ad closed.")) << c.what;
        EXPECT_TRUE(f.ads.rewardedAd.IsReady()) << c.what << ": the next video is loaded";
    }
}

TEST(VideoRewardedTest, NotReadyAnswersFalseAtOnce) {
    // The placements are never started, so there is no video and no load under way. Unlike an
    // early close, this case does answer, with false and before ShowAd returns.
    AdsFixture f(houseSettings(0));
    std::vector<bool> results;
    f.ads.rewardedAd.ShowAd([&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(results, std::vector<bool>{false});
    f.settle();
    EXPECT_TRUE(AdsFixture::logged("ShowRewardedAd"));
    EXPECT_TRUE(AdsFixture::logged("Rewarded ad is not ready yet."));
}

// ---- banner ------------------------------------------------------------------------------------------

TEST(BannerTest, ShiftsItemsClearOfTheBannerAndBack) {
    // dy is the expected change of the vertical position. It is positive for a banner at the
    // bottom, which pushes items up, and negative for one at the top.
    struct Case {
        adsdk::AdPosition position;
        std::string model;
        float dy;
    };
    // The shift is larger than the banner itself: a height of 100 moves items by 150, or by 204 on
    // the iPhone model. An item at 300 thus ends at 450, 150 or 504. Center has no direction of
    // its own and moves items the way Top does.
    const Case cases[] = {
        {adsdk::AdPosition::Bottom, "Desktop Linux x86_64", 150},
        {adsdk::AdPosition::BottomRight, "Desktop Linux x86_64", 150},
        {adsdk::AdPosition::Top, "Desktop Linux x86_64", -150},
        {adsdk::AdPosition::TopLeft, "Desktop Linux x86_64", -150},
        {adsdk::AdPosition::Center, "Desktop Linux x86_64", -150},  // logged, moved down
        {adsdk::AdPosition::Bottom, "iPhone12,3", 204},
    };
    for (const Case& c : cases) {
        AdsFixture f(houseSettings(1, 100));
        UiElement play, shop;
        play.anchoredPosition = {0, 300};
        shop.anchoredPosition = {200, 120};
        // A separate banner is built because the device model is given at construction. It shares
        // the fixture's network, settings and timers, and it is declared after the items so that
        // it is destroyed before the elements it points to.
        wrapper::Banner banner({f.ads.network, f.ads.settings, f.loop.timers()}, c.model);
        banner.adPosition = c.position;
        banner.itemsToShift = {&play, &shop};
        int loaded = 0;
        banner.OnAdLoadedEvent = [&] {
            ++loaded;
            // Shifting from the loaded event follows the order the game needs: the banner exists
            // before items make room for it.
            banner.ShiftItems();
        };
        banner.Start();
        f.settle();
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(play.anchoredPosition, (float2{0, 300 + c.dy})) << toString(c.position) << " " << c.model;
        EXPECT_EQ(shop.anchoredPosition, (float2{200, 120 + c.dy}));
        // Shifts must not add up. With a shift of 150, a second call leaves the item at 450 and
        // not at 600.
        banner.ShiftItems();  // again: still from the remembered positions
        EXPECT_EQ(play.anchoredPosition, (float2{0, 300 + c.dy}));
        banner.ResetShiftedItems();
        EXPECT_EQ(play.anchoredPosition, (float2{0, 300}));
        EXPECT_EQ(shop.anchoredPosition, (float2{200, 120}));
        f.settle();
        EXPECT_TRUE(AdsFixture::logged("deviceModel " + c.model));
        EXPECT_TRUE(AdsFixture::logged("bannerHight 100"));
        // The warning is expected for Center alone. This works per case because each fixture
        // starts with an empty log.
        EXPECT_EQ(AdsFixture::logged("adPosition not found Center"), c.position == adsdk::AdPosition::Center);
    }
}

TEST(BannerTest, ShowHideAndDestroyDecideWhatTheScreenDraws) {
    AdsFixture f;
    f.ads.Start();  // the game's banner waits to be asked for
    f.settle();
    EXPECT_FALSE(f.ads.network.visibleBanner().has_value());
    f.ads.bannerAd.ShowBanner();  // none yet: requests one
    f.settle();
    auto strip = f.ads.network.visibleBanner();
    ASSERT_TRUE(strip.has_value());
    // The height of 150 is the default of the shared network settings, not a property of the
    // placement.
    EXPECT_EQ(strip->size, (float2{960, 150}));
    EXPECT_EQ(strip->position, adsdk::AdPosition::Bottom);
    f.ads.bannerAd.HideBanner();
    EXPECT_FALSE(f.ads.network.visibleBanner().has_value());
    f.ads.bannerAd.ShowBanner();
    EXPECT_TRUE(f.ads.network.visibleBanner().has_value());
    // Showing again after a hide brings back the banner already loaded, so the whole sequence
    // makes a single request.
    EXPECT_EQ(AdsFixture::loggedCount("Requesting Banner ad."), 1);
    f.ads.banner.DestroyBannerAd();
    EXPECT_FALSE(f.ads.network.visibleBanner().has_value());
}

// A load that was answered but not yet delivered must not be credited to a banner made later. The
// old banner is destroyed while its news is still in the queue, and the pump then has to drop the
// event.
TEST(BannerTest, ABannerReplacedBeforeItsLoadWasHandedOverRaisesNothing) {
    AdsFixture f;
    int loaded = 0;
    f.ads.banner.OnAdLoadedEvent = [&] { ++loaded; };
    f.ads.banner.adUnitId = f.ads.settings.GetBannerId();
    f.ads.banner.RequestAndLoadAd();
    f.ads.network.WaitIdle();  // loaded; the news waits for the next pump
    // Only loads made from here on fail. The first has already succeeded, so a loaded event after
    // the pump could come from nowhere but the old banner.
    f.ads.network.SetFillRate(0);
    f.ads.banner.DestroyBannerAd();
    f.ads.network.visibleBanner();  // as the screen asks every frame: the network forgets the view
    // The replacement (often made where the first one stood in memory) never loads.
    f.ads.banner.RequestAndLoadAd();
    f.settle();
    EXPECT_EQ(loaded, 0);
    // The log line still appears, which shows that the old news did pass through the queue and
    // that only the event was held back.
    EXPECT_TRUE(AdsFixture::logged("Banner ad loaded."));
    EXPECT_FALSE(f.ads.network.visibleBanner().has_value());
}

TEST(BannerTest, AnUnknownSizeIsLoggedAndTheStandardBannerUsed) {
    AdsFixture f;
    f.ads.banner.bannerSize = static_cast<wrapper::Banner::BannerSize>(7);
    // The fallback returns a usable size, so an invalid setting costs a log line and not the
    // banner. The Leaderboard check below shows that known sizes are still respected.
    EXPECT_EQ(f.ads.banner.GetAdSize(), adsdk::sizes::Banner);
    EXPECT_TRUE(AdsFixture::logged("No bannerSize 7"));
    f.ads.banner.bannerSize = wrapper::Banner::BannerSize::Leaderboard;
    EXPECT_EQ(f.ads.banner.GetAdSize(), adsdk::sizes::Leaderboard);
}

// ---- app-open ad -------------------------------------------------------------------------------------

TEST(AppOpenTest, ShowsOnTheWayBackToTheForegroundUntilItExpires) {
    using std::chrono::minutes;
    struct Case {
        minutes away;
        bool shows;
    };
    // 239 and 241 minutes lie on either side of 240, so an ad is good for four hours after
    // loading. The 5-minute case is an ordinary short absence.
    for (const Case c : {Case{minutes(5), true}, Case{minutes(239), true}, Case{minutes(241), false}}) {
        AdsFixture f;
        int loaded = 0, opened = 0;
        f.ads.appOpen.OnAdLoadedEvent = [&] { ++loaded; };
        f.ads.appOpen.OnAdOpeningEvent = [&] { ++opened; };
        f.ads.Start();
        f.settle();
        EXPECT_EQ(loaded, 1);
        // The time away is added to the fixture's wall clock between the two state changes. No
        // game time passes, so expiry has to be measured by the wall clock.
        f.ads.OnAppStateChanged(false);
        *f.wall += c.away;
        f.ads.OnAppStateChanged(true);
        EXPECT_EQ(f.display.shown, 0) << "shown from the main-thread queue only";
        f.settle();
        EXPECT_EQ(f.display.shown, c.shows ? 1 : 0) << c.away.count() << " min";
        EXPECT_EQ(opened, c.shows ? 1 : 0);
        EXPECT_TRUE(AdsFixture::logged("App State is Foreground"));
        EXPECT_TRUE(AdsFixture::logged("App Open ad loaded. Please background the app and return."));
        // An expired ad leaves no card on the display, so the checks that read one apply only to
        // the other cases.
        if (!c.shows) continue;
        EXPECT_EQ(f.display.card->kind, adsdk::HouseAdKind::AppOpen);
        f.display.close();
        f.settle();
        EXPECT_TRUE(AdsFixture::logged("App open ad opening."));
        EXPECT_TRUE(AdsFixture::logged("App open ad recorded an impression."));
        EXPECT_TRUE(AdsFixture::logged("App open ad received a paid event. (currency: XXX, value: 0"));
        EXPECT_TRUE(AdsFixture::logged("App open ad closed."));
        // The first request came from Start. The second follows the close, so an ad can be ready
        // for the next return.
        EXPECT_EQ(AdsFixture::loggedCount("Requesting App open ad."), 2) << "the next one is requested";
    }
}

TEST(AppOpenTest, AFailedLoadRaisesItsEvent) {
    AdsFixture f(houseSettings(0));
    int failed = 0;
    f.ads.appOpen.OnAdFailedToLoadEvent = [&] { ++failed; };
    f.ads.Start();
    f.settle();
    // Exactly one event for the one failed load: this placement does not try again by itself while
    // the queue settles.
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(f.ads.appOpen.IsAppOpenAdAvailable());
}

}  // namespace
}  // namespace territory
