/*
 * Clamps the display's refresh rate to a usable range and holds a loop to the chosen rate by
 * sleeping until a deadline that moves on one frame per call.
 */
#include "engine/FrameRate.h"

#include <algorithm>
#include <thread>

namespace territory {

int ChooseTargetFrameRate(int refreshRate, int minRate, int maxRate) {
    if (refreshRate <= 0) return maxRate;
    return std::clamp(refreshRate, minRate, maxRate);
}

FramePacer::FramePacer(int targetFrameRate) : next_(std::chrono::steady_clock::now()) {
    setTargetFrameRate(targetFrameRate);
}

void FramePacer::setTargetFrameRate(int framesPerSecond) {
    if (framesPerSecond > 0) rate_ = framesPerSecond;
}

// Whole microseconds, rounded down: 60 gives 16666. The setter ignores rates of 0 or less, so the
// divisor stays positive.
std::chrono::microseconds FramePacer::frameDuration() const { return std::chrono::microseconds(1000000 / rate_); }

void FramePacer::waitForNextFrame() {
    // Counting from the last deadline, not from now, keeps late wake-ups from adding up.
    next_ += frameDuration();
    const auto now = std::chrono::steady_clock::now();
    if (next_ > now) {
        std::this_thread::sleep_until(next_);
    } else {
        next_ = now;
    }
}

}  // namespace territory
