/*
 * Tests the house ad network by itself, without the game's placements or the main-thread queue.
 * Loads return at once and answer through callbacks on the network's own thread, so each test
 * waits for the network to be idle before it reads results or lets captured variables go. Fixed
 * seeds make the random fills repeatable. The remaining tests cover latency, rejected units, the
 * life of one ad from load to second show, and the settings file.
 */
#include "services/ads/HouseAdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "AdsTestSupport.h"
#include "engine/Resources.h"

namespace territory {
namespace {

using adsdk::AdError;
using adsdk::HouseAdNetwork;
using adsdk::InterstitialAd;

// Loads `count` interstitials and counts how many came back with an ad.
int filled(HouseAdNetwork& network, int count) {
    // Atomic because the callbacks increment it on the network's thread.
    std::atomic<int> ads{0};
    for (int i = 0; i < count; ++i) {
        network.LoadInterstitial("house/interstitial/main", {},
                                 [&ads](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                                     if (ad && !error) ++ads;
                                 });
    }
    // Needed before returning: the callbacks hold a reference to the local counter and must all
    // have run while it exists.
    network.WaitIdle();
    return ads;
}

TEST(HouseAdNetworkTest, FillRateDecidesEveryLoad) {
    struct Case {
        float fillRate;
        int expectLow, expectHigh;
    };
    // Rates 0 and 1 must be exact. At 0.5, 200 loads average 100 fills with a standard deviation
    // of about 7, so 70 to 130 leaves more than four deviations on each side.
    for (const Case c : {Case{0, 0, 0}, Case{1, 200, 200}, Case{0.5f, 70, 130}}) {
        HouseAdNetwork network(test::houseSettings(c.fillRate), 11);
        const int n = filled(network, 200);
        EXPECT_GE(n, c.expectLow) << "fill rate " << c.fillRate;
        EXPECT_LE(n, c.expectHigh) << "fill rate " << c.fillRate;
    }
}

TEST(HouseAdNetworkTest, TheSameSeedFillsTheSameLoads) {
    auto pattern = [] {
        HouseAdNetwork network(test::houseSettings(0.5f), 3);
        std::string fills;
        // Loads go one at a time so that the string keeps the order of the fills, not just their
        // number. Each run builds a new network, which starts the random sequence again from seed
        // 3.
        for (int i = 0; i < 30; ++i) fills += filled(network, 1) ? '1' : '0';
        return fills;
    };
    EXPECT_EQ(pattern(), pattern());
}

TEST(HouseAdNetworkTest, LoadsAnswerOnTheNetworksThreadAfterTheLatency) {
    HouseAdNetwork network(test::houseSettings(), 1);
    // The latency gives the check after the call time to run before the answer; at zero latency
    // the two would race.
    network.SetLatency(0.4f);
    std::atomic<bool> answered{false};
    std::thread::id answeredOn;
    network.LoadRewarded("house/rewarded/main", {}, [&](std::shared_ptr<adsdk::RewardedAd>, std::optional<AdError>) {
        // Stored before the flag is set, so whoever sees the flag also sees the thread id.
        answeredOn = std::this_thread::get_id();
        answered = true;
    });
    EXPECT_FALSE(answered) << "a load with latency answers later, never inside the call";
    network.WaitIdle();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(answeredOn != std::this_thread::get_id());
}

TEST(HouseAdNetworkTest, UnknownOrMismatchedUnitsFailWithAClearError) {
    HouseAdNetwork network(test::houseSettings(), 1);
    struct Case {
        std::string unit;
        std::string error;
    };
    // The two failures differ: the first unit is not in the settings at all, while the second
    // exists but is registered for another kind of ad.
    for (const Case& c : {Case{"ca-app-pub-3940256099942544/1033173712",
                               "Ad unit \"ca-app-pub-3940256099942544/1033173712\" is not a unit of the house-ad network"},
                          Case{"house/banner/main",
                               "Ad unit \"house/banner/main\" serves banner ads, not interstitial ads"}}) {
        std::optional<AdError> error;
        std::shared_ptr<InterstitialAd> ad;
        network.LoadInterstitial(c.unit, {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError> e) {
            ad = a;
            error = e;
        });
        network.WaitIdle();
        EXPECT_EQ(ad, nullptr);
        ASSERT_TRUE(error.has_value()) << c.unit;
        EXPECT_EQ(error->message, c.error);
    }
}

TEST(HouseAdNetworkTest, AnAdShowsOnceAndItsEventsComeFromTheNetworksThread) {
    HouseAdNetwork network(test::houseSettings(), 1);
    test::CardDisplay display;
    network.SetDisplay(&display);
    std::shared_ptr<InterstitialAd> ad;
    network.LoadInterstitial("house/interstitial/main", {},
                             [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError>) { ad = a; });
    network.WaitIdle();
    ASSERT_NE(ad, nullptr);

    std::vector<std::string> events;
    std::mutex m;
    std::atomic<bool> offMain{true};
    const auto mainThread = std::this_thread::get_id();
    const auto note = [&](const char* what) {
        std::lock_guard lock(m);
        events.emplace_back(what);
        // Starts true and can only turn false, so one event on the test's own thread is enough to
        // fail the final check.
        if (std::this_thread::get_id() == mainThread) offMain = false;
    };
    adsdk::FullScreenEvents e;
    e.OnAdFullScreenContentOpened = [&] { note("opened"); };
    e.OnAdImpressionRecorded = [&] { note("impression"); };
    e.OnAdPaid = [&](const adsdk::AdValue&) { note("paid"); };
    e.OnAdFullScreenContentClosed = [&] { note("closed"); };
    e.OnAdFullScreenContentFailed = [&](const AdError&) { note("failed"); };
    // The handlers are attached before Show, since opening already raises events.
    ad->SetEvents(e);

    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd());
    ASSERT_TRUE(display.card.has_value());
    EXPECT_EQ(display.card->countdownSeconds, 5);
    display.close();
    // The display is free again after the close, so this failure comes from the ad having been
    // used and not from a card in the way.
    ad->Show();  // a second show of the same ad fails to show
    network.WaitIdle();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid", "closed", "failed"}));
    EXPECT_TRUE(offMain);
}

TEST(HouseAdNetworkTest, ShippedSettingsNameOurOwnUnitsOfEveryKind) {
    const auto text = Resources::readText("HouseAdsSettings");
    ASSERT_TRUE(text.has_value());
    std::string problem;
    const auto s = adsdk::HouseAdsSettings::FromJson(*text, problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.units.at("house/banner/main"), adsdk::HouseAdKind::Banner);
    EXPECT_EQ(s.units.at("house/rewarded/test"), adsdk::HouseAdKind::Rewarded);

    // Parsing carries on after the first mistake: the rate above 1 and the unknown kind are both
    // named in the same problem text.
    adsdk::HouseAdsSettings::FromJson(R"({"fillRate": 2, "units": {"x": "poster"}})", problem);
    EXPECT_NE(problem.find("fillRate"), std::string::npos);
    EXPECT_NE(problem.find("unit x"), std::string::npos);
}

}  // namespace
}  // namespace territory
