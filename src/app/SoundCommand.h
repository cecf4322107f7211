// `territory sound`: lets a designer see and hear the game's clips without an audio device.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace territory {

// Runs `sound --list` or `sound --render NAME [--clip K] --out FILE.wav` with the words after
// "sound". --list prints every sound type with its clips and their lengths in seconds (waiting for
// the music); --render writes clip K (from 0, default 0) of the sound type NAME, or the clip named
// NAME, as a 16-bit PCM WAV at 48 kHz.
// Returns 0 done, 1 the file cannot be written or the clip cannot be made, 2 bad arguments.
int soundCommand(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);

}  // namespace territory
