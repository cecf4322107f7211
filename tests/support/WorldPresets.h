// Small worlds for tests: a 40 x 40 square divided into packs of the given level counts, every
// level with the same number of default towns, each division with its own seed and enough tries
// that sampling never falls short.
#pragma once

#include <vector>

#include "world/MapPreset.h"

namespace territory::test {

inline EntirePreset squareWorld(const std::vector<int>& levelsPerPack, int townsPerLevel) {
    EntirePreset preset;
    preset.contour = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    preset.generation_props.max_tries = 1000;
    preset.packs.resize(levelsPerPack.size());
    for (std::size_t p = 0; p < levelsPerPack.size(); ++p) {
        PackPreset& pack = preset.packs[p];
        pack.generation_props.random_seed = 40 + static_cast<int>(p);
        pack.generation_props.max_tries = 1000;
        pack.levels.resize(static_cast<std::size_t>(levelsPerPack[p]));
        for (std::size_t j = 0; j < pack.levels.size(); ++j) {
            LevelPreset& level = pack.levels[j];
            level.generation_props.random_seed = 100 + static_cast<int>(p * 10 + j);
            level.generation_props.max_tries = 1000;
            level.towns.resize(static_cast<std::size_t>(townsPerLevel));
        }
    }
    return preset;
}

}  // namespace territory::test
