/*
 * Builds the context of one battle, with its feedback pointers aimed at quiet members of the same
 * object, and forwards time queries to the clock.
 */
#include "battle/BattleContext.h"

#include "engine/Clock.h"

namespace territory {

BattleContext::BattleContext(const Clock& c, RandomSource& r)
    : clock(c), random(r), physics(*this), sound(&quietSound_), vibration(&quietVibration_), vfx(&quietEffects_),
      driver(&quietDriver_) {}

float BattleContext::time() const { return clock.time(); }
float BattleContext::frameTime() const { return clock.frameTime(); }

}  // namespace territory
