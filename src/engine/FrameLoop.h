// The headless frame loop: a fixed time step, and the engine's order of one frame (input, update,
// timers and tweens, late update). The window backend drives the same phases with measured frame times.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Clock.h"
#include "engine/Timers.h"
#include "engine/Tween.h"

namespace territory {

class FrameLoop {
public:
    using Step = std::function<void(float dt)>;

    explicit FrameLoop(float fixedDt = 1.0f / 60.0f) : dt_(fixedDt), timers_(clock_) {}

    const Clock& clock() const { return clock_; }
    Clock& clock() { return clock_; }
    Timers& timers() { return timers_; }
    TweenRunner& tweens() { return tweens_; }
    float fixedDt() const { return dt_; }
    // Each frame steps dt seconds from now on (the frame rate the display suits).
    void setFixedDt(float dt) { dt_ = dt; }

    // Phase hooks, each run once per frame in the order added.
    void onInput(Step step) { input_.push_back(std::move(step)); }
    void onUpdate(Step step) { update_.push_back(std::move(step)); }
    void onLateUpdate(Step step) { late_.push_back(std::move(step)); }

    // One frame: the clock moves on by the fixed step, then input, update, timers, tweens, late update.
    void runFrame();
    // Runs frames until keepGoing() is false before a frame, or maxFrames have run.
    // Returns the number of frames run.
    std::uint64_t run(const std::function<bool()>& keepGoing, std::uint64_t maxFrames);

private:
    float dt_;
    Clock clock_;
    Timers timers_;
    TweenRunner tweens_;
    std::vector<Step> input_, update_, late_;
};

}  // namespace territory
