// Where the game's server is and how patiently the game talks to it: assets/OnlineSettings.json,
// and the choice of the server address in force for one run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace territory::online {

struct OnlineSettings {
    std::string serverUrl;           // "" = no server: the game plays offline
    std::string accountEmailDomain;  // the device account's e-mail is the device id followed by this
    float connectTimeoutSeconds = 3, requestTimeoutSeconds = 8;
    // After a request that could not reach the server, the next ones fail at once for this long.
    float unreachablePauseSeconds = 10;
    float analyticsSendIntervalSeconds = 30;
    int analyticsBatchSize = 200;
    int analyticsQueueLimit = 5000;
    bool gameServices = true;  // false: the desktop game-services sign-in answers Canceled

    // From the assets folder; a missing or broken file gives the defaults (logged).
    static OnlineSettings Load();
    // From the file's text; problem names every field that was ignored (empty when none).
    static OnlineSettings FromJson(std::string_view text, std::string& problem);
};

// The server address in force: the --server argument when given, else $TERRITORY_SERVER when set and
// not empty, else the settings' serverUrl. Only http:// and https:// addresses are accepted; others are
// logged and give "" (offline). A trailing '/' is dropped.
std::string ChooseServerUrl(const std::optional<std::string>& commandLine, const char* environment,
                            const OnlineSettings& settings);

}  // namespace territory::online
