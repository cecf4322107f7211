// One sign-in at start-up: the signed-in user's profile is reloaded, or the player signs in through
// the game services, or else with the device account (registered on its first use); then the cloud
// record is fetched (created first for a new account) and merged into the local record. Every way
// it can go ends by calling the completion action exactly once.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "services/online/OnlinePlatform.h"

namespace territory {

class EmailAuthentification;
class PlayGamesAuthentification;

class AuthentificationController {
public:
    // The account domain of the device accounts when the settings name none.
    static constexpr const char* defaultAccountEmailDomain = "@devices.territory.game";

    // Starts the sign-in over the handles of online::OnlinePlatform::Default; authCompleteCallback
    // runs once when it ends, whatever the outcome (possibly before the constructor returns, when
    // every answer is at hand). Destroying the controller earlier drops the answers still to come
    // and the completion with them.
    explicit AuthentificationController(std::function<void()> authCompleteCallback,
                                        std::string accountEmailDomain = defaultAccountEmailDomain);
    ~AuthentificationController();
    AuthentificationController(const AuthentificationController&) = delete;
    AuthentificationController& operator=(const AuthentificationController&) = delete;

    // The record a new account starts with in the cloud, in the order it is written.
    static nlohmann::ordered_json CreateUser();

    online::IAuthService* auth = nullptr;
    online::IFunctionsService* functions = nullptr;
    online::IGameServices* gameServices = nullptr;
    // The device account, made once the game services gave no server code.
    std::unique_ptr<EmailAuthentification> emailAuthentification;
    std::function<void()> onAuthComplete;

private:
    void reloadUser();
    void tryLogIn();
    void onServerCode(const std::string& code);
    void signIn(const online::Credential& credential);
    void registration();
    void getUser();
    void createNewUser();
    void onUserRecord(const nlohmann::json& record);
    void finish();

    // Runs then later unless the controller has been destroyed meanwhile.
    template <class F>
    auto guarded(F then);

    std::string accountEmailDomain_;
    std::unique_ptr<PlayGamesAuthentification> playGames_;
    bool recordCreated_ = false;
    bool finished_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace territory
