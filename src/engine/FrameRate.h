// The frame rate the game asks for: the display's refresh rate kept between a floor and a ceiling,
// and the pacer that holds a window's frame loop to it.
#pragma once

#include <chrono>

namespace territory {

// The frame rate to run at on a display refreshing that many times a second: the refresh rate clamped
// to minRate..maxRate; an unknown rate (0 or less) gives maxRate.
int ChooseTargetFrameRate(int refreshRate, int minRate = 30, int maxRate = 60);

// Sleeps out the rest of each frame so that frames come at the target rate; a slow frame does not
// make the next ones hurry to catch up.
class FramePacer {
public:
    explicit FramePacer(int targetFrameRate = 60);

    // Sets the frames per second from now on (a rate of 0 or less keeps the current one).
    void setTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const { return rate_; }
    // The time one frame lasts at the target rate.
    std::chrono::microseconds frameDuration() const;

    // Waits until the next frame is due.
    void waitForNextFrame();

private:
    int rate_ = 60;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace territory
