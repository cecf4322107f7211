// Sign-in over the game server: the kept session, the error names, the refresh of an expired token.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "services/online/FakeGameServer.h"
#include "support/FileText.h"
#include "support/TempDataFolder.h"

namespace territory::online {
namespace {

using test::FakeGameServer;
using test::fileText;

// Gives each test a server, a data folder and a platform that can be restarted. The order of the
// members matters: start() reads the folder's path and the server's address, so both must exist
// before platform is initialised, and both outlive it on destruction.
class ServerAuthTest : public ::testing::Test {
protected:
    test::TempDataFolder data;
    FakeGameServer server;
    std::unique_ptr<ServerPlatform> platform = start();

    // Builds a platform on the same folder and server, which is what a new run of the game amounts
    // to. Tests call platform.reset() first, because a plain assignment would construct the new
    // platform while the old one was still alive on the same session file.
    std::unique_ptr<ServerPlatform> start() {
        return std::make_unique<ServerPlatform>(test::testSettings(), server.url(), data.path());
    }
    IAuthService& auth() { return *platform->platform().auth; }
    // Lets the platform finish its outstanding work and checks that the task completed with it.
    // Copies of a task share their outcome, so a caller may use the returned task or go on reading
    // the one it passed in.
    template <class T>
    Task<T> wait(Task<T> task) {
        EXPECT_TRUE(test::settle(*platform));
        EXPECT_TRUE(task.IsCompleted());
        return task;
    }
};

TEST_F(ServerAuthTest, AnAccountMadeHereIsSignedInAgainOnTheNextRunWithoutTheTokensEverLogged) {
    Log::Capture log;
    server.answer("POST /v1/accounts/signUp", 200,
                  FakeGameServer::session("u_1", "id-token-secret", "refresh-token-secret", 3600, "a@b.c"));
    // Answers only to the id token handed out at sign-up. The reload after the restart can
    // therefore succeed only if that token was read back from the session file.
    server.on("POST /v1/accounts/lookup", [](const FakeGameServer::Seen& s, httplib::Response& res) {
        if (s.bearer == "id-token-secret")
            return FakeGameServer::reply(res, 200, {{"userId", "u_1"}, {"email", "a@b.c"}});
        FakeGameServer::refuse(res, 401, "UNAUTHENTICATED", "unknown token");
    });
    int changes = 0;
    auth().StateChanged.connect([&] { ++changes; });

    auto created = wait(auth().CreateUserWithEmailAndPasswordAsync("a@b.c", "password-secret"));
    ASSERT_FALSE(created.IsFaulted()) << created.Error().message;
    EXPECT_EQ(created.Result().UserId, "u_1");
    // Signing in raises StateChanged once, not once for the account and again for the session.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(server.seen("/v1/accounts/signUp").at(0).json(),
              (nlohmann::json{{"email", "a@b.c"}, {"password", "password-secret"}}));
    ASSERT_TRUE(auth().CurrentUser());
    EXPECT_EQ(auth().CurrentUser()->Email, "a@b.c");

    const auto file = data.path() / "Online" / "session.json";
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type. The file holds the tokens, so
    // its owner may read and write it and no one else may do either.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    platform.reset();
    platform = start();
    // The user is there right after construction, before any request has been made, so the session
    // comes from the file and not from the server.
    ASSERT_TRUE(auth().CurrentUser());
    EXPECT_EQ(auth().CurrentUser()->UserId, "u_1");
    auto reloaded = wait(auth().ReloadAsync());
    EXPECT_FALSE(reloaded.IsFaulted());

    // The capture has been running since before the sign-up, so this covers creating the account,
    // the restart and the reload.
    for (const char* secret : {"id-token-secret", "refresh-token-secret", "password-secret"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(ServerAuthTest, EveryRefusalOfTheServerHasItsErrorName) {
    struct Case {
        const char* path;
        int http;
        const char* status;
        std::string email, password;
        const char* expected;
    };
    // The server's status is not always enough to choose the name. Both INVALID_ARGUMENT rows
    // carry the same code and status, and the name follows from what was sent: "no-at-sign" gives
    // InvalidEmail, while a good address with the password "short" gives WeakPassword. The 500 and
    // 503 rows give Failure and not the network error, since the server did answer.
    const Case cases[] = {
        {"signInWithPassword", 404, "EMAIL_NOT_FOUND", "a@b.c", "secret1", AuthErrors::UserNotFound},
        {"signInWithPassword", 401, "INVALID_PASSWORD", "a@b.c", "secret1", AuthErrors::WrongPassword},
        {"signInWithPassword", 429, "TOO_MANY_ATTEMPTS", "a@b.c", "secret1", AuthErrors::TooManyRequests},
        {"signUp", 409, "EMAIL_EXISTS", "a@b.c", "secret1", AuthErrors::EmailAlreadyInUse},
        {"signUp", 400, "INVALID_ARGUMENT", "no-at-sign", "secret1", AuthErrors::InvalidEmail},
        {"signUp", 400, "INVALID_ARGUMENT", "a@b.c", "short", AuthErrors::WeakPassword},
        {"signUp", 500, "INTERNAL", "a@b.c", "secret1", AuthErrors::Failure},
        {"signInWithGameServices", 401, "CODE_INVALID", "", "", AuthErrors::InvalidCredential},
        {"signInWithGameServices", 503, "UNAVAILABLE", "", "", AuthErrors::Failure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.status);
        server.on(std::string("POST /v1/accounts/") + c.path,
                  [&c](const FakeGameServer::Seen&, httplib::Response& res) {
                      FakeGameServer::refuse(res, c.http, c.status, std::string("refused: ") + c.status);
                  });
        // The path decides which call is made. The rows for signInWithGameServices leave email and
        // password empty because that sign-in sends a code instead.
        Task<AuthUser> task = std::string(c.path) == "signUp"
                                  ? auth().CreateUserWithEmailAndPasswordAsync(c.email, c.password)
                              : std::string(c.path) == "signInWithPassword"
                                  ? auth().SignInWithCredentialAsync(Credential::FromEmail(c.email, c.password))
                                  : auth().SignInWithCredentialAsync(Credential::FromServerCode("code"));
        wait(task);
        ASSERT_TRUE(task.IsFaulted());
        EXPECT_EQ(task.Error().authError, c.expected);
        // The server's own status and message travel along with the mapped name, so two refusals
        // that share a name, such as INTERNAL and UNAVAILABLE, can still be told apart.
        EXPECT_EQ(task.Error().data, c.status);
        EXPECT_EQ(task.Error().message, std::string("refused: ") + c.status);
        EXPECT_FALSE(auth().CurrentUser());
    }
    // A 200 that is no session is refused too, and signs no one in.
    server.answer("POST /v1/accounts/signInWithGameServices", 200, {{"userId", "u_1"}});
    auto task = wait(auth().SignInWithCredentialAsync(Credential::FromServerCode("code")));
    ASSERT_TRUE(task.IsFaulted());
    // The body has a userId but no tokens, so there is nothing to build a session from, whatever
    // the HTTP status says.
    EXPECT_EQ(task.Error().authError, AuthErrors::Failure);
    EXPECT_FALSE(auth().CurrentUser());
}

TEST_F(ServerAuthTest, AnExpiredTokenIsRefreshedBeforeTheReloadAndARefusedRefreshFailsIt) {
    // expiresIn 0: the id token is expired as soon as it arrives.
    server.answer("POST /v1/accounts/signInWithGameServices", 200,
                  FakeGameServer::session("u_7", "old-id", "old-refresh", 0));
    // Accepts "old-refresh" and refuses anything else, as a server does whose refresh tokens work
    // once. The new pair also has a lifetime of 0, so the next reload has to refresh again.
    server.on("POST /v1/accounts/refresh", [](const FakeGameServer::Seen& s, httplib::Response& res) {
        if (s.json()["refreshToken"] == "old-refresh")
            return FakeGameServer::reply(res, 200, FakeGameServer::session("u_7", "new-id", "new-refresh", 0));
        FakeGameServer::refuse(res, 401, "UNAUTHENTICATED", "refresh token used already");
    });
    server.on("POST /v1/accounts/lookup", [](const FakeGameServer::Seen& s, httplib::Response& res) {
        if (s.bearer == "new-id") return FakeGameServer::reply(res, 200, {{"userId", "u_7"}, {"email", nullptr}});
        FakeGameServer::refuse(res, 401, "TOKEN_EXPIRED", "expired");
    });
    ASSERT_FALSE(wait(auth().SignInWithCredentialAsync(Credential::FromServerCode("c"))).IsFaulted());

    auto first = wait(auth().ReloadAsync());
    EXPECT_FALSE(first.IsFaulted()) << first.Error().message;
    ASSERT_EQ(server.seen("/v1/accounts/refresh").size(), 1u);
    // The first lookup the server saw already carried the new token, so the refresh came before it
    // and no request was spent on the expired one.
    EXPECT_EQ(server.seen("/v1/accounts/lookup").at(0).bearer, "new-id");

    // The pair the refresh made is the one kept: a new run refreshes with it (and this server refuses).
    platform.reset();
    platform = start();
    auto second = wait(auth().ReloadAsync());
    ASSERT_TRUE(second.IsFaulted());
    EXPECT_EQ(server.seen("/v1/accounts/refresh").at(1).json()["refreshToken"], "new-refresh");
    EXPECT_EQ(second.Error().data, "UNAUTHENTICATED");
    // Still the single lookup of the first reload: once the refresh is refused, the reload ends
    // with that error and does not try the old token.
    EXPECT_EQ(server.seen("/v1/accounts/lookup").size(), 1u);
}

TEST_F(ServerAuthTest, ATokenLifetimeBeyondAnyRealOneIsLongRatherThanOver) {
    // A lifetime of 1e300 seconds fits no integer clock. The expiry has to be limited to something
    // far ahead; if the conversion wrapped into the past, the reload would ask for a refresh, and
    // the test expects none, with "id-3" used as it is.
    server.answer("POST /v1/accounts/signInWithGameServices", 200,
                  {{"userId", "u_3"}, {"idToken", "id-3"}, {"refreshToken", "refresh-3"}, {"expiresIn", 1e300}});
    server.answer("POST /v1/accounts/lookup", 200, {{"userId", "u_3"}});
    ASSERT_FALSE(wait(auth().SignInWithCredentialAsync(Credential::FromServerCode("c"))).IsFaulted());

    auto reloaded = wait(auth().ReloadAsync());
    EXPECT_FALSE(reloaded.IsFaulted()) << reloaded.Error().message;
    EXPECT_TRUE(server.seen("/v1/accounts/refresh").empty());
    ASSERT_EQ(server.seen("/v1/accounts/lookup").size(), 1u);
    EXPECT_EQ(server.seen("/v1/accounts/lookup").at(0).bearer, "id-3");
}

TEST_F(ServerAuthTest, SignOutForgetsTheSessionAtOnceAndTellsTheServer) {
    server.answer("POST /v1/accounts/signInWithPassword", 200, FakeGameServer::session("u_2", "id-2", "refresh-2"));
    server.answer("POST /v1/accounts/signOut", 200, nlohmann::json::object());
    ASSERT_FALSE(wait(auth().SignInWithCredentialAsync(Credential::FromEmail("a@b.c", "secret1"))).IsFaulted());
    int changes = 0;
    // Connected after the sign-in, so the count below belongs to SignOut alone.
    auth().StateChanged.connect([&] { ++changes; });

    auth().SignOut();
    // These checks come before settle on purpose: the user, the signal and the file must be dealt
    // with inside SignOut, without waiting for the server.
    EXPECT_FALSE(auth().CurrentUser());
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(std::filesystem::exists(data.path() / "Online" / "session.json"));
    ASSERT_TRUE(test::settle(*platform));
    ASSERT_EQ(server.seen("/v1/accounts/signOut").size(), 1u);
    // The request still carries the token of the session that was just forgotten, so the token has
    // to be taken before the session is cleared.
    EXPECT_EQ(server.seen("/v1/accounts/signOut").at(0).bearer, "id-2");

    auto reload = auth().ReloadAsync();
    // Nothing is settled in between: with no user signed in, the reload fails at once and needs no
    // request.
    EXPECT_TRUE(reload.IsFaulted());
    platform.reset();
    platform = start();
    EXPECT_FALSE(auth().CurrentUser());
}

TEST_F(ServerAuthTest, ADamagedSessionFileMeansSigningInAgain) {
    std::filesystem::create_directories(data.path() / "Online");
    // The file is valid JSON, but userId is a number where a string belongs and the tokens are
    // absent. The platform starts without a user and, as the last check shows, leaves the file as
    // it found it.
    std::ofstream(data.path() / "Online" / "session.json") << "{\"userId\": 3}";
    platform.reset();
    platform = start();
    EXPECT_FALSE(auth().CurrentUser());
    EXPECT_EQ(fileText(data.path() / "Online" / "session.json"), "{\"userId\": 3}");
}

}  // namespace
}  // namespace territory::online
