// The device account: the fallback sign-in when the game services give no server code. Its e-mail
// is the device's unique identifier followed by the game's account domain, its password the device
// identifier, so one device always signs in to the same account without asking the player anything.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/online/OnlinePlatform.h"

namespace territory {

class EmailAuthentification {
public:
    // The device account of this device (the identifier of online::OnlinePlatform::Default) on the
    // game's account domain ("@" added in front when the setting lacks it).
    explicit EmailAuthentification(const std::string& accountEmailDomain);
    ~EmailAuthentification();
    EmailAuthentification(const EmailAuthentification&) = delete;
    EmailAuthentification& operator=(const EmailAuthentification&) = delete;

    std::string email;
    std::string password;
    // Handed the device account's credential.
    std::function<void(const online::Credential&)> onComplete;
    // Told whether the registration succeeded (the new account is then signed in).
    std::function<void(bool)> onRegistrationComplete;

    // Makes the e-mail credential and hands it to onComplete at once.
    void Authenticate();
    // Creates the device account (which signs it in) and tells onRegistrationComplete.
    void Registration(online::IAuthService& auth);

private:
    // Answers that arrive after the object is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace territory
