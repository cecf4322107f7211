// The phone's vibrator as the game drives it: the strengths and patterns of the game's vibrations,
// and the choice between amplitude-controlled effects (newer systems) and plain on/off vibrations
// (older ones). The device itself sits behind IVibratorPlatform: a phone build wraps the system's
// vibrator service, the desktop rumbles a game controller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace territory {

// The device's vibrator. Patterns list alternating off and on times in milliseconds, starting with
// an off time; an amplitude (0..255, 0 is off) goes with each entry. repeat is the index a pattern
// starts over from, or -1 to play it once.
class IVibratorPlatform {
public:
    virtual ~IVibratorPlatform() = default;
    // The operating system's description, e.g. "Android OS 13 / API-33 (...)".
    virtual std::string OperatingSystem() const = 0;
    // Whether there is a vibrator to talk to.
    virtual bool HasVibrator() const = 0;
    // Whether the device can make amplitude-controlled effects.
    virtual bool HasAmplitudeEffects() const = 0;
    // The system's standard vibration.
    virtual void DefaultVibration() = 0;
    // Plain vibrations at the device's default strength.
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    virtual void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    // Amplitude-controlled effects.
    virtual void OneShot(std::int64_t milliseconds, int amplitude) = 0;
    virtual void Waveform(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    virtual void Waveform(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                          int repeat) = 0;
    virtual void Cancel() = 0;
};

class AndroidVibrationHandle {
public:
    static constexpr std::int64_t LightDuration = 20;
    static constexpr std::int64_t MediumDuration = 40;
    static constexpr std::int64_t HeavyDuration = 80;
    static constexpr int LightAmplitude = 40;
    static constexpr int MediumAmplitude = 120;
    static constexpr int HeavyAmplitude = 255;

    static const std::vector<std::int64_t> _successPattern;
    static const std::vector<int> _successPatternAmplitude;
    static const std::vector<std::int64_t> _warningPattern;
    static const std::vector<int> _warningPatternAmplitude;
    static const std::vector<std::int64_t> _failurePattern;
    static const std::vector<int> _failurePatternAmplitude;

    explicit AndroidVibrationHandle(IVibratorPlatform& platform) : platform_(platform) {}

    void Default();
    void Warning();
    void Failure();
    void Success();
    void Selection();
    void LightImpact();
    void MediumImpact();
    void HeavyImpact();
    void CancelVibrations();

    void Vibrate(std::int64_t milliseconds);
    void Vibrate(std::int64_t milliseconds, int amplitude);
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    void Vibrate(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes, int repeat);

    // The system's API level: the three characters after the first "-" of the operating system's
    // description (0 when they are no number); read once.
    int AndroidSDKVersion();

    // The API level the description gives, as AndroidSDKVersion reads it.
    static int ParseSDKVersion(const std::string& operatingSystem);

private:
    // Amplitude-controlled effects exist from this level on.
    static constexpr int kFirstEffectsLevel = 26;
    bool effects();

    IVibratorPlatform& platform_;
    int _sdkVersion = -1;
};

}  // namespace territory
