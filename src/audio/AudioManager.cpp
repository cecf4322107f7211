/*
 * Plays the game's sounds through a mixer, with at most one entry per sound type in playingSounds
 * and a separate source for the battle playlist. PlaySound finds a description, makes a source and
 * enters it; StopSound cancels its timers, destroys the source and removes the entry. Clips may
 * not be ready when asked for, so looping sounds and the playlist ask again by timer. The story
 * borrows the BattleTheme entry for one looping piece.
 */
#include "audio/AudioManager.h"

#include <array>
#include <string_view>

#include "audio/GameSounds.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace territory {

namespace {

AudioManager* instance = nullptr;

// The type's name as the log writes it; its number when it names no type.
std::string typeName(SoundType type) {
    const std::string_view name = soundTypeName(type);
    return name == "Unknown" ? std::to_string(static_cast<int>(type)) : std::string(name);
}

// Decides the mixer group a source is sent to; types not named here count as sound.
bool isMusic(SoundType type) { return type == SoundType::MainTheme || type == SoundType::BattleTheme; }

// Shown when the game was set up without any descriptions at all.
const AudioSO& emptyDescription() {
    static const AudioSO none;
    return none;
}

}  // namespace

AudioManager::AudioManager(IMixer& mixer, std::vector<AudioSO> datas, const IClipSource& clips,
                           Timers& timers, RandomSource& random)
    : mainMixer(mixer), audioDatas(std::move(datas)), clips_(clips), timers_(timers), random_(random) {
    // The first manager made stays the shared one; a later one works but is not returned by
    // Instance().
    if (instance == nullptr) instance = this;
}

AudioManager::~AudioManager() {
    for (auto& [type, p] : playingSounds) {
        // The callbacks capture this, so a timer left behind would run on a destroyed object.
        timers_.cancel(p.stop);
        timers_.cancel(p.clipRetry);
        mainMixer.destroy(p.source);
    }
    timers_.cancel(playlistStep_);
    if (playlistSource != 0) mainMixer.destroy(playlistSource);
    if (instance == this) instance = nullptr;
}

AudioManager* AudioManager::Instance() { return instance; }

void AudioManager::Start(bool sound, bool music) {
    // Both levels are set before the theme plays, so a start with music off is not heard.
    ChangeSound(sound);
    ChangeMusic(music);
    PlaySound(SoundType::MainTheme);
}

void AudioManager::ChangeSound(bool active) {
    // Only the mixer's level changes; playing sources and their timers go on, so switching back on
    // restarts nothing.
    mainMixer.setFloat(MIXER_SOUND, active ? 0.0f : zeroMixerVolume);
}

void AudioManager::ChangeMusic(bool active) {
    mainMixer.setFloat(MIXER_MUSIC, active ? 0.0f : zeroMixerVolume);
}

const AudioSO& AudioManager::GetAudioData(SoundType type) const {
    for (const AudioSO& data : audioDatas)
        if (data.soundType == type) return data;
    Log::error("No SoundType " + typeName(type));
    // An unlisted type falls back to the first description, so callers get a reference in every
    // case.
    return audioDatas.empty() ? emptyDescription() : audioDatas.front();
}

// Estimates a play's length from the first clip of the set that is ready, or uses notReadyLength
// when none is.
double AudioManager::lengthWhileNotReady(const AudioSO& settings) const {
    for (const std::string& name : settings.audioClips)
        if (auto clip = clips_.clip(name)) return clip->length();
    return notReadyLength;
}

AudioManager::Made AudioManager::CreateSource(const AudioSO& settings) {
    Made made;
    made.source = mainMixer.createSource(settings.loop ? SourceHolder::Loops : SourceHolder::Single);
    if (!settings.audioClips.empty()) {
        const int n = static_cast<int>(settings.audioClips.size());
        // A single clip takes no draw from random_, so it does not shift the numbers later draws
        // get.
        made.clipName = settings.audioClips[static_cast<std::size_t>(n == 1 ? 0 : random_.range(n))];
    }
    auto clip = made.clipName.empty() ? nullptr : clips_.clip(made.clipName);
    made.ready = clip != nullptr;
    made.length = clip ? clip->length() : lengthWhileNotReady(settings);
    mainMixer.setClip(made.source, std::move(clip));
    mainMixer.setVolume(made.source, settings.volume);
    mainMixer.setLoop(made.source, settings.loop);
    mainMixer.setPitch(made.source, settings.pitch);
    mainMixer.setOutput(made.source, isMusic(settings.soundType) ? MixerGroup::Music : MixerGroup::Sound);
    return made;
}

void AudioManager::PlaySound(SoundType type) {
    if (auto it = playingSounds.find(type); it != playingSounds.end()) {
        // Restarted; it still ends when its first play was due to.
        mainMixer.play(it->second.source);
        it->second.paused = false;
        return;
    }
    const AudioSO& data = GetAudioData(type);
    Made made = CreateSource(data);
    // The entry must exist before StopWithDelay and waitForClip, which look the type up and do
    // nothing without it.
    Playing& p = playingSounds[type];
    p.source = made.source;
    // Points into audioDatas or to the static empty description, so that list must not change
    // while sounds play.
    p.data = &data;
    // A clip of 2 s is stopped 2 s plus clipLanghtOffset from now. Looping sounds get no timer and
    // last until they are stopped.
    if (!data.loop) StopWithDelay(type, static_cast<float>(made.length) + clipLanghtOffset);
    mainMixer.play(made.source);
    if (data.loop && !made.ready && !made.clipName.empty()) waitForClip(type, made.clipName);
}

void AudioManager::PlaySound(SoundType type, float volume) {
    PlaySound(type);
    // Applied after PlaySound, so it also changes a type that was already playing.
    if (auto it = playingSounds.find(type); it != playingSounds.end()) mainMixer.setVolume(it->second.source, volume);
}

// A looping sound (the menu theme at start-up) whose music is still rendering starts as soon as it
// is ready, unless it was stopped or paused meanwhile.
void AudioManager::waitForClip(SoundType type, std::string clipName) {
    auto it = playingSounds.find(type);
    if (it == playingSounds.end()) return;
    const SourceId source = it->second.source;
    it->second.clipRetry = timers_.delayedCall(notReadyLength, [this, type, source, clipName] {
        auto found = playingSounds.find(type);
        // The type may have been stopped or given a new source meanwhile; this retry belongs to
        // the old one.
        if (found == playingSounds.end() || found->second.source != source) return;
        found->second.clipRetry = 0;
        if (auto clip = clips_.clip(clipName)) {
            mainMixer.setClip(source, std::move(clip));
            mainMixer.play(source);
            // play has just started the source, so a sound paused during the wait is paused again.
            if (found->second.paused) mainMixer.pause(source);
        } else {
            waitForClip(type, clipName);
        }
    });
}

void AudioManager::StopWithDelay(SoundType type, float delay) {
    auto it = playingSounds.find(type);
    if (it == playingSounds.end()) return;
    it->second.stop = timers_.delayedCall(delay, [this, type] {
        // Cleared first because this timer is the one now running, so StopSound has no pending
        // stop to cancel.
        if (auto found = playingSounds.find(type); found != playingSounds.end()) found->second.stop = 0;
        StopSound(type);
    });
}

bool AudioManager::IsPlaying(SoundType type) const { return playingSounds.count(type) != 0; }

SourceId AudioManager::sourceOf(SoundType type) const {
    auto it = playingSounds.find(type);
    return it == playingSounds.end() ? 0 : it->second.source;
}

void AudioManager::StopSound(SoundType type) {
    auto it = playingSounds.find(type);
    if (it == playingSounds.end()) return;
    // A stop scheduled for this play must not cut short the next play of the type.
    timers_.cancel(it->second.stop);
    timers_.cancel(it->second.clipRetry);
    mainMixer.stop(it->second.source);
    mainMixer.destroy(it->second.source);
    playingSounds.erase(it);
}

void AudioManager::PauseSound(SoundType type) {
    if (auto it = playingSounds.find(type); it != playingSounds.end()) {
        mainMixer.pause(it->second.source);
        // waitForClip reads this if the clip arrives during the pause.
        it->second.paused = true;
    }
}

void AudioManager::UnpauseSound(SoundType type) {
    if (auto it = playingSounds.find(type); it != playingSounds.end()) {
        mainMixer.unpause(it->second.source);
        it->second.paused = false;
    }
}

// Scales the present volume, so lowering twice lowers further until ResetVolume is called.
void AudioManager::LowVolume(SoundType type) {
    if (auto it = playingSounds.find(type); it != playingSounds.end())
        mainMixer.setVolume(it->second.source, mainMixer.volume(it->second.source) * lowVolumePercent);
}

// Goes back to the description's volume, not to one passed to PlaySound.
void AudioManager::ResetVolume(SoundType type) {
    if (auto it = playingSounds.find(type); it != playingSounds.end())
        mainMixer.setVolume(it->second.source, it->second.data->volume);
}

void AudioManager::StartBattle() {
    const AudioSO& data = GetAudioData(SoundType::BattleTheme);
    // The playlist is the battle pieces once; a second battle does not pile up copies, and the
    // previous battle's source is let go.
    playlist = data.audioClips;
    timers_.cancel(playlistStep_);
    playlistStep_ = 0;
    playlistPaused_ = false;
    if (playlistSource != 0) {
        mainMixer.stop(playlistSource);
        mainMixer.destroy(playlistSource);
    }
    // The clip CreateSource picks is replaced by playPlaylistClip; the source and its other
    // settings are kept.
    playlistSource = CreateSource(data).source;
    if (playlist.empty()) return;
    currentPlaylistIndex = random_.range(static_cast<int>(playlist.size()));
    playPlaylistClip();
}

// Plays the current clip and schedules the next. A piece still rendering is waited for rather than
// skipped, so the battle's music starts with the piece that was drawn.
void AudioManager::playPlaylistClip() {
    auto clip = clips_.clip(playlist[static_cast<std::size_t>(currentPlaylistIndex)]);
    if (!clip) {
        // The wait is stored as the playlist's one pending timer, so StopBattle and StartBattle
        // can cancel it too.
        playlistStep_ = timers_.delayedCall(notReadyLength, [this] {
            playlistStep_ = 0;
            playPlaylistClip();
        });
        return;
    }
    // Taken before the move below, which empties clip.
    const auto length = static_cast<float>(clip->length());
    mainMixer.setClip(playlistSource, std::move(clip));
    mainMixer.play(playlistSource);
    // The steps run on the game clock, which goes on while the battle is paused: the next piece
    // then waits paused too.
    if (playlistPaused_) mainMixer.pause(playlistSource);
    ChangePlaylistSong(length);
}

void AudioManager::ChangePlaylistSong(float delay) {
    playlistStep_ = timers_.delayedCall(delay, [this] {
        playlistStep_ = 0;
        if (playlist.empty()) return;
        // Wraps round: with 3 pieces the index after 2 is (2 + 1) % 3 = 0.
        currentPlaylistIndex = (currentPlaylistIndex + 1) % static_cast<int>(playlist.size());
        playPlaylistClip();
    });
}

// The source stays, stopped, until the next StartBattle or the destructor destroys it.
void AudioManager::StopBattle() {
    if (playlistSource != 0) mainMixer.stop(playlistSource);
    timers_.cancel(playlistStep_);
    playlistStep_ = 0;
}

void AudioManager::PauseBattle(bool active) {
    if (playlistSource == 0) return;
    playlistPaused_ = active;
    if (active)
        mainMixer.pause(playlistSource);
    else
        mainMixer.unpause(playlistSource);
}

void AudioManager::StartStory() {
    StopSound(SoundType::BattleTheme);  // never two sources for one type
    const AudioSO& data = GetAudioData(SoundType::BattleTheme);
    // The clip picked here is replaced below by the third, and volume and looping are set whatever
    // the description says.
    Made made = CreateSource(data);
    std::string third;
    // Index 2 needs at least three clips. With fewer, the error is logged and the source is left
    // without a clip.
    if (data.audioClips.size() >= 3)
        third = data.audioClips[2];
    else
        Log::error("BattleTheme has no third clip for the story");
    auto clip = third.empty() ? nullptr : clips_.clip(third);
    const bool ready = clip != nullptr;
    mainMixer.setClip(made.source, std::move(clip));
    mainMixer.setVolume(made.source, 0.5f);
    mainMixer.setLoop(made.source, true);
    mainMixer.play(made.source);
    Playing& p = playingSounds[SoundType::BattleTheme];
    p.source = made.source;
    p.data = &data;
    if (!ready && !third.empty()) waitForClip(SoundType::BattleTheme, third);
}

void AudioManager::CompleteStory() { StopSound(SoundType::BattleTheme); }

void AudioClick::onClick(ISoundPlayer* audio) const {
    // The caller's player comes first, then the shared manager; with neither, the click is silent.
    ISoundPlayer* player = audio != nullptr ? audio : AudioManager::Instance();
    if (player != nullptr) player->PlaySound(soundType);
}

}  // namespace territory
