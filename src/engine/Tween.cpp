/*
 * Turns descriptions of animations into running ones and advances them with frame time. A Tween or
 * Sequence yields a Blueprint: a maker function, a length and options. TweenRunner::play() wraps
 * it in an Entry, and update() moves the live entries forward. Handles reach an entry through a
 * shared Link that the runner empties on release, so a handle may outlive its animation. The
 * entry's stops and resets counters let a step in progress notice that a callback has paused,
 * rewound or killed it.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/TweenPlayback.h"

namespace territory {

// Input is clamped, so the curves below start at 0 and end at 1; of these only OutBack leaves that
// range in between.
float eased(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // Equal to 1 - (1 - t)^2: half the time already covers 0.75 of the way.
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Two mirrored halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            constexpr float overshoot = 1.70158f;  // the usual choice: peaks about 10% past the end
            const float u = t - 1.0f;
            // u runs from -1 to 0. At t = 0.5 this is about 1 - 0.338 + 0.425 = 1.088, already
            // past the end.
            return 1.0f + (overshoot + 1.0f) * u * u * u + overshoot * u * u;
        }
    }
    // Reached by a value without a case above, which then plays as linear.
    return t;
}

namespace tween_detail {

// Shared by an entry and its handles, and the part that survives the entry.
struct Link {
    Entry* entry = nullptr;  // cleared when the runner lets go of the entry
    bool completed = false;  // what the entry said when it went
};

// One playing animation. Its address must stay fixed, because the link points to it and update()
// holds a reference to it while callbacks may add entries; the runner therefore stores it through
// a unique_ptr.
struct Entry {
    Entry(TweenRunner& owningRunner, const Blueprint& blueprint)
        : runner(&owningRunner),
          playback(blueprint),
          owner(blueprint.options.owner),
          keep(blueprint.options.keep),
          paused(blueprint.options.startPaused),
          link(std::make_shared<Link>()) {
        link->entry = this;
    }

    TweenRunner* runner;
    Playback playback;
    const void* owner;
    bool keep;
    bool paused;
    // Set by release(); the entry can stay in the list until the update in progress ends.
    bool dead = false;
    std::uint64_t stops = 0;   // moves on with every pause, rewind, restart and kill
    std::uint64_t resets = 0;  // moves on with every rewind, restart and kill
    std::shared_ptr<Link> link;
};

namespace {

// The unchanging part of a value animation, shared by the contents made from one tween. The
// captured start lives in each content instead, so playing a tween twice captures it twice.
template <TweenValue T>
struct ValueTrack {
    std::function<T()> get;
    std::function<void(T)> set;
    T start;
    T end;
    bool fixedStart;
    double duration;
};

template <TweenValue T>
class ValueContent final : public Content {
public:
    ValueContent(std::shared_ptr<const ValueTrack<T>> track, Ease ease) : track_(std::move(track)), ease_(ease) {}

    double length() const override { return track_->duration; }

    // Sets the value for the target time directly, whatever the time before. The start is captured
    // on the first seek rather than at creation, so it reflects what earlier animations left
    // behind. Returns false when the guard has gone stale, for example because the setter paused
    // the animation.
    bool seek(double, double to, bool forward, bool, const Guard& guard, double& stop) override {
        if (!captured_) {
            start_ = track_->fixedStart || !track_->get ? track_->start : track_->get();
            captured_ = true;
        }
        if (track_->set) track_->set(valueAt(to, forward));
        stop = to;
        return !guard.stale();
    }

    void rewind() override {
        // Before the first seek there is nothing to put back. captured_ stays set, so a restart
        // runs from the same start without asking the getter again.
        if (captured_ && track_->set) track_->set(start_);
    }

private:
    T valueAt(double t, bool forward) const {
        const double d = track_->duration;
        // There is no length to divide by: a zero-length tween is at its end going forward and at
        // its start going backward.
        if (d <= 0.0) return forward ? track_->end : start_;
        // The ends are set as given, not as the arithmetic of the blend would round them.
        if (t >= d) return track_->end;
        if (t <= 0.0) return start_;
        // From 2 to 10 over 4 seconds, Linear at t = 1 gives 2 + 8 * 0.25 = 4.
        return start_ + (track_->end - start_) * eased(ease_, static_cast<float>(t / d));
    }

    std::shared_ptr<const ValueTrack<T>> track_;
    Ease ease_;
    T start_{};
    bool captured_ = false;
};

// Each call of the returned maker builds a fresh content on the shared track, with the easing
// passed in at that moment.
template <TweenValue T>
std::function<std::unique_ptr<Content>(Ease)> makerOf(std::shared_ptr<const ValueTrack<T>> track) {
    return [track = std::move(track)](Ease ease) { return std::make_unique<ValueContent<T>>(track, ease); };
}

// Negative and NaN durations both fail the comparison and become 0.
double seconds(float duration) { return duration > 0.0f ? duration : 0.0; }

Blueprint callbackStep(std::function<void()> callback) {
    return {[callback = std::move(callback)] { return makeCallback(callback); }, 0.0, {}};
}

}  // namespace
}  // namespace tween_detail

using tween_detail::Blueprint;
using tween_detail::callbackStep;
using tween_detail::Entry;
using tween_detail::ValueTrack;

// type_identity_t keeps the two functions out of type deduction: T follows from end alone, and
// lambdas can convert to std::function.
template <TweenValue T>
Tween Tween::to(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set, T end,
                float duration) {
    const double length = tween_detail::seconds(duration);
    // Without a getter there is nothing to start from but the end.
    auto track =
        std::make_shared<const ValueTrack<T>>(ValueTrack<T>{std::move(get), std::move(set), end, end, false, length});
    return Tween(tween_detail::makerOf<T>(std::move(track)), length);
}

template <TweenValue T>
Tween Tween::fromTo(std::type_identity_t<std::function<void(T)>> set, T start, T end, float duration) {
    const double length = tween_detail::seconds(duration);
    auto track =
        std::make_shared<const ValueTrack<T>>(ValueTrack<T>{nullptr, std::move(set), start, end, true, length});
    return Tween(tween_detail::makerOf<T>(std::move(track)), length);
}

// The template bodies are in a .cpp, so other files can link only the types listed here; a new
// value type needs its own lines.
template Tween Tween::to<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tween::to<float2>(std::function<float2()>, std::function<void(float2)>, float2, float);
template Tween Tween::to<float3>(std::function<float3()>, std::function<void(float3)>, float3, float);
template Tween Tween::to<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);
template Tween Tween::fromTo<float>(std::function<void(float)>, float, float, float);
template Tween Tween::fromTo<float2>(std::function<void(float2)>, float2, float2, float);
template Tween Tween::fromTo<float3>(std::function<void(float3)>, float3, float3, float);
template Tween Tween::fromTo<Color>(std::function<void(Color)>, Color, Color, float);

// Copies easing and options, so changing the Tween afterwards does not affect animations already
// started from it.
Blueprint Tween::blueprint() const {
    return {[make = make_, ease = ease_] { return make(ease); }, length_, options_};
}

// length_ is where the latest-ending step ends, which need not be the step added last.
Sequence& Sequence::append(const Tween& step) { return place(length_, step.blueprint()); }
Sequence& Sequence::append(const Sequence& step) { return place(length_, step.blueprint()); }
// Starts together with the step placed last, whichever call placed it: after an insert at 2, a
// join starts at 2 as well.
Sequence& Sequence::join(const Tween& step) { return place(lastStart_, step.blueprint()); }
Sequence& Sequence::join(const Sequence& step) { return place(lastStart_, step.blueprint()); }
Sequence& Sequence::insert(float at, const Tween& step) { return place(tween_detail::seconds(at), step.blueprint()); }
Sequence& Sequence::insert(float at, const Sequence& step) {
    return place(tween_detail::seconds(at), step.blueprint());
}

// An interval is placed like other steps, so a join right after it starts with the interval, not
// behind it.
Sequence& Sequence::appendInterval(float seconds) {
    const double length = tween_detail::seconds(seconds);
    return place(length_, {[length] { return tween_detail::makeInterval(length); }, length, {}});
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    return place(length_, callbackStep(std::move(callback)));
}

Sequence& Sequence::insertCallback(float at, std::function<void()> callback) {
    return place(tween_detail::seconds(at), callbackStep(std::move(callback)));
}

// The builder calls all end here. With a length of 2, appending a step that spans 3 seconds starts
// it at 2 and makes the length 5; joining one that spans 1 second also starts at 2 and leaves 5,
// as max(5, 3) is 5.
Sequence& Sequence::place(double start, Blueprint child) {
    if (child.options.loops < 0) child.options.loops = 1;  // an endless step would leave no end to append after
    lastStart_ = start;
    length_ = std::max(length_, start + tween_detail::spanOf(child.options, child.length));
    steps_.push_back({start, std::move(child)});
    return *this;
}

// The steps are copied into the maker, so steps added later do not reach a sequence already
// playing or nested in another.
Blueprint Sequence::blueprint() const {
    return {[steps = steps_] { return std::make_unique<tween_detail::SequenceContent>(steps); }, length_, options_};
}

// Null for a handle without a link and once the runner has released the entry; the calls below
// then do nothing or answer from the link.
Entry* TweenHandle::entry() const { return link_ ? link_->entry : nullptr; }

bool TweenHandle::isAlive() const { return entry() != nullptr; }

bool TweenHandle::isPlaying() const {
    const Entry* e = entry();
    return e != nullptr && !e->paused && !e->playback.complete();
}

// After release the link answers: true for an animation that ran out, false for one killed before
// its end.
bool TweenHandle::isComplete() const {
    if (const Entry* e = entry()) return e->playback.complete();
    return link_ && link_->completed;
}

void TweenHandle::pause() {
    Entry* e = entry();
    if (e == nullptr || e->paused) return;
    e->paused = true;
    ++e->stops;
}

// The stops count is not taken back, so a pause and play within one callback still shows there. A
// completed entry stays still, as update() skips it; restart() gets it moving again.
void TweenHandle::play() {
    if (Entry* e = entry()) e->paused = false;
}

// Leaves the entry paused at its beginning, where restart() lets it run on.
void TweenHandle::rewind() {
    Entry* e = entry();
    if (e == nullptr) return;
    e->playback.rewind();
    e->paused = true;
    ++e->stops;
    ++e->resets;
}

void TweenHandle::restart() {
    Entry* e = entry();
    if (e == nullptr) return;
    e->playback.rewind();
    e->paused = false;
    ++e->stops;
    ++e->resets;
}

void TweenHandle::kill() {
    if (Entry* e = entry()) e->runner->kill(*e);
}

TweenRunner::TweenRunner() = default;

// Handles may outlive the runner, so the links are cleared first; otherwise they would point at
// freed entries.
TweenRunner::~TweenRunner() {
    for (const auto& e : entries_) {
        if (!e->dead) release(*e);
    }
}

TweenHandle TweenRunner::play(const Tween& tween) { return start(tween.blueprint()); }

TweenHandle TweenRunner::play(const Sequence& sequence) { return start(sequence.blueprint()); }

TweenHandle TweenRunner::start(Blueprint blueprint) {
    entries_.push_back(std::make_unique<Entry>(*this, blueprint));
    return TweenHandle(entries_.back()->link);
}

void TweenRunner::update(float dt) {
    if (updating_) return;
    // Clears the flag and removes dead entries even when a callback throws. While the flag is set,
    // kills only mark entries, which keeps the loop's indexes valid.
    struct Updating {
        TweenRunner& runner;
        explicit Updating(TweenRunner& r) : runner(r) { runner.updating_ = true; }
        ~Updating() {
            runner.updating_ = false;
            std::erase_if(runner.entries_, [](const auto& e) { return e->dead; });
        }
    } updating(*this);

    const double step = dt > 0.0f ? dt : 0.0;
    // Animations started by callbacks are appended behind this count and wait for the next update; the
    // entries themselves do not move when the list grows.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.dead || e.paused || e.playback.complete()) continue;
        // The guard takes the counters before any callback runs, so a change made during this step
        // can be told from an earlier one.
        e.playback.moveTo(e.playback.time() + step, true, true, tween_detail::Guard(e.stops, e.resets));
        // dead is tested again because a callback may have killed the entry during the move. A
        // kept entry stays after completion, so its handle can still rewind or restart it.
        if (!e.dead && !e.keep && e.playback.complete()) release(e);
    }
}

void TweenRunner::killAll() {
    for (const auto& e : entries_) {
        if (!e->dead) release(*e);
    }
    if (!updating_) entries_.clear();
}

void TweenRunner::killAll(const void* ownerTag) {
    // A null tag would otherwise match every animation that has no owner.
    if (ownerTag == nullptr) return;
    for (const auto& e : entries_) {
        if (!e->dead && e->owner == ownerTag) release(*e);
    }
    if (!updating_) std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

// Paused and kept, completed entries count too; dead ones awaiting removal do not.
std::size_t TweenRunner::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

void TweenRunner::kill(Entry& entry) {
    if (entry.dead) return;
    release(entry);
    // While updating, the entry may be the one whose callback is running: it goes when the update ends.
    if (!updating_) std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

// Raises both counters so that a step in progress notices, and records completion before cutting
// the link, after which handles can no longer ask the playback. The animated value stays where it
// is, and freeing the entry is left to the caller.
void TweenRunner::release(Entry& entry) {
    entry.dead = true;
    ++entry.stops;
    ++entry.resets;
    entry.link->completed = entry.playback.complete();
    entry.link->entry = nullptr;
}

Tween scaleTo(std::function<float3()> get, std::function<void(float3)> set, float3 end, float duration) {
    return Tween::to<float3>(std::move(get), std::move(set), end, duration);
}

Tween scaleTo(std::function<float3()> get, std::function<void(float3)> set, float end, float duration) {
    return Tween::to<float3>(std::move(get), std::move(set), float3(end, end, end), duration);
}

// Each step reads the current colour again and replaces only its alpha, so red, green and blue
// changed meanwhile are kept. The getter must not be empty here, since the setter calls it too.
Tween fadeTo(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
    auto alphaOf = [get] { return get().a; };
    auto setAlpha = [get = std::move(get), set = std::move(set)](float a) {
        Color c = get();
        c.a = a;
        set(c);
    };
    return Tween::to<float>(std::move(alphaOf), std::move(setAlpha), alpha, duration);
}

Tween moveTo(std::function<float3()> get, std::function<void(float3)> set, float3 end, float duration) {
    return Tween::to<float3>(std::move(get), std::move(set), end, duration);
}

Tween moveTo(std::function<float2()> get, std::function<void(float2)> set, float2 end, float duration) {
    return Tween::to<float2>(std::move(get), std::move(set), end, duration);
}

Tween colorTo(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Tween::to<Color>(std::move(get), std::move(set), end, duration);
}

// Blends the plain numbers without looking for the shorter way round: from 6 to 0.5 radians it
// turns back through 5.5.
Tween rotateTo(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Tween::to<float>(std::move(get), std::move(set), end, duration);
}

}  // namespace territory
