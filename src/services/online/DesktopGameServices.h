// The game services on a desktop: the player's identity is a random key kept in the data folder at
// GameServices/player.key (copying that file to another data folder makes the same player there), and
// the game server turns it into one-time server codes for the sign-in.
#pragma once

#include <filesystem>
#include <string>

#include "services/online/OnlinePlatform.h"

namespace territory::online {

class ServerConnection;

class DesktopGameServices final : public IGameServices {
public:
    // enabled false (the settings turned the game services off): every sign-in is Canceled.
    DesktopGameServices(ServerConnection& connection, std::filesystem::path dataFolder, bool enabled);

    // Reads the player's key, or makes it when the folder has none; a file that is not a key:
    // InternalError, the file left as it is.
    void Authenticate(std::function<void(SignInStatus)> complete) override;
    // A server code for the key; "" when not signed in or when the server gives none.
    void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> complete) override;

    std::filesystem::path keyFile() const;

private:
    ServerConnection& connection_;
    std::filesystem::path dataFolder_;
    bool enabled_;
    std::string playerKey_;  // empty until Authenticate succeeds
};

}  // namespace territory::online
