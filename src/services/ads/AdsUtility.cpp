/*
 * Carries work from any thread to the main thread and keeps a short history of log lines.
 * Producers append actions to one shared queue, which Pump empties on the thread that calls it;
 * PrintStatus uses that same queue, so a line and an action queued after it by one thread run in
 * that order. Queue and history have separate mutexes, and both are shared by all placements.
 */
#include "services/ads/AdsUtility.h"

#include <mutex>
#include <vector>

#include "engine/Log.h"

namespace territory::QuendrixMobileAdsWrapper {

namespace {

// The keyword the demo scene's requests carry, so the network can tell them from the game's.
constexpr const char* kDemoKeyword = "house-ads-demo";

// A function-local static is built on first use, and the language makes that safe when several
// threads arrive together.
std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

constexpr std::size_t kKeptLines = 200;

std::mutex& linesMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
}

void remember(const std::string& message) {
    std::lock_guard lock(linesMutex());
    auto& l = lines();
    // Makes room before the append: at 200 lines it erases 200 - 200 + 1 = 1, and the push brings
    // the count back to 200.
    if (l.size() >= kKeptLines) l.erase(l.begin(), l.begin() + static_cast<std::ptrdiff_t>(l.size() - kKeptLines + 1));
    l.push_back(message);
}

}  // namespace

bool AdsUtility::demo = false;

adsdk::AdRequest AdsUtility::CreateAdRequest() {
    adsdk::AdRequest request;
    if (demo) request.keywords.emplace_back(kDemoKeyword);
    return request;
}

void AdsUtility::PrintStatus(std::string message) {
    ExecuteOnMainThread([message = std::move(message)] { Write(message); });
}

void AdsUtility::Write(const std::string& message) {
    remember(message);
    Log::info(message);
}

void AdsUtility::WriteError(const std::string& message) {
    remember(message);
    Log::error(message);
}

std::vector<std::string> AdsUtility::RecentLines() {
    std::lock_guard lock(linesMutex());
    // The copy is made while the lock is held, so the caller can read it freely.
    return lines();
}

void AdsUtility::ClearLines() {
    std::lock_guard lock(linesMutex());
    lines().clear();
}

void AdsUtility::ExecuteOnMainThread(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(queueMutex());
    queue().push_back(std::move(action));
}

std::size_t AdsUtility::Pump() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(queueMutex());
        // Taking the whole queue lets the actions run without the lock; an action that calls
        // ExecuteOnMainThread would otherwise block on a mutex its own thread holds.
        due.swap(queue());
    }
    for (auto& action : due) action();
    return due.size();
}

std::size_t AdsUtility::Pending() {
    std::lock_guard lock(queueMutex());
    return queue().size();
}

void AdsUtility::Clear() {
    // Declared outside the locked block so the actions are destroyed after the unlock, as
    // destroying what they captured may run code that uses the queue.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(queueMutex());
        dropped.swap(queue());
    }
}

}  // namespace territory::QuendrixMobileAdsWrapper
