/*
 * Keeps the player's session with the game server. Sign-in and sign-up both post through signIn,
 * whose answer becomes the session that setSession stores, saves and announces when the user
 * changes. Authorised requests go from AuthorizedPost through postWithToken to withIdToken, which
 * hands over the current token or queues the request until a single shared refresh has ended.
 * Answers arrive in callbacks, so the refresh and the profile reload check again that the session
 * they started from still stands.
 */
#include "services/online/ServerAuth.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "services/online/DeviceIdentity.h"

namespace territory::online {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A token this close to its end counts as expired: it could lapse on the way to the server.
constexpr std::int64_t kExpiryMarginSeconds = 30;

// Wall-clock time, because the expiry is saved to disk and must mean the same after a restart; a
// steady clock would not give that.
std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A rough test that only helps to name an error once the server has refused a request. "a@b"
// passes; "ab" is too short and "a@b@c" has two signs.
bool validEmail(const std::string& email) {
    if (email.size() < 3 || email.size() > 254) return false;
    int at = 0;
    for (unsigned char c : email) {
        if (c <= ' ' || c == 0x7f) return false;
        if (c == '@') ++at;
    }
    return at == 1;
}

// The order matters: contains is false for anything but an object, a const json must not be
// indexed with a missing key, and get throws on a value of another type.
bool nonEmptyString(const json& j, const char* key) {
    return j.contains(key) && j[key].is_string() && !j[key].get<std::string>().empty();
}

// Whether an answer of the server tells how long its id token lasts.
bool hasLifetime(const json& j) { return j.is_object() && j.contains("expiresIn") && j["expiresIn"].is_number(); }

// When the id token of an answer that has a lifetime expires.
std::int64_t expiryOf(const json& j) {
    // A lifetime beyond any real one is capped: converted whole it would overflow (in practice into
    // a time long past, so a token meant to last counted as expired on arrival).
    return nowSeconds() + static_cast<std::int64_t>(std::clamp(j["expiresIn"].get<double>(), -1e10, 1e10));
}

ServiceError offline() {
    ServiceError e;
    e.authError = AuthErrors::NetworkRequestFailed;
    e.message = "No game server configured";
    return e;
}

ServiceError failure(std::string message) {
    ServiceError e;
    e.authError = AuthErrors::Failure;
    e.message = std::move(message);
    return e;
}

ServiceError errorOf(const HttpAnswer& answer, const std::string& email = {}, const std::string& password = {}) {
    ServiceError e;
    e.authError = AuthErrorName(answer, email, password);
    e.message = answer.failureMessage();
    e.data = answer.errorStatus;
    return e;
}

}  // namespace

std::string AuthErrorName(const HttpAnswer& answer, const std::string& email, const std::string& password) {
    // Tested first, as a server that was not reached has given no status to go by.
    if (!answer.reached) return AuthErrors::NetworkRequestFailed;
    const std::string& s = answer.errorStatus;
    if (s == "EMAIL_NOT_FOUND") return AuthErrors::UserNotFound;
    if (s == "INVALID_PASSWORD") return AuthErrors::WrongPassword;
    if (s == "EMAIL_EXISTS") return AuthErrors::EmailAlreadyInUse;
    if (s == "CODE_INVALID") return AuthErrors::InvalidCredential;
    if (s == "TOO_MANY_ATTEMPTS") return AuthErrors::TooManyRequests;
    if (s == "TOKEN_EXPIRED") return AuthErrors::UserTokenExpired;
    // INVALID_ARGUMENT does not say which argument was bad, so the e-mail is judged first and then
    // the password: "ab" with "12345" gives InvalidEmail, "a@b" with "12345" gives WeakPassword.
    // Requests made without an e-mail skip both tests and end as Failure.
    if (s == "INVALID_ARGUMENT" && !email.empty() && !validEmail(email)) return AuthErrors::InvalidEmail;
    if (s == "INVALID_ARGUMENT" && !email.empty() && (password.size() < 6 || password.size() > 128))
        return AuthErrors::WeakPassword;
    return AuthErrors::Failure;
}

ServerAuth::ServerAuth(ServerConnection& connection, fs::path dataFolder)
    : connection_(connection), dataFolder_(std::move(dataFolder)) {
    load();
}

fs::path ServerAuth::sessionFile() const { return dataFolder_ / "Online" / "session.json"; }

std::optional<ServerAuth::Session> ServerAuth::sessionOf(const json& j) {
    // An absent or null e-mail is accepted and leaves the session without one, but an e-mail of
    // any other type voids the whole session, as does an empty id or token.
    if (!j.is_object() || !nonEmptyString(j, "userId") || !nonEmptyString(j, "idToken") ||
        !nonEmptyString(j, "refreshToken") || (j.contains("email") && !j["email"].is_string() && !j["email"].is_null()))
        return std::nullopt;
    Session s;
    s.userId = j["userId"].get<std::string>();
    if (j.contains("email") && j["email"].is_string()) s.email = j["email"].get<std::string>();
    s.idToken = j["idToken"].get<std::string>();
    s.refreshToken = j["refreshToken"].get<std::string>();
    return s;
}

void ServerAuth::load() {
    std::error_code ec;
    if (!fs::exists(sessionFile(), ec)) return;
    const auto text = FileText::read(sessionFile());
    // An unreadable file becomes a null json, which sessionOf turns down, so it ends as a damaged
    // session just like broken text.
    const json j = text ? json::parse(*text, nullptr, false) : json();
    std::optional<Session> s = sessionOf(j);
    if (!s || !j.contains("expiresAt") || !j["expiresAt"].is_number_integer()) {
        Log::warn("Online: the saved session is damaged, the player signs in again");
        return;
    }
    // A time already past is kept as it is: expired() then makes the first authorised request
    // refresh the token.
    s->expiresAtSeconds = j["expiresAt"].get<std::int64_t>();
    // Assigned directly and not through setSession, so a restored session is neither written back
    // nor announced by StateChanged.
    session_ = std::move(s);
    Log::info("Online: signed in from the saved session as " + session_->userId);
}

void ServerAuth::save() {
    const fs::path file = sessionFile();
    try {
        // Having no session is saved by removing the file, so the next start finds none to
        // restore. The error_code form keeps a failed removal from throwing.
        if (!session_) {
            std::error_code ec;
            fs::remove(file, ec);
            return;
        }
        json j;
        j["userId"] = session_->userId;
        j["email"] = session_->email ? json(*session_->email) : json(nullptr);
        j["idToken"] = session_->idToken;
        j["refreshToken"] = session_->refreshToken;
        j["expiresAt"] = session_->expiresAtSeconds;
        fs::create_directories(file.parent_path());
        ::chmod(file.parent_path().c_str(), 0700);
        // The temporary file is made 0600 and renamed into place, so the tokens are never readable by others.
        AtomicFile::write(file, j.dump());
        ::chmod(file.c_str(), 0600);
    } catch (const std::exception& e) {
        // Only the copy on disk is lost: session_ stays in force for the rest of the run.
        Log::error(std::string("Online: cannot keep the session: ") + e.what());
    }
}

// Only a change of user id raises StateChanged, so signing in again as the same user stays silent.
// It comes last, when session_ already holds the new state, so a listener that asks CurrentUser
// gets the new answer.
void ServerAuth::setSession(std::optional<Session> session) {
    const std::string before = session_ ? session_->userId : std::string();
    session_ = std::move(session);
    save();
    const std::string after = session_ ? session_->userId : std::string();
    if (before != after) StateChanged();
}

// No session counts as expired. With the margin of 30, a token that ends at second 1000 is expired
// from 970 on, as 970 + 30 >= 1000.
bool ServerAuth::expired() const {
    return !session_ || nowSeconds() + kExpiryMarginSeconds >= session_->expiresAtSeconds;
}

std::optional<AuthUser> ServerAuth::CurrentUser() const {
    if (!session_) return std::nullopt;
    return AuthUser{session_->userId, session_->email};
}

// The shared path of sign-in and sign-up. The body already holds what the server needs; email and
// password come along only so that errorOf can name a refusal.
Task<AuthUser> ServerAuth::signIn(const std::string& path, const std::string& body, const std::string& email,
                                  const std::string& password) {
    if (!connection_.configured()) return Task<AuthUser>::FromError(offline());
    Task<AuthUser> task;
    // The callback settles its own copy of task, so this relies on copies of a Task sharing one
    // state with the one returned below.
    connection_.Send({false, path, body, {}}, [this, task, email, password](const HttpAnswer& answer) {
        if (!answer.ok()) return task.SetError(errorOf(answer, email, password));
        const json j = json::parse(answer.body, nullptr, false);
        std::optional<Session> s = sessionOf(j);
        if (!s || !hasLifetime(j)) return task.SetError(failure("The game server's answer is not a session"));
        s->expiresAtSeconds = expiryOf(j);
        // Copied out before the session is moved away. The session is set before the task gets its
        // result, so code that continues from the task already finds the user signed in.
        AuthUser user{s->userId, s->email};
        setSession(std::move(s));
        task.SetResult(std::move(user));
    });
    return task;
}

Task<AuthUser> ServerAuth::SignInWithCredentialAsync(const Credential& credential) {
    if (credential.kind == Credential::Kind::GameServices)
        return signIn("/v1/accounts/signInWithGameServices", json{{"serverCode", credential.serverCode}}.dump(), {},
                      {});
    return signIn("/v1/accounts/signInWithPassword",
                  json{{"email", credential.email}, {"password", credential.password}}.dump(), credential.email,
                  credential.password);
}

Task<AuthUser> ServerAuth::CreateUserWithEmailAndPasswordAsync(const std::string& email, const std::string& password) {
    return signIn("/v1/accounts/signUp", json{{"email", email}, {"password", password}}.dump(), email, password);
}

void ServerAuth::SignOut() {
    if (!session_) return;
    // Copied first, because setSession drops the session while the request below still has to
    // carry its token.
    const std::string idToken = session_->idToken;
    setSession(std::nullopt);
    // The server forgets the session in the background; the answer changes nothing here.
    if (connection_.configured()) connection_.Send({false, "/v1/accounts/signOut", "{}", idToken}, nullptr);
}

// Calls then at once when there is no session or the token is still good, otherwise after the
// refresh, so callers must cope with both. The error pointer is null on success and valid only
// during the call.
void ServerAuth::withIdToken(bool forceRefresh, TokenWaiter then) {
    if (!session_) {
        const ServiceError e = failure("No user is signed in");
        return then({}, &e);
    }
    if (!forceRefresh && !expired()) return then(session_->idToken, nullptr);
    // Queued before the refresh starts, so the waiter is in the list however soon the answer
    // comes. Requests that need a new token during a refresh join it instead of sending another.
    refreshWaiters_.push_back(std::move(then));
    if (!refreshing_) refresh();
}

void ServerAuth::refresh() {
    refreshing_ = true;
    // session_ must be set here, which withIdToken has checked. The copy tells the callback
    // whether the session is still the one that was refreshed.
    const std::string used = session_->refreshToken;
    connection_.Send(
        {false, "/v1/accounts/refresh", json{{"refreshToken", used}}.dump(), {}},
        [this, used](const HttpAnswer& answer) {
            // The flag is cleared and the list emptied before any waiter runs: a waiter may call
            // withIdToken again, and would otherwise join a refresh that has already ended. The
            // clear is needed because a moved-from vector has unspecified contents.
            refreshing_ = false;
            auto waiters = std::move(refreshWaiters_);
            refreshWaiters_.clear();
            std::optional<ServiceError> error;
            const json j = answer.ok() ? json::parse(answer.body, nullptr, false) : json();
            if (!answer.ok()) {
                error = errorOf(answer);
            } else if (!hasLifetime(j) || !nonEmptyString(j, "idToken") || !nonEmptyString(j, "refreshToken")) {
                error = failure("The game server's answer is not a session");
            } else if (!session_ || session_->refreshToken != used) {
                // Signed out (or signed in anew) meanwhile: the refreshed pair belongs to no one now.
                error = failure("The session ended during its refresh");
            } else {
                // Both tokens are replaced, as the next refresh has to send the new refresh token.
                // The user stays the same, so save is called without setSession.
                session_->idToken = j["idToken"].get<std::string>();
                session_->refreshToken = j["refreshToken"].get<std::string>();
                session_->expiresAtSeconds = expiryOf(j);
                save();
            }
            // A failed refresh leaves session_ in place: the player stays signed in, and the next
            // request that finds the token expired tries again.
            if (error) Log::warn("Online: the session could not be refreshed: " + error->message);
            // A waiter may end the session (a continuation signing out): each gets the token as it came.
            const std::string idToken = error ? std::string() : session_->idToken;
            for (auto& w : waiters) w(idToken, error ? &*error : nullptr);
        });
}

void ServerAuth::AuthorizedPost(std::string path, std::string body, std::function<void(const AuthorizedAnswer&)> then) {
    postWithToken(std::move(path), std::move(body), true, std::move(then));
}

// mayRetry is true for the first attempt and false for the second, which also forces a refresh:
// the server has just refused a token that the local clock may still count as good.
void ServerAuth::postWithToken(std::string path, std::string body, bool mayRetry,
                               std::function<void(const AuthorizedAnswer&)> then) {
    withIdToken(!mayRetry, [this, path = std::move(path), body = std::move(body), mayRetry, then = std::move(then)](
                               const std::string& idToken, const ServiceError* error) mutable {
        if (error) {
            AuthorizedAnswer a;
            a.tokenError = *error;
            return then(a);
        }
        // path and body are copied into the request, since the callback needs them again for a
        // second attempt.
        HttpRequest request{false, path, body, idToken};
        connection_.Send(std::move(request), [this, path, body, mayRetry, then](const HttpAnswer& answer) mutable {
            // Expired on the way (or the clocks disagree): one more try with a refreshed token.
            if (mayRetry && answer.reached && answer.status == 401 && answer.errorStatus == "TOKEN_EXPIRED" && session_)
                return postWithToken(std::move(path), std::move(body), false, std::move(then));
            // Other answers, failed ones included, go to the caller in http. A TOKEN_EXPIRED on
            // the second attempt ends here as well, so one call posts at most twice.
            AuthorizedAnswer a;
            a.http = answer;
            then(a);
        });
    });
}

Task<Done> ServerAuth::ReloadAsync() {
    if (!connection_.configured()) return Task<Done>::FromError(offline());
    if (!session_) return Task<Done>::FromError(failure("No user is signed in"));
    Task<Done> task;
    // Kept for comparison when the answer arrives: the player may have signed out or switched user
    // by then, and this profile must not alter another user's session.
    const std::string userId = session_->userId;
    AuthorizedPost("/v1/accounts/lookup", "{}", [this, task, userId](const AuthorizedAnswer& a) {
        if (a.tokenError) return task.SetError(*a.tokenError);
        if (!a.http.ok()) return task.SetError(errorOf(a.http));
        const json j = json::parse(a.http.body, nullptr, false);
        if (!j.is_object() || !nonEmptyString(j, "userId"))
            return task.SetError(failure("The game server's answer is not a profile"));
        if (!session_ || session_->userId != userId || j["userId"].get<std::string>() != userId)
            return task.SetError(failure("The profile is not the signed-in user's"));
        std::optional<std::string> email;
        if (j.contains("email") && j["email"].is_string()) email = j["email"].get<std::string>();
        // The file is written only when the e-mail differs. An answer without an e-mail string
        // clears the stored one.
        if (email != session_->email) {
            session_->email = email;
            save();
        }
        task.SetResult(Done{});
    });
    return task;
}

}  // namespace territory::online
