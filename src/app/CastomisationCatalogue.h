// The customisation items authored for the game: twelve skins, twelve unit skins and twelve maps
// (map k paints the player's territory in palette scheme k), priced against the 500 coins of a win
// and the 200 of a loss.
#pragma once

#include <vector>

#include "presentation/AssetsManager.h"
#include "presentation/CastomisationItemSO.h"

namespace territory {

// The three lists of the catalogue, each ordered by id.
struct CastomisationCatalogue {
    std::vector<CastomisationItemSO> skins;
    std::vector<CastomisationItemSO> units;
    std::vector<CastomisationItemSO> maps;
};

// The game's catalogue.
CastomisationCatalogue castomisationCatalogue();
// Hands the catalogue to the scene's assets manager.
void fillCatalogue(AssetsManager& assets);

}  // namespace territory
