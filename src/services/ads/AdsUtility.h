// Small helpers every ad placement uses: the ad request, the placements' log lines, and the queue
// that brings what the ad network reports on its own threads over to the game's main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "services/ads/AdsSdk.h"

namespace territory::QuendrixMobileAdsWrapper {

class AdsUtility {
public:
    // Set by the demo scene: its requests carry the demo keyword.
    static bool demo;

    // A plain request (with the demo keyword in demo mode).
    static adsdk::AdRequest CreateAdRequest();
    // Writes message to the game's log, from the main thread.
    static void PrintStatus(std::string message);
    // Writes message to the game's log at once; for code already on the main thread.
    static void Write(const std::string& message);
    // Writes an error line to the game's log at once, from the main thread.
    static void WriteError(const std::string& message);
    // The placements' last log lines, oldest first (the demo scene shows them; tests read them).
    static std::vector<std::string> RecentLines();
    static void ClearLines();

    // Queues action to run on the main thread during the next Pump; an empty action is ignored.
    // Safe to call from any thread.
    static void ExecuteOnMainThread(std::function<void()> action);
    // Runs the queued actions on the calling (main) thread, once per frame. What they queue runs at the
    // next Pump. Returns how many ran.
    static std::size_t Pump();
    // How many actions are waiting.
    static std::size_t Pending();
    // Drops every waiting action (tests, and the end of a run).
    static void Clear();
};

}  // namespace territory::QuendrixMobileAdsWrapper
