/*
 * Simulates an ad network inside the game: one worker thread runs timed tasks, and loads, load
 * answers and ad events all travel through its queue. A load is decided when it is requested, by
 * unit, kind and fill rate, and answered after the latency with an error or a creative number.
 * Full-screen ads then hand a card to the display, whose callbacks are turned back into events on
 * the worker thread, while a banner is drawn from what visibleBanner returns. The shared Core is
 * owned by the network and referenced weakly by the ads, so an ad that outlives the network goes
 * quiet.
 */
#include "services/ads/HouseAdNetwork.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace territory::adsdk {

std::string_view toString(AdapterState state) { return state == AdapterState::Ready ? "Ready" : "NotReady"; }

std::string AdapterStatus::ToString() const {
    return "AdapterStatus(latency " + std::to_string(latencyMillis) + " ms)";
}

std::string_view toString(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
    }
    return "Unknown";
}

std::string_view toString(HouseAdKind kind) {
    switch (kind) {
        case HouseAdKind::Banner: return "banner";
        case HouseAdKind::Interstitial: return "interstitial";
        case HouseAdKind::Rewarded: return "rewarded";
        case HouseAdKind::AppOpen: return "appopen";
    }
    return "unknown";
}

namespace {

// The inverse of toString, found by comparing against each kind's own name, so the spelling lives
// in one place. The match is exact: "banner" is found, "Banner" is not.
std::optional<HouseAdKind> kindNamed(std::string_view name) {
    for (HouseAdKind k : {HouseAdKind::Banner, HouseAdKind::Interstitial, HouseAdKind::Rewarded, HouseAdKind::AppOpen}) {
        if (toString(k) == name) return k;
    }
    return std::nullopt;
}

// Adds one finding to the problems found so far.
void note(std::string& problem, const std::string& what) { problem += (problem.empty() ? "" : "; ") + what; }

// Reads a number in [low, high] into `value`; anything else is described in `problem`.
void readNumber(const nlohmann::json& j, const char* key, float low, float high, float& value, std::string& problem) {
    // A missing key is no problem; the default already in `value` stays.
    if (!j.contains(key)) return;
    const nlohmann::json& v = j[key];
    // The type test comes first because get<double> throws on a value that is not a number. Both
    // limits are allowed: a fillRate of 1 passes and 1.01 is reported.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < low || v.get<double>() > high) {
        note(problem, std::string(key) + " must be a number from " + std::to_string(low) + " to " + std::to_string(high));
        return;
    }
    value = v.get<float>();
}

// A standard banner of 50 points stands bannerHeight units high; other sizes scale with it.
float2 bannerExtent(AdSize size, float bannerHeight) {
    // With a bannerHeight of 150 and the standard 50 points, one point is 3 units, so a size 90
    // points high becomes 270 units high.
    const float unitsPerPoint = bannerHeight / static_cast<float>(sizes::Banner.height);
    return {static_cast<float>(size.width) * unitsPerPoint, static_cast<float>(size.height) * unitsPerPoint};
}

}  // namespace

HouseAdsSettings HouseAdsSettings::FromJson(std::string_view text, std::string& problem) {
    HouseAdsSettings s;
    problem.clear();
    // The last argument turns exceptions off: bad text yields a discarded value, tested below,
    // instead of a throw.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problem = "not a JSON object";
        return s;
    }
    readNumber(j, "fillRate", 0, 1, s.fillRate, problem);
    readNumber(j, "latencySeconds", 0, 60, s.latencySeconds, problem);
    readNumber(j, "interstitialSkipSeconds", 0, 120, s.interstitialSkipSeconds, problem);
    readNumber(j, "rewardedVideoSeconds", 0, 600, s.rewardedVideoSeconds, problem);
    readNumber(j, "bannerHeight", 1, 1000, s.bannerHeight, problem);
    if (j.contains("units")) {
        if (!j["units"].is_object()) {
            note(problem, "units must map unit ids to kinds");
        } else {
            for (const auto& [id, kind] : j["units"].items()) {
                // Asking for the string only after is_string keeps a number or null from throwing;
                // it ends up as an unknown kind instead.
                const auto k = kind.is_string() ? kindNamed(kind.get<std::string>()) : std::nullopt;
                if (!k) {
                    note(problem, "unit " + id + ": kind must be banner, interstitial, rewarded or appopen");
                    // One bad entry costs that unit alone; the others are still read.
                    continue;
                }
                s.units[id] = *k;
            }
        }
    }
    return s;
}

HouseAdsSettings HouseAdsSettings::Load() {
    const auto text = Resources::readText("HouseAdsSettings");
    if (!text) {
        Log::warn("HouseAdsSettings: resource missing, the house-ad network serves no units");
        // The default settings have an empty unit map, so every load is then answered with an
        // unknown-unit error.
        return {};
    }
    std::string problem;
    HouseAdsSettings s = FromJson(*text, problem);
    // The settings are used even when a problem is logged: readable values apply and the rest keep
    // their defaults.
    if (!problem.empty()) Log::error("HouseAdsSettings: " + problem);
    return s;
}

// ---- the network's thread and shared state ---------------------------------------------------------

class HouseBannerView;

// The state behind the network and its worker thread. The mutex guards the task queue, the random
// generator, the live fill rate and latency, the configuration and the request log. The display,
// the banner list and the banner ids are used without it and belong to the main thread.
struct HouseAdNetwork::Core {
    using WallTime = std::chrono::steady_clock::time_point;
    // A task is run once `due` has passed; `order` settles ties, so tasks due at the same instant
    // run in the order they were posted.
    struct Task {
        WallTime due;
        std::uint64_t order;
        std::function<void()> run;
    };

    explicit Core(HouseAdsSettings s, std::optional<std::uint32_t> seed)
        : settings(std::move(s)), random(seed ? *seed : std::random_device{}()) {
        fillRate = settings.fillRate;
        latency = settings.latencySeconds;
        // Started in the constructor's body, when all members exist. In the initializer list the
        // loop could run before the members declared after `thread` were built.
        thread = std::thread([this] { loop(); });
    }

    // Tasks still waiting are dropped, while one already running is finished, because join waits
    // for it. It must be called from another thread than the worker, which cannot join itself.
    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            tasks.clear();
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }

    // Runs task on the network's thread after delay seconds of wall-clock time.
    void post(float delaySeconds, std::function<void()> task) {
        {
            std::lock_guard lock(mutex);
            // After stop a task is dropped silently, so its callback does not come.
            if (stopping) return;
            // A negative delay counts as zero. The float seconds are converted to the clock's own
            // ticks, as adding them directly would give a time point of another type.
            const auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<float>(std::max(0.0f, delaySeconds)));
            tasks.push_back({std::chrono::steady_clock::now() + delay, nextOrder++, std::move(task)});
        }
        wake.notify_all();
    }

    void waitIdle() {
        std::unique_lock lock(mutex);
        // An empty queue is not enough: the task being run may still post another, so `running`
        // has to be zero too. Stopping also ends the wait. Calling this from a task would block
        // for good, since that task itself keeps `running` at 1.
        idle.wait(lock, [this] { return stopping || (tasks.empty() && running == 0); });
    }

    void loop() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            // After either wait the loop starts over instead of trusting the wake-up, which may be
            // spurious, caused by stop or caused by a newly posted task.
            if (tasks.empty()) {
                wake.wait(lock);
                continue;
            }
            // The queue is unsorted, so the earliest task is searched for on each pass.
            auto first = std::min_element(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            if (first->due > std::chrono::steady_clock::now()) {
                // A post wakes this wait early. If the earliest task is due in 0.5 seconds and one
                // with no delay arrives, the next pass picks the new one first.
                wake.wait_until(lock, first->due);
                continue;
            }
            // Moved out and erased while the lock is held: once it is released a post may grow the
            // vector and leave `first` dangling.
            std::function<void()> task = std::move(first->run);
            tasks.erase(first);
            ++running;
            // The task runs unlocked because it may post further tasks or start a load, and both
            // take this same non-recursive mutex.
            lock.unlock();
            task();
            task = nullptr;  // what it held goes before the network counts as idle
            lock.lock();
            --running;
            if (tasks.empty() && running == 0) idle.notify_all();
        }
        // Releases whoever is blocked in waitIdle when the network stops.
        idle.notify_all();
    }

    // Decides a load now and answers it after the latency, on the network's thread: an error, or the
    // creative to serve.
    void load(HouseAdKind kind, const std::string& unitId,
              std::function<void(std::optional<AdError>, std::uint32_t creative)> answer) {
        std::optional<AdError> error;
        std::uint32_t creative = 0;
        float wait = 0;
        {
            std::lock_guard lock(mutex);
            // Logged before the outcome is known, so refused and unfilled requests appear too, for
            // example "rewarded" followed by the unit id.
            requests.push_back(std::string(toString(kind)) + " " + unitId);
            // The latency is copied here, so a later SetLatency leaves this request's wait as it
            // was.
            wait = latency;
            const auto unit = settings.units.find(unitId);
            if (unit == settings.units.end()) {
                error = AdError{"Ad unit \"" + unitId + "\" is not a unit of the house-ad network"};
            } else if (unit->second != kind) {
                error = AdError{"Ad unit \"" + unitId + "\" serves " + std::string(toString(unit->second)) +
                                " ads, not " + std::string(toString(kind)) + " ads"};
            } else if (!(std::uniform_real_distribution<float>(0, 1)(random) < fillRate)) {
                // The draw lies from 0 up to but not including 1. At a fill rate of 0.25 a draw of
                // 0.1 is served and one of 0.6 ends here; a rate of 0 serves nothing.
                error = AdError{"No fill: the house-ad network has no ad for this request"};
            } else {
                creative = static_cast<std::uint32_t>(random());
            }
        }
        // Posted after the lock's block has closed, because post locks the same mutex. Errors wait
        // out the latency just as served ads do.
        post(wait, [answer = std::move(answer), error, creative] { answer(error, creative); });
    }

    // Being constant, it can be read without the lock, as the banner height and the countdowns
    // are.
    const HouseAdsSettings settings;  // as constructed; fillRate and latency below are the live values
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Task> tasks;
    std::uint64_t nextOrder = 0;
    int running = 0;
    bool stopping = false;
    std::thread thread;

    std::mt19937 random;
    float fillRate = 1;
    float latency = 0;
    RequestConfiguration configuration;
    std::vector<std::string> requests;

    // Main-thread state.
    IHouseAdDisplay* display = nullptr;
    // Weak, so this list does not keep a view alive after its placement has let go of it.
    std::vector<std::weak_ptr<HouseBannerView>> banners;
    std::uint64_t nextBannerId = 1;
};

namespace {

using Core = HouseAdNetwork::Core;

// Calls an event handler, copied under the ad's lock, on the network's thread.
template <class Handler, class... Args>
void raiseOn(const std::shared_ptr<Core>& core, std::mutex& mutex, const Handler& handler, Args... args) {
    // The handler arrives by reference and is copied under the lock, then called later without it,
    // so it may itself call SetEvents or Destroy. A copy already posted still runs after Destroy,
    // so a handler must check for itself that its owner is there.
    Handler copy;
    {
        std::lock_guard lock(mutex);
        copy = handler;
    }
    if (!copy) return;
    core->post(0, [copy = std::move(copy), args...] { copy(args...); });
}

// What the three full-screen ads share: loaded -> shown once -> gone; events raised on the network's thread.
template <class Base>
class HouseFullScreen : public Base, public std::enable_shared_from_this<HouseFullScreen<Base>> {
public:
    // An ad object is made only once its load has succeeded, which is why it begins in the Loaded
    // state.
    HouseFullScreen(std::weak_ptr<Core> core, HouseAdKind kind, std::uint32_t creative, float countdown)
        : core_(std::move(core)), kind_(kind), creative_(creative), countdown_(countdown) {}

    void SetEvents(FullScreenEvents events) override {
        std::lock_guard lock(mutex_);
        events_ = std::move(events);
    }
    bool CanShowAd() const override {
        std::lock_guard lock(mutex_);
        // Turns false after the first successful show, after Destroy, or when the network is gone.
        return state_ == State::Loaded && !core_.expired();
    }
    void Destroy() override {
        std::lock_guard lock(mutex_);
        state_ = State::Gone;
        // With the handlers cleared, a later Show fails without telling anyone unless new events
        // have been set.
        events_ = {};
    }

protected:
    // Puts the card up; onCompleted runs on the main thread when its countdown has run out.
    void showCard(std::function<void()> onCompleted) {
        // Held for the whole call, so the core cannot disappear between the checks and the events
        // raised at the end.
        const auto core = core_.lock();
        if (!core) return;  // the network is gone: nothing can be raised any more
        if (!CanShowAd()) return failed(core, "The ad was already shown or destroyed.");
        if (core->display == nullptr) return failed(core, "There is no screen to show the ad on.");
        // The card's callbacks hold the ad weakly: the display does not prolong the ad's life, and
        // once the owner has dropped it, clicks and closing raise nothing. An owner that wants the
        // closed event must keep the ad until then.
        std::weak_ptr<HouseFullScreen> self = this->shared_from_this();
        HouseFullScreenCard card;
        card.kind = kind_;
        card.creative = creative_;
        card.countdownSeconds = countdown_;
        card.onCompleted = std::move(onCompleted);
        card.onClicked = [self] {
            if (auto ad = self.lock()) ad->raise(&FullScreenEvents::OnAdClicked);
        };
        card.onClosed = [self] {
            if (auto ad = self.lock()) ad->raise(&FullScreenEvents::OnAdFullScreenContentClosed);
        };
        {
            std::lock_guard lock(mutex_);
            // Marked before the display is called, so a second Show made during that call is
            // refused. The lock is released first because the display may run code that comes back
            // to this ad.
            state_ = State::Shown;
        }
        if (!core->display->ShowFullScreen(std::move(card))) {
            {
                std::lock_guard lock(mutex_);
                // A refused card uses nothing up: the ad returns to Loaded and can be shown later.
                state_ = State::Loaded;
            }
            return failed(core, "Another ad is already on the screen.");
        }
        // Opened, impression and paid are posted one after another with no delay, and the queue
        // keeps that order for the handlers.
        raise(&FullScreenEvents::OnAdFullScreenContentOpened);
        raise(&FullScreenEvents::OnAdImpressionRecorded);
        // Our own promotions earn nothing; the paid event still reports the impression's value.
        paid(core);
    }

    // Takes a pointer to the event member, so one function serves the events that carry no
    // arguments. It does nothing once the network is gone.
    void raise(std::function<void()> FullScreenEvents::*event) {
        if (const auto core = core_.lock()) raiseOn(core, mutex_, events_.*event);
    }

    std::weak_ptr<Core> core_;
    mutable std::mutex mutex_;

private:
    enum class State { Loaded, Shown, Gone };

    void failed(const std::shared_ptr<Core>& core, std::string message) {
        raiseOn(core, mutex_, events_.OnAdFullScreenContentFailed, AdError{std::move(message)});
    }
    void paid(const std::shared_ptr<Core>& core) {
        raiseOn(core, mutex_, events_.OnAdPaid, AdValue{"XXX", 0});
    }

    HouseAdKind kind_;
    std::uint32_t creative_;
    float countdown_;
    FullScreenEvents events_;
    State state_ = State::Loaded;
};

class HouseInterstitial final : public HouseFullScreen<InterstitialAd> {
public:
    using HouseFullScreen::HouseFullScreen;
    // No completion callback is passed, so the card's onCompleted is empty here and a display has
    // to test it before calling.
    void Show() override { showCard(nullptr); }
};

class HouseAppOpen final : public HouseFullScreen<AppOpenAd> {
public:
    using HouseFullScreen::HouseFullScreen;
    void Show() override { showCard(nullptr); }
};

class HouseRewarded final : public HouseFullScreen<RewardedAd> {
public:
    using HouseFullScreen::HouseFullScreen;
    // The reward follows the end of the countdown, not the closing of the card. The display
    // reports completion on the main thread, and the reward is then posted to the worker thread,
    // where the other events arrive as well. The callback captures the network but not the ad, so
    // releasing the ad during the video does not cancel the reward.
    void Show(std::function<void(const Reward&)> onUserEarnedReward) override {
        std::weak_ptr<Core> core = core_;
        showCard([core, onUserEarnedReward = std::move(onUserEarnedReward)] {
            const auto network = core.lock();
            if (!network || !onUserEarnedReward) return;
            network->post(0, [onUserEarnedReward] { onUserEarnedReward(Reward{"Reward", 1}); });
        });
    }
};

}  // namespace

// A banner of the house network: loaded like the other ads, then drawn by the display while shown.
class HouseBannerView final : public BannerView, public std::enable_shared_from_this<HouseBannerView> {
public:
    // The extent is worked out here from the requested size, so the height is known before
    // anything has loaded.
    HouseBannerView(std::weak_ptr<Core> core, std::string unitId, AdSize size, AdPosition position,
                    float bannerHeight, std::uint64_t id)
        : core_(std::move(core)), unitId_(std::move(unitId)), position_(position),
          extent_(bannerExtent(size, bannerHeight)), id_(id) {}

    void SetEvents(BannerEvents events) override {
        std::lock_guard lock(mutex_);
        events_ = std::move(events);
    }
    void LoadAd(const AdRequest&) override {
        const auto core = core_.lock();
        if (!core) return;
        // A pending load does not keep the view alive; if the view is gone when the answer comes,
        // the answer is dropped.
        std::weak_ptr<HouseBannerView> self = shared_from_this();
        core->load(HouseAdKind::Banner, unitId_, [self](std::optional<AdError> error, std::uint32_t creative) {
            const auto banner = self.lock();
            if (!banner) return;
            BannerEvents events;
            {
                std::lock_guard lock(banner->mutex_);
                if (banner->destroyed_) return;
                // A failed load leaves the earlier state alone, so a view that already had a
                // creative goes on showing it.
                if (!error) {
                    banner->loaded_ = true;
                    banner->creative_ = creative;
                }
                // Copied so the handlers run after the lock is released and may call back into
                // this view. They are called directly, without another post, because this answer
                // already runs on the worker thread.
                events = banner->events_;
            }
            if (error) {
                if (events.OnBannerAdLoadFailed) events.OnBannerAdLoadFailed(*error);
            } else {
                if (events.OnBannerAdLoaded) events.OnBannerAdLoaded();
                if (events.OnAdPaid) events.OnAdPaid(AdValue{"XXX", 0});
            }
        });
    }
    void Show() override {
        std::lock_guard lock(mutex_);
        // Only lifts an earlier Hide. A view starts unhidden, so a loaded banner appears without
        // Show, and hiding it before the load has finished keeps it from appearing.
        hidden_ = false;
    }
    void Hide() override {
        std::lock_guard lock(mutex_);
        hidden_ = true;
    }
    void Destroy() override {
        std::lock_guard lock(mutex_);
        // Final for this view: strip returns nothing from now on, and load answers still under way
        // are ignored.
        destroyed_ = true;
        events_ = {};
    }
    // The value is in the interface units of bannerHeight. No lock is needed, since the extent
    // does not change after construction.
    float GetHeightInPixels() const override { return extent_.y; }

    // The strip to draw, when loaded, shown and not destroyed.
    std::optional<HouseBannerStrip> strip() const {
        std::lock_guard lock(mutex_);
        if (!loaded_ || hidden_ || destroyed_) return std::nullopt;
        return HouseBannerStrip{id_, position_, extent_, creative_};
    }

private:
    std::weak_ptr<Core> core_;
    std::string unitId_;
    AdPosition position_;
    float2 extent_;
    std::uint64_t id_;
    mutable std::mutex mutex_;
    BannerEvents events_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    std::uint32_t creative_ = 0;
};

// ---- the network --------------------------------------------------------------------------------------

HouseAdNetwork::HouseAdNetwork(HouseAdsSettings settings, std::optional<std::uint32_t> seed)
    : core_(std::make_shared<Core>(std::move(settings), seed)) {}

// The worker must be joined before the core is released: destroying a std::thread that is still
// joinable terminates the program.
HouseAdNetwork::~HouseAdNetwork() { core_->stop(); }

// The pointer is not owned, so the display must outlive its use here or be replaced with null
// first.
void HouseAdNetwork::SetDisplay(IHouseAdDisplay* display) { core_->display = display; }

void HouseAdNetwork::SetFillRate(float fillRate) {
    std::lock_guard lock(core_->mutex);
    // Out-of-range rates are pulled in: 1.5 becomes 1 and -0.2 becomes 0. Loads already decided
    // keep their outcome.
    core_->fillRate = std::clamp(fillRate, 0.0f, 1.0f);
}

void HouseAdNetwork::SetLatency(float seconds) {
    std::lock_guard lock(core_->mutex);
    core_->latency = std::max(0.0f, seconds);
}

RequestConfiguration HouseAdNetwork::requestConfiguration() const {
    std::lock_guard lock(core_->mutex);
    return core_->configuration;
}

std::vector<std::string> HouseAdNetwork::requestLog() const {
    std::lock_guard lock(core_->mutex);
    return core_->requests;
}

std::optional<HouseBannerStrip> HouseAdNetwork::visibleBanner() const {
    // The newest banner view that is up wins; views the placements let go of are forgotten.
    auto& banners = core_->banners;
    std::erase_if(banners, [](const std::weak_ptr<HouseBannerView>& b) { return b.expired(); });
    // Views are stored in order of creation, hence the walk from the back. A newest view that is
    // hidden or not yet loaded does not block an older one that is up.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
        if (auto strip = it->lock()->strip()) return strip;
    }
    return std::nullopt;
}

void HouseAdNetwork::WaitIdle() { core_->waitIdle(); }

void HouseAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard lock(core_->mutex);
    core_->configuration = configuration;
}

void HouseAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    float latency = 0;
    {
        std::lock_guard lock(core_->mutex);
        // Read in a block of its own, so the lock is free again when post takes it.
        latency = core_->latency;
    }
    const int millis = static_cast<int>(std::lround(latency * 1000));
    // Completion is reported on the worker thread after one latency, which is also the figure
    // given in the status: 0.5 seconds becomes 500 ms.
    core_->post(latency, [onComplete = std::move(onComplete), millis] {
        if (!onComplete) return;
        onComplete({{"HouseAdNetwork",
                     AdapterStatus{AdapterState::Ready, "House ads from the game's own catalogue", millis}}});
    });
}

std::shared_ptr<BannerView> HouseAdNetwork::CreateBannerView(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
    // The id comes from a counter that goes up with each view, so a strip can be told from its
    // predecessor's even when position and size are equal.
    auto view = std::make_shared<HouseBannerView>(core_, unitId, size, position, core_->settings.bannerHeight,
                                                  core_->nextBannerId++);
    core_->banners.push_back(view);
    return view;
}

namespace {

// Loads a full-screen ad of the house type House (answering as its base Ad) with that countdown.
template <class House, class Ad>
void loadFullScreen(const std::shared_ptr<Core>& core, HouseAdKind kind, const std::string& unitId, float countdown,
                    LoadCallback<Ad> onLoaded) {
    // The callback is stored in the core's own queue, so a strong reference here would make the
    // core hold itself. The same weak reference is passed on to the ad.
    std::weak_ptr<Core> weak = core;
    core->load(kind, unitId,
               [weak, kind, countdown, onLoaded = std::move(onLoaded)](std::optional<AdError> error,
                                                                       std::uint32_t creative) {
                   if (!onLoaded) return;
                   // The callback gets either a null ad with an error or an ad without one. It
                   // runs on the worker thread, where the ad is also created.
                   if (error) return onLoaded(nullptr, error);
                   onLoaded(std::make_shared<House>(weak, kind, creative, countdown), std::nullopt);
               });
}

}  // namespace

void HouseAdNetwork::LoadInterstitial(const std::string& unitId, const AdRequest&,
                                      LoadCallback<InterstitialAd> onLoaded) {
    loadFullScreen<HouseInterstitial>(core_, HouseAdKind::Interstitial, unitId, core_->settings.interstitialSkipSeconds,
                                      std::move(onLoaded));
}

void HouseAdNetwork::LoadRewarded(const std::string& unitId, const AdRequest&, LoadCallback<RewardedAd> onLoaded) {
    // The countdown is the full video length, and its end is what earns the reward.
    loadFullScreen<HouseRewarded>(core_, HouseAdKind::Rewarded, unitId, core_->settings.rewardedVideoSeconds,
                                  std::move(onLoaded));
}

void HouseAdNetwork::LoadAppOpen(const std::string& unitId, ScreenOrientation, const AdRequest&,
                                 LoadCallback<AppOpenAd> onLoaded) {
    // The countdown is zero, so this card has no time to wait out.
    loadFullScreen<HouseAppOpen>(core_, HouseAdKind::AppOpen, unitId, 0, std::move(onLoaded));
}

}  // namespace territory::adsdk
