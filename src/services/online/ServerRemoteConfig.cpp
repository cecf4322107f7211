/*
 * Keeps the configuration as two layers, defaults and fetched values, and merges them into the map
 * that readers see. Changing either layer must be followed by recompute, or readers keep the old
 * merge. Fetched answers are applied in Pump on the main thread, and the maps have no lock of
 * their own. A separate check asks the server for its health over the same connection.
 */
#include "services/online/ServerRemoteConfig.h"

#include "engine/Log.h"
#include "services/online/ServerConnection.h"

namespace territory::online {

namespace {

ServiceError noServer() {
    ServiceError e;
    e.message = "No game server configured";
    return e;
}

}  // namespace

ServerRemoteConfig::ServerRemoteConfig(ServerConnection& connection) : connection_(connection) {}

// Defaults {a:1, b:2} with fetched {b:3, c:4} give {a:1, b:3, c:4}. The merge is absent only while
// neither layer was set; an empty layer still gives an empty map.
void ServerRemoteConfig::recompute() {
    if (!defaults_ && !activated_) {
        inForce_.reset();
        return;
    }
    std::map<std::string, ConfigValue> values = defaults_ ? *defaults_ : std::map<std::string, ConfigValue>{};
    if (activated_)
        for (const auto& [key, value] : *activated_) values[key] = value;
    inForce_ = std::move(values);
}

Task<Done> ServerRemoteConfig::SetDefaultsAsync(const std::map<std::string, ConfigValue>& defaults) {
    defaults_ = defaults;
    recompute();
    return Task<Done>::FromResult(Done{});
}

Task<bool> ServerRemoteConfig::FetchAndActivateAsync() {
    if (!connection_.configured()) return Task<bool>::FromError(noServer());
    Task<bool> task;
    // A GET with no body and no token. The callback keeps this, so the object must outlive any
    // Pump that can run it.
    connection_.Send({true, "/v1/config", {}, {}}, [this, task](const HttpAnswer& answer) {
        ServiceError e;
        if (!answer.ok()) {
            e.message = answer.failureMessage();
            e.data = answer.errorStatus;
            return task.SetError(std::move(e));
        }
        const nlohmann::json j = nlohmann::json::parse(answer.body, nullptr, false);
        if (!j.is_object() || !j.contains("values") || !j["values"].is_object()) {
            e.message = "The game server's configuration holds no values";
            return task.SetError(std::move(e));
        }
        // Collected aside and swapped in whole: a key the server stops sending, or one skipped
        // below, falls back to its default.
        std::map<std::string, ConfigValue> fetched;
        for (const auto& [key, value] : j["values"].items()) {
            if (value.is_string()) {
                fetched[key] = ConfigValue{value.get<std::string>()};
            } else if (value.is_number() || value.is_boolean()) {
                // Numbers and booleans are stored as their JSON text, so 5 becomes "5" and true
                // becomes "true".
                fetched[key] = ConfigValue{value.dump()};
            } else {
                Log::warn("RemoteConfig: the server's value of " + key + " is not text, skipped");
            }
        }
        // Copied before recompute replaces it. The task yields true only when the merged values
        // changed, so fetching the same values twice gives false the second time.
        const auto before = inForce_;
        activated_ = std::move(fetched);
        recompute();
        task.SetResult(before != inForce_);
    });
    return task;
}

// Points at the member itself, so references to entries must not be kept across a recompute.
const std::map<std::string, ConfigValue>* ServerRemoteConfig::AllValues() const {
    return inForce_ ? &*inForce_ : nullptr;
}

ServerServicesCheck::ServerServicesCheck(ServerConnection& connection) : connection_(connection) {}

Task<DependencyStatus> ServerServicesCheck::CheckAndFixDependenciesAsync() {
    if (!connection_.configured()) return Task<DependencyStatus>::FromError(noServer());
    Task<DependencyStatus> task;
    connection_.Send({true, "/v1/health", {}, {}}, [task](const HttpAnswer& answer) {
        const nlohmann::json j = answer.ok() ? nlohmann::json::parse(answer.body, nullptr, false) : nlohmann::json();
        // Only a JSON true counts; {"ok": 1} is unhealthy even with HTTP 200.
        const bool healthy = j.is_object() && j.contains("ok") && j["ok"] == true;
        if (!healthy)
            Log::warn("Online: the game server does not answer its health check: " +
                      (answer.reached ? "HTTP " + std::to_string(answer.status) : answer.networkError));
        task.SetResult(healthy ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    });
    return task;
}

}  // namespace territory::online
