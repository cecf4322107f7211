// A sprite as the rules know it: which texture of which content group it shows and how large it is
// drawn. The presentation layer turns it into pixels; a texture it cannot find falls back to white.
#pragma once

#include <string>

namespace territory {

struct Sprite {
    std::string texture;  // content name of the texture; empty for none
    std::string group;    // content group, "" for the default group
    float worldSize = 0;  // longer side in world units; 0 for the texture's natural size

    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace territory
