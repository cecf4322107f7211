// Frame-driven delayed calls counted in game time: a call waits until the game clock has passed
// its due time and then runs once, on the frame loop's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace territory {

class Clock;

class Timers {
public:
    using Handle = std::uint64_t;

    explicit Timers(const Clock& clock) : clock_(clock) {}

    // Runs callback once, delay seconds of game time from now. Returns a handle for cancel().
    Handle delayedCall(float delay, std::function<void()> callback);
    // Forgets a pending call, also one due later in the frame that is running; nothing when it
    // already ran or was cancelled.
    void cancel(Handle handle);
    // Cancels every pending call.
    void cancelAll();
    // Runs the calls that are due, in due-time order (earlier registration first on a tie).
    // Calls registered while running wait at least until the next frame.
    void update();
    // Number of calls still waiting.
    std::size_t pending() const { return calls_.size(); }

private:
    struct Call {
        double due;
        Handle handle;
        std::function<void()> callback;
    };
    const Clock& clock_;
    std::vector<Call> calls_;
    std::vector<Call> running_;  // the calls of the frame being run; a cancelled one loses its callback
    Handle next_ = 1;
};

}  // namespace territory
