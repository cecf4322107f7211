// Timed value animations in game time: a tween drives one value (float, float2, float3 or Color) through a
// setter; a sequence strings tweens, pauses and callbacks together, in order or side by side; a TweenRunner
// plays both, one tick per frame.
//
// Time. A tween or sequence handed to the runner counts the dt of every tick from the first one after it was
// handed over. A value tween of duration d with no delay sets its value on every tick and reaches its end value
// exactly on the first tick where the elapsed time is >= d; a duration of 0 sets the end value on the next tick.
// A start value read from a getter is read when the tween starts, after its delay (so a step of a sequence reads
// what the steps before it left behind), and kept from then on: loops, rewind() and restart() replay from it.
//
// Sequences. append() starts a step when everything before it has ended, join() starts it together with the
// step added just before, insert() at a fixed time. A tick that overshoots a step carries the rest into the
// following steps and loops, so 0.1 s + 0.1 s finishes after 0.2 s of ticks whatever their size; parallel steps
// end when the longest does. Within a tick, steps are visited in time order, and steps due at the same moment in
// the order they were added.
//
// Callbacks. They run after the value of their moment is set: a step's own onComplete when it ends, the callback
// steps when reached, then onStepComplete at the end of every loop, then onComplete at the very end. They run
// only while time moves forward: the backward half of a yoyo loop moves values only. A callback may start new
// tweens on the same runner (they tick from the next update on), and may pause, rewind, restart or kill any
// tween, its own included; what it does to its own tween takes effect at once, the rest of that tick is dropped.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Vec.h"

namespace territory {

// The shape of progress over a tween's duration; every one runs from 0 to exactly 1.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

// Eased progress for linear progress t (clamped to 0..1). OutBack overshoots past 1 before settling, for pops.
float eased(Ease ease, float t);

// How a loop after the first one begins: from the start again, or playing the previous loop backwards.
enum class LoopType { Restart, Yoyo };

// The value types a tween can drive.
template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, float2> || std::same_as<T, float3> || std::same_as<T, Color>;

class TweenRunner;

namespace tween_detail {

class Content;

struct Options {
    double delay = 0.0;
    int loops = 1;  // negative: forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    const void* owner = nullptr;
    bool keep = false;
    bool startPaused = false;
};

// What is needed to make a fresh, playable copy of a tween or sequence.
struct Blueprint {
    std::function<std::unique_ptr<Content>()> make;
    double length = 0.0;  // one loop, without the delay
    Options options;
};

struct Step {
    double start = 0.0;
    Blueprint child;
};

struct Link;
struct Entry;

}  // namespace tween_detail

// Settings shared by tweens and sequences, chained: tween.delay(0.4f).onComplete(f). A tween placed in a
// sequence keeps its delay, loops and callbacks; its owner, keep() and paused() only count for what is handed
// to the runner itself, and endless loops inside a sequence play once.
template <class Self>
class TweenOptions {
public:
    // Waits this long before starting, once, not before every loop.
    Self& delay(float seconds) {
        options_.delay = seconds > 0.0f ? seconds : 0.0;
        return self();
    }
    // Plays count times in all (a negative count: forever; 0 counts as 1).
    Self& loops(int count, LoopType type = LoopType::Restart) {
        options_.loops = count == 0 ? 1 : count;
        options_.loopType = type;
        return self();
    }
    // Called once the whole animation has ended, after its final values are set.
    Self& onComplete(std::function<void()> callback) {
        options_.onComplete = std::move(callback);
        return self();
    }
    // Called at the end of every loop, the last one included (before onComplete).
    Self& onStepComplete(std::function<void()> callback) {
        options_.onStepComplete = std::move(callback);
        return self();
    }
    // Tags the animation with the object it animates, so TweenRunner::killAll(tag) can end it with the object.
    Self& owner(const void* tag) {
        options_.owner = tag;
        return self();
    }
    // Stays with the runner after it ends, to be replayed with restart(); without it, the runner lets go of a
    // finished animation and only its handle's answers remain.
    Self& keep() {
        options_.keep = true;
        return self();
    }
    // Handed to the runner paused: nothing moves until play() or restart().
    Self& paused() {
        options_.startPaused = true;
        return self();
    }

protected:
    tween_detail::Options options_;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// One value animated from a start to an end over a duration, through a setter called on every tick.
// A description: nothing moves until it is handed to a runner or a sequence, and it can be handed over many
// times, each copy playing on its own.
class Tween : public TweenOptions<Tween> {
public:
    // From the value get() answers when the tween starts to end.
    template <TweenValue T>
    static Tween to(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
                    T end, float duration);
    // From start to end, whatever the value was before.
    template <TweenValue T>
    static Tween fromTo(std::type_identity_t<std::function<void(T)>> set, T start, T end, float duration);

    // Linear unless told otherwise.
    Tween& ease(Ease ease) {
        ease_ = ease;
        return *this;
    }
    // Seconds from start to end of one loop.
    float duration() const { return static_cast<float>(length_); }

private:
    friend class Sequence;
    friend class TweenRunner;
    using Maker = std::function<std::unique_ptr<tween_detail::Content>(Ease)>;
    Tween(Maker make, double length) : make_(std::move(make)), length_(length) {}
    tween_detail::Blueprint blueprint() const;

    Maker make_;
    double length_;
    Ease ease_ = Ease::Linear;
};

// Steps played on one timeline: tweens, nested sequences, pauses and callbacks.
class Sequence : public TweenOptions<Sequence> {
public:
    // Starts the step when everything added before it has ended.
    Sequence& append(const Tween& step);
    Sequence& append(const Sequence& step);
    // Starts the step together with the step added just before (at 0 when there is none).
    Sequence& join(const Tween& step);
    Sequence& join(const Sequence& step);
    // Starts the step at a fixed time from the start of the sequence.
    Sequence& insert(float at, const Tween& step);
    Sequence& insert(float at, const Sequence& step);
    // A pause of that many seconds after everything added so far.
    Sequence& appendInterval(float seconds);
    // Calls back when everything added before it has ended.
    Sequence& appendCallback(std::function<void()> callback);
    // Calls back at a fixed time from the start of the sequence.
    Sequence& insertCallback(float at, std::function<void()> callback);
    // Seconds of one loop: up to the end of the step that ends last.
    float duration() const { return static_cast<float>(length_); }

private:
    friend class TweenRunner;
    Sequence& place(double start, tween_detail::Blueprint child);
    tween_detail::Blueprint blueprint() const;

    std::vector<tween_detail::Step> steps_;
    double length_ = 0.0;
    double lastStart_ = 0.0;
};

// A caller's view of an animation handed to a runner. Copies see the same animation. Safe to keep and use
// after the animation ended or was killed, and after the runner is gone: it then answers from what it knew
// last and its controls do nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    // Still with the runner: running, paused, or ended and kept.
    bool isAlive() const;
    // Moving (waiting out its delay counts): alive, not paused, not at its end.
    bool isPlaying() const;
    // Reached its end and has not been rewound or restarted since; stays true after the runner let it go.
    bool isComplete() const;
    // Stops moving where it is.
    void pause();
    // Moves on from where it was paused; nothing once it has ended (see restart()).
    void play();
    // Puts back the values it started from and waits, paused, at its start, callbacks not called.
    void rewind();
    // Plays again from its start, delay included.
    void restart();
    // Ends it where it is: no more setter calls or callbacks.
    void kill();

private:
    friend class TweenRunner;
    explicit TweenHandle(std::shared_ptr<tween_detail::Link> link) : link_(std::move(link)) {}
    tween_detail::Entry* entry() const;

    std::shared_ptr<tween_detail::Link> link_;
};

// Plays every running tween and sequence of the game: the frame loop ticks it once per frame, after the timers,
// with the frame's dt.
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Takes a copy of the animation; it starts moving on the next update (unless paused()).
    TweenHandle play(const Tween& tween);
    TweenHandle play(const Sequence& sequence);
    // Moves every playing animation on by dt seconds (negative counts as 0). Not re-entrant: an update asked
    // for from a callback does nothing.
    void update(float dt);
    // Kills every animation.
    void killAll();
    // Kills every animation tagged with owner(ownerTag), for an object about to be destroyed.
    void killAll(const void* ownerTag);
    // Animations still alive (see TweenHandle::isAlive).
    std::size_t count() const;

private:
    friend class TweenHandle;
    TweenHandle start(tween_detail::Blueprint blueprint);
    void kill(tween_detail::Entry& entry);
    void release(tween_detail::Entry& entry);

    std::vector<std::unique_ptr<tween_detail::Entry>> entries_;
    bool updating_ = false;
};

// The common animations of scene objects, over a getter/setter pair of the property they drive.

// Scale to end on every axis, or to one uniform factor.
Tween scaleTo(std::function<float3()> get, std::function<void(float3)> set, float3 end, float duration);
Tween scaleTo(std::function<float3()> get, std::function<void(float3)> set, float end, float duration);
// Alpha of a colour to alpha; the other channels are read afresh on every tick and left as they are.
Tween fadeTo(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);
// Position to end, with or without depth.
Tween moveTo(std::function<float3()> get, std::function<void(float3)> set, float3 end, float duration);
Tween moveTo(std::function<float2()> get, std::function<void(float2)> set, float2 end, float duration);
// All four channels of a colour to end.
Tween colorTo(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// Rotation about the screen axis to end, in the unit of the getter and setter (scene objects turn in radians).
// No wrapping: from 0 to minus a full turn goes once around clockwise.
Tween rotateTo(std::function<float()> get, std::function<void(float)> set, float end, float duration);

}  // namespace territory
