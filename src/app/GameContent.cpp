#include "app/GameContent.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <system_error>

#include "app/CastomisationCatalogue.h"
#include "engine/Resources.h"
#include "world/MapPreset.h"
#include "engine/sdl/Png.h"
#include "presentation/ContentArt.h"
#include "presentation/ContentManager.h"

namespace territory {

namespace {

// A PNG in assets/ named after the picture replaces the painted one; empty when there is none.
Image droppedInPicture(const ArtName& art) {
    // With an error code passed in, a failed file check counts as no picture instead of throwing.
    std::error_code ignored;
    const auto file = Resources::assetsDir() / (art.name + ".png");
    if (!std::filesystem::is_regular_file(file, ignored)) return {};
    return loadPng(file);
}

// Paints every picture not already drawn, spread over the machine's cores: painting is the bulk of
// start-up, and each picture depends on its name alone.
void paintMissing(const std::vector<ArtName>& names, std::vector<Image>& images, std::atomic<std::size_t>* done) {
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < names.size(); i = next++) {
            if (images[i].empty()) {
                if (auto painted = ContentArt::make(names[i].name, names[i].group)) images[i] = std::move(*painted);
            }
            if (done) ++*done;
        }
    };
    const unsigned helpers = std::max(1u, std::min(8u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
}

// Adds a picture to the list unless it is there already (or has no name).
void addUnlisted(std::vector<ArtName>& names, const ArtName& art) {
    const bool listed = std::any_of(names.begin(), names.end(), [&](const ArtName& n) {
        return n.name == art.name && n.group == art.group;
    });
    if (!listed && !art.name.empty()) names.push_back(art);
}

std::shared_ptr<Material> tint(const char* name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    return m;
}

}  // namespace

std::vector<ArtName> gameArtNames(const EntirePreset& preset) {
    std::vector<std::string> bioms;
    for (const PackPreset& pack : preset.packs) bioms.push_back(pack.biom);
    std::vector<ArtName> names = ContentArt::knownNames(bioms);
    const auto add = [&names](const ArtName& art) { addUnlisted(names, art); };
    for (const PackPreset& pack : preset.packs) {
        for (const PlayerPreset& player : pack.players) {
            add({player.icon, ""});
            add({player.unit, "units"});
        }
    }
    const CastomisationCatalogue catalogue = castomisationCatalogue();
    for (const auto* kind : {&catalogue.skins, &catalogue.units, &catalogue.maps}) {
        for (const CastomisationItemSO& item : *kind) add({item.icon.texture, item.icon.group});
    }
    return names;
}

PaintedContent paintContent(std::vector<ArtName> names, std::atomic<std::size_t>* painted) {
    PaintedContent content;
    content.images.reserve(names.size());
    for (const ArtName& art : names) content.images.push_back(droppedInPicture(art));
    paintMissing(names, content.images, painted);
    content.names = std::move(names);
    return content;
}

void bookContent(ContentManager& content, PaintedContent painted) {
    for (std::size_t i = 0; i < painted.names.size(); ++i) {
        const ArtName& art = painted.names[i];
        Image& image = painted.images[i];
        if (image.empty()) continue;
        const int w = image.width;
        const int h = image.height;
        auto pixels = std::make_shared<Texture>(std::move(image));
        // Terrain, the sea and the effect patterns repeat across the map.
        pixels->tiles = art.group == "terrain" || art.name == "Water-01" || art.name == "IncProd" ||
                        art.name == "FastAtt" || art.name == "NoLim" || art.name == "AADef";
        auto texture = std::make_shared<const Texture2D>(Texture2D{art.name, w, h, std::move(pixels)});
        content.AddOrSetTex2D(texture, ContentID(art.name, art.group));
    }
    // The tints of the front layers: plain colour, set per pack and per player.
    content.AddOrSetMaterial(tint("TownMaskMat"), ContentID("TownMaskMat", ""));
    content.AddOrSetMaterial(tint("RegionMaskMat"), ContentID("RegionMaskMat", ""));
    content.defaultMaterial(tint("Default"));
}

void fillGameContent(ContentManager& content, const EntirePreset& preset) {
    bookContent(content, paintContent(gameArtNames(preset)));
}

void fillStoryContent(ContentManager& content) { bookContent(content, paintContent(ContentArt::storyArtNames())); }

}  // namespace territory
