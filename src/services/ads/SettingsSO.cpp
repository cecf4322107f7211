/*
 * Reads the ad settings from JSON, starting from the defaults and replacing a field only when its
 * value passes the type check. Problems are gathered in one string instead of stopping the read,
 * so one bad field does not cost the others. Load wraps this with the resource lookup and writes
 * the gathered problems to the log as a single line.
 */
#include "services/ads/SettingsSO.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace territory::QuendrixMobileAdsWrapper {

namespace {

void note(std::string& problem, const std::string& what) { problem += (problem.empty() ? "" : "; ") + what; }

// A missing key is no problem and leaves the default as it is. The contains test also has to
// precede the lookup, because operator[] on a const json object must not be given an absent key.
void readId(const nlohmann::json& j, const char* key, std::string& value, std::string& problem) {
    if (!j.contains(key)) return;
    if (!j[key].is_string()) return note(problem, std::string(key) + " must be a string");
    value = j[key].get<std::string>();
}

}  // namespace

SettingsSO SettingsSO::FromJson(std::string_view text, std::string& problem) {
    SettingsSO s;
    problem.clear();
    // With exceptions switched off, a syntax error gives a discarded value, which the next test
    // catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problem = "not a JSON object";
        return s;
    }
    readId(j, "bannerAndroidId", s.bannerAndroidId, problem);
    readId(j, "bannerIOSId", s.bannerIOSId, problem);
    readId(j, "interstitialAndroidId", s.interstitialAndroidId, problem);
    readId(j, "interstitialIOSId", s.interstitialIOSId, problem);
    readId(j, "videoRewardedAndroidId", s.videoRewardedAndroidId, problem);
    readId(j, "videoRewardedIOSId", s.videoRewardedIOSId, problem);
    readId(j, "appOpenAndroidId", s.appOpenAndroidId, problem);
    readId(j, "appOpenIOSId", s.appOpenIOSId, problem);
    readId(j, "bannerTestId", s.bannerTestId, problem);
    readId(j, "interstitialTestId", s.interstitialTestId, problem);
    readId(j, "videoRewardedTestId", s.videoRewardedTestId, problem);
    readId(j, "appOpenTestId", s.appOpenTestId, problem);
    if (j.contains("childDirectedTreatment")) {
        const auto& v = j["childDirectedTreatment"];
        // A value of 2, or 1.0, which JSON reads as a floating-point number, is noted as a problem
        // and the field stays at -1.
        if (v.is_number_integer() && v.get<int>() >= -1 && v.get<int>() <= 1) {
            s.childDirectedTreatment = v.get<int>();
        } else {
            note(problem, "childDirectedTreatment must be -1, 0 or 1");
        }
    }
    if (j.contains("useTestIds")) {
        if (j["useTestIds"].is_boolean()) {
            s.useTestIds = j["useTestIds"].get<bool>();
        } else {
            note(problem, "useTestIds must be true or false");
        }
    }
    return s;
}

SettingsSO SettingsSO::Load() {
    const auto text = Resources::readText("QuendrixMobileAdsSettings");
    if (!text) {
        Log::warn("QuendrixMobileAdsSettings: resource missing, using the default ad units");
        return {};
    }
    std::string problem;
    SettingsSO s = FromJson(*text, problem);
    // The fields that were read correctly are still returned after this error.
    if (!problem.empty()) Log::error("QuendrixMobileAdsSettings: " + problem);
    return s;
}

}  // namespace territory::QuendrixMobileAdsWrapper
