// What the designers read from the analytics: per level, how many battles started and finished, the
// win rate of the finished ones and their median duration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/Store.h"

namespace territory::server {

struct LevelStats {
    std::int64_t level = 0;
    int started = 0;   // "level_started" events
    int finished = 0;  // "level_finished" events
    int wins = 0;      // of the finished, those with "results" "win"
    std::optional<double> winRate;            // wins / finished; none without a finished battle
    std::optional<double> medianTimeSeconds;  // of the finished with a numeric "time_for_level"
};

// The event names the figures come from.
std::vector<std::string> statsEventNames();
// Per level in numeric order; events without a numeric "level" are skipped.
std::vector<LevelStats> computeLevelStats(const std::vector<StoredEvent>& events);
// A table for a person, one line per level.
std::string formatStatsTable(const std::vector<LevelStats>& stats);
// {"levels": [{"level": 3, "started": 5, "finished": 4, "wins": 3, "winRate": 0.75, "medianTimeSeconds": 84}]}
std::string formatStatsJson(const std::vector<LevelStats>& stats);

}  // namespace territory::server
