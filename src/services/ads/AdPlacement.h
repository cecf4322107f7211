// What every ad placement is built on: the network it loads from, the settings that name its unit,
// the game-time timers for its delays, and a guard that keeps answers arriving after the placement
// is gone from reaching it.
#pragma once

#include <memory>

#include "services/ads/AdsSdk.h"
#include "services/ads/SettingsSO.h"

namespace territory {
class Timers;
}

namespace territory::QuendrixMobileAdsWrapper {

struct AdPlacementContext {
    adsdk::IMobileAds& ads;
    const SettingsSO& settings;
    Timers& timers;
};

// Alive while its placement is: main-thread actions hold it weakly and do nothing once it has expired.
using PlacementGuard = std::shared_ptr<const int>;
using PlacementWatch = std::weak_ptr<const int>;
inline PlacementGuard makeGuard() { return std::make_shared<const int>(0); }

}  // namespace territory::QuendrixMobileAdsWrapper
