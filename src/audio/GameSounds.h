// The game's sound content: the description of every sound type, and the clip source that holds
// every clip by name (effects synthesized at once, music rendered on a worker thread, a WAV file
// in assets/ with a clip's name in place of the built-in clip).
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "audio/AudioSO.h"
#include "audio/Clip.h"

namespace territory {

// The descriptions of all 30 sound types, in type order.
const std::vector<AudioSO>& gameAudioDatas();

// The sound type's name as the game knows it ("MainTheme", "forest_loop", ...).
std::string_view soundTypeName(SoundType type);

// Every clip name the descriptions use.
std::vector<std::string> allClipNames();

class GameClipSource final : public IClipSource {
public:
    // Starts synthesizing the effects and rendering the music in the background, each on a worker
    // thread of its own, so the first frame is not held up (the effects take about a third of a
    // second, the music a few seconds); withMusic false leaves the music out (tools that need one
    // effect). Clips and SoundFonts are looked for in assetsDir.
    explicit GameClipSource(std::filesystem::path assetsDir, bool withMusic = true);
    ~GameClipSource() override;
    GameClipSource(const GameClipSource&) = delete;
    GameClipSource& operator=(const GameClipSource&) = delete;

    std::shared_ptr<const Clip> clip(const std::string& name) const override;
    // Blocks until every effect is synthesized.
    void waitForEffects() const;
    // Blocks until every clip, the music too, is made (or failed to be).
    void waitForMusic() const;
    bool musicReady() const;

private:
    void synthesizeAll();
    void renderAll();

    std::filesystem::path assetsDir_;
    mutable std::mutex mutex_;
    mutable std::condition_variable ready_;
    std::map<std::string, std::shared_ptr<const Clip>> clips_;
    bool effectsDone_ = false;
    bool musicDone_ = false;
    std::atomic<bool> cancel_{false};
    std::thread effectsWorker_;
    std::thread worker_;
};

}  // namespace territory
