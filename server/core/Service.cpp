/*
 * Applies the rules for accounts, sessions, records, settings and analytics, and keeps the results
 * in an IStore. Sign-up and both sign-ins end in startSession, which hands fresh tokens to the
 * caller and only their hashes to the store; authenticate later turns an ID token into the account
 * id that lookup and callFunction take. refresh swaps a session for a new one built by newSession.
 * Limits and expiry follow clock_, and where two requests race, the store's return value decides
 * which one wins.
 */
#include "core/Service.h"

#include <nlohmann/json.hpp>

#include <chrono>

#include "core/ApiError.h"
#include "core/Crypto.h"
#include "core/Validation.h"

namespace territory::server {
namespace {

using nlohmann::json;

std::string accountScope(const std::string& email) { return "account:" + email; }
// The prefixes keep account and address counts apart, as both go through the same store calls.
std::string addressScope(const std::string& address) { return "address:" + address; }

ApiError unauthenticated() {
    return ApiError(401, "UNAUTHENTICATED", "sign in again: this token is not known (signed out, replaced or never issued)");
}

ApiError tokenExpired() { return ApiError(401, "TOKEN_EXPIRED", "the token has expired; refresh or sign in again"); }

// The function names without their test twin's suffix, and the record set each works on.
struct FunctionTarget {
    std::string base;
    RecordSet set = RecordSet::Users;
};

// "GetUserTest" gives the base GetUser with TestUsers, so callFunction runs one branch for both
// names. The match is exact: "getUser" gives nullopt.
std::optional<FunctionTarget> functionTarget(const std::string& name) {
    static constexpr const char* kBases[] = {"CreateUser", "GetUser", "UpdateUser"};
    for (const char* base : kBases) {
        if (name == base) return FunctionTarget{base, RecordSet::Users};
        if (name == std::string(base) + "Test") return FunctionTarget{base, RecordSet::TestUsers};
    }
    return std::nullopt;
}

}  // namespace

UnixSeconds systemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Service::Service(IStore& store, ServiceOptions options, Clock clock)
    : store_(store), options_(options), clock_(std::move(clock)) {
    initCrypto();
}

// Builds the two halves of a session without storing them: the plain tokens for the client, and
// their hashes with absolute expiry times for the store. With now at 1000 and a lifetime of 3600,
// the ID token expires at 4600.
std::pair<SignedInSession, Session> Service::newSession(const std::string& accountId,
                                                       const std::optional<std::string>& email, UnixSeconds now) const {
    SignedInSession signedIn{accountId, email, randomToken(), randomToken(), options_.idTokenLifetimeSeconds};
    Session kept{secretHash(signedIn.idToken), secretHash(signedIn.refreshToken), accountId,
                 now + options_.idTokenLifetimeSeconds, now + options_.refreshTokenLifetimeSeconds};
    return {std::move(signedIn), std::move(kept)};
}

SignedInSession Service::startSession(const std::string& accountId, const std::optional<std::string>& email) {
    auto [signedIn, kept] = newSession(accountId, email, clock_());
    store_.createSession(kept);
    return signedIn;
}

void Service::refuseWhenLimited(const std::string& scope, int limit, UnixSeconds now) {
    // With a limit of 5, four failures in the window still let an attempt through; five refuse it.
    if (store_.countSignInFailures(scope, now - options_.failureWindowSeconds) >= limit) {
        // The store keeps only counts, so the whole window is the one wait that is sure to be enough.
        throw ApiError(429, "TOO_MANY_ATTEMPTS", "too many failed sign-ins; try again later",
                       options_.failureWindowSeconds);
    }
}

SignedInSession Service::signUp(const std::string& email, const std::string& password) {
    const std::string normalized = normalizeEmail(email);
    checkPassword(password);
    const auto emailTaken = [] { return ApiError(409, "EMAIL_EXISTS", "an account with this e-mail exists already"); };
    // Spares the costly password hash when the e-mail is taken already; createAccount below still
    // has the last word.
    if (store_.findAccountByEmail(normalized)) throw emailTaken();
    Account account{randomAccountId(), normalized, hashPassword(password), clock_()};
    // Two sign-ups of one e-mail at once: the store lets only one through.
    if (!store_.createAccount(account)) throw emailTaken();
    return startSession(account.id, account.email);
}

SignedInSession Service::signInWithPassword(const std::string& email, const std::string& password,
                                            const std::string& clientAddress) {
    const std::string normalized = normalizeEmail(email);
    checkPassword(password);
    const UnixSeconds now = clock_();
    // Both limits come before the account lookup and the password check, so a refused attempt
    // costs no Argon2id work and adds no failure of its own.
    refuseWhenLimited(addressScope(clientAddress), options_.maxFailuresPerAddress, now);
    refuseWhenLimited(accountScope(normalized), options_.maxFailuresPerAccount, now);

    const auto account = store_.findAccountByEmail(normalized);
    if (!account) {
        store_.addSignInFailure(addressScope(clientAddress), now, options_.failureWindowSeconds);
        throw ApiError(404, "EMAIL_NOT_FOUND", "no account has this e-mail");
    }
    // An account made through game services starts without a password hash. Testing for that first
    // guards the dereference, and the caller gets the same answer as for a wrong password.
    if (!account->passwordHash || !verifyPassword(password, *account->passwordHash)) {
        store_.addSignInFailure(accountScope(normalized), now, options_.failureWindowSeconds);
        store_.addSignInFailure(addressScope(clientAddress), now, options_.failureWindowSeconds);
        throw ApiError(401, "INVALID_PASSWORD", "the password is wrong");
    }
    // Clears the account's count only; failures of the address go on counting until they leave the
    // window.
    store_.clearSignInFailures(accountScope(normalized));
    return startSession(account->id, account->email);
}

ServerCode Service::issueServerCode(const std::string& playerKey) {
    // Normalised before hashing, so spellings that normalise alike lead to one player.
    const std::string keyHash = secretHash(normalizePlayerKey(playerKey));
    const UnixSeconds now = clock_();
    store_.registerGamePlayer(keyHash, now);
    ServerCode code{randomToken(), options_.serverCodeLifetimeSeconds};
    store_.createServerCode(secretHash(code.code), keyHash, now + options_.serverCodeLifetimeSeconds);
    return code;
}

SignedInSession Service::signInWithGameServices(const std::string& serverCode, const std::string& clientAddress) {
    if (serverCode.empty() || serverCode.size() > 256) throw invalidArgument("the server code must be 1 to 256 bytes");
    const UnixSeconds now = clock_();
    refuseWhenLimited(addressScope(clientAddress), options_.maxFailuresPerAddress, now);
    const auto codeInvalid = [] {
        return ApiError(401, "CODE_INVALID", "the server code is unknown, used already or expired");
    };
    const auto keyHash = store_.consumeServerCode(secretHash(serverCode), now);
    if (!keyHash) {
        store_.addSignInFailure(addressScope(clientAddress), now, options_.failureWindowSeconds);
        throw codeInvalid();
    }
    // The account passed in is only a candidate: the id that the store returns is the one used
    // from here on, and its e-mail is read back because that account may have one.
    const auto accountId = store_.accountOfGamePlayer(*keyHash, Account{randomAccountId(), std::nullopt, std::nullopt, now});
    if (!accountId) throw codeInvalid();
    const auto account = store_.findAccount(*accountId);
    return startSession(*accountId, account ? account->email : std::nullopt);
}

SignedInSession Service::refresh(const std::string& refreshToken) {
    const UnixSeconds now = clock_();
    const std::string oldHash = secretHash(refreshToken);
    const auto session = store_.findSessionByRefreshToken(oldHash);
    if (!session) throw unauthenticated();
    // The expiry second itself counts as expired: at 5000, a session with refreshExpiresAt 5000 is
    // refused.
    if (session->refreshExpiresAt <= now) throw tokenExpired();
    const auto account = store_.findAccount(session->accountId);
    if (!account) throw unauthenticated();

    auto [signedIn, next] = newSession(account->id, account->email, now);
    // Two refreshes with one token at once: the store lets only one replace the session.
    if (!store_.replaceSession(oldHash, next)) throw unauthenticated();
    return signedIn;
}

std::string Service::authenticate(const std::string& idToken) {
    if (idToken.empty()) throw unauthenticated();
    const auto session = store_.findSessionByIdToken(secretHash(idToken));
    if (!session) throw unauthenticated();
    if (session->idExpiresAt <= clock_()) throw tokenExpired();
    return session->accountId;
}

Profile Service::lookup(const std::string& accountId) {
    const auto account = store_.findAccount(accountId);
    if (!account) throw unauthenticated();
    return Profile{account->id, account->email};
}

void Service::signOut(const std::string& idToken) {
    // Throws for an unknown or expired token. If the session disappears between this check and the
    // delete, deleteSession returns false and the caller gets the same 401 as for an unknown
    // token.
    authenticate(idToken);
    if (!store_.deleteSession(secretHash(idToken))) throw unauthenticated();
}

bool Service::isFunction(const std::string& name) { return functionTarget(name).has_value(); }

json Service::callFunction(const std::string& name, const std::string& accountId, const json& data) {
    const auto target = functionTarget(name);
    if (!target) throw ApiError(404, "NOT_FOUND", "there is no function named \"" + name + "\"");
    const UnixSeconds now = clock_();

    if (target->base == "CreateUser") {
        const std::string record = validateRecord(data);
        // Record outcomes travel as a code in a normal result, not as an HTTP error: 1 for
        // success, -2 when createRecord returns false, and in the branches below -3 when getRecord
        // finds nothing or updateRecordField returns false.
        return json{{"code", store_.createRecord(target->set, accountId, record, now) ? 1 : -2}};
    }
    if (target->base == "GetUser") {
        // Both null, which the HTTP route passes for a missing "data", and {} count as no
        // argument.
        if (!data.is_null() && !(data.is_object() && data.empty()))
            throw invalidArgument(name + " takes no argument");
        const auto record = store_.getRecord(target->set, accountId);
        if (!record) return json{{"code", -3}};
        // The stored text becomes the result itself, with no code around it.
        return json::parse(*record);
    }
    // UpdateUser gets here by elimination: a name added to kBases needs its own branch above, or
    // it would run as an update.
    const auto [key, value] = validateRecordUpdate(data);
    return json{{"code", store_.updateRecordField(target->set, accountId, key, value, now) ? 1 : -3}};
}

std::vector<std::pair<std::string, std::string>> Service::configValues() { return store_.listConfig(); }

void Service::setConfig(const std::string& key, const std::string& value) {
    checkConfigKey(key);
    checkConfigValue(value);
    store_.setConfig(key, value, clock_());
}

bool Service::unsetConfig(const std::string& key) {
    checkConfigKey(key);
    return store_.unsetConfig(key);
}

InsertResult Service::ingestAnalytics(const json& body) {
    const AnalyticsBatch batch = parseAnalyticsBatch(body);
    // An empty batch is answered without a store call.
    if (batch.events.empty()) return {};
    return store_.insertEvents(batch.installation, batch.events, clock_());
}

bool Service::healthy() { return store_.ping(); }

int Service::removeExpired() { return store_.deleteExpired(clock_()); }

}  // namespace territory::server
