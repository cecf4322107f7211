/*
 * Registers the defaults, fetches the server's values and logs what is in force, each step started
 * by the answer to the one before. The getters share one path through find and read the service's
 * table at every call; nothing is cached here. Until AfterFirstFrame has taken the service, every
 * lookup therefore gives its fallback.
 */
#include "services/online/FirebaseRemoteConfigManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/Log.h"
#include "services/online/TaskUtility.h"

namespace territory {

FirebaseRemoteConfigManager* FirebaseRemoteConfigManager::Instance = nullptr;

const std::map<std::string, online::ConfigValue>& FirebaseRemoteConfigManager::Defaults() {
    // Values are held as text and converted by the getter used: "1" reads as 1, 1.0 or true.
    static const std::map<std::string, online::ConfigValue> defaults = {
        {RemoteConfigKeys::InterstitialInterval, {"180"}},
        {RemoteConfigKeys::BonusRewardFactor, {"1"}},
    };
    return defaults;
}

FirebaseRemoteConfigManager::FirebaseRemoteConfigManager() {
    if (Instance) {
        inert_ = true;
        Log::warn("A second remote configuration manager was created; the first one stays in charge");
        return;
    }
    Instance = this;
}

FirebaseRemoteConfigManager::~FirebaseRemoteConfigManager() {
    // Destroying an inert second manager leaves the first one registered.
    if (Instance == this) Instance = nullptr;
}

void FirebaseRemoteConfigManager::AfterFirstFrame() {
    if (inert_ || started_) return;
    // Set before the service is looked up, so a run that finds none does not try again on a later
    // call.
    started_ = true;
    const online::OnlinePlatform* platform = online::OnlinePlatform::Default;
    remoteConfig_ = platform ? platform->remoteConfig : nullptr;
    if (!remoteConfig_) {
        Log::error("RemoteConfig: there is no remote configuration service; the game's own values hold");
        return;
    }
    // Expires with the manager, so an answer that arrives after its destruction returns before
    // touching this.
    std::weak_ptr<bool> alive = alive_;
    TaskUtility::TaskProcessing("InitializeConfig", remoteConfig_->SetDefaultsAsync(Defaults()), [this, alive](bool ok) {
        if (alive.expired()) return;
        // A failure here ends the chain: nothing is fetched, and lookups see only what the service
        // already lists.
        if (!ok) {
            Log::info("RemoteConfig initialisation fail!");
            return;
        }
        fetch();
    });
}

void FirebaseRemoteConfigManager::fetch() {
    Log::info("RemoteConfig configured and ready!");
    std::weak_ptr<bool> alive = alive_;
    TaskUtility::TaskProcessing<bool>("FetchAndActivateAsync", remoteConfig_->FetchAndActivateAsync(),
                                      [this, alive](std::optional<bool> activated) {
                                          if (alive.expired()) return;
                                          // No answer and an answer of false are logged alike, and
                                          // false can also mean that no new values were activated.
                                          // The values in force are listed in either case.
                                          if (!activated.value_or(false)) Log::info("Fetch fail");
                                          displayAllKeys();
                                      });
}

void FirebaseRemoteConfigManager::displayAllKeys() {
    Log::info("DisplayAllKeys:");
    const auto* values = remoteConfig_->AllValues();
    if (!values) return;
    for (const auto& [key, value] : *values) Log::info(key + "    " + value.StringValue());
}

bool FirebaseRemoteConfigManager::IsContainKey(const std::string& key) {
    if (!remoteConfig_) return false;
    const auto* values = remoteConfig_->AllValues();
    return values && values->count(key) > 0;
}

const online::ConfigValue* FirebaseRemoteConfigManager::find(const std::string& key, const char* lookup) {
    // IsContainKey has already ruled out a missing service, table or key, so at() cannot throw
    // here. The pointer leads into the service's own table; the getters use it at once and do not
    // keep it.
    if (IsContainKey(key)) return &remoteConfig_->AllValues()->at(key);
    Log::error(std::string(lookup) + " is null " + key);
    return nullptr;
}

int FirebaseRemoteConfigManager::GetIntValue(const std::string& key) {
    // A listed text of "3000000000" comes back as 2147483647. A listed text that is no number
    // gives 0, so the -1 below is the answer for an unlisted key.
    const online::ConfigValue* value = find(key, "GetIntValue");
    if (!value) return -1;
    // An operator's out-of-range number gives the nearest value the game can hold, not a wrapped one.
    return static_cast<int>(std::clamp<std::int64_t>(value->LongValue(), std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

bool FirebaseRemoteConfigManager::GetBoolValue(const std::string& key) {
    const online::ConfigValue* value = find(key, "GetBoolValue");
    return value ? value->BooleanValue() : false;
}

float FirebaseRemoteConfigManager::GetFloatValue(const std::string& key) {
    const online::ConfigValue* value = find(key, "GetFloatValue");
    return value ? static_cast<float>(value->DoubleValue()) : -1.0f;
}

std::string FirebaseRemoteConfigManager::GetStringValue(const std::string& key) {
    const online::ConfigValue* value = find(key, "GetStringValue");
    return value ? value->StringValue() : std::string();
}

}  // namespace territory
