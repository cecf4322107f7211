// One full match step (controls, units, collisions, towns) of a battle between four computer
// players, with 500, 2,000 and 10,000 units alive on the map.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "ai/PlayerControllerManager.h"
#include "battle/BattleContext.h"
#include "battle/BattleSetup.h"
#include "battle/MatchController.h"
#include "battle/Player.h"
#include "battle/Route.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "battle/UnitMove.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "geometry/Polygon.h"

namespace territory {
namespace {

constexpr float townSize = 10;
constexpr float ringRadius = 3000;
constexpr int framesPerBattle = 120;  // a fresh battle every two seconds of game time keeps the count near n

// Four computer players with two towns each on a wide ring; n units already walking between them,
// spread along the routes, with the streams of opposite towns meeting head on in the middle.
class BenchBattle {
public:
    explicit BenchBattle(int n) : random_(42), game_(clock_, random_), setup_(game_, townSize) {
        clock_.reset(100);
        game_.controllers = &PlayerControllerManager::Instance();
        const PlayerType types[] = {PlayerType::AI_DEFAULT, PlayerType::AI_AGGRESSIVE, PlayerType::AI_LATE,
                                    PlayerType::AI_DEFENSIVE};
        for (int p = 0; p < 4; ++p) {
            PlayerData data;
            data.type = types[p];
            data.name = std::string(1, static_cast<char>('A' + p));
            setup_.addPlayer(data);
        }
        for (int t = 0; t < 8; ++t) {
            const float a = static_cast<float>(t) * std::numbers::pi_v<float> / 4;
            const float2 c{ringRadius * std::cos(a), ringRadius * std::sin(a)};
            setup_.addTown(Polygon(BattleSetup::squareOutline(c, townSize), c), setup_.players[t % 4].get(), 40, 100, 2);
        }
        // Town t sends to the town across the ring (t + 4), which sends back: streams meet head on.
        for (int i = 0; i < n; ++i) {
            Town& from = *setup_.towns[i % 8];
            Town& to = *setup_.towns[(i % 8 + 4) % 8];
            Route& route = game_.physics.getRoute(&from, &to, from.center, to.center);
            const Lane& lane = route.getLane(route.indexToLaneIndex(i / 8));
            Unit& unit = game_.factory.createUnit(setup_.scene, *from.player, from.center);
            auto move = std::make_shared<UnitMove>(game_, unit, to, route, lane);
            unit.activeAction = move;
            move->init();
            // Each stream fills 5 % to 55 % of its way, so the two overlap and fight around the middle.
            move->tick((0.05f + random_.fraction() * 0.5f) * lane.length / unit.velocity);
        }
        match_ = std::make_unique<MatchController>(game_, setup_.scene);
        match_->Start();
    }

    void step() {
        clock_.advance(1.0f / 60.0f);
        match_->Update();
        match_->LateUpdate();
    }

    std::size_t liveUnits() const { return setup_.scene.units.size(); }

private:
    Clock clock_;
    SeededRandom random_;
    BattleContext game_;
    BattleSetup setup_;
    std::unique_ptr<MatchController> match_;
};

void BM_MatchStep(benchmark::State& state) {
    Log::setEnabled(false);
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<BenchBattle> battle;
    int frame = 0;
    double unitsSeen = 0;
    for (auto _ : state) {
        if (frame++ % framesPerBattle == 0) {
            state.PauseTiming();
            battle.reset();
            battle = std::make_unique<BenchBattle>(n);
            state.ResumeTiming();
        }
        battle->step();
        unitsSeen += static_cast<double>(battle->liveUnits());
    }
    state.counters["live_units"] = unitsSeen / static_cast<double>(frame);
}

BENCHMARK(BM_MatchStep)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace territory

BENCHMARK_MAIN();
