#include "ai/AIPlayerController_passive.h"

namespace territory {

void AIPlayerController_passive::onStart() {}

// A passive side relies on production and on the ordinary capture rules alone.
void AIPlayerController_passive::processControlls() {}

}  // namespace territory
