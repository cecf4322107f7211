// The sound and music service as the screens and the battle driver call it. Until the sound layer
// is wired in, QuietAudio plays nothing and reports nothing playing.
#pragma once

#include "engine/Feedback.h"

namespace territory {

class IAudioManager : public ISoundPlayer {
public:
    virtual void StopSound(SoundType type) = 0;
    virtual void PauseSound(SoundType type) = 0;
    virtual void UnpauseSound(SoundType type) = 0;
    // Turns the type's volume down to a background level, and back.
    virtual void LowVolume(SoundType type) = 0;
    virtual void ResetVolume(SoundType type) = 0;
    // The battle playlist.
    virtual void StartBattle() = 0;
    virtual void StopBattle() = 0;
    virtual void PauseBattle(bool active) = 0;
    // The settings' switches.
    virtual void ChangeSound(bool active) = 0;
    virtual void ChangeMusic(bool active) = 0;
    // Plays the type at that volume (0..1) in place of its own.
    virtual void PlaySound(SoundType type, float volume) = 0;
    using ISoundPlayer::PlaySound;
    // The story's music, and its end.
    virtual void StartStory() = 0;
    virtual void CompleteStory() = 0;
};

class QuietAudio final : public IAudioManager {
public:
    void PlaySound(SoundType) override {}
    bool IsPlaying(SoundType) const override { return false; }
    void StopSound(SoundType) override {}
    void PauseSound(SoundType) override {}
    void UnpauseSound(SoundType) override {}
    void LowVolume(SoundType) override {}
    void ResetVolume(SoundType) override {}
    void StartBattle() override {}
    void StopBattle() override {}
    void PauseBattle(bool) override {}
    void ChangeSound(bool) override {}
    void ChangeMusic(bool) override {}
    void PlaySound(SoundType, float) override {}
    void StartStory() override {}
    void CompleteStory() override {}
};

}  // namespace territory
