// The desktop's vibrator: a connected game controller rumbles where a phone would vibrate. Taps
// are single rumbles; patterns are played step by step on the game clock (Update), each on time
// a rumble at its strength, each off time a pause. Without a controller nothing happens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/AndroidVibrationHandle.h"

namespace territory {

// The controller's motors: low and high are the two motors' speeds (0..0xFFFF), duration how long
// they run unless a later call replaces the rumble (a zero speed or duration stops it).
class IRumbleDevice {
public:
    virtual ~IRumbleDevice() = default;
    // Whether a controller is there to rumble.
    virtual bool Attached() = 0;
    virtual void Rumble(std::uint16_t low, std::uint16_t high, std::uint32_t durationMs) = 0;
};

// The first game controller SDL knows of, opened when one is plugged in and let go when it is
// pulled out (checked on every Attached/Rumble). Starts SDL's game controller subsystem for its
// lifetime.
std::unique_ptr<IRumbleDevice> makeSdlControllerRumble();

class DesktopVibrationPlatform final : public IVibratorPlatform {
public:
    // The strength of vibrations that name none (the device's default), of 255.
    static constexpr int kDefaultAmplitude = 255;

    explicit DesktopVibrationPlatform(IRumbleDevice& device) : device_(device) {}

    // Amplitude 0..255 as a motor speed 0..0xFFFF.
    static std::uint16_t MotorSpeed(int amplitude);

    // Moves a playing pattern on by dt seconds of game time.
    void Update(float dt);
    bool PatternPlaying() const { return step_ < steps_.size(); }

    // The desktop reports a system with amplitude control.
    std::string OperatingSystem() const override;
    bool HasVibrator() const override;
    bool HasAmplitudeEffects() const override { return true; }
    void DefaultVibration() override;
    void Vibrate(std::int64_t milliseconds) override;
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
    void OneShot(std::int64_t milliseconds, int amplitude) override;
    void Waveform(const std::vector<std::int64_t>& pattern, int repeat) override;
    void Waveform(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                  int repeat) override;
    void Cancel() override;

private:
    struct Step {
        double ms;
        int amplitude;
    };
    // Starts a pattern (replacing the one playing) and plays its first steps.
    void play(std::vector<Step> steps, int repeat);
    // Starts the step due now, skipping empty ones; ends the pattern after its last step.
    void startStep();
    void stopPattern();

    IRumbleDevice& device_;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    int repeat_ = -1;
    double left_ = 0;  // ms left of the current step
};

// The desktop run's vibration in one piece: the controller, the rumble over it and the handle the
// vibration manager drives. Update it every frame with the frame time.
class DesktopVibration {
public:
    explicit DesktopVibration(std::unique_ptr<IRumbleDevice> device = makeSdlControllerRumble())
        : device_(std::move(device)), platform_(*device_), handle_(platform_) {}

    AndroidVibrationHandle& handle() { return handle_; }
    DesktopVibrationPlatform& platform() { return platform_; }
    void Update(float dt) { platform_.Update(dt); }

private:
    std::unique_ptr<IRumbleDevice> device_;
    DesktopVibrationPlatform platform_;
    AndroidVibrationHandle handle_;
};

}  // namespace territory
