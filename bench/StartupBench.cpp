// The game's start as a player meets it, on a device that rasterises nothing: from the start of the
// run to the splash's first prepared frame, and to the main scene's first prepared frame for a
// returning player (the splash showing while the pictures are painted and the world generated in the
// background, and the music and the sound effects made on worker threads of their own). The
// splash's first frame is budgeted at 100 ms.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"
#include "app/SaveCommand.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/RenderDevice.h"
#include "engine/sdl/SdlTextLayout.h"

namespace territory {
namespace {

constexpr float2 screen{540, 960};

// A returning player's data folder of its own (the story played), never a real player's.
void useReturningPlayersFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "territory-startup-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch data folder");
        return std::filesystem::path(pattern);
    }();
    DataFolder::setPath(folder);
    std::ostringstream out, err;
    saveCommand({"--set-level", "0"}, out, err);
}

// As the window starts the game: the music renders in the background from the start (the mixer is
// the silent one, as no audio device is measured here).
GameSession::Options playersOptions() {
    GameSession::Options options;
    options.renderMusic = true;
    return options;
}

void BM_StartToFirstSplashFrame(benchmark::State& state) {
    Log::setEnabled(false);
    useReturningPlayersFolder();
    CountingRenderDevice device(static_cast<int>(screen.x), static_cast<int>(screen.y));
    for (auto _ : state) {
        SdlTextLayout text;
        GameSession session(screen, playersOptions());
        session.render(device, &text);
        state.PauseTiming();
        // The background load finishes before the next run starts, so runs do not overlap.
        for (int f = 0; f < 100000 && session.sceneName() != "MainScene"; ++f) session.step({});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstSplashFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartToFirstMainSceneFrame(benchmark::State& state) {
    Log::setEnabled(false);
    useReturningPlayersFolder();
    CountingRenderDevice device(static_cast<int>(screen.x), static_cast<int>(screen.y));
    long long frames = 0;
    for (auto _ : state) {
        SdlTextLayout text;
        GameSession session(screen, playersOptions());
        // The splash's frames as the window would draw them, as fast as they come.
        while (session.sceneName() != "MainScene") {
            session.render(device, &text);
            session.step({});
            ++frames;
        }
        session.render(device, &text);
    }
    state.counters["splash_frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartToFirstMainSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace territory

BENCHMARK_MAIN();
