// The game-services sign-in: the player's interactive authentication with the game services, then a
// one-time server code the authentication service turns into a sign-in.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/online/OnlinePlatform.h"

namespace territory {

class PlayGamesAuthentification {
public:
    // Signs in through gameServices (null: the device has none, which counts as a failed sign-in).
    explicit PlayGamesAuthentification(online::IGameServices* gameServices);
    ~PlayGamesAuthentification();
    PlayGamesAuthentification(const PlayGamesAuthentification&) = delete;
    PlayGamesAuthentification& operator=(const PlayGamesAuthentification&) = delete;

    // Handed the server code, empty when the game services gave none.
    std::function<void(const std::string&)> onComplete;

    // Authenticates and, on success, asks for a server code with a forced token refresh.
    void Authenticate();

private:
    void complete(const std::string& serverCode);

    online::IGameServices* gameServices_;
    // Answers that arrive after the object is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace territory
