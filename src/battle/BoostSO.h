// The description of one boost the user can play in a battle: what the buttons and the info panel
// show, what it costs and how long it lasts. The game's content sets up one per boost type.
#pragma once

#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Vec.h"
#include "world/GameTypes.h"

namespace territory {

struct BoostSO {
    BoostType boostType = BoostType::None;
    std::string title;
    // For the parachute it holds one ';' where the number of dropped units goes.
    std::string description;
    int cost = 0;          // coins, when the user has none in stock
    float duration = 0;    // seconds
    Sprite icon;
    Sprite outline;
    // Where the shield's or cage's picture sits from the town's centre, in world units at map scale 1.
    float2 visualOffset{0, 0};

    void LoadData(int newCost, float newDuration) {
        cost = newCost;
        duration = newDuration;
    }
};

// The description of that type among datas, or null.
inline const BoostSO* findBoostData(const std::vector<BoostSO>& datas, BoostType type) {
    for (const BoostSO& data : datas) {
        if (data.boostType == type) return &data;
    }
    return nullptr;
}

}  // namespace territory
