/*
 * Plays a battle without a display and reports how it ended. A battle is built either from a
 * scenario or from a level of the generated world; both stand behind one small interface, so a
 * single play function drives them. Each frame issues the orders and boosts that are due, advances
 * the boosts and then the match, and may write a trace line afterwards. The frame loop's clock is
 * shared by the battle and the script, so the loop must be created first and outlive the battle.
 * Randomness comes from a generator seeded by the caller and owned by the battle.
 */
#include "app/Simulation.h"

#include <memory>
#include <span>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "ai/PlayerControllerManager.h"
#include "app/BoostContent.h"
#include "engine/FloatText.h"
#include "battle/BattleContext.h"
#include "battle/BattleRoster.h"
#include "battle/BattleSetup.h"
#include "battle/BoostsManager.h"
#include "battle/MatchController.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "battle/TownSpawn.h"
#include "battle/Unit.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "geometry/Polygon.h"
#include "world/GameScene.h"
#include "world/MapDataManager.h"
#include "scene/Configurator.h"

namespace territory {
namespace {

using nlohmann::ordered_json;

// What a headless run plays on: one battle's context, scene and roster.
class SimulatedBattle {
public:
    virtual ~SimulatedBattle() = default;
    // The three accessors return parts owned by the derived battle, so the references are good
    // only while it lives. The lookups below are built on roster() and work for both kinds of
    // battle.
    virtual BattleContext& game() = 0;
    virtual GameScene& scene() = 0;
    virtual BattleRoster& roster() = 0;

    // Null when no seat is of type USER. play() then uses another test for the end of the battle
    // and reports "decided" instead of a win or a loss.
    Player* user() {
        for (const auto& p : roster().players) {
            if (p->type() == PlayerType::USER) return p.get();
        }
        return nullptr;
    }

    Player* playerNamed(const std::string& name) {
        for (const auto& p : roster().players) {
            if (p->name() == name) return p.get();
        }
        return nullptr;
    }

    // The position in the roster, the same numbering that orders and boosts use to name towns; -1
    // for a town that is not in it.
    int townIndex(const Town* town) {
        const auto& towns = roster().towns;
        for (std::size_t i = 0; i < towns.size(); ++i) {
            if (towns[i].get() == town) return static_cast<int>(i);
        }
        return -1;
    }

    // Towns are written as [owner, units] and boosts as [type, town index, time left], to keep
    // each line short. Dead units can still be in ownedUnits, so they are counted out: five owned
    // with two dead gives 3.
    ordered_json traceLine(std::uint64_t frame, float time, const BoostsManager& boostsManager) {
        ordered_json towns = ordered_json::array();
        for (const auto& t : roster().towns) towns.push_back({ownerName(*t), shortestDouble(t->units)});
        ordered_json units = ordered_json::object();
        for (const auto& p : roster().players) {
            std::size_t alive = 0;
            for (const Unit* u : p->ownedUnits) alive += u->isDead ? 0 : 1;
            units[p->name()] = alive;
        }
        ordered_json boosts = ordered_json::array();
        for (const auto& b : boostsManager.activeBoosts) {
            boosts.push_back({boostTypeName(b->GetBoostType()), townIndex(b->GetTarget()), shortestDouble(b->GetTimeLeft())});
        }
        return {{"frame", frame}, {"time", shortestDouble(time)}, {"towns", towns}, {"units", units}, {"boosts", boosts}};
    }

    // A town with no player counts as neutral here, which also keeps the name lookup from
    // following a null pointer.
    static std::string ownerName(const Town& t) { return t.isNeutral() || !t.player ? "" : t.player->name(); }
};

// One battle built from a scenario.
class ScenarioBattle final : public SimulatedBattle {
public:
    // Players go in before towns and in scenario order, because a town's owner is found by using
    // its index in s.players as an index into setup_.players.
    ScenarioBattle(const Scenario& s, const Clock& clock)
        : random_(s.seed), game_(clock, random_), setup_(game_, s.town_size) {
        game_.controllers = &PlayerControllerManager::Instance();
        for (const ScenarioPlayer& sp : s.players) {
            PlayerData data;
            data.type = sp.type;
            data.name = sp.name;
            setup_.addPlayer(data);
        }
        for (std::size_t i = 0; i < s.towns.size(); ++i) {
            const ScenarioTown& st = s.towns[i];
            // An empty owner becomes a null player, meaning neutral. Any other name must belong to
            // a listed player, since playerIndex gives -1 for an unknown one and the result is
            // used directly as an index.
            Player* owner = st.owner.empty() ? nullptr : setup_.players[s.playerIndex(st.owner)].get();
            setup_.addTown(Polygon(s.contourOf(i), st.position), owner, st.units, st.max_units, st.production_rate,
                           st.effect);
        }
    }

    BattleContext& game() override { return game_; }
    GameScene& scene() override { return setup_.scene; }
    BattleRoster& roster() override { return setup_.roster; }

private:
    // Members are built in this order: the context takes the random source and the set-up takes
    // the context, so neither line may move up.
    SeededRandom random_;
    BattleContext game_;
    BattleSetup setup_;
};

// One level of the generated world, set up as the game sets up a battle, with the user's seat
// played by a computer strategy.
class LevelBattle final : public SimulatedBattle {
public:
    LevelBattle(const LevelSimulation& s, const Clock& clock)
        : map_(MapDataManager::getEntireMap()), random_(s.seed), game_(clock, random_), roster_(game_, scene_) {
        if (!map_) throw std::logic_error("no world to play a level of");
        game_.controllers = &PlayerControllerManager::Instance();
        game_.scene = &scene_;
        {
            // The braces limit this object's life to the prepareForBattle call, the step in which
            // it has to be present.
            const PlayerControllerManager::ComputerAtUserSeat computer(s.user_ai);
            Configurator::Instance().prepareForBattle(game_, scene_, roster_, *map_, s.level, UserLook{});
        }
        // The battle shows its towns when it starts.
        for (Town* town : scene_.activeTowns) town->setVisible(true);
    }
    // Empties the roster while the scene, context and map are all still alive.
    ~LevelBattle() override { roster_.clear(); }

    BattleContext& game() override { return game_; }
    GameScene& scene() override { return scene_; }
    BattleRoster& roster() override { return roster_; }

private:
    // Declared first so that it is destroyed last, after the scene and roster that use its level.
    std::shared_ptr<const EntireMap> map_;  // the level on show lives in it
    SeededRandom random_;
    BattleContext game_;
    GameScene scene_;
    BattleRoster roster_;
};

// The one side of the match that has not lost, if there is exactly one.
std::optional<std::string> soleSurvivor(const GameScene& scene) {
    // A second side still standing ends the search with no winner, and so does finding none. With
    // states LOST, WON, LOST the middle player's name is returned.
    const Player* survivor = nullptr;
    for (const Player* p : scene.players) {
        if (p->state == PlayerState::LOST) continue;
        if (survivor) return std::nullopt;
        survivor = p;
    }
    if (!survivor) return std::nullopt;
    return survivor->name();
}

// The battle's boosts, stopped however the run ends, while the battle's towns are still there.
struct BattleBoosts {
    explicit BattleBoosts(BattleContext& game) : manager(game) {}
    // The body runs before the manager member is destroyed, so the boosts are stopped through a
    // manager that is still whole.
    ~BattleBoosts() { manager.StopCleanBoosts(); }
    BoostsManager manager;
};

// Plays one scripted boost as a tap on its town would, with the scenario's duration; a target the
// boost cannot take at that moment makes the scenario unplayable.
void playBoost(SimulatedBattle& battle, BoostsManager& boosts, const std::vector<BoostSO>& shipped,
               const ScenarioBoost& b, float2& dropFrom) {
    Town& town = *battle.roster().towns[b.town];
    Player* by = battle.playerNamed(b.by);
    const std::string name(boostTypeName(b.type));
    // Validity is judged when the boost is due, not when the scenario is read, because the town
    // may have changed hands since the start.
    if (!by || !BoostsManager::IsValidTarget(by, b.type, town)) {
        const std::string owner = town.isNeutral() || !town.player ? "the neutral side" : "\"" + town.player->name() + "\"";
        throw ScenarioError("scenario: boosts[" + std::to_string(b.listed) + "]: " + name + " by \"" + b.by +
                            "\" cannot be played on town " + std::to_string(b.town) + ", which belongs to " + owner +
                            (b.type == BoostType::Shield ? " (a shield goes on an own town)"
                                                         : " (a cage goes on a town of another side)"));
    }
    // The duration is set anew for each play, so one boost's own duration does not carry over to
    // the next of its type. Index i fits both lists because boostDatas began as a copy of shipped.
    for (std::size_t i = 0; i < boosts.boostDatas.size(); ++i) {
        BoostSO& data = boosts.boostDatas[i];
        if (data.boostType == b.type) data.duration = b.duration.value_or(shipped[i].duration);
    }
    // Has to be set before ActiveBoost, since the manager's start-point callback reads this
    // variable.
    if (b.from) dropFrom = *b.from;
    Log::info("scenario plays " + name + " on town " + std::to_string(b.town) + " for " + b.by);
    boosts.ActiveBoost(*by, b.type, town);
}

// Plays the battle frame by frame until it is decided or max_time has passed, issuing the orders
// and playing the boosts on their time.
SimulationResult play(FrameLoop& loop, SimulatedBattle& battle, std::span<const ScenarioOrder> orders,
                      std::span<const ScenarioBoost> boostPlays, float mapScale, float max_time, std::ostream* trace) {
    GameScene& scene = battle.scene();
    Player* user = battle.user();
    MatchController match(battle.game(), scene);
    // Declared after match, so the boosts are stopped before the match controller goes away; the
    // battle itself belongs to the caller and outlives both.
    BattleBoosts battleBoosts(battle.game());
    BoostsManager& boosts = battleBoosts.manager;
    const std::vector<BoostSO> shipped = makeBoostDatas();
    boosts.boostDatas = shipped;
    boosts.SetMapScale(mapScale);
    float2 dropFrom;
    boosts.parachuteStartWorld = [&dropFrom] { return dropFrom; };
    match.Start();
    boosts.Pause(false);
    // Both lists must be sorted by time. These cursors only move forward, so an entry is handled
    // once and a skipped order is not tried again.
    std::size_t nextOrder = 0;
    std::size_t nextBoost = 0;
    SimulationResult out;

    // The callbacks hold references to locals of this function, so the loop must not run another
    // frame after play() returns.
    loop.onUpdate([&](float dt) {
        const float now = loop.clock().time();
        // Takes everything due by now, so several entries can go out in one frame. With orders at
        // 0, 2, 2 and 5 and the clock at 2.01, the first has gone earlier, both at 2 go now and
        // the one at 5 waits.
        for (; nextOrder < orders.size() && orders[nextOrder].time <= now; ++nextOrder) {
            const ScenarioOrder& o = orders[nextOrder];
            Town& from = *battle.roster().towns[o.from];
            // The neutral side never plays, so its towns take no orders; a caged town sends nothing.
            if (from.isNeutral()) {
                Log::warn("order " + std::to_string(nextOrder) + " skipped: its town is neutral");
                continue;
            }
            if (from.hasBoost(BoostType::Cage)) {
                Log::warn("order " + std::to_string(nextOrder) + " skipped: its town is caged");
                continue;
            }
            TownSpawn::send(battle.game(), from, *battle.roster().towns[o.to], o.max_units);
            // An order from the user's town counts as activity by the user, as does a boost the
            // user plays below.
            if (from.player == user) match.UnIdle();
        }
        for (; nextBoost < boostPlays.size() && boostPlays[nextBoost].time <= now; ++nextBoost) {
            playBoost(battle, boosts, shipped, boostPlays[nextBoost], dropFrom);
            if (battle.playerNamed(boostPlays[nextBoost].by) == user) match.UnIdle();
        }
        // Runs after the script, so a boost played in this frame is already active for this update
        // and for the match update that follows.
        boosts.update(dt);
        match.Update();
    });
    loop.onLateUpdate([&](float) {
        match.LateUpdate();
        // Written after the match's late update, so the line shows the state at the end of the
        // frame.
        if (trace) *trace << battle.traceLine(loop.clock().frameCount(), loop.clock().time(), boosts).dump() << '\n';
    });

    // With a user seat the match controller decides; without one the battle is over when at most
    // one player is left in the scene.
    const auto decided = [&] {
        if (user) return !match.isOn;
        return scene.players.size() <= 1;
    };
    while (!decided() && loop.clock().time() < max_time) loop.runFrame();

    // Asked again before the clock is considered, so a battle decided in the very frame that
    // reaches max_time keeps its real result.
    if (!decided()) {
        out.result = "timeout";
    } else if (user) {
        // Any final state of the user other than WON is reported as a loss.
        out.result = user->state == PlayerState::WON ? "win" : "lose";
        out.winner = soleSurvivor(scene);
    } else {
        out.result = "decided";
        out.winner = soleSurvivor(scene);
    }
    out.time = loop.clock().time();
    out.frames = loop.clock().frameCount();
    for (const auto& t : battle.roster().towns) {
        out.towns.push_back({SimulatedBattle::ownerName(*t), t->units});
    }
    for (const auto& p : battle.roster().players) out.players.push_back({p->name(), toString(p->state)});
    return out;
}

}  // namespace

SimulationResult runSimulation(const Scenario& s, std::ostream* trace) {
    FrameLoop loop(s.dt);
    ScenarioBattle battle(s, loop.clock());
    // The scenario's town size doubles as the map scale for the boosts; a level run passes its
    // level's town size in the same place.
    return play(loop, battle, s.orders, s.boosts, s.town_size, s.max_time, trace);
}

SimulationResult runLevelSimulation(const LevelSimulation& s, std::ostream* trace) {
    FrameLoop loop(s.dt);
    LevelBattle battle(s, loop.clock());
    // The empty lists mean no scripted orders or boosts: the computer strategies play alone.
    return play(loop, battle, {}, {}, battle.scene().levelOrDefault().town_size, s.max_time, trace);
}

std::string SimulationResult::toJson() const {
    ordered_json towns_json = ordered_json::array();
    for (const TownState& t : towns) towns_json.push_back({{"owner", t.owner}, {"units", shortestDouble(t.units)}});
    ordered_json players_json = ordered_json::array();
    // Inside this member function PlayerState is the result's own struct of two strings, not the
    // game's enumeration used in play().
    for (const PlayerState& p : players) players_json.push_back({{"name", p.name}, {"state", p.state}});
    // The ordered JSON type keeps the keys in the order written here. A missing winner is printed
    // as null, so the key is present in every report.
    ordered_json doc = {{"result", result},
                        {"winner", winner ? ordered_json(*winner) : ordered_json(nullptr)},
                        {"time", shortestDouble(time)},
                        {"frames", frames},
                        {"towns", towns_json},
                        {"players", players_json}};
    return doc.dump();
}

}  // namespace territory
