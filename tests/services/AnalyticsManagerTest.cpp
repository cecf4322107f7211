/*
 * Runs AnalyticsManager's static operations against a recording service and compares what arrives
 * with one shared table of cases. Each case pairs a call with its expected event name and ordered
 * parameters, so one loop checks the whole table and another confirms that the same calls send
 * nothing in a development build. The manager reaches the service through a static pointer, which
 * the fixture sets before each test and clears afterwards.
 */
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/Log.h"

namespace territory {
namespace {

struct Recorder final : IAnalyticsService {
    std::vector<std::pair<std::string, AnalyticsParameters>> events;
    void LogEvent(const std::string& name, const AnalyticsParameters& p) override { events.emplace_back(name, p); }
};

// One operation, the event it must send and that event's parameters in order.
struct EventCase {
    // Held as a callable so that the tests decide when the operation runs: building the table
    // sends nothing, and both tests can replay it.
    std::function<void()> send;
    std::string name;
    AnalyticsParameters parameters;
};

const std::vector<EventCase>& everyEvent() {
    using A = AnalyticsManager;
    // Parameter order matters because the lists are compared whole. FinishLevel appears twice to
    // cover both results and both rounding directions: 83.6 seconds is sent as "84" with "win",
    // and 12.2 as "12" with "lose".
    static const std::vector<EventCase> cases = {
        {[] { A::SkipStory(); }, "skip_storytteling", {}},
        {[] { A::OpenSettings(); }, "tap_to_setting", {}},
        // The "с" after "main_tap_to_" is the Cyrillic letter U+0441, two bytes in UTF-8.
        {[] { A::OpenShop(); }, "main_tap_to_\xD1\x81ustomize", {}},
        {[] { A::Play("3", "120"); }, "main_tap_to_play", {{"level", "3"}, {"balance_money", "120"}}},
        {[] { A::BuySkin("4", "Viking", "900"); },
         "buy_skin",
         {{"level", "4"}, {"name_skin", "Viking"}, {"balance_money", "900"}}},
        {[] { A::BuyMap("5", "800"); }, "buy_map", {{"level", "5"}, {"balance_money", "800"}}},
        {[] { A::BuyUnit("6", "700"); }, "buy_unit", {{"level", "6"}, {"balance_money", "700"}}},
        {[] { A::BuyLevelItem("650"); }, "get_present", {{"balance_money", "650"}}},
        {[] { A::PickBoost("12", "Shield"); }, "tap_get_boost", {{"level", "12"}, {"name_boost", "Shield"}}},
        {[] { A::BuyBoost("7", "Cage", "300"); },
         "tap_buy_boost",
         {{"level", "7"}, {"name_boost", "Cage"}, {"balance_money", "300"}}},
        {[] { A::AdsBoost("8", "Parachute", "20", "2"); },
         "buy_boost_for_ads",
         {{"level", "8"}, {"name_boost", "Parachute"}, {"balance_money", "20"}, {"count_ads", "2"}}},
        {[] { A::UseBoost("9", "40", "3"); },
         "tap_boost",
         {{"level", "9"}, {"balance_money", "40"}, {"count_boosters", "3"}}},
        {[] { A::WatchAdsFromNoMoneyPopup("15"); }, "buy_coins_test2", {{"balance_money", "15"}}},
        {[] { A::StartLevel("10"); }, "level_started", {{"level", "10"}}},
        {[] { A::FinishLevel("10", 83.6f, true); },
         "level_finished",
         {{"level", "10"}, {"time_for_level", "84"}, {"results", "win"}}},
        {[] { A::FinishLevel("11", 12.2f, false); },
         "level_finished",
         {{"level", "11"}, {"time_for_level", "12"}, {"results", "lose"}}},
        {[] { A::WinVideoReward("13", "500", "4"); },
         "win_watch_ads",
         {{"level", "13"}, {"balance_money", "500"}, {"count_ads", "4"}}},
        {[] { A::WinNoThanks("14", "510"); }, "win_no_thanks", {{"level", "14"}, {"balance_money", "510"}}},
        {[] { A::WinContinue("15", "520", "5"); },
         "win_get_coins",
         {{"level", "15"}, {"balance_money", "520"}, {"count_ads", "5"}}},
        {[] { A::LoseVideoReward("16", "530", "6"); },
         "lose_get_coins",
         {{"level", "16"}, {"balance_money", "530"}, {"count_ads", "6"}}},
        {[] { A::Rematch("17"); }, "lose_rematch", {{"level", "17"}}},
    };
    return cases;
}

class AnalyticsManagerTest : public testing::Test {
protected:
    void SetUp() override { AnalyticsManager::service = &recorder; }
    void TearDown() override {
        // Both values are static and outlive the test. The pointer would otherwise dangle once the
        // recorder, a fixture member, is destroyed, and a flag left on would silence later tests.
        AnalyticsManager::service = nullptr;
        AnalyticsManager::DevelopmentBuild = false;
    }
    Recorder recorder;
};

TEST_F(AnalyticsManagerTest, EveryOperationSendsItsEventWithItsParametersInOrder) {
    for (const EventCase& c : everyEvent()) {
        SCOPED_TRACE(c.name);
        // One recorder serves the whole loop, so it is emptied per case to let the count of one
        // below speak for this call alone.
        recorder.events.clear();
        // A fresh capture per case matters because level_finished occurs twice: a line from the
        // first must not satisfy the check for the second.
        Log::Capture log;
        c.send();
        // An assertion rather than an expectation, because the next lines index the first event
        // and must not run on an empty list.
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].first, c.name);
        EXPECT_EQ(recorder.events[0].second, c.parameters);
        // Only an event with parameters is written to the log.
        EXPECT_EQ(log.contains("LogEvent " + c.name), !c.parameters.empty());
    }
}

TEST_F(AnalyticsManagerTest, DevelopmentBuildsSendNothing) {
    AnalyticsManager::DevelopmentBuild = true;
    for (const EventCase& c : everyEvent()) c.send();
    EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
}  // namespace territory
