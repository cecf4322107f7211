/*
 * Opens a game controller through SDL and plays vibrations on it as lists of timed steps. Single
 * rumbles and patterns alike become steps and go to play(), which starts the first step that takes
 * time. Update() then counts that step down with frame time and starts the next, so a pattern
 * advances only while Update() is called. A pattern is playing as long as step_ lies inside
 * steps_, which is why clearing the list ends it.
 */
#include "audio/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"

namespace territory {

namespace {

// How long the system's standard vibration lasts (ms).
constexpr std::int64_t kDefaultVibrationMs = 400;

class SdlControllerRumble final : public IRumbleDevice {
public:
    SdlControllerRumble() {
        started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!started_) Log::warn(std::string("No game controllers: ") + SDL_GetError());
    }
    // The controller is closed before its subsystem is shut down, and the subsystem is released
    // only if this object managed to start it.
    ~SdlControllerRumble() override {
        if (controller_ != nullptr) SDL_GameControllerClose(controller_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    bool Attached() override {
        if (!started_) return false;
        if (controller_ != nullptr && !SDL_GameControllerGetAttached(controller_)) {
            Log::info("Game controller disconnected");
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
        }
        if (controller_ == nullptr) open();
        return controller_ != nullptr;
    }

    void Rumble(std::uint16_t low, std::uint16_t high, std::uint32_t durationMs) override {
        if (Attached()) SDL_GameControllerRumble(controller_, low, high, durationMs);
    }

private:
    void open() {
        // Plugged-in controllers show up once SDL has looked at its devices again.
        SDL_GameControllerUpdate();
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            if (!SDL_IsGameController(i)) continue;
            controller_ = SDL_GameControllerOpen(i);
            // A device that fails to open is passed over; if none opens, controller_ stays null
            // and the next Attached() searches again.
            if (controller_ != nullptr) {
                const char* name = SDL_GameControllerName(controller_);
                Log::info(std::string("Game controller connected: ") + (name != nullptr ? name : "unnamed"));
                return;
            }
        }
    }

    bool started_ = false;
    SDL_GameController* controller_ = nullptr;
};

}  // namespace

std::unique_ptr<IRumbleDevice> makeSdlControllerRumble() { return std::make_unique<SdlControllerRumble>(); }

std::uint16_t DesktopVibrationPlatform::MotorSpeed(int amplitude) {
    // 255 * 0x101 is exactly 0xFFFF, so the ends of both ranges meet; 128 becomes 32896.
    return static_cast<std::uint16_t>(std::clamp(amplitude, 0, 255) * 0x101);
}

std::string DesktopVibrationPlatform::OperatingSystem() const {
    return std::string("Desktop ") + SDL_GetPlatform() + " / API-99 (game controller rumble)";
}

bool DesktopVibrationPlatform::HasVibrator() const { return device_.Attached(); }

void DesktopVibrationPlatform::DefaultVibration() { OneShot(kDefaultVibrationMs, kDefaultAmplitude); }

void DesktopVibrationPlatform::Vibrate(std::int64_t milliseconds) { OneShot(milliseconds, kDefaultAmplitude); }

void DesktopVibrationPlatform::OneShot(std::int64_t milliseconds, int amplitude) {
    stopPattern();
    play({{0, 0}, {static_cast<double>(milliseconds), amplitude}}, -1);
}

void DesktopVibrationPlatform::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    std::vector<Step> steps;
    // Entries alternate off and on, beginning with off: {100, 200, 50} waits 100 ms, rumbles for
    // 200 and rests for 50.
    for (std::size_t i = 0; i < pattern.size(); ++i)
        steps.push_back({static_cast<double>(pattern[i]), i % 2 == 1 ? kDefaultAmplitude : 0});
    play(std::move(steps), repeat);
}

void DesktopVibrationPlatform::Waveform(const std::vector<std::int64_t>& pattern, int repeat) {
    Vibrate(pattern, repeat);
}

void DesktopVibrationPlatform::Waveform(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                                        int repeat) {
    std::vector<Step> steps;
    // A step without an amplitude of its own keeps its time but is silent.
    for (std::size_t i = 0; i < pattern.size(); ++i)
        steps.push_back({static_cast<double>(pattern[i]), i < amplitudes.size() ? amplitudes[i] : 0});
    play(std::move(steps), repeat);
}

void DesktopVibrationPlatform::Cancel() {
    stopPattern();
    if (device_.Attached()) device_.Rumble(0, 0, 0);
}

void DesktopVibrationPlatform::play(std::vector<Step> steps, int repeat) {
    if (!device_.Attached()) {
        stopPattern();
        return;
    }
    steps_ = std::move(steps);
    // A repeat that points outside the pattern, or at a part of it that takes no time, plays it once.
    repeat_ = -1;
    // Without a step that takes time in the repeated part, startStep() would circle there forever:
    // {0, 100, 0} with repeat 2 could only return to the empty last step, so it plays once.
    if (repeat >= 0 && static_cast<std::size_t>(repeat) < steps_.size() &&
        std::any_of(steps_.begin() + repeat, steps_.end(), [](const Step& s) { return s.ms > 0; }))
        repeat_ = repeat;
    step_ = 0;
    left_ = 0;
    startStep();
}

void DesktopVibrationPlatform::startStep() {
    while (step_ < steps_.size()) {
        const Step& s = steps_[step_];
        if (s.ms > 0) {
            left_ = s.ms;
            const std::uint16_t speed = MotorSpeed(s.amplitude);
            // An off time stops the motors; an on time runs them for that long.
            device_.Rumble(speed, speed, speed == 0 ? 0 : static_cast<std::uint32_t>(s.ms));
            return;
        }
        ++step_;
        if (step_ == steps_.size() && repeat_ >= 0) step_ = static_cast<std::size_t>(repeat_);
    }
    stopPattern();
}

void DesktopVibrationPlatform::Update(float dt) {
    if (!PatternPlaying()) return;
    double elapsed = static_cast<double>(dt) * 1000.0;
    // Frame times come as floats: a step within a microsecond of its end is over.
    constexpr double kSlackMs = 1e-3;
    // A long frame can finish a step and eat into the next: with 16 ms left, a 50 ms frame carries
    // 34 ms over.
    while (PatternPlaying() && elapsed + kSlackMs >= left_) {
        elapsed = std::max(0.0, elapsed - left_);
        ++step_;
        // The wrap must come before startStep(), which takes a step_ at the end of the list as the
        // end of the pattern.
        if (step_ == steps_.size() && repeat_ >= 0) step_ = static_cast<std::size_t>(repeat_);
        startStep();
    }
    if (PatternPlaying()) left_ -= elapsed;
}

// Only forgets the pattern; the motors keep what they were last told, so Cancel() sends its own
// zero rumble.
void DesktopVibrationPlatform::stopPattern() {
    steps_.clear();
    step_ = 0;
    left_ = 0;
}

}  // namespace territory
