// The unit pool: units are made in blocks of 100 when the pool runs dry, reused by hiding and
// showing, and never destroyed during a battle.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Vec.h"
#include "world/GameTypes.h"

namespace territory {

class BattleRoster;
class GameScene;
class IBoostView;
class IBoostViewMaker;
class ITownViewMaker;
class Material;
class Player;
class Polygon;
class Town;
class Unit;
struct BoostSO;
struct Domain2d;

class ObjectFactory {
public:
    static constexpr int unitPoolIncrement = 100;

    ObjectFactory();
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;
    ~ObjectFactory();

    float unit_z_offset = 0;      // depth of units
    ITownViewMaker* townViews = nullptr;  // the view half of making a town; towns have no view without it
    IBoostViewMaker* boostViews = nullptr;  // the view half of a shield or cage; headless views without it
    std::vector<Unit*> unitPool;  // idle units, last in first out

    // A new town of the roster's battle on poly, owned by player, with its view when views are made.
    Town& createTown(BattleRoster& roster, Player& player, const Polygon& poly, float scale = 1,
                     const Domain2d* domain = nullptr, const Material* terrain_mat = nullptr,
                     const Material* taken_mat = nullptr);
    // The view of a shield or cage on town at position (world, with depth), drawn at scale; a headless
    // view when no views are made.
    std::unique_ptr<IBoostView> createBoostView(BoostType type, const BoostSO& data, const Town& town, float3 position,
                                                float scale);
    // A unit of player from the pool at pos; size and speed default to the scene's level.
    Unit& createUnit(GameScene& scene, Player& player, float2 pos, std::optional<float> size = std::nullopt,
                     std::optional<float> velocity = std::nullopt);
    // The last idle unit, shown; makes a new block first when the pool is empty.
    Unit& takeUnitFromPool();
    // Hides the unit and puts it back in the pool.
    void disposeUnit(Unit& unit);
    // How many units the factory has made in all.
    std::size_t unitsMade() const { return blocks_.size() * unitPoolIncrement; }

private:
    std::vector<std::unique_ptr<Unit[]>> blocks_;
};

}  // namespace territory
