// The mixer the sound service plays through: sources made on the looping or one-shot holder, each
// playing one clip into the sound or the music group, and the two groups' volumes as named
// parameters in decibels. SdlMixer plays through the audio device; SilentMixer keeps the same state
// without one.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/Clip.h"

namespace territory {

// Where a source's sound goes: the effects or the music, each with its own volume parameter.
enum class MixerGroup { Sound, Music };
// The holders sources are made on: looping sources and one-shots.
enum class SourceHolder { Loops, Single };

using SourceId = int;

// A group volume in decibels as a linear gain; −80 dB and below is silence.
inline float decibelsToGain(float dB) {
    if (dB <= -80.0f) return 0.0f;
    return static_cast<float>(std::pow(10.0, static_cast<double>(dB) / 20.0));
}

// A stereo clip's samples played at another pitch: faster and higher above 1, slower and lower
// below, by linear interpolation between neighbouring frames. Empty for a pitch of 0 or less.
std::vector<std::int16_t> resampleForPitch(const std::vector<std::int16_t>& samples, float pitch);

class IMixer {
public:
    virtual ~IMixer() = default;

    virtual SourceId createSource(SourceHolder holder) = 0;
    // A null clip plays nothing (the clip is not ready yet).
    virtual void setClip(SourceId source, std::shared_ptr<const Clip> clip) = 0;
    virtual void setVolume(SourceId source, float volume) = 0;
    virtual float volume(SourceId source) const = 0;
    virtual void setPitch(SourceId source, float pitch) = 0;
    virtual void setLoop(SourceId source, bool loop) = 0;
    virtual void setOutput(SourceId source, MixerGroup group) = 0;
    // Plays the clip from its start (also when it was playing or paused).
    virtual void play(SourceId source) = 0;
    virtual void stop(SourceId source) = 0;
    virtual void pause(SourceId source) = 0;
    virtual void unpause(SourceId source) = 0;
    virtual void destroy(SourceId source) = 0;

    // The exposed group volumes "SoundVolume" and "MusicVolume", in dB (0 dB = full).
    virtual void setFloat(const std::string& name, float dB) = 0;
    virtual float getFloat(const std::string& name) const = 0;
};

// Opens the audio device through SDL2_mixer at 48 kHz, 16-bit stereo. Without a device (none opens,
// or SDL's dummy driver) it logs one warning for the whole run and returns a SilentMixer.
std::unique_ptr<IMixer> openMixer();

}  // namespace territory
