// The ad settings: the ad unit of each placement (store ids and test ids), the child-directed tag
// and the switch to the test units. Loaded from the resource "QuendrixMobileAdsSettings".
#pragma once

#include <string>
#include <string_view>

namespace territory::QuendrixMobileAdsWrapper {

struct SettingsSO {
    std::string bannerAndroidId = "ca-app-pub-3940256099942544/6300978111";
    std::string bannerIOSId = "ca-app-pub-3940256099942544/2934735716";
    std::string interstitialAndroidId = "ca-app-pub-3940256099942544/1033173712";
    std::string interstitialIOSId = "ca-app-pub-3940256099942544/4411468910";
    std::string videoRewardedAndroidId = "ca-app-pub-3940256099942544/5224354917";
    std::string videoRewardedIOSId = "ca-app-pub-3940256099942544/1712485313";
    std::string appOpenAndroidId = "ca-app-pub-3940256099942544/3419835294";
    std::string appOpenIOSId = "ca-app-pub-3940256099942544/5662855259";
    int childDirectedTreatment = -1;  // -1 unspecified, 0 not child-directed, 1 child-directed
    bool useTestIds = false;
    std::string bannerTestId = "ca-app-pub-3940256099942544/6300978111";
    std::string interstitialTestId = "ca-app-pub-3940256099942544/1033173712";
    std::string videoRewardedTestId = "ca-app-pub-3940256099942544/5224354917";
    std::string appOpenTestId = "ca-app-pub-3940256099942544/3419835294";

    // Each placement's unit: the test unit when useTestIds is on, the Android unit otherwise.
    const std::string& GetBannerId() const { return useTestIds ? bannerTestId : bannerAndroidId; }
    const std::string& GetInterstitialId() const { return useTestIds ? interstitialTestId : interstitialAndroidId; }
    const std::string& GetVideoRewardedId() const { return useTestIds ? videoRewardedTestId : videoRewardedAndroidId; }
    const std::string& GetAppOpenId() const { return useTestIds ? appOpenTestId : appOpenAndroidId; }
    int GetChildeContentSetting() const { return childDirectedTreatment; }

    // The settings from JSON text: the fields it names replace the defaults; a field of the wrong
    // type is described in `problem` and keeps its default.
    static SettingsSO FromJson(std::string_view text, std::string& problem);
    // The resource "QuendrixMobileAdsSettings", or the defaults (logged) when it is missing or broken.
    static SettingsSO Load();
};

}  // namespace territory::QuendrixMobileAdsWrapper
