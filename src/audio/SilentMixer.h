// A mixer without an audio device: it plays nothing but keeps every source's state (clip, volume,
// pitch, loop, group, playing or paused) and the group volumes, so the sound service behaves as with
// a device. Tests read that state back.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "audio/Mixer.h"

namespace territory {

class SilentMixer : public IMixer {
public:
    struct Source {
        SourceHolder holder = SourceHolder::Single;
        std::shared_ptr<const Clip> clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        MixerGroup group = MixerGroup::Sound;
        bool playing = false;
        bool paused = false;
        int plays = 0;  // how often it was started from the beginning
    };

    SourceId createSource(SourceHolder holder) override;
    void setClip(SourceId source, std::shared_ptr<const Clip> clip) override;
    void setVolume(SourceId source, float volume) override;
    float volume(SourceId source) const override;
    void setPitch(SourceId source, float pitch) override;
    void setLoop(SourceId source, bool loop) override;
    void setOutput(SourceId source, MixerGroup group) override;
    void play(SourceId source) override;
    void stop(SourceId source) override;
    void pause(SourceId source) override;
    void unpause(SourceId source) override;
    void destroy(SourceId source) override;
    void setFloat(const std::string& name, float dB) override;
    float getFloat(const std::string& name) const override;

    // The live source, or null once destroyed (or never made).
    const Source* source(SourceId id) const;
    const std::map<SourceId, Source>& sources() const { return sources_; }

private:
    Source* find(SourceId id);
    std::map<SourceId, Source> sources_;
    std::map<std::string, float> parameters_;
    SourceId next_ = 1;
};

}  // namespace territory
