/*
 * Chains two asynchronous calls, the authentication and then the request for a server code, and
 * reports the end through onComplete, with an empty code when there are no game services or the
 * authentication fails.
 */
#include "services/online/PlayGamesAuthentification.h"

#include "engine/Log.h"

namespace territory {

PlayGamesAuthentification::PlayGamesAuthentification(online::IGameServices* gameServices) : gameServices_(gameServices) {}

PlayGamesAuthentification::~PlayGamesAuthentification() = default;

void PlayGamesAuthentification::Authenticate() {
    if (!gameServices_) {
        Log::error("Authentication off: the device has no game services");
        complete({});
        return;
    }
    // alive_ is destroyed with the object, so both callbacks test this weak pointer before they
    // touch any member through this.
    std::weak_ptr<bool> alive = alive_;
    gameServices_->Authenticate([this, alive](online::SignInStatus status) {
        if (alive.expired()) return;
        if (status != online::SignInStatus::Success) {
            Log::error(std::string("Authentication off ") + online::SignInStatusName(status));
            complete({});
            return;
        }
        Log::info("Authentication ok");
        gameServices_->RequestServerSideAccess(true, [this, alive](std::string code) {
            if (alive.expired()) return;
            complete(code);
        });
    });
}

void PlayGamesAuthentification::complete(const std::string& serverCode) {
    if (onComplete) onComplete(serverCode);
}

}  // namespace territory
