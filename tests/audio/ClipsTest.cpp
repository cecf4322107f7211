// The game's clips as a player would hear them: every sound type has clips, none is silent or
// distorted, loops have no click at the seam, and the music renders the same every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>

#include "audio/EffectSynth.h"
#include "audio/GameSounds.h"
#include "audio/Music.h"
#include "audio/Wav.h"

namespace territory {
namespace {

double rms(const Clip& c, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, c.samples.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(c.samples[i]) * c.samples[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

int peak(const Clip& c) {
    int p = 0;
    for (std::int16_t s : c.samples) p = std::max(p, std::abs(int(s)));
    return p;
}

// The longest run of samples of one channel at full scale: a run means audible distortion.
int longestSaturatedRun(const Clip& c) {
    int longest = 0;
    for (int ch = 0; ch < 2; ++ch) {
        int run = 0;
        for (std::size_t i = std::size_t(ch); i < c.samples.size(); i += 2) {
            run = std::abs(int(c.samples[i])) >= 32767 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// How a loop joins: the level just before the end and just after the start (over `seconds` each:
// short for an ambience, a beat for music, whose bar lines are accents of their own), and the jump
// across the seam compared with the largest step between samples inside the clip.
void expectSeamless(const Clip& c, double seconds) {
    const auto window = std::size_t(2 * seconds * Clip::sampleRate);
    ASSERT_GT(c.samples.size(), 4 * window);
    const double head = rms(c, 0, window), tail = rms(c, c.samples.size() - window);
    EXPECT_LT(std::abs(20 * std::log10((head + 1) / (tail + 1))), 6.0) << c.name << " head " << head << " tail " << tail;
    double typical = 0;
    for (std::size_t i = 2; i < c.samples.size(); ++i) typical = std::max(typical, std::abs(double(c.samples[i]) - c.samples[i - 2]));
    for (int ch = 0; ch < 2; ++ch) {
        const double jump = std::abs(double(c.samples[std::size_t(ch)]) - c.samples[c.samples.size() - 2 + std::size_t(ch)]);
        EXPECT_LE(jump, typical) << c.name << " jumps at the seam";
    }
}

// The energy of one frequency in the left channel (Goertzel), for telling sounds apart.
double bandEnergy(const Clip& c, double hz) {
    const double k = 2 * std::cos(6.283185307179586 * hz / Clip::sampleRate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < c.samples.size(); i += 2) {
        const double s = c.samples[i] + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / double(c.samples.size());
}

double highToLow(const Clip& c) {
    double high = 0, low = 0;
    for (double f : {1500.0, 2000.0, 2500.0, 3000.0, 4000.0}) high += bandEnergy(c, f);
    for (double f : {100.0, 150.0, 200.0, 250.0, 300.0}) low += bandEnergy(c, f);
    return high / (low + 1);
}

// The clip source of the whole suite, with every piece of music rendered once.
const GameClipSource& renderedClips() {
    static GameClipSource* clips = [] {
        auto* c = new GameClipSource(std::filesystem::temp_directory_path() / "territory-no-assets");
        c->waitForMusic();
        return c;
    }();
    return *clips;
}

bool isMusic(const std::string& name) {
    const auto& m = musicClipNames();
    return std::find(m.begin(), m.end(), name) != m.end();
}

TEST(SoundDescriptions, EveryTypeInOrderWithItsClipsAndLoops) {
    const auto& datas = gameAudioDatas();
    ASSERT_EQ(datas.size(), 30u);
    const std::set<SoundType> loops = {SoundType::MainTheme, SoundType::BattleTheme, SoundType::forest_loop,
                                       SoundType::fighting_loop, SoundType::space_loop};
    for (int i = 0; i < 30; ++i) {
        const AudioSO& d = datas[std::size_t(i)];
        EXPECT_EQ(int(d.soundType), i);
        EXPECT_FALSE(d.audioClips.empty()) << soundTypeName(d.soundType);
        EXPECT_EQ(d.loop, loops.count(d.soundType) == 1) << soundTypeName(d.soundType);
        EXPECT_FLOAT_EQ(d.pitch, 1);
        // Effects sit under the menu music.
        if (d.soundType != SoundType::MainTheme && d.soundType != SoundType::BattleTheme) {
            EXPECT_LE(d.volume, datas[0].volume) << soundTypeName(d.soundType);
        }
        for (const std::string& name : d.audioClips) EXPECT_TRUE(renderedClips().clip(name)) << name;
    }
    // The battle playlist has three pieces; the story plays the third.
    EXPECT_EQ(datas[1].audioClips, (std::vector<std::string>{"battle_march", "battle_storm", "battle_legend"}));
    EXPECT_EQ(renderedClips().clip("no such clip"), nullptr);
}

TEST(SoundClips, EveryClipIsHeardUndistortedAtItsLength) {
    for (const std::string& name : allClipNames()) {
        const auto clip = renderedClips().clip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->samples.size() % 2, 0u);
        if (isMusic(name)) {
            EXPECT_GE(clip->length(), 30.0) << name;
            EXPECT_LE(clip->length(), 90.0) << name;
        } else {
            EXPECT_GE(clip->length(), 0.05) << name;
            EXPECT_LE(clip->length(), 8.0) << name;
        }
        EXPECT_GT(rms(*clip), 600.0) << name << " is nearly silent";
        EXPECT_LT(peak(*clip), 32767) << name << " reaches full scale";
        EXPECT_EQ(longestSaturatedRun(*clip), 0) << name;
    }
}

TEST(SoundClips, LoopsJoinWithoutAClick) {
    for (const AudioSO& d : gameAudioDatas()) {
        if (!d.loop) continue;
        for (const std::string& name : d.audioClips) expectSeamless(*renderedClips().clip(name), isMusic(name) ? 0.5 : 0.05);
    }
}

TEST(SoundClips, MomentsSoundDifferent) {
    const auto& c = renderedClips();
    // A click is a short tick, a capture a longer stinger; a win is bright, a loss dark.
    EXPECT_LT(c.clip("Click")->length() * 5, c.clip("TerritoryTakeover")->length());
    EXPECT_GT(highToLow(*c.clip("Win")), 2 * highToLow(*c.clip("Lose")));
    EXPECT_GT(highToLow(*c.clip("coin_appear")), highToLow(*c.clip("Boom")) * 10);
    // Each clip is its own sound.
    std::set<std::vector<std::int16_t>> distinct;
    for (const std::string& name : effectClipNames()) distinct.insert(c.clip(name)->samples);
    EXPECT_GE(distinct.size(), effectClipNames().size() - 1);  // ShopOpen, never played, shares Gift's recipe
}

TEST(SoundClips, EffectsAndMusicAreTheSameEveryTime) {
    for (const char* name : {"Click", "forest_loop", "Win"}) {
        EXPECT_EQ(synthesizeEffect(name)->samples, renderedClips().clip(name)->samples) << name;
    }
    const auto again = renderMusic("menu_theme", defaultSoundFont());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->samples, renderedClips().clip("menu_theme")->samples);
    EXPECT_EQ(renderMusic("no such piece", defaultSoundFont()), nullptr);
    EXPECT_EQ(renderMusic("menu_theme", "/nonexistent/font.sf2"), nullptr);
}

TEST(SoundClips, MusicRenderingStopsWhenAskedTo) {
    std::atomic<bool> cancel{true};
    EXPECT_EQ(renderMusic("battle_march", defaultSoundFont(), &cancel), nullptr);
}

// A folder for a designer's clips, emptied for each test.
class AssetsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("territory-clips-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A 16-bit PCM file of one channel at the given rate: a ramp of `frames` samples.
    void writeMono(const std::string& name, int rate, int frames) {
        std::ofstream out(dir / name, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + std::uint32_t(frames) * 2);
        out.write("WAVEfmt ", 8);
        u32(16), u16(1), u16(1), u32(std::uint32_t(rate)), u32(std::uint32_t(rate) * 2), u16(2), u16(16);
        out.write("data", 4);
        u32(std::uint32_t(frames) * 2);
        for (int i = 0; i < frames; ++i) u16(std::uint16_t(std::int16_t(i * 10)));
    }

    std::filesystem::path dir;
};

TEST_F(AssetsFolder, WavRoundTripKeepsEverySample) {
    const auto original = synthesizeEffect("Cage");
    ASSERT_TRUE(writeWav(*original, dir / "cage.wav"));
    const Clip back = readWav(dir / "cage.wav", "Cage");
    EXPECT_EQ(back.samples, original->samples);
    EXPECT_EQ(std::filesystem::file_size(dir / "cage.wav"), 44 + original->samples.size() * 2);
    EXPECT_FALSE(writeWav(*original, dir / "no-folder" / "x.wav"));
}

TEST_F(AssetsFolder, OtherRatesAreResampledAndBrokenFilesNamed) {
    writeMono("slow.wav", 24000, 1000);
    const Clip slow = readWav(dir / "slow.wav", "slow");
    EXPECT_NEAR(slow.length(), 1000.0 / 24000, 1e-3);
    EXPECT_EQ(slow.samples[0], slow.samples[1]);   // mono plays on both sides
    EXPECT_EQ(slow.samples[2 * 2], 10);            // halfway between the first two samples
    std::ofstream(dir / "junk.wav") << "not a sound";
    EXPECT_THROW(readWav(dir / "junk.wav", "junk"), WavError);
    EXPECT_THROW(readWav(dir / "missing.wav", "missing"), WavError);
}

TEST_F(AssetsFolder, ARecordingReplacesTheBuiltInClipAndABrokenOneDoesNot) {
    writeMono("Click.wav", 48000, 4800);
    std::ofstream(dir / "Tap.wav") << "broken";
    std::ofstream(dir / "battle_storm.sf2") << "not a SoundFont";  // the piece falls back to ours
    GameClipSource clips(dir);
    // Effects are there first; music arrives when it has rendered.
    clips.waitForEffects();
    EXPECT_NEAR(clips.clip("Click")->length(), 0.1, 1e-6);
    EXPECT_EQ(clips.clip("Tap")->samples, synthesizeEffect("Tap")->samples);
    clips.waitForMusic();
    EXPECT_TRUE(clips.musicReady());
    EXPECT_TRUE(clips.clip("battle_legend"));
    EXPECT_EQ(clips.clip("battle_storm")->samples, renderedClips().clip("battle_storm")->samples);
}

TEST_F(AssetsFolder, ASourceDestroyedWhileRenderingStopsAtOnce) {
    auto clips = std::make_unique<GameClipSource>(dir);
    clips->waitForEffects();
    EXPECT_TRUE(clips->clip("Boom"));
    EXPECT_FALSE(clips->musicReady());
    clips.reset();  // joins the worker, which gives up the piece it is rendering
}

}  // namespace
}  // namespace territory
