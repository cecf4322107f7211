// The remote configuration over the game server: the in-app defaults, overridden by the values the
// operator set on the server once they are fetched and activated; and the check that the server
// answers at all.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "services/online/OnlinePlatform.h"

namespace territory::online {

class ServerConnection;

class ServerRemoteConfig final : public IRemoteConfigService {
public:
    explicit ServerRemoteConfig(ServerConnection& connection);
    Task<Done> SetDefaultsAsync(const std::map<std::string, ConfigValue>& defaults) override;
    // A failure faults the task and leaves the values in force as they were.
    Task<bool> FetchAndActivateAsync() override;
    const std::map<std::string, ConfigValue>* AllValues() const override;

private:
    void recompute();

    ServerConnection& connection_;
    std::optional<std::map<std::string, ConfigValue>> defaults_;
    std::optional<std::map<std::string, ConfigValue>> activated_;
    std::optional<std::map<std::string, ConfigValue>> inForce_;
};

class ServerServicesCheck final : public IServicesCheck {
public:
    explicit ServerServicesCheck(ServerConnection& connection);
    // Available when the server's health check answers, UnavailableOther when it does not; faults when
    // the run has no server at all.
    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;

private:
    ServerConnection& connection_;
};

}  // namespace territory::online
