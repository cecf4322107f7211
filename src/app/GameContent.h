// The game's pictures and materials booked for the main scene: every picture painted by code, or
// the PNG of the same name in assets/ where one has been dropped in.
#pragma once

#include <string>
#include <vector>

namespace territory {

class ContentManager;

struct ArtName;
struct EntirePreset;

// Books every picture the game asks for (terrain of the given biomes, icons, units, overlays,
// interface pictures, and the extra names) and the plain tint materials.
void fillGameContent(ContentManager& content, const std::vector<std::string>& bioms,
                     const std::vector<ArtName>& extra = {});
// Books the pictures the world of preset and the customisation catalogue ask for: the biomes, every
// cast member's icon and unit picture and every skin's and unit skin's icon, whatever their names.
void fillGameContent(ContentManager& content, const EntirePreset& preset);
// Books the story's pictures, painted only for the first start (a PNG of the same name in assets/
// replaces one as everywhere); spread over the cores like the main scene's.
void fillStoryContent(ContentManager& content);

}  // namespace territory
