/*
 * Advances the clock before any hook runs, so timers and tweens work from the new frame's time.
 */
#include "engine/FrameLoop.h"

namespace territory {

void FrameLoop::runFrame() {
    clock_.advance(dt_);
    for (auto& s : input_) s(dt_);
    for (auto& s : update_) s(dt_);
    timers_.update();
    tweens_.update(clock_.frameTime());
    for (auto& s : late_) s(dt_);
}

std::uint64_t FrameLoop::run(const std::function<bool()>& keepGoing, std::uint64_t maxFrames) {
    std::uint64_t n = 0;
    // The limit is tested first, so keepGoing is not called again after maxFrames frames.
    while (n < maxFrames && keepGoing()) {
        runFrame();
        ++n;
    }
    return n;
}

}  // namespace territory
