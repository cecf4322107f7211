/*
 * Builds the online services around one shared ServerConnection and exposes them as non-owning
 * pointers in an OnlinePlatform. The constructor creates the connection first, because the
 * services keep using it, and starts the analytics queue last. After that the owner calls Pump to
 * run the answers that came back.
 */
#include "services/online/ServerPlatform.h"

#include "engine/Log.h"
#include "services/online/AnalyticsQueue.h"
#include "services/online/DesktopGameServices.h"
#include "services/online/DeviceIdentity.h"
#include "services/online/ServerAuth.h"
#include "services/online/ServerConnection.h"
#include "services/online/ServerFunctions.h"
#include "services/online/ServerRemoteConfig.h"

namespace territory::online {

ServerPlatform::ServerPlatform(const OnlineSettings& settings, std::string serverUrl,
                               std::filesystem::path dataFolder) {
    connection_ = std::make_unique<ServerConnection>(std::move(serverUrl), settings);
    Log::info(connection_->configured() ? "Online: the game server is set, signing in over it"
                                        : "Online: no game server, the game plays offline");
    const std::string deviceId = DeviceIdentity::LoadOrCreate(dataFolder);
    auth_ = std::make_unique<ServerAuth>(*connection_, dataFolder);
    functions_ = std::make_unique<ServerFunctions>(*connection_, *auth_);
    gameServices_ = std::make_unique<DesktopGameServices>(*connection_, dataFolder, settings.gameServices);
    remoteConfig_ = std::make_unique<ServerRemoteConfig>(*connection_);
    servicesCheck_ = std::make_unique<ServerServicesCheck>(*connection_);
    analytics_ = std::make_unique<AnalyticsQueue>(*connection_, dataFolder, deviceId, settings);
    // These handles point into objects held by this class, so a copy of the platform record must
    // not be used after the ServerPlatform is gone.
    platform_.servicesCheck = servicesCheck_.get();
    platform_.auth = auth_.get();
    platform_.functions = functions_.get();
    platform_.gameServices = gameServices_.get();
    platform_.remoteConfig = remoteConfig_.get();
    platform_.deviceUniqueIdentifier = deviceId;
    analytics_->Start();
}

// Members are destroyed in reverse order, so the connection would go last, with its worker still
// running after analytics_ was freed. The connection's own destructor calls Shutdown again, which
// then finds no thread to join and returns.
ServerPlatform::~ServerPlatform() {
    // The worker runs the analytics sender's jobs: it stops before anything it uses goes away.
    connection_->Shutdown();
}

OnlinePlatform& ServerPlatform::platform() { return platform_; }
IAnalyticsService& ServerPlatform::analytics() { return *analytics_; }
// Callbacks given to Send run inside this call, so their tasks stay pending until it is made.
void ServerPlatform::Pump() { connection_->Pump(); }
bool ServerPlatform::Busy() const { return connection_->Busy(); }

}  // namespace territory::online
