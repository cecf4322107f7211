// The online platform as the sign-in, the cloud record and the remote configuration see it: a
// check that the services can be used, an authentication service, a callable-functions service, the
// game-services identity of the player, the remote-configuration service and the device's unique
// identifier. The game's own server stands behind the desktop implementations (ServerPlatform.h);
// tests use doubles.
//
// Answers are tasks. A task is completed once, always on the game's main thread (the desktop
// implementations do their network work on a worker thread and hand the answer over through the
// main-thread queue), and continuations run on the main thread too, so nothing here runs in
// parallel with a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Signal.h"

namespace territory::online {

// What a failed service call reports. An authentication failure carries the authentication error's
// name, a failed function call the function error's name; anything else carries neither.
struct ServiceError {
    std::optional<std::string> authError;      // e.g. "WrongPassword", "UserNotFound", "EmailAlreadyInUse"
    std::optional<std::string> functionError;  // e.g. "Unauthenticated", "InvalidArgument", "Internal"
    std::string message;                       // a sentence for the log
    std::string data;                          // extra detail for the log (the server's status), may be empty
};

// The names the desktop services give their errors (the server's error status mapped to a name).
namespace AuthErrors {
inline constexpr const char* NetworkRequestFailed = "NetworkRequestFailed";
inline constexpr const char* UserNotFound = "UserNotFound";
inline constexpr const char* WrongPassword = "WrongPassword";
inline constexpr const char* EmailAlreadyInUse = "EmailAlreadyInUse";
inline constexpr const char* InvalidCredential = "InvalidCredential";
inline constexpr const char* TooManyRequests = "TooManyRequests";
inline constexpr const char* UserTokenExpired = "UserTokenExpired";
inline constexpr const char* InvalidEmail = "InvalidEmail";
inline constexpr const char* WeakPassword = "WeakPassword";
inline constexpr const char* Failure = "Failure";
}  // namespace AuthErrors
namespace FunctionErrors {
inline constexpr const char* Unavailable = "Unavailable";
inline constexpr const char* Unauthenticated = "Unauthenticated";
inline constexpr const char* InvalidArgument = "InvalidArgument";
inline constexpr const char* NotFound = "NotFound";
inline constexpr const char* ResourceExhausted = "ResourceExhausted";
inline constexpr const char* Internal = "Internal";
}  // namespace FunctionErrors

// The answer of one asynchronous call: pending, then either a result or an error, once.
template <class T>
class Task {
    struct State {
        bool done = false;
        std::optional<T> result;
        std::optional<ServiceError> error;
        std::vector<std::function<void(const Task&)>> continuations;
    };

public:
    Task() : state_(std::make_shared<State>()) {}

    static Task FromResult(T value) {
        Task t;
        t.SetResult(std::move(value));
        return t;
    }
    static Task FromError(ServiceError error) {
        Task t;
        t.SetError(std::move(error));
        return t;
    }

    bool IsCompleted() const { return state_->done; }
    bool IsFaulted() const { return state_->done && state_->error.has_value(); }
    // The result of a task completed without error.
    const T& Result() const { return *state_->result; }
    // The error of a faulted task.
    const ServiceError& Error() const { return *state_->error; }

    // Runs then once the task is completed (at once when it is already), on the main thread.
    void ContinueWith(std::function<void(const Task&)> then) const {
        if (!then) return;
        if (state_->done) {
            then(*this);
            return;
        }
        state_->continuations.push_back(std::move(then));
    }

    // Completes the task (main thread only); a second completion is ignored.
    void SetResult(T value) const {
        if (state_->done) return;
        state_->result = std::move(value);
        finish();
    }
    void SetError(ServiceError error) const {
        if (state_->done) return;
        state_->error = std::move(error);
        finish();
    }

private:
    void finish() const {
        state_->done = true;
        auto continuations = std::move(state_->continuations);
        state_->continuations.clear();
        for (auto& c : continuations) c(*this);
    }

    std::shared_ptr<State> state_;
};

// A task without a value.
struct Done {};

// --- the services check

// The platform's answer about the services' dependencies.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

class IServicesCheck {
public:
    virtual ~IServicesCheck() = default;
    // Checks (and where it can, fixes) what the services need on this device.
    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
};

// --- authentication

struct AuthUser {
    std::string UserId;
    std::optional<std::string> Email;
};

// What a sign-in is made with: a game-services server code, or an e-mail and password.
struct Credential {
    enum class Kind { GameServices, EmailPassword };
    Kind kind = Kind::EmailPassword;
    std::string serverCode;
    std::string email;
    std::string password;

    static Credential FromServerCode(std::string code) {
        Credential c;
        c.kind = Kind::GameServices;
        c.serverCode = std::move(code);
        return c;
    }
    static Credential FromEmail(std::string email, std::string password) {
        Credential c;
        c.kind = Kind::EmailPassword;
        c.email = std::move(email);
        c.password = std::move(password);
        return c;
    }
};

class IAuthService {
public:
    virtual ~IAuthService() = default;
    // The name of this service instance (the default one is "[DEFAULT]").
    virtual std::string Name() const = 0;
    // The signed-in user, or nothing.
    virtual std::optional<AuthUser> CurrentUser() const = 0;
    // Reloads the signed-in user's profile from the server (fails when none is signed in, or the
    // server no longer knows the session).
    virtual Task<Done> ReloadAsync() = 0;
    // Signs in with a credential; the user becomes the current user.
    virtual Task<AuthUser> SignInWithCredentialAsync(const Credential& credential) = 0;
    // Creates an account and signs it in.
    virtual Task<AuthUser> CreateUserWithEmailAndPasswordAsync(const std::string& email, const std::string& password) = 0;
    // Signs the current user out (at once, locally; the server is told in the background).
    virtual void SignOut() = 0;
    // Raised on the main thread whenever the current user changes (sign-in, sign-out).
    Signal<> StateChanged;
};

// --- callable functions

struct FunctionResult {
    nlohmann::json Data;  // what the function answered (a dictionary when the call made sense)
};

class IFunctionsService {
public:
    virtual ~IFunctionsService() = default;
    // Calls the named function as the signed-in user; argument null: no argument.
    virtual Task<FunctionResult> CallAsync(const std::string& name, const nlohmann::json& argument) = 0;
};

// --- the player's game-services identity

enum class SignInStatus { Success, Canceled, InternalError, DeveloperError, NetworkError };
const char* SignInStatusName(SignInStatus status);

class IGameServices {
public:
    virtual ~IGameServices() = default;
    // The interactive sign-in to the game services; the status arrives on the main thread.
    virtual void Authenticate(std::function<void(SignInStatus)> complete) = 0;
    // A one-time server code for the signed-in player; an empty code when there is none.
    virtual void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> complete) = 0;
};

// --- remote configuration

// One value as the service holds it: text, read in the type the caller needs.
struct ConfigValue {
    std::string text;

    bool BooleanValue() const;      // "true"/"1"/"yes"/"on" (any case) is true
    std::int64_t LongValue() const;  // 0 when the text is no whole number
    double DoubleValue() const;      // 0 when the text is no number
    const std::string& StringValue() const { return text; }

    bool operator==(const ConfigValue&) const = default;
};

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    // Registers the in-app defaults (the values in force until fetched ones are activated).
    virtual Task<Done> SetDefaultsAsync(const std::map<std::string, ConfigValue>& defaults) = 0;
    // Fetches the server's values and activates them; true when new values were activated.
    virtual Task<bool> FetchAndActivateAsync() = 0;
    // Every value in force (defaults included), or null when the service has none at all.
    virtual const std::map<std::string, ConfigValue>* AllValues() const = 0;
};

// --- what the run has

// The handles of one run; a missing service is null (its callers log and go on offline).
struct OnlinePlatform {
    IServicesCheck* servicesCheck = nullptr;
    IAuthService* auth = nullptr;
    IFunctionsService* functions = nullptr;
    IGameServices* gameServices = nullptr;
    IRemoteConfigService* remoteConfig = nullptr;
    std::string deviceUniqueIdentifier;

    // The platform of the run, or null (set by the run's online layer).
    static OnlinePlatform* Default;
};

}  // namespace territory::online
