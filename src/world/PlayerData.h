// The description of one side of the world: who plays it and how it looks.
#pragma once

#include <string>

#include "engine/Vec.h"
#include "world/GameTypes.h"

namespace territory {

struct PlayerData {
    PlayerType type = PlayerType::NONE;
    std::string name;
    std::string icon;               // texture of the side's emblem
    std::string unit;               // texture of its units
    float2 corner{-1.0f, 0.0f};     // direction of the side's home corner
};

}  // namespace territory
