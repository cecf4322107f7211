// The device account: the fallback sign-in when the game services give no server code. Its password
// is the device's unique identifier and its e-mail a one-way digest of that identifier followed by
// the game's account domain, so one device always signs in to the same account without asking the
// player anything, while the account's name (which the server keeps and may show) gives nobody the
// password.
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

    // The device account's e-mail for a device identifier: 32 hex digits of its digest, "@", domain.
    static std::string DeviceEmail(const std::string& deviceUniqueIdentifier, const std::string& accountEmailDomain);

    // Makes the e-mail credential and hands it to onComplete at once.
    void Authenticate();
    // Creates the device account (which signs it in) and tells onRegistrationComplete.
    void Registration(online::IAuthService& auth);

private:
    // Answers that arrive after the object is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace territory
