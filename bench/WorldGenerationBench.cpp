// Generating the whole shipped world from its preset, as the game does once at start-up: every
// division from the world down to the towns, with the reshaping of every region.
#include <benchmark/benchmark.h>

#include "world/MapDataManager.h"
#include "world/MapPreset.h"
#include "world/PresetLoader.h"

namespace territory {
namespace {

std::size_t regionCount(const EntireMap& map) {
    std::size_t n = map.active_poly.size() + map.inactive_poly.size();
    for (const LevelPack& pack : map.packs) {
        n += pack.active_poly.size() + pack.inactive_poly.size();
        for (const Level& level : pack.levels) n += level.active_poly.size() + level.inactive_poly.size();
    }
    return n;
}

void BM_GenerateShippedWorld(benchmark::State& state) {
    const auto preset = PresetLoader::LoadMapPresets();
    if (!preset) {
        state.SkipWithError("the shipped map preset is missing");
        return;
    }
    for (auto _ : state) {
        MapDataManager::Generate(&*preset);
        benchmark::DoNotOptimize(MapDataManager::getEntireMap());
    }
    const EntireMap& map = *MapDataManager::getEntireMap();
    state.counters["regions"] = static_cast<double>(regionCount(map));
    state.counters["levels"] = MapDataManager::levelsCount();
}
BENCHMARK(BM_GenerateShippedWorld)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace territory

BENCHMARK_MAIN();
