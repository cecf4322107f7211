// The timeline behind tweens and sequences: content that can be put at any moment of its own length, and the
// playback that wraps it with a delay and loops and moves it through time, forward with callbacks or backward
// without. Used by Tween.cpp only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Tween.h"

namespace territory::tween_detail {

// Tells code that just ran a callback what the callback did to the animation being updated. After a pause the
// update stops where it is; after a rewind, restart or kill it stops and writes nothing more, since the state is
// no longer the update's.
class Guard {
public:
    Guard() = default;
    Guard(const std::uint64_t& stops, const std::uint64_t& resets)
        : stops_(&stops), resets_(&resets), expectedStops_(stops), expectedResets_(resets) {}
    // Paused, rewound, restarted or killed.
    bool stale() const { return stops_ != nullptr && *stops_ != expectedStops_; }
    // Rewound, restarted or killed.
    bool reset() const { return resets_ != nullptr && *resets_ != expectedResets_; }

private:
    const std::uint64_t* stops_ = nullptr;
    const std::uint64_t* resets_ = nullptr;
    std::uint64_t expectedStops_ = 0;
    std::uint64_t expectedResets_ = 0;
};

// Something laid out over [0, length()]: a value animation, a pause, a callback or a sequence of playbacks.
class Content {
public:
    virtual ~Content() = default;
    virtual double length() const = 0;
    // Moves from content time from to to (both within 0..length), setting values on the way. forward is the
    // direction of time, which content of length 0 cannot tell from the two times; callbacks run only when fire.
    // Returns false when a callback made the guard stale, with stop set to the content time it happened at.
    virtual bool seek(double from, double to, bool forward, bool fire, const Guard& guard, double& stop) = 0;
    // Puts back the values from before the content first ran and forgets that it ran (a start value read from
    // a getter is kept, so a replay starts where the first play did).
    virtual void rewind() = 0;
};

// A pause of that length; it sets nothing.
std::unique_ptr<Content> makeInterval(double length);
// A moment that calls back when time passes it going forward.
std::unique_ptr<Content> makeCallback(std::function<void()> callback);

// Delay plus every loop as played: content of no length plays once, and a negative count of loops is endless.
double spanOf(const Options& options, double length);

// A content with its delay and loops, at one moment of its whole span.
class Playback {
public:
    explicit Playback(const Blueprint& blueprint);

    // Delay plus every loop; infinite for endless loops.
    double span() const;
    double time() const { return time_; }
    bool complete() const { return complete_; }
    // Has moved away from its very start (into its delay counts).
    bool touched() const { return begun_ || time_ > 0.0; }
    // Moves to time target of the span (clamped): forward, with callbacks when fire, or backward, silently.
    // ahead tells the direction when target is where the playback already is: arriving backward at the very
    // start leaves the playback as if it had not started, so its start is passed again on the way forward.
    // Returns false when a callback made the guard stale.
    bool moveTo(double target, bool ahead, bool fire, const Guard& guard);
    // Back to the start values and time 0, as if never played.
    void rewind();

private:
    bool forward(double target, bool fire, const Guard& guard);
    void backward(double target);
    bool lastPass() const { return options_.loops >= 0 && pass_ + 1 >= options_.loops; }
    bool passForward(std::int64_t pass) const { return options_.loopType == LoopType::Restart || pass % 2 == 0; }

    Options options_;
    std::unique_ptr<Content> content_;
    double length_;
    double time_ = 0.0;         // within the span
    std::int64_t pass_ = 0;     // the loop being played, from 0
    double contentTime_ = 0.0;  // where the content was last put
    bool begun_ = false;        // past the delay
    bool passDone_ = false;     // the end of the current loop has been handled
    bool complete_ = false;
};

// Playbacks placed on one timeline, moved together in time order.
class SequenceContent : public Content {
public:
    explicit SequenceContent(const std::vector<Step>& steps);
    double length() const override { return length_; }
    bool seek(double from, double to, bool forward, bool fire, const Guard& guard, double& stop) override;
    void rewind() override;

private:
    struct Placed {
        double start;
        double end;
        Playback playback;
    };
    bool visit(double at, bool forward, bool fire, const Guard& guard);

    std::vector<Placed> steps_;
    std::vector<double> marks_;  // every step's start and end, sorted, each once
    double length_ = 0.0;
};

}  // namespace territory::tween_detail
