// One customisation item the player can own and select: a skin (the player's icon), a unit skin
// (the picture of the player's units) or a map (the colour scheme of the player's territory).
// The records are authored content; the shop sells them and levels award them.
#pragma once

#include <string>

#include "engine/Sprite.h"
#include "engine/Vec.h"

namespace territory {

struct CastomisationItemSO {
    int id = 0;             // identity within its kind: the value the user record stores
    int cost = 0;           // price in coins
    int levelToUnlock = 0;  // the user level from which the shop sells it
    std::string castomisationName;  // name reported in analytics events
    bool buyForAds = false;         // the shop gives it for a watched rewarded video instead of coins
    Sprite icon;                    // the item's picture
    Color iconSecondColor;          // maps: fill colour of the map icon
    Color iconOutlineColor;         // maps: outline colour of the map icon
};

}  // namespace territory
