/*
 * Turns the settings resource into an OnlineSettings and picks the server address for a run. Load
 * reads the text and hands it to FromJson, which starts from the struct's defaults and replaces a
 * field only when its key holds an acceptable value. Rejected fields are gathered in one problem
 * text, which Load logs. ChooseServerUrl falls back on the loaded settings when neither the
 * command line nor the environment names a server.
 */
#include "services/online/OnlineSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextCase.h"

namespace territory::online {

namespace {

constexpr const char* kResource = "OnlineSettings";

// Puts "; " between complaints but not before the first, so a problem that is still empty means no
// field was rejected.
void note(std::string& problem, const std::string& what) { problem += (problem.empty() ? "" : "; ") + what; }

void readText(const nlohmann::json& j, const char* key, std::string& value, std::string& problem) {
    if (!j.contains(key)) return;
    if (!j[key].is_string()) return note(problem, std::string(key) + " must be a string");
    value = j[key].get<std::string>();
}

void readSeconds(const nlohmann::json& j, const char* key, float& value, std::string& problem) {
    if (!j.contains(key)) return;
    const auto& v = j[key];
    // The range is checked on the double, before the narrowing to float. 3600 passes; 0 and 3600.5
    // are rejected and leave value at its default.
    if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > 3600)
        return note(problem, std::string(key) + " must be a number of seconds above 0 and at most 3600");
    value = v.get<float>();
}

void readCount(const nlohmann::json& j, const char* key, int low, int high, int& value, std::string& problem) {
    if (!j.contains(key)) return;
    const auto& v = j[key];
    // Compared as long long before the conversion to int, so 5000000000 fails the range check
    // instead of being cut down to some other number. 200.0 is turned down too, as the parser sees
    // a float.
    if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high)
        return note(problem, std::string(key) + " must be a whole number from " + std::to_string(low) + " to " +
                                 std::to_string(high));
    value = v.get<int>();
}

}  // namespace

OnlineSettings OnlineSettings::FromJson(std::string_view text, std::string& problem) {
    OnlineSettings s;
    problem.clear();
    // The false turns parse exceptions off: broken text comes back as a discarded value, tested
    // next.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problem = "not a JSON object";
        return s;
    }
    readText(j, "serverUrl", s.serverUrl, problem);
    readText(j, "accountEmailDomain", s.accountEmailDomain, problem);
    readSeconds(j, "connectTimeoutSeconds", s.connectTimeoutSeconds, problem);
    readSeconds(j, "requestTimeoutSeconds", s.requestTimeoutSeconds, problem);
    readSeconds(j, "unreachablePauseSeconds", s.unreachablePauseSeconds, problem);
    readSeconds(j, "analyticsSendIntervalSeconds", s.analyticsSendIntervalSeconds, problem);
    // The server takes at most 500 events in one batch.
    readCount(j, "analyticsBatchSize", 1, 500, s.analyticsBatchSize, problem);
    readCount(j, "analyticsQueueLimit", 1, 1000000, s.analyticsQueueLimit, problem);
    if (j.contains("gameServices")) {
        if (j["gameServices"].is_boolean()) {
            s.gameServices = j["gameServices"].get<bool>();
        } else {
            note(problem, "gameServices must be true or false");
        }
    }
    return s;
}

OnlineSettings OnlineSettings::Load() {
    const auto text = Resources::readText(kResource);
    if (!text) {
        Log::warn("OnlineSettings: resource missing, using the defaults (no game server)");
        return {};
    }
    std::string problem;
    OnlineSettings s = FromJson(*text, problem);
    if (!problem.empty()) Log::error("OnlineSettings: " + problem);
    return s;
}

std::string ChooseServerUrl(const std::optional<std::string>& commandLine, const char* environment,
                            const OnlineSettings& settings) {
    std::string url;
    std::string source;
    if (commandLine) {
        url = *commandLine;
        source = "--server";
    } else if (environment && *environment) {
        url = environment;
        source = "TERRITORY_SERVER";
    } else {
        url = settings.serverUrl;
        source = "OnlineSettings serverUrl";
    }
    // No warning for an empty choice, since having no server is a valid setting. A --server given
    // as "" ends here too and plays offline, whereas an empty environment value was passed over
    // above.
    if (url.empty()) return {};
    const bool http = TextCase::startsWithNoCase(url, "http://");
    const bool https = TextCase::startsWithNoCase(url, "https://");
    const std::size_t hostStart = http ? 7 : https ? 8 : 0;
    const bool hasHost = hostStart > 0 && url.size() > hostStart && url[hostStart] != '/';
    // Unsigned, so bytes above 0x7f do not compare as negative and get rejected along with the
    // control characters.
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    if (!hasHost || !clean) {
        Log::warn("Online: the server address of " + source +
                  " is not an http:// or https:// address, playing offline");
        return {};
    }
    while (url.size() > hostStart + 1 && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace territory::online
