// The splash's online steps over the game's own services: the services' check and the cloud
// connector's set-up through FirebaseCallbackManager, the sign-in through AuthentificationController.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/online/OnlineStart.h"

namespace territory {

class AuthentificationController;

class FirebaseOnlineStart final : public IOnlineStart {
public:
    // accountEmailDomain: the domain of the device accounts (a setting of the game).
    explicit FirebaseOnlineStart(std::string accountEmailDomain);
    // Ends a sign-in still under way: its answers are dropped and its completion is not called.
    ~FirebaseOnlineStart() override;
    FirebaseOnlineStart(const FirebaseOnlineStart&) = delete;
    FirebaseOnlineStart& operator=(const FirebaseOnlineStart&) = delete;

    void InitializeFirebase(std::function<void(bool)> complete) override;
    void InitializeManager() override;
    void SignIn(std::function<void()> complete) override;

private:
    struct SignInRun;

    std::string accountEmailDomain_;
    // Every sign-in started; a finished one is let go at the next start (never from inside its own
    // completion, which runs in the middle of the controller's work).
    std::vector<std::shared_ptr<SignInRun>> runs_;
};

}  // namespace territory
