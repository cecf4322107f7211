/*
 * Checks how vibration requests turn into calls on the Android vibrator, using a fake platform
 * that records each call as text. Some tests go through VibrationManager, which adds the dead time
 * between vibrations, while others call the handle directly and so can fire several in a row. The
 * fake's system description, vibrator flag and effects flag select the path taken:
 * amplitude-controlled effects, plain vibrations or silence. The expected strings therefore fix
 * the durations, the amplitudes and the choice of platform call together.
 */
#include "services/AndroidVibrationHandle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/VibrationManager.h"

namespace territory {
namespace {

using Pattern = std::vector<std::int64_t>;
using Amplitudes = std::vector<int>;

// One call the vibrator received, written as text so whole sequences compare at once.
class RecordingPlatform final : public IVibratorPlatform {
public:
    // The defaults describe a device with API level 33, a vibrator and amplitude effects, so a
    // test changes only the property it is about.
    std::string os = "Android OS 13 / API-33 (TQ3A.230805.001)";
    bool vibrator = true;
    bool effects = true;
    // Mutable because the const OperatingSystem query counts its own calls, which lets a test
    // prove that the description is read once.
    mutable int osReads = 0;
    std::vector<std::string> calls;

    std::string OperatingSystem() const override {
        ++osReads;
        return os;
    }
    bool HasVibrator() const override { return vibrator; }
    bool HasAmplitudeEffects() const override { return effects; }
    void DefaultVibration() override { calls.push_back("default"); }
    void Vibrate(std::int64_t ms) override { calls.push_back("plain " + std::to_string(ms)); }
    void Vibrate(const Pattern& pattern, int repeat) override {
        calls.push_back("plain pattern " + text(pattern) + " repeat " + std::to_string(repeat));
    }
    void OneShot(std::int64_t ms, int amplitude) override {
        calls.push_back("oneshot " + std::to_string(ms) + " at " + std::to_string(amplitude));
    }
    void Waveform(const Pattern& pattern, int repeat) override {
        calls.push_back("waveform " + text(pattern) + " repeat " + std::to_string(repeat));
    }
    void Waveform(const Pattern& pattern, const Amplitudes& amplitudes, int repeat) override {
        calls.push_back("waveform " + text(pattern) + " at " + text(amplitudes) + " repeat " + std::to_string(repeat));
    }
    void Cancel() override { calls.push_back("cancel"); }

    template <class T>
    static std::string text(const std::vector<T>& values) {
        std::string out;
        for (auto v : values) {
            // The separator goes before every value but the first, so {0, 30} becomes "0,30" and
            // an empty list gives an empty string.
            if (!out.empty()) out += ',';
            out += std::to_string(v);
        }
        return out;
    }
};

TEST(AndroidVibrationHandle, EveryTypeBecomesItsPatternOrTap) {
    const struct {
        VibrationType type;
        const char* call;
    } cases[] = {
        {VibrationType::Default, "default"},
        {VibrationType::Warning, "waveform 0,80,20,40 at 0,255,0,120 repeat -1"},
        {VibrationType::Failure, "waveform 0,40,20,40,20,80,20,20 at 0,120,0,120,0,255,0,40 repeat -1"},
        {VibrationType::Success, "waveform 0,20,20,80 at 0,40,0,255 repeat -1"},
        {VibrationType::Selection, "oneshot 20 at 40"},
        {VibrationType::LightImpact, "oneshot 20 at 40"},
        {VibrationType::MediumImpact, "oneshot 40 at 120"},
        {VibrationType::HeavyImpact, "oneshot 80 at 255"},
    };
    for (const auto& c : cases) {
        // Everything is rebuilt for each case, since a shared manager would still be in the dead
        // time of the previous vibration and drop the next one.
        RecordingPlatform platform;
        AndroidVibrationHandle handle{platform};
        VibrationManager vibration{handle};
        vibration.Vibrate(c.type);
        // Comparing the whole list also catches an extra call. Warning, for example, must give a
        // single waveform whose four timings 0,80,20,40 pair with the amplitudes 0,255,0,120.
        EXPECT_EQ(platform.calls, std::vector<std::string>{c.call}) << static_cast<int>(c.type);
    }
}

TEST(AndroidVibrationHandle, AnUnknownTypeIsLoggedAndDoesNothing) {
    RecordingPlatform platform;
    AndroidVibrationHandle handle{platform};
    VibrationManager vibration{handle};
    testing::internal::CaptureStderr();
    // The cast produces a value with no matching case. The number must appear in the log, and no
    // vibration may be substituted for it.
    vibration.Vibrate(static_cast<VibrationType>(12));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("No vibrationType 12"), std::string::npos) << log;
    EXPECT_TRUE(platform.calls.empty());
}

TEST(AndroidVibrationHandle, TheDeadTimeDropsASuccessRightAfterATap) {
    RecordingPlatform platform;
    AndroidVibrationHandle handle{platform};
    VibrationManager vibration{handle};
    vibration.Vibrate(VibrationType::MediumImpact);
    // Only Update moves the manager's time. At 0.05 s the second request is dropped, and at 0.05 +
    // 0.06 = 0.11 s one passes, so the dead time ends between those two points.
    vibration.Update(0.05f);
    vibration.Vibrate(VibrationType::Success);
    EXPECT_EQ(platform.calls, std::vector<std::string>{"oneshot 40 at 120"});
    vibration.Update(0.06f);
    vibration.Vibrate(VibrationType::Success);
    EXPECT_EQ(platform.calls.size(), 2u);
}

// The level is the whole number after "API-", so "API-104" gives 104 and not 10. Text without such
// a number, including one that ends right at the dash, gives 0 instead of failing.
TEST(AndroidVibrationHandle, ReadsTheApiLevelFromTheSystemDescriptionOnce) {
    const struct {
        const char* os;
        int level;
    } cases[] = {
        {"Android OS 13 / API-33 (TQ3A.230805.001)", 33},
        {"Android OS 7.1.1 / API-25 (NMF26X)", 25},
        {"Android OS 20 / API-104 (X)", 104},
        {"Android OS 4.4 / API-19", 19},
        {"Linux 6.1 x86_64", 0},
        {"Android OS / API-xy (Z)", 0},
        {"weird-", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(AndroidVibrationHandle::ParseSDKVersion(c.os), c.level) << c.os;

    RecordingPlatform platform;
    AndroidVibrationHandle handle{platform};
    EXPECT_EQ(handle.AndroidSDKVersion(), 33);
    // The description changes after the first read. A handle that read it again would report 24
    // and raise the read count, so the unchanged 33 and the single read show that the level is
    // kept.
    platform.os = "Android OS 7 / API-24 (N)";
    handle.Success();
    handle.HeavyImpact();
    EXPECT_EQ(handle.AndroidSDKVersion(), 33);
    EXPECT_EQ(platform.osReads, 1);
}

// At API level 25 the amplitudes are lost but the timings stay: Success keeps 0,20,20,80 without
// its 0,40,0,255, and HeavyImpact becomes a plain 80 ms. The caller's repeat index still passes
// through unchanged.
TEST(AndroidVibrationHandle, OlderSystemsGetPlainVibrationsAtTheDefaultStrength) {
    RecordingPlatform platform;
    platform.os = "Android OS 7.1.1 / API-25 (NMF26X)";
    AndroidVibrationHandle handle{platform};
    handle.Success();
    handle.Failure();
    handle.HeavyImpact();
    handle.Vibrate(Pattern{0, 30}, 0);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{
                                  "plain pattern 0,20,20,80 repeat -1",
                                  "plain pattern 0,40,20,40,20,80,20,20 repeat -1",
                                  "plain 80",
                                  "plain pattern 0,30 repeat 0",
                              }));
}

TEST(AndroidVibrationHandle, MissingEffectsOrVibratorFallBackOrStaySilent) {
    RecordingPlatform platform;
    // The API level stays at 33 here, so the missing amplitude effects alone cause the fallback.
    platform.effects = false;
    AndroidVibrationHandle handle{platform};
    handle.MediumImpact();  // a tap still comes, at the device's own strength
    handle.Success();       // a pattern without the effects is dropped
    handle.Vibrate(Pattern{0, 30}, -1);
    handle.CancelVibrations();
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"plain 40", "cancel"}));

    RecordingPlatform none;
    none.vibrator = false;
    AndroidVibrationHandle silent{none};
    // Default is the one request passed on without a vibrator. Taps, patterns, timed vibrations
    // and even the cancel stop in the handle.
    silent.Default();
    silent.HeavyImpact();
    silent.Warning();
    silent.Vibrate(Pattern{0, 30}, -1);
    silent.Vibrate(25);
    silent.CancelVibrations();
    EXPECT_EQ(none.calls, std::vector<std::string>{"default"});
}

TEST(AndroidVibrationHandle, PatternsWithoutAmplitudesAndPlainVibrations) {
    RecordingPlatform platform;
    AndroidVibrationHandle handle{platform};
    handle.Vibrate(Pattern{0, 50, 10, 50}, 1);
    // With no amplitude the duration goes out as a plain vibration even though effects are
    // available; giving one, as in the next call, selects the one-shot effect.
    handle.Vibrate(int64_t{60});
    handle.Vibrate(int64_t{60}, 200);
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"waveform 0,50,10,50 repeat 1", "plain 60", "oneshot 60 at 200"}));
}

}  // namespace
}  // namespace territory
