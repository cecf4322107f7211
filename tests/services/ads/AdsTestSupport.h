// What the placement tests share: the house network at zero latency with a fixed fill rate and a
// seeded random, a display that keeps the card it was asked to show, game time to let delays run,
// and a way to let the network's thread and the main-thread hand-over settle.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "services/ads/AdPlacements.h"
#include "services/ads/AdsUtility.h"

namespace territory::test {

// Stands for the game's screen: keeps the card up until the test completes or closes it.
class CardDisplay final : public adsdk::IHouseAdDisplay {
public:
    std::optional<adsdk::HouseFullScreenCard> card;
    int shown = 0;
    bool refuse = false;  // answers as a screen that already has a card up

    bool ShowFullScreen(adsdk::HouseFullScreenCard c) override {
        if (refuse || card) return false;
        card = std::move(c);
        ++shown;
        return true;
    }
    // The countdown ran out (for a rewarded video: the reward is earned), then the card goes.
    void complete() {
        if (card && card->onCompleted) card->onCompleted();
        close();
    }
    void close() {
        if (!card) return;
        auto closed = std::move(card->onClosed);
        card.reset();
        if (closed) closed();
    }
};

inline adsdk::HouseAdsSettings houseSettings(float fillRate = 1, float bannerHeight = 150) {
    adsdk::HouseAdsSettings s;
    s.fillRate = fillRate;
    s.latencySeconds = 0;
    s.bannerHeight = bannerHeight;
    using adsdk::HouseAdKind;
    for (HouseAdKind k : {HouseAdKind::Banner, HouseAdKind::Interstitial, HouseAdKind::Rewarded, HouseAdKind::AppOpen}) {
        const std::string kind(adsdk::toString(k));
        s.units["house/" + kind + "/main"] = k;
        s.units["house/" + kind + "/test"] = k;
    }
    return s;
}

inline QuendrixMobileAdsWrapper::SettingsSO houseUnits(bool useTestIds = false) {
    QuendrixMobileAdsWrapper::SettingsSO s;
    s.bannerAndroidId = "house/banner/main";
    s.interstitialAndroidId = "house/interstitial/main";
    s.videoRewardedAndroidId = "house/rewarded/main";
    s.appOpenAndroidId = "house/appopen/main";
    s.bannerTestId = "house/banner/test";
    s.interstitialTestId = "house/interstitial/test";
    s.videoRewardedTestId = "house/rewarded/test";
    s.appOpenTestId = "house/appopen/test";
    s.useTestIds = useTestIds;
    return s;
}

// The ads over the house network, with the game clock of their own frame loop.
class AdsFixture {
public:
    explicit AdsFixture(adsdk::HouseAdsSettings network = houseSettings(),
                        QuendrixMobileAdsWrapper::SettingsSO units = houseUnits(), bool bannerFromStart = false)
        : ads(loop.timers(), std::move(network), std::move(units), options(bannerFromStart, wall)) {
        QuendrixMobileAdsWrapper::AdsUtility::Clear();
        QuendrixMobileAdsWrapper::AdsUtility::ClearLines();
        ads.network.SetDisplay(&display);
        loop.onUpdate([this](float) { ads.Pump(); });
    }
    ~AdsFixture() { ads.network.WaitIdle(); }

    // Lets the network answer everything asked so far and runs what it handed over, until both are quiet.
    void settle() {
        for (int i = 0; i < 50; ++i) {
            ads.network.WaitIdle();
            if (QuendrixMobileAdsWrapper::AdsUtility::Pump() == 0) {
                ads.network.WaitIdle();
                if (QuendrixMobileAdsWrapper::AdsUtility::Pending() == 0) return;
            }
        }
    }
    // Runs game time forward frame by frame (at least one frame), settling after every frame.
    void run(float seconds) {
        const int frames = std::max(1, static_cast<int>(seconds / loop.fixedDt() + 0.5f));
        for (int i = 0; i < frames; ++i) {
            loop.runFrame();
            settle();
        }
    }
    // Whether that exact line was logged.
    static bool logged(const std::string& line) {
        const auto lines = QuendrixMobileAdsWrapper::AdsUtility::RecentLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static int loggedCount(const std::string& line) {
        const auto lines = QuendrixMobileAdsWrapper::AdsUtility::RecentLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::shared_ptr<std::chrono::system_clock::time_point> wall =
        std::make_shared<std::chrono::system_clock::time_point>(std::chrono::hours(24 * 365 * 50));
    FrameLoop loop;
    CardDisplay display;
    AdPlacements ads;

private:
    static AdPlacements::Options options(bool bannerFromStart,
                                         std::shared_ptr<std::chrono::system_clock::time_point> wall) {
        AdPlacements::Options o;
        o.bannerFromStart = bannerFromStart;
        o.seed = 7;
        o.wallClock = [wall] { return *wall; };
        return o;
    }
};

}  // namespace territory::test
