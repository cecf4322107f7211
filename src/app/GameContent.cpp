#include "app/GameContent.h"

#include <memory>
#include <system_error>

#include "engine/Resources.h"
#include "engine/sdl/Png.h"
#include "presentation/ContentArt.h"
#include "presentation/ContentManager.h"

namespace territory {

namespace {

// A PNG in assets/ named after the picture replaces the painted one.
Image pictureFor(const ArtName& art) {
    std::error_code ignored;
    const auto file = Resources::assetsDir() / (art.name + ".png");
    if (std::filesystem::is_regular_file(file, ignored)) {
        Image drawn = loadPng(file);
        if (!drawn.empty()) return drawn;
    }
    if (auto painted = ContentArt::make(art.name, art.group)) return std::move(*painted);
    return {};
}

std::shared_ptr<Material> tint(const char* name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    return m;
}

}  // namespace

void fillGameContent(ContentManager& content, const std::vector<std::string>& bioms) {
    for (const ArtName& art : ContentArt::knownNames(bioms)) {
        Image image = pictureFor(art);
        if (image.empty()) continue;
        const int w = image.width;
        const int h = image.height;
        auto texture = std::make_shared<const Texture2D>(
            Texture2D{art.name, w, h, std::make_shared<Texture>(std::move(image))});
        content.AddOrSetTex2D(texture, ContentID(art.name, art.group));
    }
    // The tints of the front layers: plain colour, set per pack and per player.
    content.AddOrSetMaterial(tint("TownMaskMat"), ContentID("TownMaskMat", ""));
    content.AddOrSetMaterial(tint("RegionMaskMat"), ContentID("RegionMaskMat", ""));
    content.defaultMaterial(tint("Default"));
}

}  // namespace territory
