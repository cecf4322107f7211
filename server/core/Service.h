// The server's work, independent of HTTP: accounts and their sessions, game-services server codes,
// failed sign-in limits, the callable functions on the players' records, remote configuration and
// analytics. A refused request throws ApiError (and has changed nothing); a database failure throws
// StoreError. Safe to use from many threads at once: all state lives in the store.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "store/Store.h"

namespace territory::server {

// Where the service reads the time; tests move it.
using Clock = std::function<UnixSeconds()>;
UnixSeconds systemClock();

struct ServiceOptions {
    // Failed sign-ins allowed within the window, per e-mail and per client address.
    int maxFailuresPerAccount = 10;
    int maxFailuresPerAddress = 50;
    UnixSeconds failureWindowSeconds = 15 * 60;
    UnixSeconds idTokenLifetimeSeconds = 60 * 60;
    UnixSeconds refreshTokenLifetimeSeconds = 30 * 24 * 60 * 60;
    UnixSeconds serverCodeLifetimeSeconds = 5 * 60;
};

// What a sign-in hands the game; the two tokens exist only here and in the answer.
struct SignedInSession {
    std::string userId;
    std::optional<std::string> email;
    std::string idToken;
    std::string refreshToken;
    UnixSeconds expiresIn = 0;
};

struct Profile {
    std::string userId;
    std::optional<std::string> email;
};

struct ServerCode {
    std::string code;
    UnixSeconds expiresIn = 0;
};

class Service {
public:
    Service(IStore& store, ServiceOptions options = {}, Clock clock = systemClock);

    // --- accounts (clientAddress is the peer's address, for the failed sign-in limit)
    SignedInSession signUp(const std::string& email, const std::string& password);
    SignedInSession signInWithPassword(const std::string& email, const std::string& password,
                                       const std::string& clientAddress);
    // A one-time code for the game-services player holding this key (registered on first sight).
    ServerCode issueServerCode(const std::string& playerKey);
    SignedInSession signInWithGameServices(const std::string& serverCode, const std::string& clientAddress);
    // A new pair of tokens for a refresh token, which then stops working with its id token.
    SignedInSession refresh(const std::string& refreshToken);
    // The account an id token belongs to; 401 UNAUTHENTICATED or TOKEN_EXPIRED otherwise.
    std::string authenticate(const std::string& idToken);
    Profile lookup(const std::string& accountId);
    // Ends the session of this id token (both its tokens stop working).
    void signOut(const std::string& idToken);

    // --- callable functions, on the signed-in account's record only
    static bool isFunction(const std::string& name);
    // The function's result dictionary; `data` is the call's argument (null when there is none).
    nlohmann::json callFunction(const std::string& name, const std::string& accountId, const nlohmann::json& data);

    // --- remote configuration
    std::vector<std::pair<std::string, std::string>> configValues();
    void setConfig(const std::string& key, const std::string& value);
    // False when the key was not set.
    bool unsetConfig(const std::string& key);

    // --- analytics: a batch as the game sends it
    InsertResult ingestAnalytics(const nlohmann::json& batch);

    // Whether the database answers.
    bool healthy();
    // Forgets expired sessions and used or expired codes; returns how many went.
    int removeExpired();

    const ServiceOptions& options() const { return options_; }

private:
    // A new pair of tokens for the account from now: what the game is handed and what the store keeps.
    std::pair<SignedInSession, Session> newSession(const std::string& accountId, const std::optional<std::string>& email,
                                                   UnixSeconds now) const;
    SignedInSession startSession(const std::string& accountId, const std::optional<std::string>& email);
    // Throws 429 when the scope has reached its limit within the window.
    void refuseWhenLimited(const std::string& scope, int limit, UnixSeconds now);

    IStore& store_;
    ServiceOptions options_;
    Clock clock_;
};

}  // namespace territory::server
