/*
 * Hands the ad network its request configuration, starts it, and turns its status report into log
 * lines and one static flag. Start copies the test device list, so androidTestDeviseIds has to be
 * filled before the call. The report comes in on the network's thread and is queued for the main
 * thread, where it is dropped if this object has gone by then.
 */
#include "services/ads/Initialisation.h"

#include "services/ads/AdsUtility.h"

namespace territory::QuendrixMobileAdsWrapper {

bool Initialisation::isAdsInitialise = false;

Initialisation::Initialisation(adsdk::IMobileAds& ads, const SettingsSO& settings) : ads_(ads), settings_(settings) {}

Initialisation::~Initialisation() = default;

void Initialisation::Start() {
    // Our network reports every event on its own thread; the placements hand each one to the main
    // thread themselves, and a desktop has no app to pause behind a full-screen ad.
    adsdk::RequestConfiguration configuration;
    configuration.testDeviceIds.emplace_back("SIMULATOR");
    configuration.testDeviceIds.insert(configuration.testDeviceIds.end(), androidTestDeviseIds.begin(),
                                       androidTestDeviseIds.end());
    configuration.tagForChildDirectedTreatment = settings_.GetChildeContentSetting();
    configuration.sameAppKeyEnabled = true;
    ads_.SetRequestConfiguration(configuration);

    const PlacementWatch alive = guard_;
    ads_.Initialize([alive](const adsdk::InitializationStatus& status) {
        AdsUtility::PrintStatus("Initialization complete.");
        AdsUtility::ExecuteOnMainThread([alive, status] {
            if (alive.expired()) return;
            AdsUtility::Write("Initialization StatusMap");
            for (const auto& [name, adapter] : status) {
                AdsUtility::Write(name + " : " + adapter.ToString() + " , " +
                                  std::string(adsdk::toString(adapter.initializationState)) + " , " +
                                  adapter.description);
            }
            AdsUtility::Write("SdkInitialized");
            // The first adapter alone decides: a report of one that is not ready followed by one
            // that is gives false. The empty check comes first because front() on an empty list is
            // undefined.
            isAdsInitialise =
                !status.empty() && status.front().second.initializationState == adsdk::AdapterState::Ready;
        });
    });
}

}  // namespace territory::QuendrixMobileAdsWrapper
