// One full match step (controls, units, collisions, towns) of a battle between four computer
// players, with 500, 2,000 and 10,000 units alive on the map.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "ai/PlayerControllerManager.h"
#include "battle/BattleContext.h"
#include "battle/GameNums.h"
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
#include "world/GameScene.h"
#include "world/WorldRecords.h"

namespace territory {
namespace {

constexpr float townSize = 10;
constexpr float ringRadius = 3000;
constexpr int framesPerBattle = 120;  // a fresh battle every two seconds of game time keeps the count near n

// Four computer players with two towns each on a wide ring; n units already walking between them,
// spread along the routes, with the streams of opposite towns meeting head on in the middle.
class BenchBattle {
public:
    explicit BenchBattle(int n) : random_(42), game_(clock_, random_) {
        clock_.reset(100);
        const GameNums& k = GameNums::Instance();
        level_.setSizes(townSize, k.level_unit_town_k, k.level_unit_speed_k, k.level_lane_width_k);
        level_.num_lanes = k.num_lanes;
        scene_.level = &level_;
        scene_.town_pick_range = townSize * k.level_town_pick_size_k;
        game_.scene = &scene_;
        game_.controllers = &PlayerControllerManager::Instance();

        const PlayerType types[] = {PlayerType::AI_DEFAULT, PlayerType::AI_AGGRESSIVE, PlayerType::AI_LATE,
                                    PlayerType::AI_DEFENSIVE};
        for (int p = 0; p < 4; ++p) {
            PlayerData data;
            data.type = types[p];
            data.name = std::string(1, static_cast<char>('A' + p));
            players_.push_back(std::make_unique<Player>(data));
            players_.back()->setUp(game_);
            scene_.players.push_back(players_.back().get());
        }
        for (int t = 0; t < 8; ++t) {
            const float a = static_cast<float>(t) * std::numbers::pi_v<float> / 4;
            const float2 c{ringRadius * std::cos(a), ringRadius * std::sin(a)};
            const float h = townSize / 2;
            const std::vector<float2> square{c + float2(-h, -h), c + float2(h, -h), c + float2(h, h), c + float2(-h, h)};
            towns_.push_back(std::make_unique<Town>(game_));
            Town& town = *towns_.back();
            town.units = 40;
            town.maxUnits = 100;
            town.generationRate = 2;
            town.init(Polygon(square, c), Player::defaultPlayer(), townSize, nullptr);
            town.changePlayer(*players_[t % 4], -1, true);
            scene_.activeTowns.push_back(&town);
        }
        // Town t sends to the town across the ring (t + 4), which sends back: streams meet head on.
        for (int i = 0; i < n; ++i) {
            Town& from = *towns_[i % 8];
            Town& to = *towns_[(i % 8 + 4) % 8];
            Route& route = game_.physics.getRoute(&from, &to, from.center, to.center);
            const Lane& lane = route.getLane(route.indexToLaneIndex(i / 8));
            Unit& unit = game_.factory.createUnit(scene_, *from.player, from.center);
            auto move = std::make_shared<UnitMove>(game_, unit, to, route, lane);
            unit.activeAction = move;
            move->init();
            // Each stream fills 5 % to 55 % of its way, so the two overlap and fight around the middle.
            move->tick((0.05f + random_.fraction() * 0.5f) * lane.length / unit.velocity);
        }
        match_ = std::make_unique<MatchController>(game_, scene_);
        match_->Start();
    }

    ~BenchBattle() {
        for (Unit* u : scene_.units) u->activeAction.reset();
        for (auto& t : towns_) t->activeAction.reset();
    }

    void step() {
        clock_.advance(1.0f / 60.0f);
        match_->Update();
        match_->LateUpdate();
    }

    std::size_t liveUnits() const { return scene_.units.size(); }

private:
    Clock clock_;
    SeededRandom random_;
    BattleContext game_;
    Level level_;
    GameScene scene_;
    std::vector<std::unique_ptr<Player>> players_;
    std::vector<std::unique_ptr<Town>> towns_;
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
