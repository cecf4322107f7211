// The two clocks of the game: the duration of the current frame and the game clock, the seconds
// since the game started. The game clock advances every frame, also while a battle is paused.
#pragma once

#include <cstdint>

namespace territory {

class Clock {
public:
    // Starts a new frame that lasted dt seconds: the game clock moves on by dt.
    void advance(float dt);
    // Duration of the current frame in seconds.
    float frameTime() const { return frameTime_; }
    // Seconds since the game started, as the rules read it (32-bit).
    float time() const { return static_cast<float>(time_); }
    // Frames started so far.
    std::uint64_t frameCount() const { return frames_; }
    // Puts the clock back to the start (a fresh run, a new simulation).
    void reset(double time = 0.0);

private:
    double time_ = 0.0;  // summed in double so long runs keep their precision
    float frameTime_ = 0.0f;
    std::uint64_t frames_ = 0;
};

}  // namespace territory
