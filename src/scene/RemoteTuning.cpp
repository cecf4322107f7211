#include "scene/RemoteTuning.h"

#include <cmath>

#include "services/online/FirebaseRemoteConfigManager.h"

namespace territory::RemoteTuning {

namespace {

// The remote value of key when the configuration lists it and it lies in [lowest, highest].
float remoteOr(const char* key, float shipped, float lowest, float highest) {
    FirebaseRemoteConfigManager* config = FirebaseRemoteConfigManager::Instance;
    if (!config || !config->IsContainKey(key)) return shipped;
    const float value = config->GetFloatValue(key);
    return std::isfinite(value) && value >= lowest && value <= highest ? value : shipped;
}

}  // namespace

float InterstitialInterval(float shipped) {
    return remoteOr(RemoteConfigKeys::InterstitialInterval, shipped, 0, 3600);
}

float BonusRewardFactor(float shipped) { return remoteOr(RemoteConfigKeys::BonusRewardFactor, shipped, 0, 10); }

}  // namespace territory::RemoteTuning
