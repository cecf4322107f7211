// A hand-built battle for tests: a level, a scene, players and square towns, a clock the test moves
// by hand, a seeded random source and recording feedback.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleContext.h"
#include "battle/BattleFeedback.h"
#include "battle/BattleSetup.h"
#include "battle/MatchController.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "world/GameScene.h"
#include "world/WorldRecords.h"

namespace territory::test {

// Remembers every sound and vibration asked for.
class RecordingFeedback final : public ISoundPlayer, public IVibrator {
public:
    std::vector<SoundType> sounds;
    std::vector<VibrationType> vibrations;
    void PlaySound(SoundType t) override { sounds.push_back(t); }
    bool IsPlaying(SoundType) const override { return false; }
    void Vibrate(VibrationType t) override { vibrations.push_back(t); }
};

// Remembers every unit death and town capture effect, in the order they were asked for.
class RecordingEffects final : public IBattleEffects {
public:
    std::vector<Unit*> unitDeaths;
    std::vector<Town*> townCaptures;
    void PlayTownCapture(Town& town) override { townCaptures.push_back(&town); }
    void PlayUnitDeath(Unit& unit) override { unitDeaths.push_back(&unit); }
};

// Remembers the driver signals: towns changing hands, idle restarts and the pointer's calls, the
// latter as "pressed", "released" or "drag" with their screen positions, in order.
class RecordingDriver final : public IBattleDriver {
public:
    struct PointerCall {
        std::string what;
        float2 pos;
        friend bool operator==(const PointerCall&, const PointerCall&) = default;
    };
    int townsDirty = 0;
    int unIdles = 0;
    std::vector<PointerCall> pointerCalls;
    void TownsDirty() override { ++townsDirty; }
    void UnIdle() override { ++unIdles; }
    void OnPressed(float2 pos) override { pointerCalls.push_back({"pressed", pos}); }
    void OnReleased(float2 pos) override { pointerCalls.push_back({"released", pos}); }
    void OnDrag(float2 pos) override { pointerCalls.push_back({"drag", pos}); }
};

class BattleFixture {
public:
    // townSize: the level's size unit; units are townSize * 0.6 across and walk townSize * 4 per second.
    explicit BattleFixture(float townSize = 10.0f, std::uint32_t seed = 1);
    virtual ~BattleFixture();

    Clock clock;
    SeededRandom random;
    RecordingFeedback feedback;
    BattleContext game;
    BattleSetup battle;
    Level& level = battle.level;
    GameScene& scene = battle.scene;
    std::vector<std::unique_ptr<Player>>& players = battle.players;
    std::vector<std::unique_ptr<Town>>& towns = battle.towns;
    std::unique_ptr<MatchController> match;

    // A player in the match (added to scene.players), set up with the game's controller factory.
    Player& addPlayer(const std::string& name, PlayerType type, bool setUp = true);
    // A square town of side size around center; owner null means neutral. It joins scene.activeTowns.
    Town& addTown(float2 center, Player* owner, float units, float maxUnits = 100, float rate = 0,
                  float size = 10.0f);
    // A town with that outline (world coordinates, counter-clockwise) standing at center.
    Town& addTown(const std::vector<float2>& contour, float2 center, Player* owner, float units,
                  float maxUnits = 100, float rate = 0);
    // A unit of owner from the pool at pos with no action: it stands still until something starts
    // one on it. size 0 means the level's unit size.
    Unit& addUnit(Player& owner, float2 pos, float size = 0);
    // Makes and starts the match at the current game time.
    MatchController& startMatch();
    // One frame of dt seconds: the clock moves on, then the match updates and late-updates.
    void step(float dt = 1.0f / 60.0f);
    // Frames of dt until `seconds` of game time have passed.
    void run(float seconds, float dt = 1.0f / 60.0f);
    // Moves the clock only (the battle is not stepped: a pause).
    void advanceClock(float seconds, float dt = 1.0f / 60.0f);
};

}  // namespace territory::test
