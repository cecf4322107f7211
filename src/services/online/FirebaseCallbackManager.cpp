/*
 * Links the game to the cloud services: it checks that they are available, follows who is signed
 * in and sends changed fields of the user's record. InitializeManager picks up the auth and
 * functions handles, which AuthStateChanged and UpdateUserDBField then work with. The first
 * instance registers itself as the connector; on a later one, InitializeManager and
 * UpdateUserDBField do nothing.
 */
#include "services/online/FirebaseCallbackManager.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Log.h"
#include "meta/CloudConversions.h"
#include "services/online/FirestoreDBFields.h"
#include "services/online/TaskUtility.h"

namespace territory {

FirebaseCallbackManager* FirebaseCallbackManager::Instance = nullptr;

FirebaseCallbackManager::FirebaseCallbackManager() {
    if (Instance) {
        inert_ = true;
        Log::warn("A second cloud connector was created; the first one stays in charge");
        return;
    }
    Instance = this;
    IUserCloudConnector::Instance = this;
}

// The handler left on the authentication service sees that the manager is gone (the service may
// already be gone itself at the end of the run, so it is not touched here).
FirebaseCallbackManager::~FirebaseCallbackManager() {
    // An inert instance stops here, so destroying it does not unregister the first one. The
    // interface pointer is tested separately because another connector may have taken its place.
    if (Instance != this) return;
    Instance = nullptr;
    if (IUserCloudConnector::Instance == this) IUserCloudConnector::Instance = nullptr;
}

void FirebaseCallbackManager::InitializeFirebase(std::function<void(bool)> callback) {
    // Wrapping the callback lets the paths below report without testing for an empty one. The
    // continuation copies report and does not use this, so it can run after the manager is gone.
    const auto report = [callback = std::move(callback)](bool result) {
        if (callback) callback(result);
    };
    const online::OnlinePlatform* platform = online::OnlinePlatform::Default;
    if (!platform || !platform->servicesCheck) {
        Log::error("InitializeFirebase error");
        report(false);
        return;
    }
    platform->servicesCheck->CheckAndFixDependenciesAsync().ContinueWith(
        [report](const online::Task<online::DependencyStatus>& task) {
            if (task.IsFaulted()) {
                Log::error("InitializeFirebase error" + task.Error().message);
                report(false);
                return;
            }
            // Whatever the status, the services are tried: a real problem shows at sign-in.
            Log::info(std::string("InitializeFirebase ") + online::DependencyStatusName(task.Result()));
            report(true);
        });
}

void FirebaseCallbackManager::InitializeManager() {
    if (inert_) return;
    // Has to run before auth is replaced, because it removes the handler from the old service.
    // Without it, a second initialisation on the same service would leave two handlers.
    disconnect();
    online::OnlinePlatform* platform = online::OnlinePlatform::Default;
    auth = platform ? platform->auth : nullptr;
    // Cleared first, so the early return below does not leave a handle from an earlier platform in
    // use.
    functions = nullptr;
    if (!auth) {
        Log::error("InitializeManager: there is no authentication service");
        return;
    }
    stateConnection_ = auth->StateChanged.connect([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) AuthStateChanged();
    });
    // Called once by hand to record a user who is already signed in, since the signal reports
    // later changes.
    AuthStateChanged();
    functions = platform->functions;
    if (!functions) Log::error("InitializeManager: there is no functions service");
}

void FirebaseCallbackManager::AuthStateChanged() {
    Log::info("AuthStateChanged");
    // The reference points into the map, so the assignment at the end updates the entry; a service
    // seen for the first time starts with no user. With user A known, a signal with A returns
    // early, one with B logs a sign-in without a sign-out, and one with no user logs that A signed
    // out.
    std::optional<online::AuthUser>& known = userByAuth[auth->Name()];
    std::optional<online::AuthUser> current = auth->CurrentUser();
    const bool changed = current.has_value() != known.has_value() || (current && current->UserId != known->UserId);
    if (!changed) return;
    if (current) {
        Log::info("Signed in " + current->UserId);
    } else {
        Log::info("Signed out " + known->UserId);
    }
    known = std::move(current);
}

void FirebaseCallbackManager::UpdateUserDBField(const std::string& field, const CloudValue& value) {
    if (inert_) return;
    Log::info("UpdateUserDBField " + field + " " + CloudConversions::text(value));
    // Without the functions service the change is logged and dropped; it is not queued for later.
    if (!functions) return;
    nlohmann::json argument = nlohmann::json::object();
    // The argument holds just this one entry: field "f" with value 5 is sent as {"f":5}.
    argument[field] = value;
    TaskUtility::TaskProcessing_Function(
        "UpdateUserDBField", functions->CallAsync(FirestoreDBFields::FunctionsNames::UpdateUser(), argument),
        [field](std::optional<nlohmann::json> answer) {
            if (answer) Log::info("UpdateUserDBField " + field + " answered " + answer->dump());
        });
}

void FirebaseCallbackManager::disconnect() {
    if (auth && stateConnection_) auth->StateChanged.disconnect(stateConnection_);
    // Zero stands for "not connected", so a repeated call does nothing.
    stateConnection_ = 0;
}

}  // namespace territory
