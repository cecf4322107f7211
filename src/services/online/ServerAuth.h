// The authentication service over the game server: the player's session (kept in the data folder so a
// returning player is already signed in), sign-in, account creation, profile reload and sign-out, and
// the fresh id token the other services send with their requests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/online/OnlinePlatform.h"
#include "services/online/ServerConnection.h"

namespace territory::online {

// The server's error status as the authentication error's name; email and password are what was sent
// (they tell an invalid e-mail from a weak password).
std::string AuthErrorName(const HttpAnswer& answer, const std::string& email = {}, const std::string& password = {});

class ServerAuth final : public IAuthService {
public:
    // dataFolder holds the session at Online/session.json.
    ServerAuth(ServerConnection& connection, std::filesystem::path dataFolder);

    std::string Name() const override { return "[DEFAULT]"; }
    std::optional<AuthUser> CurrentUser() const override;
    Task<Done> ReloadAsync() override;
    Task<AuthUser> SignInWithCredentialAsync(const Credential& credential) override;
    Task<AuthUser> CreateUserWithEmailAndPasswordAsync(const std::string& email, const std::string& password) override;
    void SignOut() override;

    // What an authorised request got back: the server's answer, or why no token could be had.
    struct AuthorizedAnswer {
        HttpAnswer http;
        std::optional<ServiceError> tokenError;
    };
    // Sends a POST with the signed-in user's id token (refreshed first when it has expired, and once
    // more when the server answers that it has); then runs on the main thread.
    void AuthorizedPost(std::string path, std::string body, std::function<void(const AuthorizedAnswer&)> then);

    // The session file (tests).
    std::filesystem::path sessionFile() const;

private:
    struct Session {
        std::string userId;
        std::optional<std::string> email;
        std::string idToken;
        std::string refreshToken;
        std::int64_t expiresAtSeconds = 0;  // wall clock, seconds since 1970
    };
    using TokenWaiter = std::function<void(const std::string& idToken, const ServiceError* error)>;

    // The user and token pair that j (the session file, or a sign-in's answer) holds, its expiry not
    // set; nothing when j holds no such session.
    static std::optional<Session> sessionOf(const nlohmann::json& j);

    void load();
    void save();
    void setSession(std::optional<Session> session);
    bool expired() const;
    // Hands then a usable id token: the current one, or a new one after a refresh (forced or expired).
    void withIdToken(bool forceRefresh, TokenWaiter then);
    void refresh();
    void postWithToken(std::string path, std::string body, bool mayRetry,
                       std::function<void(const AuthorizedAnswer&)> then);
    Task<AuthUser> signIn(const std::string& path, const std::string& body, const std::string& email,
                          const std::string& password);

    ServerConnection& connection_;
    std::filesystem::path dataFolder_;
    std::optional<Session> session_;
    bool refreshing_ = false;
    std::vector<TokenWaiter> refreshWaiters_;
};

}  // namespace territory::online
