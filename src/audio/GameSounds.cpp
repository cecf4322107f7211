/*
 * Lists how the sound types are played and fills a table of clips by name from two worker threads.
 * One thread makes the effects, the other the music, and both try a recording before they generate
 * a clip. They share the clip table and the two done flags under one mutex; an atomic flag asks
 * them to stop early. Readers may ask for a clip at any time and get null until it is stored, or
 * they can block until the done flags are set.
 */
#include "audio/GameSounds.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "audio/EffectSynth.h"
#include "audio/Music.h"
#include "audio/Wav.h"
#include "engine/Log.h"

namespace territory {
namespace {

// A designer's recording in assets/ (NAME.wav) wins over the built-in clip; a broken one is
// reported and the built-in clip kept.
std::shared_ptr<const Clip> recordedClip(const std::filesystem::path& assetsDir, const std::string& name) {
    const std::filesystem::path file = assetsDir / (name + ".wav");
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path count as no recording instead of
    // throwing on the worker thread.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    try {
        return std::make_shared<const Clip>(readWav(file, name));
    } catch (const WavError& e) {
        Log::warn(std::string("Keeping the built-in clip ") + name + ": " + e.what());
        return nullptr;
    }
}

}  // namespace

// Indexes the table by the enum's value, so the names must stay in the enum's order: 5 gives
// "ShopOpen", 7 gives "Tap". A value outside 0 to 29 gives "Unknown". The views point at string
// literals, so they stay valid for the whole run.
std::string_view soundTypeName(SoundType type) {
    static constexpr std::string_view names[] = {
        "MainTheme", "BattleTheme", "Click", "Tab", "Toggle", "ShopOpen", "Buying", "Tap", "Dialog", "CoinsFly",
        "Win", "Lose", "Gift", "BattleStart", "TerritorySelect", "UnitOut", "UnitIn", "TerritoryTakeover", "Boost",
        "Shield", "Cage", "forest_loop", "between_screen", "space_loop", "Boom", "coin_appear", "fighting_loop",
        "who_are_you", "TutorialComplete", "done"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::string_view("Unknown");
}

const std::vector<AudioSO>& gameAudioDatas() {
    // Music at full volume; effects sit under it, the busy battle sounds lowest, the rare
    // moments (win, lose, a capture, the story's cues) a little above the rest.
    static const std::vector<AudioSO> datas = [] {
        std::vector<AudioSO> v;
        auto add = [&](SoundType t, float volume, bool loop, std::vector<std::string> clips) {
            v.push_back({t, volume, 1.0f, loop, std::move(clips)});
        };
        add(SoundType::MainTheme, 0.8f, true, {"menu_theme"});
        // The story plays the third clip: the legend suits the tale as well as a battle.
        add(SoundType::BattleTheme, 0.7f, true, {"battle_march", "battle_storm", "battle_legend"});
        // These clips take their names from the type names, so changing one in the name table also
        // changes the clip asked for here.
        for (SoundType t : {SoundType::Click, SoundType::Tab, SoundType::Toggle, SoundType::Tap}) {
            add(t, 0.5f, false, {std::string(soundTypeName(t))});
        }
        add(SoundType::ShopOpen, 0.5f, false, {"ShopOpen"});
        add(SoundType::Buying, 0.6f, false, {"Buying"});
        add(SoundType::Dialog, 0.5f, false, {"Dialog"});
        add(SoundType::CoinsFly, 0.55f, false, {"CoinsFly"});
        add(SoundType::Win, 0.75f, false, {"Win"});
        add(SoundType::Lose, 0.75f, false, {"Lose"});
        add(SoundType::Gift, 0.65f, false, {"Gift"});
        add(SoundType::BattleStart, 0.7f, false, {"BattleStart"});
        add(SoundType::TerritorySelect, 0.45f, false, {"TerritorySelect"});
        add(SoundType::UnitOut, 0.4f, false, {"UnitOut"});
        add(SoundType::UnitIn, 0.4f, false, {"UnitIn"});
        add(SoundType::TerritoryTakeover, 0.6f, false, {"TerritoryTakeover"});
        add(SoundType::Boost, 0.6f, false, {"Boost"});
        add(SoundType::Shield, 0.6f, false, {"Shield"});
        add(SoundType::Cage, 0.6f, false, {"Cage"});
        add(SoundType::forest_loop, 0.6f, true, {"forest_loop"});
        add(SoundType::between_screen, 0.6f, false, {"between_screen"});
        add(SoundType::space_loop, 0.5f, true, {"space_loop"});
        add(SoundType::Boom, 0.75f, false, {"Boom"});
        add(SoundType::coin_appear, 0.6f, false, {"coin_appear"});
        add(SoundType::fighting_loop, 0.55f, true, {"fighting_loop"});
        add(SoundType::who_are_you, 0.65f, false, {"who_are_you"});
        add(SoundType::TutorialComplete, 0.7f, false, {"TutorialComplete"});
        add(SoundType::done, 0.5f, false, {"done"});
        // The entries above are grouped for reading, with Tap ahead of ShopOpen; sorting restores
        // the type order.
        std::sort(v.begin(), v.end(), [](const AudioSO& a, const AudioSO& b) { return a.soundType < b.soundType; });
        return v;
    }();
    return datas;
}

std::vector<std::string> allClipNames() {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const AudioSO& d : gameAudioDatas()) {
        for (const std::string& c : d.audioClips) {
            // The insert succeeds only for a name not seen before, so a clip shared by several
            // types is listed once, at its first place.
            if (seen.insert(c).second) names.push_back(c);
        }
    }
    return names;
}

// Without music its done flag starts out true, otherwise waitForMusic would block forever. The
// threads start in the body, once every member they use is initialized.
GameClipSource::GameClipSource(std::filesystem::path assetsDir, bool withMusic)
    : assetsDir_(std::move(assetsDir)), musicDone_(!withMusic) {
    effectsWorker_ = std::thread([this] { synthesizeAll(); });
    if (withMusic) worker_ = std::thread([this] { renderAll(); });
}

// Both threads use this object's members, so they must be joined before those are destroyed. The
// flag is set first to keep the joins short: the loops check it before each clip, and a running
// music render polls it too.
GameClipSource::~GameClipSource() {
    cancel_ = true;
    effectsWorker_.join();
    if (worker_.joinable()) worker_.join();
}

void GameClipSource::synthesizeAll() {
    for (const std::string& name : effectClipNames()) {
        if (cancel_) break;
        auto recorded = recordedClip(assetsDir_, name);
        auto effect = recorded ? recorded : synthesizeEffect(name);
        // Locked only to store the clip, so callers of clip() never wait for a synthesis.
        std::lock_guard lock(mutex_);
        clips_[name] = std::move(effect);
    }
    // Reached after a cancel as well, so waiters are always released. Setting the flag under the
    // mutex keeps a waiter from missing the wake-up between its check and its sleep.
    std::lock_guard lock(mutex_);
    effectsDone_ = true;
    ready_.notify_all();
}

// Tries the sources in order: for "menu_theme" first menu_theme.wav, then menu_theme.sf2, then the
// default SoundFont. A cancelled render also returns null, so each fallback and warning checks
// cancel_ to avoid taking a shutdown for a failure.
void GameClipSource::renderAll() {
    for (const std::string& name : musicClipNames()) {
        if (cancel_) break;
        auto piece = recordedClip(assetsDir_, name);
        if (!piece) {
            // A SoundFont named after the piece plays it with other instruments.
            const std::filesystem::path ownFont = assetsDir_ / (name + ".sf2");
            std::error_code ec;
            if (std::filesystem::is_regular_file(ownFont, ec)) {
                piece = renderMusic(name, ownFont, &cancel_);
                if (!piece && !cancel_) Log::warn("Playing " + name + " with the built-in SoundFont instead");
            }
            if (!piece && !cancel_) piece = renderMusic(name, defaultSoundFont(), &cancel_);
            if (!piece && !cancel_) Log::warn("The music " + name + " could not be rendered; it stays silent");
        }
        std::lock_guard lock(mutex_);
        // A failed piece gets no entry, so clip() returns null for it just as for an unknown name.
        if (piece) clips_[name] = std::move(piece);
    }
    std::lock_guard lock(mutex_);
    musicDone_ = true;
    ready_.notify_all();
}

// The returned pointer shares ownership, so the clip outlives the lock.
std::shared_ptr<const Clip> GameClipSource::clip(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void GameClipSource::waitForEffects() const {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return effectsDone_; });
}

void GameClipSource::waitForMusic() const {
    std::unique_lock lock(mutex_);
    // Either thread may finish first, and both notify the same condition variable, so both flags
    // are checked at each wake-up.
    ready_.wait(lock, [this] { return effectsDone_ && musicDone_; });
}

// The same condition as waitForMusic, without blocking. True means the work has ended, even if a
// piece failed.
bool GameClipSource::musicReady() const {
    std::lock_guard lock(mutex_);
    return effectsDone_ && musicDone_;
}

}  // namespace territory
