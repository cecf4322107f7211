// The guided first battle as the story starts it: the story hands over its continuation, which the
// battle calls once when it ends (true when the player abandoned it).
#pragma once

#include <functional>

namespace territory {

class ITutorialBattle {
public:
    virtual ~ITutorialBattle() = default;
    // Builds and starts the tutorial level; finish(isSkiped) runs once when it is won, lost or abandoned.
    virtual void StartTutorialBattle(std::function<void(bool)> finish) = 0;
};

}  // namespace territory
