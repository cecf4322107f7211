// The game's usage events: one operation per moment worth counting, each sending one named event with
// text parameters to the analytics service. Until the online layer is wired in, the events are written
// to the log.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace territory {

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

// Where the events go.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
};

class AnalyticsManager {
public:
    // Development runs send nothing.
    static bool DevelopmentBuild;
    // The service the events go to; null: the log.
    static IAnalyticsService* service;

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters);

    static void SkipStory();
    static void OpenSettings();
    static void OpenShop();
    static void Play(const std::string& level, const std::string& userCoins);
    static void BuySkin(const std::string& level, const std::string& skinName, const std::string& userCoins);
    static void BuyMap(const std::string& level, const std::string& userCoins);
    static void BuyUnit(const std::string& level, const std::string& userCoins);
    static void BuyLevelItem(const std::string& userCoins);
    static void PickBoost(const std::string& level, const std::string& boostName);
    static void BuyBoost(const std::string& level, const std::string& boostName, const std::string& userCoins);
    static void AdsBoost(const std::string& level, const std::string& boostName, const std::string& userCoins,
                         const std::string& adsWatchedCount);
    static void UseBoost(const std::string& level, const std::string& userCoins, const std::string& userBoostCount);
    static void WatchAdsFromNoMoneyPopup(const std::string& userCoins);
    static void StartLevel(const std::string& level);
    // levelDuration in seconds, written with no decimals.
    static void FinishLevel(const std::string& level, float levelDuration, bool isWin);
    static void WinVideoReward(const std::string& level, const std::string& userCoins,
                               const std::string& adsWatchedCount);
    static void WinNoThanks(const std::string& level, const std::string& userCoins);
    static void WinContinue(const std::string& level, const std::string& userCoins, const std::string& adsWatchedCount);
    static void LoseVideoReward(const std::string& level, const std::string& userCoins,
                                const std::string& adsWatchedCount);
    static void Rematch(const std::string& level);
};

}  // namespace territory
