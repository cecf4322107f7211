// The game's sound effects and ambience loops, synthesized by code from tones, noise, envelopes
// and filters; the same name always gives the same samples.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/Clip.h"

namespace territory {

// The names of every effect clip this synthesizer makes.
const std::vector<std::string>& effectClipNames();

// The effect clip of that name, or null for a name it does not know.
std::shared_ptr<const Clip> synthesizeEffect(const std::string& name);

}  // namespace territory
