/*
 * Assembles the ad network, its settings and the placements into one object and drives them. Start
 * sets them going, after which the network's answers collect in the AdsUtility queue, and Pump
 * runs them on the calling thread.
 */
#include "services/ads/AdPlacements.h"

#include "services/ads/AdsUtility.h"

namespace territory {

namespace wrapper = QuendrixMobileAdsWrapper;

// Members are built in declaration order, so network and settings exist before the placements that
// keep references to them, and they are destroyed after those placements.
AdPlacements::AdPlacements(Timers& timers, adsdk::HouseAdsSettings networkSettings, wrapper::SettingsSO adSettings,
                           Options options)
    : network(std::move(networkSettings), options.seed),
      settings(std::move(adSettings)),
      initialisation(network, settings),
      banner({network, settings, timers}),
      interstitial({network, settings, timers}),
      rewarded({network, settings, timers}),
      appOpen({network, settings, timers}, std::move(options.wallClock)) {
    banner.showFromStart = options.bannerFromStart;
    waitForNetwork_ = options.waitForNetwork;
}

AdPlacements::AdPlacements(Timers& timers)
    : AdPlacements(timers, adsdk::HouseAdsSettings::Load(), wrapper::SettingsSO::Load(), Options{}) {}

// What the network still hands over after this finds each placement's guard expired and does nothing.
AdPlacements::~AdPlacements() = default;

void AdPlacements::Start() {
    initialisation.Start();
    banner.Start();
    interstitial.Start();
    rewarded.Start();
    appOpen.Start();
}

void AdPlacements::Pump() {
    // Waiting comes first, so the answers are already queued when the queue is run in this same
    // call.
    if (waitForNetwork_) network.WaitIdle();
    wrapper::AdsUtility::Pump();
}

}  // namespace territory
