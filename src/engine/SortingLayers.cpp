/*
 * Translates between layer names and ids through one table indexed by id, with unknown input
 * mapped to a fixed fallback instead of an error.
 */
#include "engine/SortingLayers.h"

#include <array>

namespace territory {

namespace {
// Entry order must follow the id constants: "Town" sits at index 2 because SortingLayers::Town is
// 2.
constexpr std::array<std::string_view, SortingLayers::count> layerNames{"Background", "Default", "Town",
                                                                        "Unit",       "Highlight", "UI"};
}

int SortingLayers::GetLayerID(std::string_view name) {
    for (int id = 0; id < count; ++id) {
        if (layerNames[static_cast<std::size_t>(id)] == name) return id;
    }
    return Default;
}

std::string_view SortingLayers::layerName(int id) {
    return id >= 0 && id < count ? layerNames[static_cast<std::size_t>(id)] : std::string_view{};
}

int SortingLayers::rank(int id) { return id >= 0 && id < count ? id : Default; }

}  // namespace territory
