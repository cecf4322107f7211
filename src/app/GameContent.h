// The game's pictures and materials booked for the main scene: every picture painted by code, or
// the PNG of the same name in assets/ where one has been dropped in.
#pragma once

#include <string>
#include <vector>

namespace territory {

class ContentManager;

// Books every picture the game asks for (terrain of the given biomes, icons, units, overlays,
// interface pictures) and the plain tint materials.
void fillGameContent(ContentManager& content, const std::vector<std::string>& bioms);

}  // namespace territory
