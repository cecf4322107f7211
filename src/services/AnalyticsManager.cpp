/*
 * Turns game moments into named events with text parameters. The public operations build the name
 * and parameters and go through one of the two LogEvent overloads, which drop everything in a
 * development build. What remains reaches send, which hands it to the service if one is set and
 * otherwise writes it to the log. The flag and the service pointer are shared static state, read
 * afresh for each event, so changing them affects the next event.
 */
#include "services/AnalyticsManager.h"

#include <cmath>

#include "engine/Log.h"

namespace territory {

bool AnalyticsManager::DevelopmentBuild = false;
// Not owned or deleted here: whoever sets it must keep the object alive until the pointer is
// changed or cleared.
IAnalyticsService* AnalyticsManager::service = nullptr;

namespace {

void send(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (AnalyticsManager::service) {
        AnalyticsManager::service->LogEvent(eventName, parameters);
        return;
    }
    // Without a service the event becomes one line, with parameters in the order given, such as
    // "Analytics level_started level=3".
    std::string line = "Analytics " + eventName;
    for (const auto& [key, value] : parameters) line += " " + key + "=" + value;
    Log::info(line);
}

}  // namespace

void AnalyticsManager::LogEvent(const std::string& eventName) {
    // Checked before send, so a development build writes no log line for the event either.
    if (DevelopmentBuild) return;
    send(eventName, {});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    if (DevelopmentBuild) return;
    // Written even when a service is set. With none, an event with parameters therefore leaves two
    // log lines, this one and the one from send.
    Log::info("LogEvent " + eventName);
    send(eventName, parameters);
}

void AnalyticsManager::SkipStory() { LogEvent("skip_storytteling"); }
void AnalyticsManager::OpenSettings() { LogEvent("tap_to_setting"); }
// The "с" after "main_tap_to_" is the Cyrillic letter (U+0441), as the analytics dashboard has it.
void AnalyticsManager::OpenShop() { LogEvent("main_tap_to_\xD1\x81ustomize"); }

void AnalyticsManager::Play(const std::string& level, const std::string& userCoins) {
    LogEvent("main_tap_to_play", {{"level", level}, {"balance_money", userCoins}});
}
void AnalyticsManager::BuySkin(const std::string& level, const std::string& skinName, const std::string& userCoins) {
    LogEvent("buy_skin", {{"level", level}, {"name_skin", skinName}, {"balance_money", userCoins}});
}
void AnalyticsManager::BuyMap(const std::string& level, const std::string& userCoins) {
    LogEvent("buy_map", {{"level", level}, {"balance_money", userCoins}});
}
void AnalyticsManager::BuyUnit(const std::string& level, const std::string& userCoins) {
    LogEvent("buy_unit", {{"level", level}, {"balance_money", userCoins}});
}
// Takes no level, unlike the other purchases, so the event can't be split by level from its own
// parameters.
void AnalyticsManager::BuyLevelItem(const std::string& userCoins) {
    LogEvent("get_present", {{"balance_money", userCoins}});
}
void AnalyticsManager::PickBoost(const std::string& level, const std::string& boostName) {
    LogEvent("tap_get_boost", {{"level", level}, {"name_boost", boostName}});
}
void AnalyticsManager::BuyBoost(const std::string& level, const std::string& boostName, const std::string& userCoins) {
    LogEvent("tap_buy_boost", {{"level", level}, {"name_boost", boostName}, {"balance_money", userCoins}});
}
// The event names don't always mirror the method names: this one sends "buy_boost_for_ads", while
// BuyBoost sends "tap_buy_boost". Search by the string when tracing an event back to its code.
void AnalyticsManager::AdsBoost(const std::string& level, const std::string& boostName, const std::string& userCoins,
                                const std::string& adsWatchedCount) {
    LogEvent("buy_boost_for_ads",
             {{"level", level}, {"name_boost", boostName}, {"balance_money", userCoins}, {"count_ads", adsWatchedCount}});
}
void AnalyticsManager::UseBoost(const std::string& level, const std::string& userCoins,
                                const std::string& userBoostCount) {
    LogEvent("tap_boost", {{"level", level}, {"balance_money", userCoins}, {"count_boosters", userBoostCount}});
}
void AnalyticsManager::WatchAdsFromNoMoneyPopup(const std::string& userCoins) {
    LogEvent("buy_coins_test2", {{"balance_money", userCoins}});
}
void AnalyticsManager::StartLevel(const std::string& level) { LogEvent("level_started", {{"level", level}}); }
void AnalyticsManager::FinishLevel(const std::string& level, float levelDuration, bool isWin) {
    // Rounds to the nearest second, with halves away from zero: 92.4 is sent as "92" and 12.5 as
    // "13".
    const long long seconds = std::llround(static_cast<double>(levelDuration));
    LogEvent("level_finished",
             {{"level", level}, {"time_for_level", std::to_string(seconds)}, {"results", isWin ? "win" : "lose"}});
}
void AnalyticsManager::WinVideoReward(const std::string& level, const std::string& userCoins,
                                      const std::string& adsWatchedCount) {
    LogEvent("win_watch_ads", {{"level", level}, {"balance_money", userCoins}, {"count_ads", adsWatchedCount}});
}
void AnalyticsManager::WinNoThanks(const std::string& level, const std::string& userCoins) {
    LogEvent("win_no_thanks", {{"level", level}, {"balance_money", userCoins}});
}
// Sends "win_get_coins", while the video reward after a win is "win_watch_ads".
void AnalyticsManager::WinContinue(const std::string& level, const std::string& userCoins,
                                   const std::string& adsWatchedCount) {
    LogEvent("win_get_coins", {{"level", level}, {"balance_money", userCoins}, {"count_ads", adsWatchedCount}});
}
// Here "lose_get_coins" is the video reward, so the "get_coins" ending does not mean the same as
// it does after a win.
void AnalyticsManager::LoseVideoReward(const std::string& level, const std::string& userCoins,
                                       const std::string& adsWatchedCount) {
    LogEvent("lose_get_coins", {{"level", level}, {"balance_money", userCoins}, {"count_ads", adsWatchedCount}});
}
void AnalyticsManager::Rematch(const std::string& level) { LogEvent("lose_rematch", {{"level", level}}); }

}  // namespace territory
