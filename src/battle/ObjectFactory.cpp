/*
 * Supplies a battle with towns, boost views and units. The roster makes each town, which gets a
 * view only when a view maker is set. Units come from a pool: createUnit takes an idle one and
 * initialises it, and disposeUnit puts it back, so unitPool holds raw pointers into the arrays
 * that blocks_ owns.
 */
#include "battle/ObjectFactory.h"

#include "battle/BattleFeedback.h"
#include "battle/BattleRoster.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "world/GameScene.h"
#include "world/WorldRecords.h"

namespace territory {

ObjectFactory::ObjectFactory() { unitPool.reserve(unitPoolIncrement); }
ObjectFactory::~ObjectFactory() = default;

Town& ObjectFactory::createTown(BattleRoster& roster, Player& player, const Polygon& poly, float scale,
                                const Domain2d* domain, const Material* terrain_mat, const Material* taken_mat) {
    Town& town = roster.newTown();
    std::unique_ptr<ITownView> view;
    // Without a maker the view stays null, and Town::init then keeps the headless view the town
    // was constructed with.
    if (townViews) view = townViews->makeTownView(&player, poly, scale, domain, terrain_mat, taken_mat);
    town.init(poly, player, scale, std::move(view));
    return town;
}

std::unique_ptr<IBoostView> ObjectFactory::createBoostView(BoostType type, const BoostSO& data, const Town& town,
                                                         float3 position, float scale) {
    std::unique_ptr<IBoostView> view;
    if (boostViews) view = boostViews->makeBoostView(type, data, town, position, scale);
    // Also covers a maker that returns null, so callers can use the result unchecked.
    if (!view) view = std::make_unique<HeadlessBoostView>();
    return view;
}

Unit& ObjectFactory::createUnit(GameScene& scene, Player& player, float2 pos, std::optional<float> size,
                                std::optional<float> velocity) {
    Unit& unit = takeUnitFromPool();
    const Level& level = scene.levelOrDefault();
    unit.init(player, scene, float3(pos, unit_z_offset), size.value_or(level.unit_size),
              velocity.value_or(level.unit_speed));
    return unit;
}

Unit& ObjectFactory::takeUnitFromPool() {
    if (unitPool.empty()) {
        auto block = std::make_unique<Unit[]>(unitPoolIncrement);
        for (int i = 0; i < unitPoolIncrement; ++i) {
            block[i].pool = this;
            block[i].visible = false;
            unitPool.push_back(&block[i]);
        }
        // Moving the block's pointer leaves the units where they are, so the addresses just pooled
        // stay valid.
        blocks_.push_back(std::move(block));
    }
    Unit* unit = unitPool.back();
    unitPool.pop_back();
    unit->visible = true;
    return *unit;
}

void ObjectFactory::disposeUnit(Unit& unit) {
    unit.visible = false;
    // The unit must not be in the pool already, or two later takes would hand out the same one.
    unitPool.push_back(&unit);
}

}  // namespace territory
