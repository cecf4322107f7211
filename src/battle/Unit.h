// One unit on the map: who owns it, where it is, how big and fast it is, and whether it is dying.
// Units come from the factory's pool and go back to it; while in play their active action is
// walking, then dying.
#pragma once

#include <cstddef>
#include <limits>

#include "battle/Actions.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"

namespace territory {

class GameScene;
class ObjectFactory;
class Player;

class Unit : public IActionHolder {
public:
    static constexpr std::size_t noSlot = std::numeric_limits<std::size_t>::max();

    Player* player = nullptr;
    float2 position;        // world position used by collisions and anti-air
    float radius = 0;       // half the unit's size
    float velocity = 0;     // world units per second
    bool isDead = false;    // dying; ignored by collisions and anti-air
    bool isCollide = true;  // false for flying units

    // What is drawn: the picture, its tint, and the scene node (position with depth, heading, scale).
    Sprite sprite;
    Color color;
    float3 nodePosition;
    float2 heading{0, 1};   // the direction the unit's up axis points along
    float3 scale{1, 1, 1};
    bool visible = false;

    // Bookkeeping of the lists the unit is in (see UnitRegistry).
    std::size_t sceneSlot = noSlot;
    std::size_t ownerSlot = noSlot;
    bool removalPending = false;
    ObjectFactory* pool = nullptr;

    // Puts the unit in play for player at pos (depth in z), sized size across.
    void init(Player& owner, GameScene& scene, float3 pos, float size, float speed);
    // Takes the unit out of play: aborts its action, leaves its owner, goes back to the pool.
    // The caller takes it out of the scene's unit list.
    void remove();
};

}  // namespace territory
