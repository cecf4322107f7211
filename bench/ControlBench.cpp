// How much faster than real time the control interface plays a running battle of the busiest level
// (28 towns, every seat a side of its own): frames are stepped without drawing, as a bot or a test
// plays them. The counter game_seconds_per_second is the speed-up over real time.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "app/ControlCommand.h"
#include "app/SaveCommand.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "world/MapDataManager.h"
#include "world/PresetLoader.h"

namespace territory {
namespace {

int busiestLevel() {
    const auto preset = PresetLoader::LoadMapPresets();
    const EntirePreset world = preset ? *preset : PresetLoader::DefaultMapPresets();
    MapDataManager::Generate(&world);
    int best = 0;
    for (int i = 0; i < MapDataManager::levelsCount(); ++i) {
        if (MapDataManager::getLevel(i).towns.size() > MapDataManager::getLevel(best).towns.size()) best = i;
    }
    return best;
}

void BM_ControlInterfaceBattleSpeed(benchmark::State& state) {
    Log::setEnabled(false);
    std::string folder = (std::filesystem::temp_directory_path() / "territory-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a scratch data folder");
    DataFolder::setPath(folder);
    const int level = busiestLevel();
    std::ostringstream out, err;
    saveCommand({"--set-level", std::to_string(level)}, out, err);

    ControlInterface game(540, 960, 5);
    game.answer(R"({"seconds": 0.3})");
    game.answer(R"({"tap": "Permission.Allow"})");  // a first start asks for notifications
    game.answer(R"({"tap": "MainMenu.StartLevel"})");
    if (nlohmann::json::parse(game.answer(R"({"frames": 0})")).value("phase", "") == "intro") {
        game.answer(R"({"seconds": 0.5})");
        game.answer(R"({"tap": "TerritoryEffect.Close"})");
    }
    const auto started = nlohmann::json::parse(game.answer(R"({"until": {"phase": "running"}, "timeout": 5})"));
    if (!started.value("until", false)) throw std::runtime_error("the battle did not start");

    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto after = nlohmann::json::parse(game.answer(R"({"seconds": 5})"));
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        gameSeconds += 5;
        if (after.value("phase", "") != "running") {
            state.SkipWithError("the battle ended before the measurement did");
            break;
        }
        state.counters["towns"] = static_cast<double>(after["towns"].size());
    }
    state.counters["game_seconds_per_second"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["level"] = level;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ControlInterfaceBattleSpeed)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace
}  // namespace territory

BENCHMARK_MAIN();
