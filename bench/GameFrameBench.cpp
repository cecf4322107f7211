// What the game itself spends on drawing, measured against a device that rasterises nothing:
// preparing a frame of the main scene during a battle with 2,000 live units on a level of about 30
// towns, its battle screen shown (scene traversal, sorting, vertex building, submission), and its
// draw calls. Full frames through the headless renderers are timed for information. (The start of
// the game is measured in startup_bench.)
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/CastomisationCatalogue.h"
#include "app/GameContent.h"
#include "app/GameSession.h"
#include "app/SaveCommand.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "battle/UnitRegistry.h"
#include "engine/DataFolder.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SdlTextLayout.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "world/MapDataManager.h"
#include "world/MapPreset.h"
#include "world/PresetLoader.h"
#include "scene/GameMain.h"
#include "screens/TerritoryEffectUI.h"

namespace territory {
namespace {

constexpr float2 screen{540, 960};


// The level of the shipped world with the most towns.
int busiestLevel() {
    int best = 0;
    for (int i = 0; i < MapDataManager::levelsCount(); ++i) {
        if (MapDataManager::getLevel(i).towns.size() > MapDataManager::getLevel(best).towns.size()) best = i;
    }
    return best;
}

// The player's files of a benchmark run go to a folder of their own, never a real player's.
void useScratchDataFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "territory-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch data folder");
        return std::filesystem::path(pattern);
    }();
    DataFolder::setPath(folder);
}

// The game as the player sees it in a battle of the busiest level, its battle screen shown, with n
// units standing between its towns.
struct BusyBattle {
    std::unique_ptr<GameSession> session;
    SdlTextLayout text;

    explicit BusyBattle(int n) {
        useScratchDataFolder();
        std::ostringstream out, err;
        saveCommand({"--set-level", "0"}, out, err);  // a player past the first start's story
        session = std::make_unique<GameSession>(screen);
        // The splash, until the main scene has loaded in the background.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (session->sceneName() != "MainScene" && std::chrono::steady_clock::now() < until) session->step({});
        if (!session->sceneGame()) throw std::runtime_error("the main scene did not load");
        GameMain& game = session->game();
        UserDataManager::Instance->SetUserLevel(busiestLevel());
        game.StartMatch();
        if (game.phase() == GameMain::Phase::Intro) {  // the player closes the effect intro at once
            static_cast<TerritoryEffectUI*>(game.screens.effectIntro)->Close();
        }
        for (int f = 0; f < 120; ++f) session->step({});  // through the zoom into the running match
        if (game.phase() != GameMain::Phase::Running) throw std::runtime_error("the battle did not start");
        GameScene& scene = *game.scene;
        const auto& towns = scene.activeTowns;
        for (int i = 0; i < n; ++i) {
            const Town& a = *towns[static_cast<std::size_t>(i) % towns.size()];
            const Town& b = *towns[static_cast<std::size_t>(i * 7 + 3) % towns.size()];
            const float t = static_cast<float>(i % 97) / 97.0f;
            Player& owner = *scene.players[static_cast<std::size_t>(i) % scene.players.size()];
            game.game.factory.createUnit(scene, owner, a.center + (b.center - a.center) * t);
        }
        game.lateUpdate(0);
    }
    GameMain& game() { return session->game(); }
};

void BM_BattleFramePreparation(benchmark::State& state) {
    Log::setEnabled(false);
    BusyBattle battle(static_cast<int>(state.range(0)));
    CountingRenderDevice device(static_cast<int>(screen.x), static_cast<int>(screen.y));
    for (auto _ : state) {
        battle.game().lateUpdate(0);  // the unit sprites follow their units
        battle.session->render(device, &battle.text);
    }
    state.counters["draw_calls"] = static_cast<double>(device.drawCalls);
    state.counters["ui_draw_calls"] = static_cast<double>(battle.game().ui.frame().stats().drawCalls);
    state.counters["vertices"] = static_cast<double>(device.vertices);
    state.counters["towns"] = static_cast<double>(battle.game().scene->activeTowns.size());
    state.counters["units"] = static_cast<double>(battle.game().scene->units.size());
}
BENCHMARK(BM_BattleFramePreparation)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_FullFrameHeadless(benchmark::State& state) {
    Log::setEnabled(false);
    BusyBattle battle(2000);
    HeadlessRenderer renderer(static_cast<int>(screen.x), static_cast<int>(screen.y),
                              state.range(0) == 0 ? HeadlessRenderer::Prefer::OpenGL
                                                  : HeadlessRenderer::Prefer::Software);
    for (auto _ : state) {
        battle.game().lateUpdate(0);
        battle.session->render(renderer.device(), &battle.text);
        benchmark::DoNotOptimize(renderer.readPixels().rgba.data());
    }
    state.SetLabel(renderer.rendererName());
}
BENCHMARK(BM_FullFrameHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace territory

BENCHMARK_MAIN();
