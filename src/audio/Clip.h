// A sound clip as the game holds it: 16-bit PCM samples, interleaved stereo, at the mixer's rate,
// with the name it is known by (the file name in assets/ that replaces it, without ".wav").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace territory {

struct Clip {
    static constexpr int sampleRate = 48000;
    static constexpr int channels = 2;

    std::string name;
    std::vector<std::int16_t> samples;  // left, right, left, right, ...

    // The clip's length in seconds.
    double length() const {
        return static_cast<double>(samples.size()) / static_cast<double>(channels * sampleRate);
    }
};

// Where the game's clips come from: painted by code, rendered from our compositions, or read from
// assets/; a clip that is not ready yet (music still rendering) is null until it is.
class IClipSource {
public:
    virtual ~IClipSource() = default;
    virtual std::shared_ptr<const Clip> clip(const std::string& name) const = 0;
};

}  // namespace territory
