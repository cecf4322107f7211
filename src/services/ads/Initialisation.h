// The ad network's start-up: the request configuration (test devices, the child-directed tag), then
// the network's start with its status report written to the log.
#pragma once

#include <string>
#include <vector>

#include "services/ads/AdPlacement.h"

namespace territory::QuendrixMobileAdsWrapper {

class Initialisation {
public:
    Initialisation(adsdk::IMobileAds& ads, const SettingsSO& settings);
    ~Initialisation();
    Initialisation(const Initialisation&) = delete;
    Initialisation& operator=(const Initialisation&) = delete;

    std::vector<std::string> androidTestDeviseIds;
    std::vector<std::string> IOSTestDeviseIds;  // kept with the scene; a desktop reads only the Android list
    // Whether the network's first adapter reported ready.
    static bool isAdsInitialise;

    // Configures and starts the network; the report arrives on the main thread at a later Pump.
    void Start();

private:
    adsdk::IMobileAds& ads_;
    const SettingsSO& settings_;
    PlacementGuard guard_ = makeGuard();
};

}  // namespace territory::QuendrixMobileAdsWrapper
