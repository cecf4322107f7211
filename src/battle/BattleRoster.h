// The players and towns of one battle, owned together. Ending the roster returns the units to the
// pool and ends every action before the towns and players they name are gone, and empties the
// scene's battle lists.
#pragma once

#include <memory>
#include <vector>

#include "battle/Player.h"
#include "battle/Town.h"

namespace territory {

class BattleContext;
class GameScene;

class BattleRoster {
public:
    BattleRoster(BattleContext& game, GameScene& scene);
    BattleRoster(const BattleRoster&) = delete;
    BattleRoster& operator=(const BattleRoster&) = delete;
    ~BattleRoster();

    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::unique_ptr<Town>> towns;

    // A player of the match, set up (pictures, controller) unless told otherwise; joins the scene.
    Player& addPlayer(const PlayerData& data, const ColorPack& colors = {}, bool setUp = true);
    // A new town of this battle, not yet initialised and in no scene list.
    Town& newTown();
    GameScene& scene() const { return scene_; }
    // Ends the battle: units back to the pool, actions ended, the scene's battle lists emptied and
    // every player and town gone.
    void clear();

private:
    BattleContext& game_;
    GameScene& scene_;
};

}  // namespace territory
