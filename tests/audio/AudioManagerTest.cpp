/*
 * Drives AudioManager through effects, loops, the battle playlist and the story, with fakes for
 * the clip store, the random draws and the mixer. Results are read back from the mixer's sources
 * and from its list of started clips. In the fixture, time moves only inside run(), which advances
 * the clock and then updates the timers, so timed stops and playlist steps happen there. The
 * manager is built on the first call to audio(), so a test must set up its random draws before
 * that call. The last two tests use no fixture and call openMixer and resampleForPitch directly.
 */
#include "audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "audio/SilentMixer.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Timers.h"

namespace territory {
namespace {

// Clips of known lengths by name; a name without a clip is "still rendering".
class FakeClips final : public IClipSource {
public:
    // Public so that a test can take a clip away and give it back while the manager is alive,
    // which imitates music that finishes rendering later.
    std::map<std::string, std::shared_ptr<const Clip>> clips;
    void add(const std::string& name, double seconds) {
        auto c = std::make_shared<Clip>();
        c->name = name;
        // The frame count is cut to a whole number before it is multiplied by the channels, so a
        // clip cannot end in the middle of a frame.
        c->samples.assign(static_cast<std::size_t>(seconds * Clip::sampleRate) * Clip::channels, 100);
        clips[name] = c;
    }
    std::shared_ptr<const Clip> clip(const std::string& name) const override {
        auto it = clips.find(name);
        return it == clips.end() ? nullptr : it->second;
    }
};

// Hands out the draws it was given, in order (then 0).
class FixedRandom final : public RandomSource {
public:
    std::vector<int> draws;
    // A scripted draw is used up even when n is zero or negative. It is wrapped into the range, so
    // a draw of 5 with n = 3 gives 2.
    int range(int n) override {
        if (draws.empty()) return 0;
        const int d = draws.front();
        draws.erase(draws.begin());
        return n <= 0 ? 0 : d % n;
    }
    float fraction() override { return 0; }
};

// The silent mixer's state plus the clips each source was started with, in order.
class RecordingMixer final : public SilentMixer {
public:
    std::vector<std::string> started;  // clip name, or "-" for a source without a clip
    // The base class runs first, so the source is looked up in its state after the start. Restarts
    // go through here too and add another entry.
    void play(SourceId id) override {
        SilentMixer::play(id);
        const Source* s = source(id);
        started.push_back(s && s->clip ? s->clip->name : "-");
    }
};

class AudioManagerTest : public ::testing::Test {
protected:
    // MainTheme has to stay first, because the fallback for a missing description is tested
    // against it. Lose and Cage are left out on purpose for the tests of unregistered and
    // undescribed types, and "win-rendering" is never added to the clips, so Win behaves as a
    // sound still being rendered.
    AudioManagerTest() {
        clips.add("theme", 30.0);
        clips.add("click", 0.2);
        clips.add("unitin", 0.5);
        clips.add("take", 1.0);
        clips.add("battle0", 10.0);
        clips.add("battle1", 20.0);
        clips.add("battle2", 5.0);
        datas = {
            {SoundType::MainTheme, 0.8f, 1, true, {"theme"}},
            {SoundType::BattleTheme, 0.6f, 1, true, {"battle0", "battle1", "battle2"}},
            {SoundType::Click, 1, 1.2f, false, {"click"}},
            {SoundType::UnitIn, 0.7f, 1, false, {"unitin"}},
            {SoundType::TerritoryTakeover, 1, 1, false, {"take"}},
            {SoundType::Win, 1, 1, false, {"win-rendering"}},
        };
    }
    // Built on first use and then kept, so each call in a test reaches the same manager and draws
    // scripted beforehand are still unused when it starts playing.
    AudioManager& audio() {
        if (!manager) manager = std::make_unique<AudioManager>(mixer, datas, clips, timers, random);
        return *manager;
    }
    // Moves in small steps so that timers fire close to their due time. The 1e-4 margin keeps
    // float rounding from adding a step: run(0.1f) makes two steps of 0.05 s, not three.
    void run(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) {
            clock.advance(step);
            timers.update();
        }
    }
    // A missing source fails the test but still yields an empty static one, so the checks that
    // follow do not dereference null.
    const SilentMixer::Source& src(SoundType type) {
        const SilentMixer::Source* s = mixer.source(audio().sourceOf(type));
        EXPECT_NE(s, nullptr);
        static const SilentMixer::Source none;
        return s ? *s : none;
    }

    // Members are destroyed in reverse order, so the manager goes first, while the mixer, clips
    // and timers it was given still exist. The clock is declared before the timers because they
    // are built on it.
    FakeClips clips;
    std::vector<AudioSO> datas;
    RecordingMixer mixer;
    Clock clock;
    Timers timers{clock};
    FixedRandom random;
    std::unique_ptr<AudioManager> manager;
};

// The second click comes after 0.1 s, inside the 0.2 s clip, so the source is still registered and
// has to be reused rather than made again.
TEST_F(AudioManagerTest, OneSourcePerTypeMadeFromItsDescription) {
    audio().PlaySound(SoundType::Click);
    const SourceId first = audio().sourceOf(SoundType::Click);
    run(0.1f);
    audio().PlaySound(SoundType::Click);
    EXPECT_EQ(audio().sourceOf(SoundType::Click), first);
    EXPECT_EQ(mixer.sources().size(), 1u);
    EXPECT_EQ(src(SoundType::Click).plays, 2);  // started again from the beginning
    EXPECT_EQ(src(SoundType::Click).holder, SourceHolder::Single);
    EXPECT_EQ(src(SoundType::Click).group, MixerGroup::Sound);
    EXPECT_FLOAT_EQ(src(SoundType::Click).pitch, 1.2f);

    audio().PlaySound(SoundType::MainTheme);
    EXPECT_EQ(src(SoundType::MainTheme).holder, SourceHolder::Loops);
    EXPECT_EQ(src(SoundType::MainTheme).group, MixerGroup::Music);
    EXPECT_TRUE(src(SoundType::MainTheme).loop);
    EXPECT_FLOAT_EQ(src(SoundType::MainTheme).volume, 0.8f);
    EXPECT_EQ(mixer.sources().size(), 2u);
}

TEST_F(AudioManagerTest, AOneShotStopsAtItsClipLengthAndATenthAndARestartKeepsTheFirstStop) {
    audio().PlaySound(SoundType::UnitIn);  // 0.5 s clip: registered until 0.6 s
    run(0.4f);
    audio().PlaySound(SoundType::UnitIn);
    run(0.15f);  // 0.55 s
    EXPECT_TRUE(audio().IsPlaying(SoundType::UnitIn));
    run(0.1f);  // 0.65 s: cut off at the first play's time, not 0.4 + 0.6
    EXPECT_FALSE(audio().IsPlaying(SoundType::UnitIn));
    EXPECT_TRUE(mixer.sources().empty());

    // A fresh play after a manual stop gets its own full time.
    audio().PlaySound(SoundType::TerritoryTakeover);
    run(0.5f);
    audio().StopSound(SoundType::TerritoryTakeover);
    audio().PlaySound(SoundType::TerritoryTakeover);
    // The second play is due to stop 1.1 s after it began. A stop left over from the first play
    // would come only 0.6 s after it, so still playing at 1.0 s proves that StopSound dropped the
    // old one.
    run(1.0f);
    EXPECT_TRUE(audio().IsPlaying(SoundType::TerritoryTakeover));
    run(0.15f);
    EXPECT_FALSE(audio().IsPlaying(SoundType::TerritoryTakeover));
}

// Switching sound off only lowers the channel to -80 dB. The effect is still registered and still
// ends at 1.1 s, its 1 s clip plus a tenth, which the checks at 1.05 s and 1.15 s enclose.
TEST_F(AudioManagerTest, WithSoundOffEffectsAreSilentButRegisteredAndTimed) {
    audio().Start(false, true);
    EXPECT_FLOAT_EQ(mixer.getFloat("SoundVolume"), -80.0f);
    EXPECT_FLOAT_EQ(mixer.getFloat("MusicVolume"), 0.0f);
    EXPECT_TRUE(audio().IsPlaying(SoundType::MainTheme));
    audio().PlaySound(SoundType::TerritoryTakeover);
    run(1.05f);
    EXPECT_TRUE(audio().IsPlaying(SoundType::TerritoryTakeover));
    run(0.1f);
    EXPECT_FALSE(audio().IsPlaying(SoundType::TerritoryTakeover));
    EXPECT_TRUE(audio().IsPlaying(SoundType::MainTheme));  // a loop plays until stopped
}

TEST_F(AudioManagerTest, TheChannelsFollowTheSwitchesInDecibels) {
    struct Case {
        bool sound, music;
        float soundDb, musicDb;
    };
    // The mixed cases show that each switch moves its own channel and leaves the other alone.
    for (const Case c : {Case{true, true, 0, 0}, Case{false, true, -80, 0}, Case{true, false, 0, -80},
                         Case{false, false, -80, -80}}) {
        audio().ChangeSound(c.sound);
        audio().ChangeMusic(c.music);
        EXPECT_FLOAT_EQ(mixer.getFloat(AudioManager::MIXER_SOUND), c.soundDb);
        EXPECT_FLOAT_EQ(mixer.getFloat(AudioManager::MIXER_MUSIC), c.musicDb);
    }
    EXPECT_FLOAT_EQ(decibelsToGain(0), 1.0f);
    // The gain is ten to the power of dB / 20, so -6.0206 dB halves the signal.
    EXPECT_NEAR(decibelsToGain(-6.0206f), 0.5f, 1e-4);
    // The formula alone would give 0.0001 here, so this demands true silence at the bottom of the
    // range.
    EXPECT_FLOAT_EQ(decibelsToGain(-80), 0.0f);
}

// The pieces follow each other at their bare clip lengths, without the extra tenth of a one-shot:
// battle2 at 20 s, battle0 at 25 s and battle1 again at 35 s, all within the 35.05 s run here. The
// first draw is used up by making the source and does not show in the started list.
TEST_F(AudioManagerTest, TheBattlePlaylistRunsOnFromItsRandomStart) {
    random.draws = {0 /* CreateSource's clip */, 1 /* the start */};
    audio().StartBattle();
    run(20.0f - 0.05f);  // battle1 (20 s) is still on
    run(0.1f);
    run(5.0f);   // battle2 (5 s)
    run(10.0f);  // battle0, round again
    EXPECT_EQ(mixer.started, (std::vector<std::string>{"battle1", "battle2", "battle0", "battle1"}));
    const SilentMixer::Source* s = mixer.source(audio().playlistSourceId());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->group, MixerGroup::Music);

    audio().PauseBattle(true);
    EXPECT_TRUE(mixer.source(audio().playlistSourceId())->paused);
    audio().PauseBattle(false);
    audio().StopBattle();
    EXPECT_FALSE(mixer.source(audio().playlistSourceId())->playing);
    // Longer than the longest piece (20 s), so a playlist step left pending by StopBattle would
    // show up in the count.
    run(60.0f);
    EXPECT_EQ(mixer.started.size(), 4u);  // no further step after the stop

    audio().StartBattle();  // the next battle lets the old source go
    EXPECT_EQ(mixer.sources().size(), 1u);
    EXPECT_EQ(audio().playlistClips().size(), 3u);
}

TEST_F(AudioManagerTest, APausedBattleStaysSilentWhenItsPieceEnds) {
    random.draws = {0 /* CreateSource's clip */, 2 /* the start: battle2, 5 s */};
    audio().StartBattle();
    audio().PauseBattle(true);
    run(6.0f);  // the game clock runs on under the pause: battle0 is due
    EXPECT_EQ(mixer.started, (std::vector<std::string>{"battle2", "battle0"}));
    // Starting battle0 on the source must not lift the pause, or music would sound under a paused
    // game.
    EXPECT_TRUE(mixer.source(audio().playlistSourceId())->paused);
    audio().PauseBattle(false);
    EXPECT_FALSE(mixer.source(audio().playlistSourceId())->paused);

    audio().PauseBattle(true);
    audio().StartBattle();  // a new battle starts unpaused
    // The scripted draws are used up, so the new battle starts at battle0 (10 s). Eleven seconds
    // carry it past the step to battle1, which must not bring the old pause back.
    run(11.0f);
    EXPECT_FALSE(mixer.source(audio().playlistSourceId())->paused);
}

TEST_F(AudioManagerTest, LowVolumeAndResetVolume) {
    audio().PlaySound(SoundType::MainTheme);
    audio().LowVolume(SoundType::MainTheme);
    EXPECT_NEAR(src(SoundType::MainTheme).volume, 0.8f * 0.3f, 1e-6);
    audio().ResetVolume(SoundType::MainTheme);
    EXPECT_FLOAT_EQ(src(SoundType::MainTheme).volume, 0.8f);
    audio().PlaySound(SoundType::UnitIn, 0.25f);
    EXPECT_FLOAT_EQ(src(SoundType::UnitIn).volume, 0.25f);
    // The reset goes back to the volume in the description, 0.7, and not to the 0.25 passed to
    // PlaySound.
    audio().ResetVolume(SoundType::UnitIn);
    EXPECT_FLOAT_EQ(src(SoundType::UnitIn).volume, 0.7f);

    // Nothing happens to a type that is not registered.
    audio().LowVolume(SoundType::Lose);
    audio().PauseSound(SoundType::Lose);
    EXPECT_FALSE(audio().IsPlaying(SoundType::Lose));
    // Only MainTheme and UnitIn have sources; the calls for Lose did not create one.
    EXPECT_EQ(mixer.sources().size(), 2u);
}

TEST_F(AudioManagerTest, TheStoryPlaysTheThirdBattlePieceLoopingAtHalfVolume) {
    audio().StartStory();
    ASSERT_TRUE(audio().IsPlaying(SoundType::BattleTheme));
    // This reference is read only before CompleteStory, which removes the source from the mixer.
    const SilentMixer::Source& s = src(SoundType::BattleTheme);
    EXPECT_EQ(s.clip->name, "battle2");
    EXPECT_FLOAT_EQ(s.volume, 0.5f);
    EXPECT_TRUE(s.loop);
    EXPECT_TRUE(s.playing);
    // Six times the 5 s clip: a looping source gets no timed stop.
    run(30.0f);
    EXPECT_TRUE(audio().IsPlaying(SoundType::BattleTheme));
    audio().CompleteStory();
    EXPECT_FALSE(audio().IsPlaying(SoundType::BattleTheme));
    EXPECT_TRUE(mixer.sources().empty());
}

TEST_F(AudioManagerTest, ClipsStillRenderingAreTimedAndPickedUpWhenReady) {
    // A one-shot without any ready clip counts as playing for the short default.
    audio().PlaySound(SoundType::Win);
    EXPECT_EQ(mixer.started.back(), "-");
    // Ends 0.05 s before the default time is up; the next 0.1 s crosses it.
    run(AudioManager::notReadyLength + AudioManager::clipLanghtOffset - 0.05f);
    EXPECT_TRUE(audio().IsPlaying(SoundType::Win));
    run(0.1f);
    EXPECT_FALSE(audio().IsPlaying(SoundType::Win));

    // The menu theme starts as soon as its music has rendered.
    auto theme = clips.clips["theme"];
    clips.clips.erase("theme");
    audio().PlaySound(SoundType::MainTheme);
    run(1.0f);
    EXPECT_EQ(src(SoundType::MainTheme).clip, nullptr);
    clips.clips["theme"] = theme;
    // The manager looks for a missing clip again after a while, so one notReadyLength is enough
    // for it to find the returned theme and start it.
    run(AudioManager::notReadyLength);
    EXPECT_EQ(src(SoundType::MainTheme).clip, theme);
    EXPECT_EQ(mixer.started.back(), "theme");
}

// The caller gets a usable reference even for an undescribed type: the first entry, together with
// a log line naming the type that was asked for.
TEST_F(AudioManagerTest, AMissingDescriptionLogsAndFallsBackToTheFirst) {
    testing::internal::CaptureStderr();
    const AudioSO& data = audio().GetAudioData(SoundType::Cage);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(data.soundType, SoundType::MainTheme);
    EXPECT_NE(log.find("No SoundType Cage"), std::string::npos) << log;
}

TEST_F(AudioManagerTest, TheFirstManagerIsTheInstanceAndAClickPlaysItsSound) {
    EXPECT_EQ(AudioManager::Instance(), &audio());
    {
        // A second manager neither takes over the instance nor clears it when it is destroyed at
        // the end of this block.
        AudioManager second(mixer, datas, clips, timers, random);
        EXPECT_EQ(AudioManager::Instance(), &audio());
    }
    // AudioClick is given no manager and finds one through Instance(), so it has to cope with
    // there being none after the reset.
    AudioClick click;
    click.onClick();
    EXPECT_TRUE(audio().IsPlaying(SoundType::Click));
    manager.reset();
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    click.onClick();  // nothing to play on, nothing breaks
}

TEST(OpenMixerTest, WithoutARealDeviceTheGameRunsSilentWithOneWarning) {
    // SDL's dummy driver opens without any hardware; openMixer is expected to treat it as no
    // device and return the silent mixer.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::internal::CaptureStderr();
    auto first = openMixer();
    first.reset();
    auto second = openMixer();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(dynamic_cast<SilentMixer*>(second.get()), nullptr);
    std::size_t warnings = 0;
    for (std::size_t at = log.find("No audio device"); at != std::string::npos;
         at = log.find("No audio device", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << log;
}

}  // namespace
}  // namespace territory

namespace territory {
namespace {

// The output has the frame count divided by the pitch: four frames give two at pitch 2 and eight,
// or 16 samples, at pitch 0.5. Output frame 1 then reads position 0.5, between 0 and 100, and
// frame 7 reads position 3.5, which has no next frame to blend with. A pitch of zero gives an
// empty result instead of a division by zero.
TEST(ResampleForPitchTest, APitchChangesTheLengthAndInterpolatesBetweenFrames) {
    // Four stereo frames: the left channel climbs by 100, the right stays at -50.
    const std::vector<std::int16_t> in = {0, -50, 100, -50, 200, -50, 300, -50};
    EXPECT_EQ(resampleForPitch(in, 1.0f), in);
    EXPECT_EQ(resampleForPitch(in, 2.0f), (std::vector<std::int16_t>{0, -50, 200, -50}));
    const auto slow = resampleForPitch(in, 0.5f);
    ASSERT_EQ(slow.size(), 16u);
    EXPECT_EQ(slow[2], 50);   // halfway between the first two frames
    EXPECT_EQ(slow[3], -50);
    EXPECT_EQ(slow[14], 300);  // held at the last frame
    EXPECT_TRUE(resampleForPitch(in, 0.0f).empty());
}

}  // namespace
}  // namespace territory
