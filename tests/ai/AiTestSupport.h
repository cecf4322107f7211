// Test helpers for the computer strategies: a battle whose computer side is driven by hand, a
// scripted random source, boost and action doubles, and readers for a town's current order.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/Boost.h"
#include "battle/TownSpawn.h"
#include "support/BattleFixture.h"

namespace territory::test {

// Answers random draws from scripted lists and records every call ("range 3", "fraction").
class ScriptedRandom final : public RandomSource {
public:
    std::deque<int> ranges;       // answers to range(), in order
    std::deque<float> fractions;  // answers to fraction(), in order
    int nextRange = 0;            // answer once ranges is used up
    float nextFraction = 0;       // answer once fractions is used up
    std::vector<std::string> calls;

    int range(int n) override {
        calls.push_back("range " + std::to_string(n));
        const int v = ranges.empty() ? nextRange : ranges.front();
        if (!ranges.empty()) ranges.pop_front();
        return v < n ? v : n - 1;
    }
    float fraction() override {
        calls.push_back("fraction");
        const float v = fractions.empty() ? nextFraction : fractions.front();
        if (!fractions.empty()) fractions.pop_front();
        return v;
    }
};

// A cage or shield put on a town by hand; stopping it takes it off again.
class BoostDouble final : public IBoost {
public:
    explicit BoostDouble(BoostType t) : type_(t) {}
    // Puts the boost on the town.
    void apply(Town& town) {
        town_ = &town;
        town.temporaryEffect = this;
    }
    void Stop() override {
        if (town_ && town_->temporaryEffect == this) town_->temporaryEffect = nullptr;
        town_ = nullptr;
    }
    void Tick(float) override {}
    void Pause(bool) override {}
    Town* GetTarget() const override { return town_; }
    BoostType GetBoostType() const override { return type_; }

private:
    BoostType type_;
    Town* town_ = nullptr;
};

// An action that is not a send order and never ends by itself: keeps a town busy.
class HoldAction final : public IGameAction {
public:
    explicit HoldAction(const Clock& clock) : IGameAction(clock) {}
};

// Makes the town busy with an action that is not a send order.
inline void holdBusy(Town& town, const Clock& clock) {
    auto action = std::make_shared<HoldAction>(clock);
    action->owner = &town;
    action->init();
}

// The town's current send order, or null.
inline TownSpawn* orderOf(const Town& town) { return dynamic_cast<TownSpawn*>(town.activeAction.get()); }

// Where the town's current send order goes, or null.
inline Town* aimOf(const Town& town) {
    TownSpawn* order = orderOf(town);
    return order ? &order->target : nullptr;
}

// A battle with two sides, "me" (the computer side under test) and "enemy", whose controller the
// test drives by hand: it moves the clock and calls the controller once per frame. Without the
// match loop, orders are never carried out, so they stay exactly as they were given.
class AiHarness : public BattleFixture {
public:
    AiHarness() : BattleFixture(10.0f, 7), scriptedGame(clock, script) {
        scriptedGame.scene = &scene;
        me = &addPlayer("me", PlayerType::AI_DEFAULT, false);
        enemy = &addPlayer("enemy", PlayerType::AI_PASSIVE, false);
    }

    ScriptedRandom script;
    BattleContext scriptedGame;  // the battle as seen by a controller that draws from script
    Player* me;
    Player* enemy;

    // Makes the controller under test for "me" (drawing from script when scripted), installs it
    // and starts it at the current game time.
    template <class C>
    C& drive(bool scripted = false) {
        auto controller = std::make_unique<C>(scripted ? scriptedGame : game, *me);
        C& ref = *controller;
        me->setController(std::move(controller));
        ref.onStart();
        return ref;
    }

    // One frame of dt seconds: the clock moves on, then the controller decides.
    void frame(float dt = 0.25f) {
        clock.advance(dt);
        me->processControlls();
    }
    // Frames of dt until `seconds` of game time have passed.
    void frames(float seconds, float dt = 0.25f) {
        const double end = clock.time() + seconds;
        while (clock.time() + dt * 0.5 < end) frame(dt);
    }
    // Frames until town has a send order; the game time of that frame, or none within `seconds`.
    std::optional<float> frameUntilOrder(const Town& town, float seconds, float dt = 0.25f) {
        const double end = clock.time() + seconds;
        while (clock.time() + dt * 0.5 < end) {
            frame(dt);
            if (orderOf(town)) return clock.time();
        }
        return std::nullopt;
    }
};

}  // namespace territory::test
