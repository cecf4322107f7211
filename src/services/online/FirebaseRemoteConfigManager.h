// Values the game reads from the server so they can change without a new release: the in-app
// defaults are registered after the first frame, the server's values fetched and activated once,
// and they hold for the rest of the run. Lookups of a key nobody listed give a fallback (logged).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "services/online/OnlinePlatform.h"

namespace territory {

// The keys the game reads.
namespace RemoteConfigKeys {
inline constexpr const char* InterstitialInterval = "interstitial_win_lose_interval";  // seconds between results interstitials
inline constexpr const char* BonusRewardFactor = "bonus_reward_factor";  // the win and loss rewards' extra factor
}  // namespace RemoteConfigKeys

class FirebaseRemoteConfigManager {
public:
    // Becomes Instance; a second manager logs and stays inert.
    FirebaseRemoteConfigManager();
    ~FirebaseRemoteConfigManager();
    FirebaseRemoteConfigManager(const FirebaseRemoteConfigManager&) = delete;
    FirebaseRemoteConfigManager& operator=(const FirebaseRemoteConfigManager&) = delete;

    // The manager of the run, or null.
    static FirebaseRemoteConfigManager* Instance;

    // Takes the service of online::OnlinePlatform::Default, registers the defaults, then fetches and
    // activates the server's values (once; later calls do nothing).
    void AfterFirstFrame();

    // The value in force, narrowed to 32 bits (clamped); -1 when the key is not listed.
    int GetIntValue(const std::string& key);
    // false when the key is not listed.
    bool GetBoolValue(const std::string& key);
    // -1 when the key is not listed.
    float GetFloatValue(const std::string& key);
    // "" when the key is not listed.
    std::string GetStringValue(const std::string& key);
    // Whether the service lists the key (never without a service).
    bool IsContainKey(const std::string& key);

    // The in-app defaults: the keys the game reads, with the shipped values.
    static const std::map<std::string, online::ConfigValue>& Defaults();

private:
    // The value in force for key, or null after logging "<lookup> is null <key>".
    const online::ConfigValue* find(const std::string& key, const char* lookup);
    void fetch();
    void displayAllKeys();

    online::IRemoteConfigService* remoteConfig_ = nullptr;
    bool inert_ = false;
    bool started_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace territory
