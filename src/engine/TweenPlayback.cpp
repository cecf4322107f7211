#include "engine/TweenPlayback.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace territory::tween_detail {
namespace {

class Interval final : public Content {
public:
    explicit Interval(double length) : length_(length) {}
    double length() const override { return length_; }
    bool seek(double, double, bool, bool, const Guard&, double&) override { return true; }
    void rewind() override {}

private:
    double length_;
};

class Callback final : public Content {
public:
    explicit Callback(std::function<void()> callback) : callback_(std::move(callback)) {}
    double length() const override { return 0.0; }
    bool seek(double, double, bool forward, bool fire, const Guard& guard, double& stop) override {
        if (!forward) {
            done_ = false;
            return true;
        }
        // Marked before the call: a callback that pauses its own animation must not run again on resume.
        if (done_) return true;
        done_ = true;
        if (!fire || !callback_) return true;
        callback_();
        stop = 0.0;
        return !guard.stale();
    }
    void rewind() override { done_ = false; }

private:
    std::function<void()> callback_;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<Content> makeInterval(double length) { return std::make_unique<Interval>(length); }

std::unique_ptr<Content> makeCallback(std::function<void()> callback) {
    return std::make_unique<Callback>(std::move(callback));
}

double spanOf(const Options& options, double length) {
    if (length <= 0.0) return options.delay;
    if (options.loops < 0) return std::numeric_limits<double>::infinity();
    return options.delay + length * options.loops;
}

Playback::Playback(const Blueprint& blueprint)
    : options_(blueprint.options), content_(blueprint.make()), length_(content_->length()) {
    if (length_ <= 0.0) options_.loops = 1;  // endless loops of nothing would never let a tick end
}

double Playback::span() const { return spanOf(options_, length_); }

bool Playback::moveTo(double target, bool ahead, bool fire, const Guard& guard) {
    target = std::clamp(target, 0.0, span());
    if (target > time_ || (ahead && target == time_)) return forward(target, fire, guard);
    backward(target);
    return true;
}

void Playback::rewind() {
    content_->rewind();
    time_ = 0.0;
    pass_ = 0;
    contentTime_ = 0.0;
    begun_ = false;
    passDone_ = false;
    complete_ = false;
}

// Walks loop by loop up to target, so that the end of every loop passed is handled in turn. Every field is
// brought up to date before a callback runs, since a callback that rewinds, restarts or kills this animation
// leaves nothing that may be written afterwards; one that pauses it only leaves the position to settle.
bool Playback::forward(double target, bool fire, const Guard& guard) {
    if (complete_) return true;
    if (!begun_) {
        if (target < options_.delay) {
            time_ = target;
            return true;
        }
        begun_ = true;
        pass_ = 0;
        passDone_ = false;
        contentTime_ = 0.0;
    }
    for (;;) {
        const double passStart = options_.delay + static_cast<double>(pass_) * length_;
        const double passEnd = passStart + length_;
        const bool reachesEnd = target >= passEnd;
        const double into = reachesEnd ? length_ : std::max(0.0, target - passStart);
        const bool ahead = passForward(pass_);
        const double at = ahead ? into : length_ - into;
        time_ = reachesEnd ? passEnd : target;
        double stop = at;
        if (!content_->seek(contentTime_, at, ahead, fire && ahead, guard, stop)) {
            // Paused by a callback: stand at the callback's moment, so resuming goes on from there.
            if (!guard.reset()) {
                contentTime_ = stop;
                time_ = passStart + (ahead ? stop : length_ - stop);
            }
            return false;
        }
        contentTime_ = at;
        if (!reachesEnd) return true;
        if (!passDone_) {
            passDone_ = true;
            if (fire && options_.onStepComplete) {
                options_.onStepComplete();
                if (guard.stale()) return false;
            }
        }
        if (lastPass()) {
            complete_ = true;
            if (fire && options_.onComplete) {
                options_.onComplete();
                if (guard.stale()) return false;
            }
            return true;
        }
        // The next loop begins only once time has gone past this one's end, so the end values get their tick.
        if (target <= passEnd) return true;
        ++pass_;
        passDone_ = false;
        if (options_.loopType == LoopType::Restart) {
            content_->rewind();
            contentTime_ = 0.0;
        }
    }
}

void Playback::backward(double target) {
    const bool atStart = begun_ && pass_ == 0 && target <= options_.delay;
    if (target >= time_ && !atStart) return;
    complete_ = false;
    if (!begun_) {
        time_ = target;
        return;
    }
    for (;;) {
        const double passStart = options_.delay + static_cast<double>(pass_) * length_;
        const bool leaves = pass_ == 0 ? target <= passStart : target < passStart;
        const double into = leaves ? 0.0 : std::min(length_, target - passStart);
        const bool ahead = passForward(pass_);
        const double at = ahead ? into : length_ - into;
        double unused = 0.0;
        content_->seek(contentTime_, at, !ahead, false, Guard(), unused);
        contentTime_ = at;
        passDone_ = false;
        time_ = leaves ? passStart : target;
        if (!leaves) return;
        if (pass_ == 0) {
            begun_ = false;  // back inside the delay: the start is passed again going forward
            time_ = target;
            return;
        }
        --pass_;
        if (options_.loopType == LoopType::Restart) {
            // The previous loop of a restarting animation ended at the content's end.
            content_->seek(0.0, length_, true, false, Guard(), unused);
            contentTime_ = length_;
        }
    }
}

SequenceContent::SequenceContent(const std::vector<Step>& steps) {
    steps_.reserve(steps.size());
    marks_.reserve(2 * steps.size());
    for (const Step& step : steps) {
        Playback playback(step.child);
        const double end = step.start + playback.span();
        steps_.push_back({step.start, end, std::move(playback)});
        marks_.push_back(step.start);
        marks_.push_back(end);
        length_ = std::max(length_, end);
    }
    std::sort(marks_.begin(), marks_.end());
    marks_.erase(std::unique(marks_.begin(), marks_.end()), marks_.end());
}

// Stops at every start and end of a step on the way, so that steps and their callbacks follow each other in
// time order even when one tick jumps over several of them.
bool SequenceContent::seek(double from, double to, bool forward, bool fire, const Guard& guard, double& stop) {
    if (to != from) forward = to > from;
    if (forward) {
        for (auto it = std::upper_bound(marks_.begin(), marks_.end(), from); it != marks_.end() && *it < to; ++it) {
            if (!visit(*it, true, fire, guard)) {
                stop = *it;
                return false;
            }
        }
    } else {
        for (auto it = std::lower_bound(marks_.begin(), marks_.end(), from); it != marks_.begin();) {
            --it;
            if (*it <= to) break;
            visit(*it, false, false, guard);
        }
    }
    if (visit(to, forward, fire, guard)) return true;
    stop = to;
    return false;
}

void SequenceContent::rewind() {
    // Latest first, so that where several steps drive one value the earliest step's start is what remains.
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) it->playback.rewind();
}

bool SequenceContent::visit(double at, bool forward, bool fire, const Guard& guard) {
    const auto localTime = [at](const Placed& step) {
        return at >= step.end ? step.playback.span() : std::max(0.0, at - step.start);
    };
    if (forward) {
        for (Placed& step : steps_) {
            if (at < step.start) continue;
            if (!step.playback.moveTo(localTime(step), true, fire, guard)) return false;
        }
    } else {
        for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
            if (!it->playback.touched()) continue;
            // Only going back to its start or before it puts a step back to not having started.
            it->playback.moveTo(localTime(*it), at > it->start, false, guard);
        }
    }
    return true;
}

}  // namespace territory::tween_detail
