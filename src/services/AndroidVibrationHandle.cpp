/*
 * Plays the game's vibrations through the platform interface, choosing the call by system level
 * and device ability. The named vibrations pass fixed durations or patterns to the Vibrate
 * overloads, which do nothing without a vibrator. The level is parsed from the system's
 * description on first need and cached.
 */
#include "services/AndroidVibrationHandle.h"

#include <cctype>

namespace territory {

// Each time pairs with the amplitude at the same index, so both lists must keep equal lengths.
// This one plays 20 ms at 40, pauses 20 ms, then plays 80 ms at 255.
const std::vector<std::int64_t> AndroidVibrationHandle::_successPattern{0, 20, 20, 80};
const std::vector<int> AndroidVibrationHandle::_successPatternAmplitude{0, 40, 0, 255};
const std::vector<std::int64_t> AndroidVibrationHandle::_warningPattern{0, 80, 20, 40};
const std::vector<int> AndroidVibrationHandle::_warningPatternAmplitude{0, 255, 0, 120};
const std::vector<std::int64_t> AndroidVibrationHandle::_failurePattern{0, 40, 20, 40, 20, 80, 20, 20};
const std::vector<int> AndroidVibrationHandle::_failurePatternAmplitude{0, 120, 0, 120, 0, 255, 0, 40};

// Goes straight to the platform, without the vibrator check the others make.
void AndroidVibrationHandle::Default() { platform_.DefaultVibration(); }
void AndroidVibrationHandle::Warning() { Vibrate(_warningPattern, _warningPatternAmplitude, -1); }
void AndroidVibrationHandle::Failure() { Vibrate(_failurePattern, _failurePatternAmplitude, -1); }
void AndroidVibrationHandle::Success() { Vibrate(_successPattern, _successPatternAmplitude, -1); }
void AndroidVibrationHandle::Selection() { Vibrate(LightDuration, LightAmplitude); }
void AndroidVibrationHandle::LightImpact() { Vibrate(LightDuration, LightAmplitude); }
void AndroidVibrationHandle::MediumImpact() { Vibrate(MediumDuration, MediumAmplitude); }
void AndroidVibrationHandle::HeavyImpact() { Vibrate(HeavyDuration, HeavyAmplitude); }

void AndroidVibrationHandle::CancelVibrations() {
    if (platform_.HasVibrator()) platform_.Cancel();
}

void AndroidVibrationHandle::Vibrate(std::int64_t milliseconds) {
    if (platform_.HasVibrator()) platform_.Vibrate(milliseconds);
}

void AndroidVibrationHandle::Vibrate(std::int64_t milliseconds, int amplitude) {
    if (!platform_.HasVibrator()) return;
    // Without effects the tap still comes, at the device's own strength.
    if (effects()) platform_.OneShot(milliseconds, amplitude);
    else platform_.Vibrate(milliseconds);
}

void AndroidVibrationHandle::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (!platform_.HasVibrator()) return;
    if (AndroidSDKVersion() >= kFirstEffectsLevel) {
        // From level 26 on, a device without amplitude effects plays no pattern, whereas a single
        // tap falls back to a plain vibration.
        if (platform_.HasAmplitudeEffects()) platform_.Waveform(pattern, repeat);
    } else {
        platform_.Vibrate(pattern, repeat);
    }
}

void AndroidVibrationHandle::Vibrate(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                                     int repeat) {
    if (!platform_.HasVibrator()) return;
    if (AndroidSDKVersion() >= kFirstEffectsLevel) {
        if (platform_.HasAmplitudeEffects()) platform_.Waveform(pattern, amplitudes, repeat);
    } else {
        // The plain call takes no strengths, so only the rhythm of the pattern remains.
        platform_.Vibrate(pattern, repeat);
    }
}

int AndroidVibrationHandle::AndroidSDKVersion() {
    // -1 means not read yet. A failed parse gives 0, which is cached too and selects the plain
    // vibrations.
    if (_sdkVersion < 0) _sdkVersion = ParseSDKVersion(platform_.OperatingSystem());
    return _sdkVersion;
}

int AndroidVibrationHandle::ParseSDKVersion(const std::string& operatingSystem) {
    // Only the first dash counts: "Android OS 13 / API-33 (...)" yields "33 " and so 33.
    const auto dash = operatingSystem.find('-');
    if (dash == std::string::npos) return 0;
    // "API-29 (...)" gives "29 ": spaces around the number are fine, anything else is no number.
    std::string digits = operatingSystem.substr(dash + 1, 3);
    while (!digits.empty() && digits.back() == ' ') digits.pop_back();
    while (!digits.empty() && digits.front() == ' ') digits.erase(digits.begin());
    if (digits.empty()) return 0;
    int level = 0;
    for (char c : digits) {
        // One stray character rejects the whole number: "API-9 (...)" yields "9 (" and gives 0.
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        level = level * 10 + (c - '0');
    }
    return level;
}

bool AndroidVibrationHandle::effects() { return AndroidSDKVersion() >= kFirstEffectsLevel && platform_.HasAmplitudeEffects(); }

}  // namespace territory
