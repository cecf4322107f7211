// What the game itself spends on drawing, measured against a device that rasterises nothing:
// preparing a battle frame with 2,000 live units on a level of about 30 towns (scene traversal,
// sorting, vertex building, submission) and its draw calls; and the start of the game up to its
// first prepared menu frame. Full frames through the headless renderers are timed for information.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "app/CastomisationCatalogue.h"
#include "app/GameContent.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "battle/UnitRegistry.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SdlTextLayout.h"
#include "presentation/AssetsManager.h"
#include "world/MapDataManager.h"
#include "world/MapPreset.h"
#include "world/PresetLoader.h"
#include "scene/GameMain.h"

namespace territory {
namespace {

constexpr float2 screen{540, 960};

const EntirePreset& shipped() {
    static const EntirePreset preset = PresetLoader::LoadMapPresets().value_or(PresetLoader::DefaultMapPresets());
    return preset;
}

// The level of the shipped world with the most towns.
int busiestLevel() {
    int best = 0;
    for (int i = 0; i < MapDataManager::levelsCount(); ++i) {
        if (MapDataManager::getLevel(i).towns.size() > MapDataManager::getLevel(best).towns.size()) best = i;
    }
    return best;
}

// A battle of the busiest level with n units standing between its towns.
struct BusyBattle {
    FrameLoop loop;
    AssetsManager assets;
    GameMain game{loop, screen};
    SdlTextLayout text;

    explicit BusyBattle(int n) {
        fillCatalogue(assets);
        fillGameContent(game.content, shipped());
        game.Init(&shipped());
        game.WatchLevel(busiestLevel());
        game.FrameBattle();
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
};

void BM_BattleFramePreparation(benchmark::State& state) {
    Log::setEnabled(false);
    BusyBattle battle(static_cast<int>(state.range(0)));
    CountingRenderDevice device(static_cast<int>(screen.x), static_cast<int>(screen.y));
    for (auto _ : state) {
        battle.game.lateUpdate(0);  // the unit sprites follow their units
        battle.game.render(device, &battle.text);
    }
    state.counters["draw_calls"] = static_cast<double>(device.drawCalls);
    state.counters["vertices"] = static_cast<double>(device.vertices);
    state.counters["towns"] = static_cast<double>(battle.game.scene->activeTowns.size());
    state.counters["units"] = static_cast<double>(battle.game.scene->units.size());
}
BENCHMARK(BM_BattleFramePreparation)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_FullFrameHeadless(benchmark::State& state) {
    Log::setEnabled(false);
    BusyBattle battle(2000);
    HeadlessRenderer renderer(static_cast<int>(screen.x), static_cast<int>(screen.y),
                              state.range(0) == 0 ? HeadlessRenderer::Prefer::OpenGL
                                                  : HeadlessRenderer::Prefer::Software);
    for (auto _ : state) {
        battle.game.lateUpdate(0);
        battle.game.render(renderer.device(), &battle.text);
        benchmark::DoNotOptimize(renderer.readPixels().rgba.data());
    }
    state.SetLabel(renderer.rendererName());
}
BENCHMARK(BM_FullFrameHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    Log::setEnabled(false);
    CountingRenderDevice device(static_cast<int>(screen.x), static_cast<int>(screen.y));
    for (auto _ : state) {
        FrameLoop loop;
        AssetsManager assets;
        fillCatalogue(assets);
        GameMain game(loop, screen);
        SdlTextLayout text;
        const EntirePreset preset = PresetLoader::LoadMapPresets().value_or(PresetLoader::DefaultMapPresets());
        fillGameContent(game.content, preset);
        game.Init(&preset);
        game.UpdateProgressVisuals();
        game.PrepositionCamera();
        game.render(device, &text);
    }
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace territory

BENCHMARK_MAIN();
