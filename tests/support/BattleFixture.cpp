#include "support/BattleFixture.h"

#include "battle/GameNums.h"
#include "battle/Unit.h"
#include "geometry/Polygon.h"

namespace territory::test {

BattleFixture::BattleFixture(float townSize, std::uint32_t seed) : random(seed), game(clock, random) {
    const GameNums& k = GameNums::Instance();
    level.setSizes(townSize, k.level_unit_town_k, k.level_unit_speed_k, k.level_lane_width_k);
    level.num_lanes = k.num_lanes;
    scene.level = &level;
    scene.town_pick_range = townSize * k.level_town_pick_size_k;
    game.scene = &scene;
    game.sound = &feedback;
    game.vibration = &feedback;
}

BattleFixture::~BattleFixture() {
    // Units hold actions that name towns; let them go before the towns do.
    for (Unit* u : scene.units) u->activeAction.reset();
    for (auto& t : towns) {
        t->activeAction.reset();
        t->passiveAbility.activeAction.reset();
    }
}

Player& BattleFixture::addPlayer(const std::string& name, PlayerType type, bool setUp) {
    PlayerData data;
    data.type = type;
    data.name = name;
    const Color main{0.2f, 0.4f, 0.8f, 1}, faint{0.6f, 0.7f, 0.9f, 1}, detail{0.1f, 0.1f, 0.3f, 1};
    players.push_back(std::make_unique<Player>(data, ColorPack{main, faint, detail}));
    Player& p = *players.back();
    if (setUp) p.setUp(game);
    scene.players.push_back(&p);
    return p;
}

Town& BattleFixture::addTown(float2 center, Player* owner, float units, float maxUnits, float rate, float size) {
    const float h = size / 2;
    const std::vector<float2> square{center + float2(-h, -h), center + float2(h, -h), center + float2(h, h),
                                     center + float2(-h, h)};
    towns.push_back(std::make_unique<Town>(game));
    Town& t = *towns.back();
    t.units = units;
    t.maxUnits = maxUnits;
    t.generationRate = rate;
    t.init(Polygon(square, center), Player::defaultPlayer(), level.town_size, nullptr);
    if (owner) t.changePlayer(*owner, -1, true);
    scene.activeTowns.push_back(&t);
    return t;
}

Town& BattleFixture::addTown(const std::vector<float2>& contour, float2 center, Player* owner, float units,
                             float maxUnits, float rate) {
    towns.push_back(std::make_unique<Town>(game));
    Town& t = *towns.back();
    t.units = units;
    t.maxUnits = maxUnits;
    t.generationRate = rate;
    Polygon poly(contour, center);
    poly.center = center;
    t.init(poly, Player::defaultPlayer(), level.town_size, nullptr);
    if (owner) t.changePlayer(*owner, -1, true);
    scene.activeTowns.push_back(&t);
    return t;
}

Unit& BattleFixture::addUnit(Player& owner, float2 pos, float size) {
    return game.factory.createUnit(scene, owner, pos, size > 0 ? size : level.unit_size);
}

MatchController& BattleFixture::startMatch() {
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
    const double end = clock.time() + seconds;
    while (clock.time() + dt * 0.5 < end) step(dt);
}

void BattleFixture::advanceClock(float seconds, float dt) {
    const double end = clock.time() + seconds;
    while (clock.time() + dt * 0.5 < end) clock.advance(dt);
}

}  // namespace territory::test
