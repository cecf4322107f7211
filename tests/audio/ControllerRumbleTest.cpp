#include "audio/ControllerRumble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/AndroidVibrationHandle.h"
#include "services/VibrationManager.h"

namespace territory {
namespace {

struct Step {
    std::uint16_t low, high;
    std::uint32_t ms;
    bool operator==(const Step&) const = default;
};

void PrintTo(const Step& r, std::ostream* os) { *os << "{" << r.low << "," << r.high << "," << r.ms << "}"; }

class RecordingRumble final : public IRumbleDevice {
public:
    bool attached = true;
    std::vector<Step> rumbles;
    bool Attached() override { return attached; }
    void Rumble(std::uint16_t low, std::uint16_t high, std::uint32_t ms) override {
        ASSERT_TRUE(attached) << "rumbled a controller that is not there";
        rumbles.push_back({low, high, ms});
    }
};

// The controller, the desktop vibrator over it and the game's vibration over that, as a run has them.
struct Desktop {
    RecordingRumble device;
    DesktopVibrationPlatform platform{device};
    AndroidVibrationHandle handle{platform};
};

Step on(int amplitude, std::uint32_t ms) {
    const auto speed = DesktopVibrationPlatform::MotorSpeed(amplitude);
    return {speed, speed, ms};
}
const Step off{0, 0, 0};

TEST(ControllerRumble, AmplitudesBecomeMotorSpeeds) {
    EXPECT_EQ(DesktopVibrationPlatform::MotorSpeed(255), 0xFFFF);
    EXPECT_EQ(DesktopVibrationPlatform::MotorSpeed(0), 0);
    EXPECT_EQ(DesktopVibrationPlatform::MotorSpeed(120), 120 * 0x101);
    EXPECT_EQ(DesktopVibrationPlatform::MotorSpeed(300), 0xFFFF);
    EXPECT_EQ(DesktopVibrationPlatform::MotorSpeed(-5), 0);
}

TEST(ControllerRumble, TheDesktopHasAmplitudeControl) {
    Desktop d;
    EXPECT_GT(d.handle.AndroidSDKVersion(), 25);
    d.handle.HeavyImpact();
    EXPECT_EQ(d.device.rumbles, std::vector<Step>{on(255, 80)});
    EXPECT_EQ(d.device.rumbles[0].low, 0xFFFF);
}

TEST(ControllerRumble, APatternIsPlayedStepByStepOnTheGameClock) {
    Desktop d;
    d.handle.Failure();  // 0,40,20,40,20,80,20,20 ms at 0,120,0,120,0,255,0,40
    EXPECT_EQ(d.device.rumbles, std::vector<Step>{on(120, 40)});  // the empty first pause is skipped
    d.platform.Update(0.039f);
    EXPECT_EQ(d.device.rumbles.size(), 1u);
    d.platform.Update(0.002f);  // 41 ms: into the first pause
    EXPECT_EQ(d.device.rumbles.back(), off);
    d.platform.Update(0.020f);  // 61 ms: the second tap
    EXPECT_EQ(d.device.rumbles.back(), on(120, 40));
    d.platform.Update(0.100f);  // 161 ms: through the pause into the heavy step
    EXPECT_EQ(d.device.rumbles, (std::vector<Step>{on(120, 40), off, on(120, 40), off, on(255, 80)}));
    d.platform.Update(0.5f);  // a long frame plays the rest and ends
    EXPECT_EQ(d.device.rumbles, (std::vector<Step>{on(120, 40), off, on(120, 40), off, on(255, 80), off, on(40, 20)}));
    EXPECT_FALSE(d.platform.PatternPlaying());
    d.platform.Update(1);
    EXPECT_EQ(d.device.rumbles.size(), 7u);
}

TEST(ControllerRumble, PatternsRepeatFromTheirIndexAndCancelStopsThem) {
    Desktop d;
    d.handle.Vibrate(std::vector<std::int64_t>{0, 10, 5, 30}, 2);  // no amplitudes: default strength
    d.platform.Update(0.010f);
    d.platform.Update(0.005f);
    d.platform.Update(0.030f);
    d.platform.Update(0.005f);
    EXPECT_EQ(d.device.rumbles, (std::vector<Step>{on(255, 10), off, on(255, 30), off, on(255, 30)}));
    EXPECT_TRUE(d.platform.PatternPlaying());
    d.handle.CancelVibrations();
    EXPECT_EQ(d.device.rumbles.back(), off);
    EXPECT_FALSE(d.platform.PatternPlaying());
    d.platform.Update(1);
    EXPECT_EQ(d.device.rumbles.size(), 6u);

    // A repeat over nothing but empty steps cannot spin: the pattern plays once.
    d.handle.Vibrate(std::vector<std::int64_t>{0, 10, 0}, 2);
    d.platform.Update(1);
    EXPECT_FALSE(d.platform.PatternPlaying());
}

TEST(ControllerRumble, ANewVibrationReplacesAPlayingPattern) {
    Desktop d;
    d.handle.Success();  // 0,20,20,80 at 0,40,0,255
    d.handle.MediumImpact();
    d.platform.Update(1);
    EXPECT_EQ(d.device.rumbles, (std::vector<Step>{on(40, 20), on(120, 40)}));
}

TEST(ControllerRumble, WithoutAControllerNothingHappens) {
    Desktop d;
    d.device.attached = false;
    VibrationManager vibration{d.handle};
    for (auto type : {VibrationType::Default, VibrationType::Success, VibrationType::HeavyImpact}) {
        vibration.Vibrate(type);
        vibration.Update(0.2f);
        d.platform.Update(0.2f);
    }
    d.handle.CancelVibrations();
    EXPECT_TRUE(d.device.rumbles.empty());

    // Plugged in later, it rumbles at once.
    d.device.attached = true;
    vibration.Vibrate(VibrationType::Default);
    ASSERT_EQ(d.device.rumbles.size(), 1u);
    EXPECT_EQ(d.device.rumbles[0].low, 0xFFFF);
}

TEST(ControllerRumble, TheSdlControllerIsQuietWithoutOne) {
    // This machine has no controller: the real device reports none and a rumble is harmless.
    DesktopVibration desktop;
    if (desktop.platform().HasVibrator()) GTEST_SKIP() << "a game controller is connected";
    VibrationManager vibration{desktop.handle()};
    vibration.Vibrate(VibrationType::Success);
    desktop.Update(1);
    EXPECT_FALSE(desktop.platform().PatternPlaying());
}

}  // namespace
}  // namespace territory
