#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

namespace territory {
namespace {

struct Recorder final : IAnalyticsService {
    std::vector<std::pair<std::string, AnalyticsParameters>> events;
    void LogEvent(const std::string& name, const AnalyticsParameters& p) override { events.emplace_back(name, p); }
};

class AnalyticsManagerTest : public testing::Test {
protected:
    void SetUp() override { AnalyticsManager::service = &recorder; }
    void TearDown() override {
        AnalyticsManager::service = nullptr;
        AnalyticsManager::DevelopmentBuild = false;
    }
    Recorder recorder;
};

TEST_F(AnalyticsManagerTest, EventsCarryTheirNamesAndParametersInOrder) {
    AnalyticsManager::FinishLevel("7", 83.6f, true);
    AnalyticsManager::FinishLevel("7", 12.2f, false);
    AnalyticsManager::UseBoost("12", "40", "3");
    AnalyticsManager::OpenShop();
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[0].first, "level_finished");
    EXPECT_EQ(recorder.events[0].second,
              (AnalyticsParameters{{"level", "7"}, {"time_for_level", "84"}, {"results", "win"}}));
    EXPECT_EQ(recorder.events[1].second[1].second, "12");
    EXPECT_EQ(recorder.events[1].second[2].second, "lose");
    EXPECT_EQ(recorder.events[2].second,
              (AnalyticsParameters{{"level", "12"}, {"balance_money", "40"}, {"count_boosters", "3"}}));
    // The shop event's "с" is the Cyrillic letter, two bytes in UTF-8.
    EXPECT_EQ(recorder.events[3].first, "main_tap_to_\u0441ustomize");
    EXPECT_TRUE(recorder.events[3].second.empty());
}

TEST_F(AnalyticsManagerTest, DevelopmentBuildsSendNothing) {
    AnalyticsManager::DevelopmentBuild = true;
    AnalyticsManager::StartLevel("1");
    AnalyticsManager::SkipStory();
    EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
}  // namespace territory
