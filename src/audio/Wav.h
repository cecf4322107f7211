// Reading and writing clips as 16-bit PCM WAV files: how designers listen to our clips and how a
// recorded sound in assets/ replaces a built-in one.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "audio/Clip.h"

namespace territory {

// A WAV file that cannot be read as a clip, with the reason.
class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the clip as a 16-bit stereo PCM WAV at 48 kHz; false when the file cannot be written.
bool writeWav(const Clip& clip, const std::filesystem::path& file);

// Reads a 16-bit PCM WAV (mono or stereo, any rate; other rates are resampled to 48 kHz) as a clip
// with the given name; throws WavError naming the problem.
Clip readWav(const std::filesystem::path& file, const std::string& name);

}  // namespace territory
