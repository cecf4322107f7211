// The game's pictures and materials booked for the main scene: every picture painted by code, or
// the PNG of the same name in assets/ where one has been dropped in.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "presentation/ContentArt.h"

namespace territory {

class ContentManager;

struct EntirePreset;

// Pictures painted ahead of booking them: painting is slow and needs nothing but the names, so it
// may run on a worker thread while a scene shows; booking is quick and belongs to the main thread.
struct PaintedContent {
    std::vector<ArtName> names;
    std::vector<Image> images;  // one per name; empty where nothing could be made
};

// Every picture the main scene asks for: the world of preset's biomes, every cast member's icon and
// unit picture, every catalogue item's icon, the icons, units, overlays and interface pictures.
std::vector<ArtName> gameArtNames(const EntirePreset& preset);
// Paints (or loads from assets/) each named picture, counting each one done in `painted` when given.
PaintedContent paintContent(std::vector<ArtName> names, std::atomic<std::size_t>* painted = nullptr);
// Books the painted pictures and the plain tint materials.
void bookContent(ContentManager& content, PaintedContent painted);

// Books the pictures the world of preset and the customisation catalogue ask for: the biomes, every
// cast member's icon and unit picture and every skin's and unit skin's icon, whatever their names.
void fillGameContent(ContentManager& content, const EntirePreset& preset);
// Books the story's pictures, painted only for the first start (a PNG of the same name in assets/
// replaces one as everywhere); spread over the cores like the main scene's.
void fillStoryContent(ContentManager& content);

}  // namespace territory
