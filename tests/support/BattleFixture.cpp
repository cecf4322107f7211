/*
 * Builds a battle out of the game's own objects and drives it with a clock the test moves by hand.
 * The constructor wires the recording feedback into the game context, the add methods fill the
 * level, and startMatch creates the controller that step then updates. Until then step, and run
 * through it, move only time.
 */
#include "support/BattleFixture.h"

#include "battle/Unit.h"
#include "geometry/Polygon.h"
#include "world/GameNums.h"

namespace territory::test {

BattleFixture::BattleFixture(float townSize, std::uint32_t seed)
    : random(seed), game(clock, random), battle(game, townSize) {
    game.sound = &feedback;
    game.vibration = &feedback;
}

BattleFixture::~BattleFixture() {
    // The match goes first: the battle's teardown then returns the units and ends the actions.
    match.reset();
}

Player& BattleFixture::addPlayer(const std::string& name, PlayerType type, bool setUp) {
    PlayerData data;
    data.type = type;
    data.name = name;
    const Color main{0.2f, 0.4f, 0.8f, 1}, faint{0.6f, 0.7f, 0.9f, 1}, detail{0.1f, 0.1f, 0.3f, 1};
    return battle.addPlayer(data, ColorPack{main, faint, detail}, setUp);
}

Town& BattleFixture::addTown(float2 center, Player* owner, float units, float maxUnits, float rate, float size) {
    return battle.addTown(Polygon(BattleSetup::squareOutline(center, size), center), owner, units, maxUnits, rate);
}

Town& BattleFixture::addTown(const std::vector<float2>& contour, float2 center, Player* owner, float units,
                             float maxUnits, float rate) {
    Polygon poly(contour, center);
    // Set after construction so that the town stands at the given point, wherever the outline's
    // own middle lies.
    poly.center = center;
    return battle.addTown(poly, owner, units, maxUnits, rate);
}

Unit& BattleFixture::addUnit(Player& owner, float2 pos, float size) {
    return game.factory.createUnit(scene, owner, pos, size > 0 ? size : level.unit_size);
}

MatchController& BattleFixture::startMatch() {
    // A second call builds the new controller before the old one is destroyed.
    match = std::make_unique<MatchController>(game, scene);
    match->Start();
    return *match;
}

void BattleFixture::step(float dt) {
    clock.advance(dt);
    if (match) {
        match->Update();
        match->LateUpdate();
    }
}

void BattleFixture::run(float seconds, float dt) {
    // The half-frame margin absorbs rounding: 1 second at dt 0.25 takes 4 steps, 0.6 seconds takes
    // 2. dt must be positive, or end is not reached.
    const double end = clock.time() + seconds;
    while (clock.time() + dt * 0.5 < end) step(dt);
}

void BattleFixture::advanceClock(float seconds, float dt) {
    const double end = clock.time() + seconds;
    while (clock.time() + dt * 0.5 < end) clock.advance(dt);
}

}  // namespace territory::test
