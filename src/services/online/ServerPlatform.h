// The game's online platform on a desktop, over the game's own server: everything the sign-in, the
// cloud record, the remote configuration and the analytics use, owned for one run. Without a server
// every answer is immediate and nothing runs in the background.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "services/AnalyticsManager.h"
#include "services/online/OnlinePlatform.h"
#include "services/online/OnlineSettings.h"

namespace territory::online {

class ServerConnection;
class ServerAuth;
class ServerFunctions;
class DesktopGameServices;
class ServerRemoteConfig;
class ServerServicesCheck;
class AnalyticsQueue;

class ServerPlatform {
public:
    // serverUrl "" : offline. dataFolder holds the session, the player key, the device id and the
    // analytics queue.
    ServerPlatform(const OnlineSettings& settings, std::string serverUrl, std::filesystem::path dataFolder);
    // Stops the worker quickly (aborting a request in flight) and joins it.
    ~ServerPlatform();
    ServerPlatform(const ServerPlatform&) = delete;
    ServerPlatform& operator=(const ServerPlatform&) = delete;

    // The handles; OnlinePlatform::Default is not set here.
    OnlinePlatform& platform();
    // The sink for AnalyticsManager::service.
    IAnalyticsService& analytics();
    // Main thread, once per frame: runs the answers that came back.
    void Pump();
    // A request is in flight or an answer waits for Pump.
    bool Busy() const;

private:
    std::unique_ptr<ServerConnection> connection_;
    std::unique_ptr<ServerAuth> auth_;
    std::unique_ptr<ServerFunctions> functions_;
    std::unique_ptr<DesktopGameServices> gameServices_;
    std::unique_ptr<ServerRemoteConfig> remoteConfig_;
    std::unique_ptr<ServerServicesCheck> servicesCheck_;
    std::unique_ptr<AnalyticsQueue> analytics_;
    OnlinePlatform platform_;
};

}  // namespace territory::online
