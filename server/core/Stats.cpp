/*
 * Boils stored analytics events down to figures per level and prints them as a text table or as
 * JSON. One pass over the events counts starts, finishes and wins and gathers the times in maps
 * keyed by level; a second pass fills in the figures that need the totals. The formatters take
 * that finished list, and show a figure that could not be computed as "-" or null. Nothing is kept
 * between calls.
 */
#include "core/Stats.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

namespace territory::server {
namespace {

// The first pair with this name wins if the name is repeated. The pointer leads into the event, so
// it must not outlive it.
const std::string* paramValue(const AnalyticsEvent& event, const std::string& name) {
    for (const auto& [key, value] : event.params) {
        if (key == name) return &value;
    }
    return nullptr;
}

template <typename Number>
std::optional<Number> parseWhole(const std::string& text) {
    // The whole text must be the number: "3" passes, while "", " 3", "3 s" and, for an integer,
    // "3.5" give nothing, as does a value too large for the type.
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

// Takes its own copy because it sorts. For 90, 70, 84, 80 the sorted middle pair is 80 and 84, so
// the median is 82; an odd count takes the middle value itself.
std::optional<double> median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

std::string formatNumber(double value) {
    char text[32];
    if (value == std::floor(value) && std::abs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.1f", value);
    }
    return text;
}

}  // namespace

// computeLevelStats compares against these same two names in its own text, so a change here needs
// the same change there.
std::vector<std::string> statsEventNames() { return {"level_started", "level_finished"}; }

std::vector<LevelStats> computeLevelStats(const std::vector<StoredEvent>& events) {
    std::map<std::int64_t, LevelStats> byLevel;
    std::map<std::int64_t, std::vector<double>> times;
    for (const auto& stored : events) {
        const AnalyticsEvent& event = stored.event;
        const bool started = event.name == "level_started";
        if (!started && event.name != "level_finished") continue;
        const std::string* levelText = paramValue(event, "level");
        const auto level = levelText ? parseWhole<std::int64_t>(*levelText) : std::nullopt;
        if (!level) continue;

        // Creates the level's entry on first sight, so a level with only finished events still
        // gets a row.
        LevelStats& stats = byLevel[*level];
        stats.level = *level;
        if (started) {
            ++stats.started;
            continue;
        }
        ++stats.finished;
        if (const std::string* result = paramValue(event, "results"); result && *result == "win") ++stats.wins;
        if (const std::string* time = paramValue(event, "time_for_level")) {
            // The parser also takes "inf" and "nan"; a NaN would break the ordering that the sort
            // in median relies on.
            if (const auto seconds = parseWhole<double>(*time); seconds && std::isfinite(*seconds))
                times[*level].push_back(*seconds);
        }
    }
    std::vector<LevelStats> result;
    for (auto& [level, stats] : byLevel) {
        if (stats.finished > 0) stats.winRate = static_cast<double>(stats.wins) / stats.finished;
        // A level without times gets an empty list here, for which median gives nothing.
        stats.medianTimeSeconds = median(times[level]);
        result.push_back(stats);
    }
    return result;
}

std::string formatStatsTable(const std::vector<LevelStats>& stats) {
    if (stats.empty()) return "no battles recorded yet\n";
    std::string table;
    char line[160];
    std::snprintf(line, sizeof line, "%8s %10s %10s %10s %14s\n", "level", "started", "finished", "win rate",
                  "median time");
    table += line;
    for (const auto& level : stats) {
        const std::string winRate = level.winRate ? formatNumber(*level.winRate * 100.0) + "%" : "-";
        const std::string time = level.medianTimeSeconds ? formatNumber(*level.medianTimeSeconds) + " s" : "-";
        std::snprintf(line, sizeof line, "%8lld %10d %10d %10s %14s\n", static_cast<long long>(level.level),
                      level.started, level.finished, winRate.c_str(), time.c_str());
        table += line;
    }
    return table;
}

std::string formatStatsJson(const std::vector<LevelStats>& stats) {
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& level : stats) {
        levels.push_back({{"level", level.level},
                          {"started", level.started},
                          {"finished", level.finished},
                          {"wins", level.wins},
                          {"winRate", level.winRate ? nlohmann::json(*level.winRate) : nlohmann::json()},
                          {"medianTimeSeconds",
                           level.medianTimeSeconds ? nlohmann::json(*level.medianTimeSeconds) : nlohmann::json()}});
    }
    return nlohmann::json{{"levels", levels}}.dump(2) + "\n";
}

}  // namespace territory::server
