/*
 * Derives a level's sizes from its town size and looks up players by name.
 */
#include "world/WorldRecords.h"

namespace territory {

void Level::setSizes(float townSize, float unitTownK, float unitSpeedK, float laneWidthK) {
    town_size = townSize;
    unit_size = townSize * unitTownK;
    unit_speed = townSize * unitSpeedK;
    lane_width = townSize * laneWidthK;
}

const PlayerData* LevelPack::getPlayer(const std::string& name) const {
    for (const PlayerData& p : players) {
        // Points into players, so it dangles once that vector reallocates.
        if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace territory
