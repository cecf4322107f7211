// The cloud connector of the run: checks that the online services can be used, holds the handles
// of the authentication and functions services, follows who is signed in, and pushes each
// synchronised change of the user record to the cloud record as a one-field update. Made by the game
// session before the splash; lives for the whole run.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Signal.h"
#include "meta/IUserCloudConnector.h"
#include "services/online/OnlinePlatform.h"

namespace territory {

class FirebaseCallbackManager final : public IUserCloudConnector {
public:
    // Becomes Instance and the record manager's connector (IUserCloudConnector::Instance); a second
    // manager logs and stays inert.
    FirebaseCallbackManager();
    ~FirebaseCallbackManager() override;
    FirebaseCallbackManager(const FirebaseCallbackManager&) = delete;
    FirebaseCallbackManager& operator=(const FirebaseCallbackManager&) = delete;

    // The connector of the run, or null.
    static FirebaseCallbackManager* Instance;

    // Checks the services of online::OnlinePlatform::Default; callback(true) once the check has
    // answered (whatever it found), callback(false) when it could not be made.
    static void InitializeFirebase(std::function<void(bool)> callback);

    // Takes the handles of online::OnlinePlatform::Default and follows the signed-in user.
    void InitializeManager();

    // Pushes one field's new value ("UpdateUser" with exactly that entry); the outcome is only
    // logged. Without a functions service nothing is sent.
    void UpdateUserDBField(const std::string& field, const CloudValue& value) override;

    online::IAuthService* auth = nullptr;
    online::IFunctionsService* functions = nullptr;
    // The last known signed-in user of each authentication service, by the service's name.
    std::map<std::string, std::optional<online::AuthUser>> userByAuth;

private:
    void AuthStateChanged();
    void disconnect();

    bool inert_ = false;
    Signal<>::Connection stateConnection_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace territory
