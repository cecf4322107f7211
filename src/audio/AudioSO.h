// The description of one sound type: how loud, at what pitch, whether it loops, and the clips it
// plays (by clip name; one is chosen at random, the battle playlist runs through them in order).
#pragma once

#include <string>
#include <vector>

#include "engine/Feedback.h"

namespace territory {

struct AudioSO {
    SoundType soundType = SoundType::MainTheme;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    std::vector<std::string> audioClips;
};

}  // namespace territory
