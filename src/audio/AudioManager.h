// The game's sound service: every sound type plays through at most one source at a time, the
// effects and the music each have a volume channel the settings switch, one-shots are stopped a
// little after their clip ends, the battle runs through its playlist from a random start, and the
// story has its own score.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioSO.h"
#include "audio/Clip.h"
#include "audio/Mixer.h"
#include "engine/Timers.h"
#include "services/Audio.h"

namespace territory {

class RandomSource;

class AudioManager final : public IAudioManager {
public:
    static constexpr const char* MIXER_SOUND = "SoundVolume";
    static constexpr const char* MIXER_MUSIC = "MusicVolume";
    static constexpr float lowVolumePercent = 0.3f;
    static constexpr float zeroMixerVolume = -80.0f;
    static constexpr float clipLanghtOffset = 0.1f;
    // How long a sound whose clips are all still rendering counts as playing, and how often a
    // looping source without its clip looks for it again.
    static constexpr float notReadyLength = 0.5f;

    // Every reference must outlive the manager. The first manager made becomes Instance() until
    // it is destroyed; a later one while it lives is not registered.
    AudioManager(IMixer& mainMixer, std::vector<AudioSO> audioDatas, const IClipSource& clips,
                 Timers& timers, RandomSource& random);
    ~AudioManager() override;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    static AudioManager* Instance();

    // The start of a run: the settings' switches, then the menu theme.
    void Start(bool sound, bool music);

    void PlaySound(SoundType type) override;
    void PlaySound(SoundType type, float volume) override;
    bool IsPlaying(SoundType type) const override;
    void StopSound(SoundType type) override;
    void PauseSound(SoundType type) override;
    void UnpauseSound(SoundType type) override;
    void LowVolume(SoundType type) override;
    void ResetVolume(SoundType type) override;
    void StartBattle() override;
    void StopBattle() override;
    void PauseBattle(bool active) override;
    void ChangeSound(bool active) override;
    void ChangeMusic(bool active) override;
    void StartStory() override;
    void CompleteStory() override;

    const AudioSO& GetAudioData(SoundType type) const;

    // What the battle playlist holds and where it is (for the tests and the developers' panel).
    const std::vector<std::string>& playlistClips() const { return playlist; }
    int playlistIndex() const { return currentPlaylistIndex; }
    SourceId playlistSourceId() const { return playlistSource; }
    // The source registered for the type, or 0.
    SourceId sourceOf(SoundType type) const;

private:
    struct Playing {
        SourceId source = 0;
        const AudioSO* data = nullptr;
        Timers::Handle stop = 0;        // the scheduled stop of a one-shot
        Timers::Handle clipRetry = 0;   // a looping source waiting for its clip to render
        bool paused = false;
    };
    struct Made {
        SourceId source = 0;
        std::string clipName;
        double length = 0;  // of the chosen clip, or what it is timed by while not ready
        bool ready = false;
    };

    Made CreateSource(const AudioSO& settings);
    void StopWithDelay(SoundType type, float delay);
    void ChangePlaylistSong(float delay);
    void playPlaylistClip();
    void waitForClip(SoundType type, std::string clipName);
    double lengthWhileNotReady(const AudioSO& settings) const;

    IMixer& mainMixer;
    std::vector<AudioSO> audioDatas;
    const IClipSource& clips_;
    Timers& timers_;
    RandomSource& random_;

    std::map<SoundType, Playing> playingSounds;
    std::vector<std::string> playlist;
    SourceId playlistSource = 0;
    Timers::Handle playlistStep_ = 0;
    bool playlistPaused_ = false;  // PauseBattle(true) holds until PauseBattle(false) or the next battle
    int currentPlaylistIndex = 0;
};

// A UI element's click sound: the element keeps one and calls onClick() when it is clicked.
class AudioClick {
public:
    explicit AudioClick(SoundType type = SoundType::Click) : soundType(type) {}
    // Plays the configured sound on the given service, or on the game's one when none is given.
    void onClick(ISoundPlayer* audio = nullptr) const;

    SoundType soundType;
};

}  // namespace territory
