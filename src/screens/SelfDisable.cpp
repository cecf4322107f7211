#include "screens/SelfDisable.h"

namespace territory {

void SelfDisable::update(float dt) {
    if (done_) return;
    elapsed_ += dt;
    if (elapsed_ < disableTime) return;
    done_ = true;
    // The object it is hung under, or itself when it stands alone.
    SceneObject* target = parent() != nullptr ? parent() : this;
    target->setActive(false);
}

}  // namespace territory
