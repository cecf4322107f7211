/*
 * Stores delayed calls with an absolute due time; each update moves those that have come due into
 * a separate batch, sorts it and runs it. The split lets callbacks register and cancel calls: new
 * ones go to calls_, which is no longer being walked, and cancelled ones in the batch are emptied
 * in place.
 */
#include "engine/Timers.h"

#include <algorithm>

#include "engine/Clock.h"

namespace territory {

Timers::Handle Timers::delayedCall(float delay, std::function<void()> callback) {
    const Handle handle = next_++;
    // A delay of 0.5 registered at game time 10 is due at 10.5.
    calls_.push_back({static_cast<double>(clock_.time()) + delay, handle, std::move(callback)});
    return handle;
}

void Timers::cancel(Handle handle) {
    std::erase_if(calls_, [handle](const Call& c) { return c.handle == handle; });
    for (Call& c : running_) {
        if (c.handle == handle) c.callback = nullptr;
    }
}

void Timers::cancelAll() {
    calls_.clear();
    for (Call& c : running_) c.callback = nullptr;
}

void Timers::update() {
    const double now = clock_.time();
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
    // A callback may cancel calls due later in this frame: those lose their callback and are skipped.
    running_ = std::move(due);
    for (std::size_t i = 0; i < running_.size(); ++i) {
        // Moved out before the call, so that a callback cancelling its own handle does not destroy
        // the function while it runs.
        if (std::function<void()> callback = std::move(running_[i].callback)) {
            running_[i].callback = nullptr;
            callback();
        }
    }
    running_.clear();
}

}  // namespace territory
