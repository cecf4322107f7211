// The mixer over SDL2_mixer: one mixer channel per source, tagged with its group; a channel's
// volume is the source's volume times its group's gain.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/SilentMixer.h"

struct Mix_Chunk;

namespace territory {

class SdlMixer final : public SilentMixer {
public:
    // Opens the device; null (and nothing left open) when there is no real one. reason says why.
    static std::unique_ptr<SdlMixer> open(std::string& reason);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    SourceId createSource(SourceHolder holder) override;
    void setClip(SourceId source, std::shared_ptr<const Clip> clip) override;
    void setVolume(SourceId source, float volume) override;
    void setPitch(SourceId source, float pitch) override;
    void setLoop(SourceId source, bool loop) override;
    void setOutput(SourceId source, MixerGroup group) override;
    void play(SourceId source) override;
    void stop(SourceId source) override;
    void pause(SourceId source) override;
    void unpause(SourceId source) override;
    void destroy(SourceId source) override;
    void setFloat(const std::string& name, float dB) override;

private:
    SdlMixer() = default;
    struct Channel {
        int channel = -1;
        // The chunk plays the clip's own samples at pitch 1 (the clip is held while it does), or
        // pcm: the clip resampled for another pitch.
        std::shared_ptr<const Clip> clip;
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    void rebuildChunk(SourceId source);
    void freeChunk(Channel& channel);
    void applyVolume(SourceId source);
    float groupGain(MixerGroup group) const;

    std::map<SourceId, Channel> channels_;
    std::vector<int> freeChannels_;
    int allocated_ = 0;
};

}  // namespace territory
