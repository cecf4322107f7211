// A short-lived notice: hung under an object, it hides that object a few seconds after it starts.
#pragma once

#include "engine/SceneObject.h"

namespace territory {

class SelfDisable final : public SceneObject {
public:
    // Seconds from the first frame to the hiding.
    float disableTime = 3.0f;

    // Counts the time again from now (for an object shown once more).
    void Restart() { elapsed_ = 0; done_ = false; }

protected:
    void update(float dt) override;

private:
    float elapsed_ = 0;
    bool done_ = false;
};

}  // namespace territory
