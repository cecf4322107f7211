/*
 * Keeps the state of each source in a map by id and plays nothing. SdlMixer builds on it and reads
 * the same state to drive its channels. Calls with an unknown or destroyed id change nothing, as
 * each looks the source up first.
 */
#include "audio/SilentMixer.h"

namespace territory {

SourceId SilentMixer::createSource(SourceHolder holder) {
    // Ids count up from 1 and are not handed out again after destroy, so an old id does not reach
    // a newer source.
    const SourceId id = next_++;
    sources_[id].holder = holder;
    return id;
}

SilentMixer::Source* SilentMixer::find(SourceId id) {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

// The pointer stays valid while other sources come and go, since map entries do not move;
// destroying this source ends it.
const SilentMixer::Source* SilentMixer::source(SourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

void SilentMixer::setClip(SourceId id, std::shared_ptr<const Clip> clip) {
    if (Source* s = find(id)) s->clip = std::move(clip);
}
void SilentMixer::setVolume(SourceId id, float volume) {
    if (Source* s = find(id)) s->volume = volume;
}
float SilentMixer::volume(SourceId id) const {
    const Source* s = source(id);
    return s ? s->volume : 0.0f;
}
void SilentMixer::setPitch(SourceId id, float pitch) {
    if (Source* s = find(id)) s->pitch = pitch;
}
void SilentMixer::setLoop(SourceId id, bool loop) {
    if (Source* s = find(id)) s->loop = loop;
}
void SilentMixer::setOutput(SourceId id, MixerGroup group) {
    if (Source* s = find(id)) s->group = group;
}
void SilentMixer::play(SourceId id) {
    if (Source* s = find(id)) {
        s->playing = true;
        s->paused = false;
        ++s->plays;
    }
}
void SilentMixer::stop(SourceId id) {
    if (Source* s = find(id)) {
        s->playing = false;
        s->paused = false;
    }
}
void SilentMixer::pause(SourceId id) {
    // A source that is not playing cannot become paused, so paused implies playing.
    if (Source* s = find(id); s && s->playing) s->paused = true;
}
void SilentMixer::unpause(SourceId id) {
    if (Source* s = find(id)) s->paused = false;
}
void SilentMixer::destroy(SourceId id) { sources_.erase(id); }

void SilentMixer::setFloat(const std::string& name, float dB) { parameters_[name] = dB; }
float SilentMixer::getFloat(const std::string& name) const {
    auto it = parameters_.find(name);
    // A parameter that was never set reads as 0 dB.
    return it == parameters_.end() ? 0.0f : it->second;
}

}  // namespace territory
