#include "services/online/EmailAuthentification.h"

#include "engine/Log.h"
#include "meta/CloudConversions.h"
#include "services/online/TaskUtility.h"

namespace territory {

EmailAuthentification::EmailAuthentification(const std::string& accountEmailDomain) {
    const online::OnlinePlatform* platform = online::OnlinePlatform::Default;
    const std::string device = platform ? platform->deviceUniqueIdentifier : std::string();
    if (device.empty()) Log::error("EmailAuthentification: the device has no unique identifier");
    const bool hasAt = !accountEmailDomain.empty() && accountEmailDomain.front() == '@';
    email = device + (hasAt ? "" : "@") + accountEmailDomain;
    password = device;
}

EmailAuthentification::~EmailAuthentification() = default;

void EmailAuthentification::Authenticate() {
    if (onComplete) onComplete(online::Credential::FromEmail(email, password));
}

void EmailAuthentification::Registration(online::IAuthService& auth) {
    std::weak_ptr<bool> alive = alive_;
    TaskUtility::TaskProcessing<online::AuthUser>(
        "Registration", auth.CreateUserWithEmailAndPasswordAsync(email, password),
        [this, alive](std::optional<online::AuthUser> user) {
            if (alive.expired()) return;
            const bool success = user.has_value();
            Log::info(std::string("RegistrationResult ") + CloudConversions::boolText(success));
            if (onRegistrationComplete) onRegistrationComplete(success);
        });
}

}  // namespace territory
