/*
 * Plays sources through SDL2_mixer, giving each source a mixer channel of its own. The setters
 * store the new state in the SilentMixer base before they touch the channel, because the helpers
 * read it back through source(). A new clip or pitch goes through rebuildChunk, which prepares the
 * samples; a new volume, group or group gain goes through applyVolume. play then starts whatever
 * chunk was prepared. SDL audio and the device are opened before any chunk exists and closed after
 * the last one is freed.
 */
#include "audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace territory {

namespace {

constexpr int kSoundTag = 1;
constexpr int kMusicTag = 2;

}  // namespace

// Output frame i is read at input position i * pitch and blended linearly from the two frames
// around it; samples are interleaved left, right. Four frames at pitch 2 give two, read at 0 and
// 2; at pitch 0.5 they give eight, read at 0, 0.5 and so on up to 3.5. Empty input, or a pitch of
// zero or less, gives an empty result.
std::vector<std::int16_t> resampleForPitch(const std::vector<std::int16_t>& in, float pitch) {
    const std::size_t frames = in.size() / 2;
    if (frames == 0 || pitch <= 0.0f) return {};
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames) / pitch));
    std::vector<std::int16_t> out(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * pitch;
        const auto a = std::min(static_cast<std::size_t>(pos), frames - 1);
        // The last frame has no right neighbour, so it is blended with itself: with four frames,
        // position 3.5 uses frame 3 twice instead of reading beyond the buffer.
        const std::size_t b = std::min(a + 1, frames - 1);
        const double t = pos - static_cast<double>(a);
        for (int c = 0; c < 2; ++c) {
            // A blend of two 16-bit values lies between them, so the rounded result fits without
            // clamping.
            const double v = in[a * 2 + c] * (1.0 - t) + in[b * 2 + c] * t;
            out[i * 2 + c] = static_cast<std::int16_t>(std::lround(v));
        }
    }
    return out;
}

// Never returns null: without a device the SilentMixer takes the same calls, so callers need no
// special case.
std::unique_ptr<IMixer> openMixer() {
    std::string reason;
    if (auto mixer = SdlMixer::open(reason)) return mixer;
    // One warning for the whole run, however often the game asks for a mixer.
    static bool warned = false;
    if (!warned) {
        warned = true;
        Log::warn("No audio device (" + reason + "): the game runs silent");
    }
    return std::make_unique<SilentMixer>();
}

// Each failing step undoes the earlier ones itself, since no SdlMixer exists yet whose destructor
// could do it. SDL's error text is copied into reason before the cleanup calls, which could
// replace it.
std::unique_ptr<SdlMixer> SdlMixer::open(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    // The dummy and disk drivers swallow the sound in real time: no one would hear it.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
        reason = std::string("audio driver ") + (driver ? driver : "none");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(Clip::sampleRate, AUDIO_S16SYS, Clip::channels, 1024) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Mix_OpenAudio can succeed with another format than the one asked for, so the actual one is
    // read back.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (frequency != Clip::sampleRate || format != AUDIO_S16SYS || channels != Clip::channels) {
        // Our clips are raw 48 kHz 16-bit stereo; a device that insists on something else would
        // play them at the wrong speed.
        reason = "device opened at " + std::to_string(frequency) + " Hz, " + std::to_string(channels) +
                 " channels";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Drops SDL_mixer's default channels, so its count starts at 0 like allocated_ and
    // createSource can add them one by one.
    Mix_AllocateChannels(0);
    return std::unique_ptr<SdlMixer>(new SdlMixer());
}

SdlMixer::~SdlMixer() {
    Mix_HaltChannel(-1);
    for (auto& [id, ch] : channels_) freeChunk(ch);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SourceId SdlMixer::createSource(SourceHolder holder) {
    const SourceId id = SilentMixer::createSource(holder);
    Channel ch;
    // Channels of destroyed sources are reused first, so the count grows only to the largest
    // number of sources alive at once.
    if (!freeChannels_.empty()) {
        ch.channel = freeChannels_.back();
        freeChannels_.pop_back();
    } else {
        ch.channel = allocated_++;
        Mix_AllocateChannels(allocated_);
    }
    // A reused channel may still carry the music tag, while a new source starts in the Sound
    // group.
    Mix_GroupChannel(ch.channel, kSoundTag);
    channels_[id] = std::move(ch);
    applyVolume(id);
    return id;
}

// The order matters: the channel is halted and the chunk freed before the samples are let go,
// because the chunk only points into clip or pcm. Calling it without a chunk is harmless.
void SdlMixer::freeChunk(Channel& ch) {
    if (ch.chunk != nullptr) {
        Mix_HaltChannel(ch.channel);
        Mix_FreeChunk(ch.chunk);
        ch.chunk = nullptr;
    }
    ch.clip.reset();
    ch.pcm.clear();
}

// Leaves the channel halted with a chunk that matches the source's clip and pitch, or with none
// when there is no clip or no samples; sound starts again only with play.
void SdlMixer::rebuildChunk(SourceId id) {
    auto it = channels_.find(id);
    const Source* s = source(id);
    if (it == channels_.end() || s == nullptr) return;
    Channel& ch = it->second;
    freeChunk(ch);
    if (!s->clip || s->clip->samples.empty()) return;
    // A music piece is megabytes of samples: at its own pitch it is played where it lies, not copied.
    const std::vector<std::int16_t>* samples = &s->clip->samples;
    if (s->pitch == 1.0f) {
        ch.clip = s->clip;
    } else {
        ch.pcm = resampleForPitch(s->clip->samples, s->pitch);
        samples = &ch.pcm;
    }
    // Resampling can leave nothing, for example one frame at pitch 2, or any clip at pitch 0.
    if (samples->empty()) return;
    // SDL_mixer only reads a quick-loaded chunk's buffer; its parameter is just not const.
    ch.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples->data())),
                                 static_cast<Uint32>(samples->size() * sizeof(std::int16_t)));
}

// The gain comes from a parameter in decibels; one that was never set reads as 0 dB.
float SdlMixer::groupGain(MixerGroup group) const {
    return decibelsToGain(getFloat(group == MixerGroup::Music ? "MusicVolume" : "SoundVolume"));
}

// Volume times group gain is held to 0..1 and scaled to SDL_mixer's 0..128: volume 0.5 with gain
// 0.5 gives 0.25, so 32.
void SdlMixer::applyVolume(SourceId id) {
    auto it = channels_.find(id);
    const Source* s = source(id);
    if (it == channels_.end() || s == nullptr) return;
    const float v = std::clamp(s->volume * groupGain(s->group), 0.0f, 1.0f);
    Mix_Volume(it->second.channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlMixer::setClip(SourceId id, std::shared_ptr<const Clip> clip) {
    // The old clip's samples survive this call even if the source was their last owner, because
    // the Channel holds its own reference until rebuildChunk has halted playback.
    SilentMixer::setClip(id, std::move(clip));
    rebuildChunk(id);
}
void SdlMixer::setVolume(SourceId id, float volume) {
    SilentMixer::setVolume(id, volume);
    applyVolume(id);
}
void SdlMixer::setPitch(SourceId id, float pitch) {
    const Source* s = source(id);
    // An unchanged pitch must not reach rebuildChunk, which would cut off a playing sound and
    // resample for nothing.
    if (s == nullptr || s->pitch == pitch) return;
    SilentMixer::setPitch(id, pitch);
    rebuildChunk(id);
}
// Nothing to pass on to the channel: the flag is read when play starts the chunk, so a change
// counts from the next play.
void SdlMixer::setLoop(SourceId id, bool loop) { SilentMixer::setLoop(id, loop); }
void SdlMixer::setOutput(SourceId id, MixerGroup group) {
    SilentMixer::setOutput(id, group);
    if (auto it = channels_.find(id); it != channels_.end())
        Mix_GroupChannel(it->second.channel, group == MixerGroup::Music ? kMusicTag : kSoundTag);
    applyVolume(id);
}
void SdlMixer::play(SourceId id) {
    SilentMixer::play(id);
    auto it = channels_.find(id);
    const Source* s = source(id);
    if (it == channels_.end() || s == nullptr) return;
    // Halting first makes play restart from the beginning; a loop count of -1 repeats without end
    // and 0 plays once.
    Mix_HaltChannel(it->second.channel);
    if (it->second.chunk != nullptr)
        Mix_PlayChannel(it->second.channel, it->second.chunk, s->loop ? -1 : 0);
}
void SdlMixer::stop(SourceId id) {
    SilentMixer::stop(id);
    if (auto it = channels_.find(id); it != channels_.end()) Mix_HaltChannel(it->second.channel);
}
void SdlMixer::pause(SourceId id) {
    SilentMixer::pause(id);
    if (auto it = channels_.find(id); it != channels_.end()) Mix_Pause(it->second.channel);
}
void SdlMixer::unpause(SourceId id) {
    SilentMixer::unpause(id);
    if (auto it = channels_.find(id); it != channels_.end()) Mix_Resume(it->second.channel);
}
void SdlMixer::destroy(SourceId id) {
    if (auto it = channels_.find(id); it != channels_.end()) {
        // The chunk goes before the channel number is handed back, so the next source to take that
        // channel finds it silent.
        freeChunk(it->second);
        Mix_Volume(it->second.channel, MIX_MAX_VOLUME);
        freeChannels_.push_back(it->second.channel);
        channels_.erase(it);
    }
    SilentMixer::destroy(id);
}
void SdlMixer::setFloat(const std::string& name, float dB) {
    SilentMixer::setFloat(name, dB);
    // The name is not matched to a group; every source is recomputed, which covers both volume
    // parameters.
    for (const auto& [id, ch] : channels_) applyVolume(id);
}

}  // namespace territory
