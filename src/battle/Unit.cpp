/*
 * Puts a pooled unit into play and takes it out again. init resets the flags left by an earlier
 * use and enters the unit in its owner's and the scene's lists; remove undoes the owner's entry
 * only.
 */
#include "battle/Unit.h"

#include "battle/ObjectFactory.h"
#include "battle/Player.h"
#include "battle/UnitRegistry.h"

namespace territory {

void Unit::init(Player& owner, GameScene& scene, float3 pos, float size, float speed) {
    sprite = owner.unit_image;
    color = owner.color_detail * 2.0f;
    nodePosition = pos;
    scale = float3(size, size, size);
    player = &owner;
    position = pos.xy();
    radius = size * 0.5f;
    velocity = speed;
    isDead = false;
    isCollide = true;
    removalPending = false;
    UnitRegistry::addToOwner(owner, *this);
    UnitRegistry::addToScene(scene, *this);
}

void Unit::remove() {
    if (std::shared_ptr<IGameAction> action = activeAction) action->abort();
    activeAction.reset();
    if (player) UnitRegistry::removeFromOwner(*player, *this);
    // Comes last, because the pool may reuse the unit from here on.
    if (pool) pool->disposeUnit(*this);
}

}  // namespace territory
