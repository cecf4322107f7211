// Runs the boosts played in a battle: starts them on their target, ticks them while the battle runs,
// drops them when they complete and stops them all when the battle ends. One manager belongs to
// whoever runs battles; it starts paused and runs once that owner unpauses it with its battle.
//
// What the owner wires in:
// - boostDatas: the three descriptions (Shield, Parachute, Cage) with their costs and durations;
// - parachuteStartWorld: the world point drops start from (the game maps a point at the edge of the
//   battle screen through its cameras; a headless run names one); below the target when unset;
// - onBoostUsed: called at every activation, before the boost starts (the game counts the use in the
//   user's record and logs it);
// - SetMapScale(level town size) when a battle is set up, Pause() with the battle, update(dt) every
//   frame, StopCleanBoosts() when the battle ends (before its towns go).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/Boost.h"
#include "battle/BoostSO.h"
#include "engine/Vec.h"

namespace territory {

class BattleContext;
class Player;
class Town;

class BoostsManager {
public:
    // Without a start point (or with the target's own centre) a drop falls from this many town sizes
    // below the target.
    static constexpr float dropFallback = 5;

    // Boosts act on game's towns and units, sound through its sound seam and show through its
    // factory's boost views. The first manager made becomes Instance.
    explicit BoostsManager(BattleContext& game);
    // Drops the boosts without stopping them: stop them while their towns are still there.
    ~BoostsManager();
    BoostsManager(const BoostsManager&) = delete;
    BoostsManager& operator=(const BoostsManager&) = delete;

    // The manager registered first and still alive, or null.
    static BoostsManager* Instance();

    std::vector<BoostSO> boostDatas;
    std::vector<std::shared_ptr<IBoost>> activeBoosts;  // in the order they were played
    float mapScale = 1;
    bool pause = true;
    std::function<float2()> parachuteStartWorld;
    std::function<void()> onBoostUsed;

    // One frame: ticks the boosts unless paused or there are none.
    void update(float dt);

    // The level's town size: shields and cages are drawn at it.
    void SetMapScale(float scale);
    // Plays a boost of owner on target (the caller has checked the target); returns it, or null when
    // there is no description of that type.
    IBoost* ActiveBoost(Player& owner, BoostType boostType, Town& target);
    // Whether owner may play that boost on target: a shield on an own town, a parachute on any town,
    // a cage on a town of another side (not the neutral one).
    static bool IsValidTarget(const Player* owner, BoostType boostType, const Town& target);
    // Stops every boost on that town (they leave the list at their next step).
    void StopBoost(const Town& target);
    // Stops every boost and empties the list.
    void StopCleanBoosts();
    void Pause(bool active);
    // Whether a listed boost targets the town.
    bool HasBoost(const Town& target) const;
    // Ticks every listed boost once, in list order; one that completes leaves the list at once.
    void UpdateBoostsTime(float dt);
    // A boost ran out: it leaves the list.
    void BoostComplete(IBoost& boost);
    // The description of that type, or null.
    const BoostSO* GetBoostData(BoostType boostType) const;

private:
    BattleContext& game_;
};

}  // namespace territory
