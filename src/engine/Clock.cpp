/*
 * Adds up frame durations into a running time and counts the frames.
 */
#include "engine/Clock.h"

namespace territory {

void Clock::advance(float dt) {
    frameTime_ = dt;
    time_ += dt;
    ++frames_;
}

void Clock::reset(double time) {
    time_ = time;
    frameTime_ = 0.0f;
    frames_ = 0;
}

}  // namespace territory
