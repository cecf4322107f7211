// How the splash reaches the online services at start-up: the services' check, the cloud
// connector's set-up and the sign-in. OfflineStart is the start of a run without online services:
// the check fails, so the game plays on offline with its local record.
#pragma once

#include <functional>

namespace territory {

class IOnlineStart {
public:
    virtual ~IOnlineStart() = default;
    // Checks that the online services can be used; complete(true) when they can.
    virtual void InitializeFirebase(std::function<void(bool)> complete) = 0;
    // Sets up the cloud connector of the user record (after a successful check).
    virtual void InitializeManager() = 0;
    // Signs the user in; complete runs once it has ended, whether it succeeded or not.
    virtual void SignIn(std::function<void()> complete) = 0;
};

class OfflineStart final : public IOnlineStart {
public:
    void InitializeFirebase(std::function<void(bool)> complete) override {
        if (complete) complete(false);
    }
    void InitializeManager() override {}
    void SignIn(std::function<void()> complete) override {
        if (complete) complete();
    }
};

}  // namespace territory
