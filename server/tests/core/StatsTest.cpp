// The designers' figures per level from the battles' analytics events.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/Stats.h"

namespace territory::server {
namespace {

// Feeds hand-made events to computeLevelStats() and then to the two formatters, with no store or
// service involved. The helpers build events in the shape of a battle's start and end, with every
// parameter as text. Both tests compute from the same fixture(), so the figures checked in the
// first are those looked for in the table and the JSON of the second.
StoredEvent battleEvent(const std::string& name, std::vector<std::pair<std::string, std::string>> params) {
    // Kept across calls, so ids run e1, e2, e3 and so on through both tests and no two events
    // share one.
    static int next = 0;
    return StoredEvent{"dev-1", AnalyticsEvent{std::string("e").append(std::to_string(++next)), name, 0, std::move(params)}, 0};
}

StoredEvent started(const std::string& level) { return battleEvent("level_started", {{"level", level}}); }

// The seconds are text, which lets the fixture pass a time that is not a number.
StoredEvent finished(const std::string& level, const std::string& seconds, const std::string& result) {
    return battleEvent("level_finished", {{"level", level}, {"time_for_level", seconds}, {"results", result}});
}

// Level 2 of four finished battles (three won; 80, 90, 100 and 130 s), level 10 after level 9, and
// events the figures must not count.
std::vector<StoredEvent> fixture() {
    // Level 10 starts before level 9 here, so the order in the result cannot come from the order
    // of arrival. Level 2 has two starts but four ends: the two are counted apart and need not
    // match.
    return {started("2"),
            started("2"),
            started("10"),
            finished("2", "100", "win"),
            finished("2", "80", "lose"),
            started("9"),
            finished("2", "130", "win"),
            finished("2", "90", "win"),
            finished("10", "84", "lose"),
            finished("10", "not a time", "win"),
            started("two"),
            battleEvent("level_started", {}),
            battleEvent("level_finished", {{"time_for_level", "5"}, {"results", "win"}}),
            battleEvent("buy_skin", {{"level", "2"}})};
}

TEST(Stats, PerLevelInNumericOrderWithWinRateAndMedianTime) {
    const auto stats = computeLevelStats(fixture());
    // Levels 2, 9 and 10. The level "two", the events without a level and the skin purchase add no
    // row.
    ASSERT_EQ(stats.size(), 3u);

    EXPECT_EQ(stats[0].level, 2);
    EXPECT_EQ(stats[0].started, 2);
    EXPECT_EQ(stats[0].finished, 4);
    EXPECT_EQ(stats[0].wins, 3);
    // 3 wins of 4 finished battles; the two starts play no part.
    EXPECT_DOUBLE_EQ(stats[0].winRate.value(), 0.75);
    // Sorted, the times are 80, 90, 100 and 130, so the median is (90 + 100) / 2 = 95. The mean
    // would be 100, which tells the two apart.
    EXPECT_DOUBLE_EQ(stats[0].medianTimeSeconds.value(), 95.0);  // an even count: between 90 and 100

    EXPECT_EQ(stats[1].level, 9);
    EXPECT_EQ(stats[1].finished, 0);
    // Nothing finished, so there is no rate at all, which is not the same as a rate of 0.
    EXPECT_FALSE(stats[1].winRate.has_value());
    EXPECT_FALSE(stats[1].medianTimeSeconds.has_value());

    // Ordered as text, 10 would come before 2 and 9.
    EXPECT_EQ(stats[2].level, 10);
    EXPECT_EQ(stats[2].finished, 2);  // the one without a numeric time still finished
    EXPECT_DOUBLE_EQ(stats[2].winRate.value(), 0.5);
    // Only the numeric time counts, so the median of one value is that value.
    EXPECT_DOUBLE_EQ(stats[2].medianTimeSeconds.value(), 84.0);
}

TEST(Stats, TheTableAndTheJsonCarryTheSameFigures) {
    const auto stats = computeLevelStats(fixture());
    const std::string table = formatStatsTable(stats);
    EXPECT_NE(table.find("win rate"), std::string::npos);
    EXPECT_NE(table.find("75%"), std::string::npos);
    EXPECT_NE(table.find("95 s"), std::string::npos);
    // Levels are right-aligned in eight characters, and the leading line break ties each match to
    // the start of a row.
    EXPECT_LT(table.find("\n       9 "), table.find("\n      10 "));

    const auto json = nlohmann::json::parse(formatStatsJson(stats));
    ASSERT_EQ(json["levels"].size(), 3u);
    // Compares the whole object, so an additional or missing key fails as well.
    EXPECT_EQ(json["levels"][0], (nlohmann::json{{"level", 2}, {"started", 2}, {"finished", 4}, {"wins", 3},
                                                 {"winRate", 0.75}, {"medianTimeSeconds", 95.0}}));
    // A missing figure is written as null, so a reader can tell it from 0.
    EXPECT_TRUE(json["levels"][1]["winRate"].is_null());
    EXPECT_EQ(formatStatsTable({}), "no battles recorded yet\n");
}

}  // namespace
}  // namespace territory::server
