// A sound service for tests that remembers every sound asked for.
#pragma once

#include <string>
#include <vector>

#include "services/Audio.h"

namespace territory::test {

// Remembers every sound asked for: the sounds played in order, and every call as a line such as
// "Play 9" (the verb and the sound's number).
class RecordingAudio final : public IAudioManager {
public:
    std::vector<SoundType> played;
    std::vector<std::string> calls;
    void PlaySound(SoundType t) override {
        played.push_back(t);
        note("Play", t);
    }
    bool IsPlaying(SoundType) const override { return false; }
    void StopSound(SoundType t) override { note("Stop", t); }
    void PauseSound(SoundType t) override { note("Pause", t); }
    void UnpauseSound(SoundType t) override { note("Unpause", t); }
    void LowVolume(SoundType t) override { note("Low", t); }
    void ResetVolume(SoundType t) override { note("Reset", t); }
    void StartBattle() override {}
    void StopBattle() override {}
    void PauseBattle(bool) override {}
    // The settings' switches as they were passed on, in order.
    std::vector<bool> soundSwitches;
    std::vector<bool> musicSwitches;
    void ChangeSound(bool active) override { soundSwitches.push_back(active); }
    void ChangeMusic(bool active) override { musicSwitches.push_back(active); }
    // A sound at a volume of its own is noted as "Play 21 at 0.5".
    std::vector<float> volumes;
    void PlaySound(SoundType t, float volume) override {
        played.push_back(t);
        volumes.push_back(volume);
        calls.push_back("Play " + std::to_string(static_cast<int>(t)) + " at " + std::to_string(volume).substr(0, 3));
    }
    void StartStory() override { calls.emplace_back("StartStory"); }
    void CompleteStory() override { calls.emplace_back("CompleteStory"); }
    // How many times that call was made for that sound.
    int count(const std::string& verb, SoundType t) const {
        const std::string line = verb + " " + std::to_string(static_cast<int>(t));
        int n = 0;
        for (const std::string& c : calls) n += c == line ? 1 : 0;
        return n;
    }

private:
    void note(const char* verb, SoundType t) {
        calls.push_back(std::string(verb) + " " + std::to_string(static_cast<int>(t)));
    }
};

}  // namespace territory::test
