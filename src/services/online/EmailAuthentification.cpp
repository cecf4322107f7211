/*
 * Derives the device account from the platform's device identifier, then offers it for sign-in or
 * registers it. The constructor computes the e-mail and password once, and both Authenticate and
 * Registration use that pair, so the account registered is the one later sign-ins present. The
 * handlers have to be set before these calls, since an unset one is skipped.
 */
#include "services/online/EmailAuthentification.h"

#include <sodium.h>

#include <array>

#include "engine/Log.h"
#include "services/online/TaskUtility.h"

namespace territory {

EmailAuthentification::EmailAuthentification(const std::string& accountEmailDomain) {
    const online::OnlinePlatform* platform = online::OnlinePlatform::Default;
    const std::string device = platform ? platform->deviceUniqueIdentifier : std::string();
    if (device.empty()) Log::error("EmailAuthentification: the device has no unique identifier");
    email = DeviceEmail(device, accountEmailDomain);
    password = device;
}

std::string EmailAuthentification::DeviceEmail(const std::string& deviceUniqueIdentifier,
                                               const std::string& accountEmailDomain) {
    // Only a digest: the identifier itself is the password.
    static constexpr char context[] = "territory device account";
    std::array<unsigned char, 16> digest{};
    // The context text is the key of the digest, without its closing zero. Changing the text or
    // the digest size would give every device a different e-mail, and so a different account.
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(deviceUniqueIdentifier.data()),
                       deviceUniqueIdentifier.size(), reinterpret_cast<const unsigned char*>(context), sizeof context - 1);
    std::array<char, 2 * 16 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    // The empty test comes first because front() needs at least one character. A domain written
    // with or without the leading "@" gives the same e-mail.
    const bool hasAt = !accountEmailDomain.empty() && accountEmailDomain.front() == '@';
    return std::string(hex.data()) + (hasAt ? "" : "@") + accountEmailDomain;
}

EmailAuthentification::~EmailAuthentification() = default;

void EmailAuthentification::Authenticate() {
    if (onComplete) onComplete(online::Credential::FromEmail(email, password));
}

void EmailAuthentification::Registration(online::IAuthService& auth) {
    // The service may answer after this object is gone, so the handler tests the weak pointer
    // before it touches any member.
    std::weak_ptr<bool> alive = alive_;
    TaskUtility::TaskProcessing<online::AuthUser>(
        "Registration", auth.CreateUserWithEmailAndPasswordAsync(email, password),
        [this, alive](std::optional<online::AuthUser> user) {
            if (alive.expired()) return;
            const bool success = user.has_value();
            Log::info(std::string("RegistrationResult ") + Log::boolText(success));
            if (onRegistrationComplete) onRegistrationComplete(success);
        });
}

}  // namespace territory
