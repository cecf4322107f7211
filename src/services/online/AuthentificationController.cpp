/*
 * Runs the start-up sign-in as a chain of asynchronous steps, where the answer of one step starts
 * the next. The constructor enters it at reloadUser or tryLogIn, and a successful sign-in leads to
 * getUser, whose answer onUserRecord either merges or turns into createNewUser, which comes back
 * to getUser. Failures that have no further fallback go to finish, which hands control back to the
 * owner. The handlers given to the services pass through guarded, so an answer that comes after
 * the controller is destroyed is dropped.
 */
#include "services/online/AuthentificationController.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "meta/CloudConversions.h"
#include "meta/UserDataManager.h"
#include "services/online/EmailAuthentification.h"
#include "services/online/FirestoreDBFields.h"
#include "services/online/PlayGamesAuthentification.h"
#include "services/online/TaskUtility.h"

namespace territory {
namespace {

using Codes = FirestoreDBFields::FunctionResultCodes;
using Keys = FirestoreDBFields::User;

// Every entry of an answer, one line each.
void logEntries(const nlohmann::json& answer) {
    for (const auto& [key, value] : answer.items()) Log::info(key + " : " + CloudConversions::text(value));
}

// The owned lists one element a line, so a record that went wrong can be read in the log.
void logLists(const nlohmann::json& record) {
    // The try block sits inside the loop, so a list of the wrong type costs one log line and the
    // remaining lists are still written.
    for (const char* key : {Keys::skins, Keys::units, Keys::maps}) {
        const auto list = record.find(key);
        if (list == record.end()) continue;
        try {
            if (!list->is_array()) throw std::runtime_error(std::string(key) + " is not a list");
            for (std::size_t i = 0; i < list->size(); ++i)
                Log::info(std::string(key) + " [" + std::to_string(i) + "] : " + CloudConversions::text((*list)[i]));
        } catch (const std::exception& e) {
            Log::info(std::string("Logs error ") + e.what());
        }
    }
}

}  // namespace

template <class F>
auto AuthentificationController::guarded(F then) {
    // alive_ is owned by the controller alone, so the weak pointer expires with it. The test has
    // to come before then runs, because the this captured in then would dangle by that time. The
    // generic parameters let one wrapper serve handlers that take a bool, a code, a credential or
    // an optional answer.
    return [this, alive = std::weak_ptr<bool>(alive_), then = std::move(then)](auto&&... args) {
        if (alive.expired()) return;
        then(std::forward<decltype(args)>(args)...);
    };
}

AuthentificationController::AuthentificationController(std::function<void()> authCompleteCallback,
                                                       std::string accountEmailDomain)
    : onAuthComplete(std::move(authCompleteCallback)), accountEmailDomain_(std::move(accountEmailDomain)) {
    // With no platform set, the three handles stay null and the test below ends the sign-in.
    if (const online::OnlinePlatform* platform = online::OnlinePlatform::Default) {
        auth = platform->auth;
        functions = platform->functions;
        gameServices = platform->gameServices;
    }
    // Later steps use auth without testing it, so nothing may start without it. The completion
    // action runs here inside the constructor.
    if (!auth) {
        Log::error("Authentication: there is no authentication service");
        finish();
        return;
    }
    const std::optional<online::AuthUser> user = auth->CurrentUser();
    Log::info("Authentication UserId " + (user ? user->UserId : std::string()));
    if (user) {
        reloadUser();
    } else {
        tryLogIn();
    }
}

// Defined here because the header only forward-declares the two classes held by unique_ptr, and
// their deleters need the complete types.
AuthentificationController::~AuthentificationController() = default;

// The ordered json keeps the keys in the order of these assignments, so moving a line changes the
// order of the record. The selected skin, unit and map are all 0, and 0 is also in each owned
// list, so a new account starts with selections it owns.
nlohmann::ordered_json AuthentificationController::CreateUser() {
    nlohmann::ordered_json record;
    record[Keys::ads] = true;
    record[Keys::notification] = true;
    record[Keys::tutorial] = true;
    record[Keys::coins] = std::int32_t{0};
    record[Keys::level] = std::int32_t{0};
    record[Keys::selectedSkin] = std::int32_t{0};
    record[Keys::selectedUnit] = std::int32_t{0};
    record[Keys::selectedMap] = std::int32_t{0};
    record[Keys::defaultSkin] = std::int32_t{0};
    record[Keys::skins] = std::vector<std::int32_t>{0, 1};
    record[Keys::units] = std::vector<std::int32_t>{0};
    record[Keys::maps] = std::vector<std::int32_t>{0};
    return record;
}

void AuthentificationController::reloadUser() {
    Log::info("ReloadAuthUser");
    // When the reload fails, the remembered user is signed out before tryLogIn, so the fresh
    // sign-in does not start on top of the old one.
    TaskUtility::TaskProcessing("ReloadAuthUser", auth->ReloadAsync(), guarded([this](bool ok) {
        Log::info(std::string("ReloadUserResult ") + Log::boolText(ok));
        if (ok) {
            getUser();
            return;
        }
        Log::info("ReloadUser error");
        auth->SignOut();
        tryLogIn();
    }));
}

void AuthentificationController::tryLogIn() {
    Log::info("TryLogIn");
    // The object is kept in a member because its answer may come after this method has returned.
    // onComplete is set before Authenticate, since the answer may also come during that call.
    playGames_ = std::make_unique<PlayGamesAuthentification>(gameServices);
    playGames_->onComplete = guarded([this](const std::string& code) { onServerCode(code); });
    playGames_->Authenticate();
}

// An empty code means the game services could not vouch for the player. Creating
// emailAuthentification here also serves as a mark: signIn reads a non-null pointer as a sign that
// the device account is being tried.
void AuthentificationController::onServerCode(const std::string& code) {
    if (!code.empty()) {
        signIn(online::Credential::FromServerCode(code));
        return;
    }
    Log::error("authCode in empty");
    emailAuthentification = std::make_unique<EmailAuthentification>(accountEmailDomain_);
    // EmailAuthentification::Authenticate calls onComplete before it returns, so a handler set
    // after it would miss the credential.
    emailAuthentification->onComplete = guarded([this](const online::Credential& credential) { signIn(credential); });
    emailAuthentification->Authenticate();
}

void AuthentificationController::signIn(const online::Credential& credential) {
    // A failed sign-in has two meanings. With the device account it may be that the account does
    // not exist yet, so it is registered; with a server code there is no emailAuthentification and
    // the sign-in ends.
    TaskUtility::TaskProcessing<online::AuthUser>(
        "SignInWithCredentialAsync", auth->SignInWithCredentialAsync(credential),
        guarded([this](std::optional<online::AuthUser> user) {
            Log::info(std::string("SignInWithCredentialResult ") + Log::boolText(user.has_value()));
            if (user) {
                Log::info("SignInWithCredentialResult auth user: " + user->UserId);
                getUser();
            } else if (emailAuthentification) {
                registration();
            } else {
                finish();
            }
        }));
}

void AuthentificationController::registration() {
    // Registration also signs the new account in, so success goes straight to createNewUser
    // without asking for a record first. A failed registration has no further fallback.
    emailAuthentification->onRegistrationComplete = guarded([this](bool success) {
        Log::info(std::string("RegistrationResult ") + Log::boolText(success));
        if (success) {
            createNewUser();
        } else {
            Log::error("RegistrationFail");
            finish();
        }
    });
    emailAuthentification->Registration(*auth);
}

void AuthentificationController::getUser() {
    Log::info("GetUser");
    if (!functions) {
        Log::error("GetUser: there is no functions service");
        // Signing out keeps a user whose record could not be fetched from staying signed in; the
        // failed call below is treated the same way.
        auth->SignOut();
        finish();
        return;
    }
    TaskUtility::TaskProcessing_Function(
        "GetUser", functions->CallAsync(FirestoreDBFields::FunctionsNames::GetUser(), nullptr),
        guarded([this](std::optional<nlohmann::json> answer) {
            if (!answer) {
                auth->SignOut();
                finish();
                return;
            }
            onUserRecord(*answer);
        }));
}

void AuthentificationController::onUserRecord(const nlohmann::json& record) {
    logEntries(record);
    logLists(record);
    // A code entry marks the answer as a status. Without one, the whole answer is taken as the
    // user's record.
    const auto code = record.find(FirestoreDBFields::code);
    if (code == record.end()) {
        if (UserDataManager::Instance) {
            UserDataManager::Instance->LoadFirebaseUser(&record);
        } else {
            Log::error("GetUser: there is no user record manager to merge the record into");
        }
        finish();
        return;
    }
    Log::info("GetUserResult no Data");
    // Only "user not found" leads to creating a record. Any other code, or an empty result from
    // the conversion, compares unequal and ends the sign-in without touching the local record.
    if (CloudConversions::toInt32(*code) != Codes::ERROR_USER_NOT_FOUND_CODE) {
        finish();
        return;
    }
    // A server that keeps saying the record exists and is missing would send us round for ever.
    if (recordCreated_) {
        Log::error("GetUser finds no record although CreateNewUser said there is one");
        finish();
        return;
    }
    createNewUser();
}

void AuthentificationController::createNewUser() {
    Log::info("CreateNewUser");
    if (!functions) {
        Log::error("CreateNewUser: there is no functions service");
        Log::error("CreateNewUser fail!");
        finish();
        return;
    }
    // Set before the call, because the answer may arrive at once and lead back to onUserRecord. If
    // the record is not found, creation reports that it already exists, and the next fetch again
    // finds none, the flag stops the round there instead of creating a second time.
    recordCreated_ = true;
    const nlohmann::json initialRecord = CreateUser();
    TaskUtility::TaskProcessing_Function(
        "CreateNewUser", functions->CallAsync(FirestoreDBFields::FunctionsNames::CreateUser(), initialRecord),
        guarded([this](std::optional<nlohmann::json> answer) {
            Log::info("CreateNewUserResult");
            if (!answer) {
                Log::error("CreateNewUser fail!");
                finish();
                return;
            }
            logEntries(*answer);
            const auto entry = answer->find(FirestoreDBFields::code);
            const std::optional<int> code = entry == answer->end() ? std::nullopt : CloudConversions::toInt32(*entry);
            if (code) Log::info("CreateNewUserResult " + std::to_string(*code));
            // "Already exists" counts as success, since either way there should now be a record to
            // fetch. An empty code equals neither constant and falls through to the failure below.
            if (code == Codes::SUCCESS_CODE || code == Codes::ERROR_USER_ALREADY_EXISTS_CODE) {
                getUser();
                return;
            }
            Log::error("resultCode fail!");
            finish();
        }));
}

void AuthentificationController::finish() {
    // finished_ is set before the action runs, so a call to finish from within it returns here.
    // Moving the action into a local variable keeps it alive while it runs, even if it destroys
    // the controller that held it.
    if (finished_) return;
    finished_ = true;
    // The action may end this controller's life: nothing of it is touched afterwards.
    if (auto complete = std::move(onAuthComplete)) complete();
}

}  // namespace territory
