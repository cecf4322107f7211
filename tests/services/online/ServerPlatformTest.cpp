// The platform as a whole: a run without a server answers at once, an unreachable or silent server
// gives the network errors within the timeouts, and the services check tells the two apart.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "services/online/FakeGameServer.h"
#include "support/TempDataFolder.h"

namespace territory::online {
namespace {

using test::FakeGameServer;

// The empty address means that no server is configured. The test never settles the platform: each
// result is read straight after its call, so the services must complete their tasks before
// returning.
TEST(ServerPlatformTest, WithoutAServerEveryAnswerIsThereOnTheCallingFrame) {
    test::TempDataFolder data;
    ServerPlatform platform(test::testSettings(), "", data.path());
    OnlinePlatform& p = platform.platform();

    auto check = p.servicesCheck->CheckAndFixDependenciesAsync();
    ASSERT_TRUE(check.IsFaulted());
    EXPECT_EQ(check.Error().message, "No game server configured");
    auto signIn = p.auth->SignInWithCredentialAsync(Credential::FromEmail("a@b.c", "secret1"));
    ASSERT_TRUE(signIn.IsFaulted());
    EXPECT_EQ(signIn.Error().authError, AuthErrors::NetworkRequestFailed);
    EXPECT_TRUE(p.auth->CreateUserWithEmailAndPasswordAsync("a@b.c", "secret1").IsFaulted());
    EXPECT_TRUE(p.auth->ReloadAsync().IsFaulted());
    auto call = p.functions->CallAsync("GetUser", nullptr);
    ASSERT_TRUE(call.IsFaulted());
    EXPECT_EQ(call.Error().functionError, FunctionErrors::Unavailable);
    EXPECT_TRUE(p.remoteConfig->FetchAndActivateAsync().IsFaulted());
    // An optional tells a callback that never ran from one that ran with an empty string. The
    // empty string is how a missing code is reported, so the caller is not left waiting.
    std::optional<std::string> code;
    p.gameServices->RequestServerSideAccess(true, [&](std::string c) { code = c; });
    EXPECT_EQ(code, "");
    EXPECT_FALSE(platform.Busy());
    // The identifier is there even without a server, so it does not depend on a sign-in or an
    // answer.
    EXPECT_EQ(p.deviceUniqueIdentifier.size(), 32u);
}

// Every call a sign-in makes, against an address that gives no answer.
void expectNetworkErrors(const std::string& url, const std::filesystem::path& folder) {
    // A session of an earlier run, so the functions have a user to call as.
    std::filesystem::create_directories(folder / "Online");
    // Written before the platform is constructed, because the platform picks up the kept session
    // when it starts. Without a user, the reload and the function call would fail locally and
    // never try the address.
    std::ofstream(folder / "Online" / "session.json")
        << R"({"userId": "u_1", "email": null, "idToken": "i", "refreshToken": "r", "expiresAt": 99999999999})";
    auto settings = test::testSettings();
    // Both timeouts are cut to 0.3 seconds, since against a silent server the failure comes only
    // when they run out.
    settings.connectTimeoutSeconds = settings.requestTimeoutSeconds = 0.3f;
    ServerPlatform platform(settings, url, folder);
    OnlinePlatform& p = platform.platform();
    auto check = p.servicesCheck->CheckAndFixDependenciesAsync();
    auto signIn = p.auth->SignInWithCredentialAsync(Credential::FromServerCode("c"));
    auto reload = p.auth->ReloadAsync();
    auto call = p.functions->CallAsync("GetUser", nullptr);
    auto fetch = p.remoteConfig->FetchAndActivateAsync();
    std::optional<std::string> code;
    p.gameServices->Authenticate(nullptr);
    p.gameServices->RequestServerSideAccess(true, [&](std::string c) { code = c; });
    ASSERT_TRUE(test::settle(platform));

    ASSERT_TRUE(check.IsCompleted());
    // An unreachable server is a result of the check and not a fault: the task succeeds with
    // UnavailableOther. A run with no server configured faults instead, and that is how the caller
    // tells the two apart.
    ASSERT_FALSE(check.IsFaulted());
    EXPECT_EQ(check.Result(), DependencyStatus::UnavailableOther);
    ASSERT_TRUE(signIn.IsFaulted());
    EXPECT_EQ(signIn.Error().authError, AuthErrors::NetworkRequestFailed);
    ASSERT_TRUE(reload.IsFaulted());
    EXPECT_EQ(reload.Error().authError, AuthErrors::NetworkRequestFailed);
    ASSERT_TRUE(call.IsFaulted());
    EXPECT_EQ(call.Error().functionError, FunctionErrors::Unavailable);
    EXPECT_TRUE(fetch.IsFaulted());
    // The callback has to run on failure too, with an empty code; were it skipped, the optional
    // would still have no value here.
    EXPECT_EQ(code, "");
    // A failed reload keeps the session: the sign-in decides what to do with it.
    EXPECT_TRUE(p.auth->CurrentUser());
}

TEST(ServerPlatformTest, AClosedPortGivesTheNetworkErrors) {
    test::TempDataFolder data;
    std::string url;
    {
        // Lives just long enough to supply an address. When the block ends the server is gone, and
        // connecting to its old port is refused.
        FakeGameServer gone;
        url = gone.url();
    }
    expectNetworkErrors(url, data.path());
}

TEST(ServerPlatformTest, AServerThatNeverAnswersGivesTheNetworkErrorsWithinTheTimeouts) {
    test::TempDataFolder data;
    // Takes connections but sends nothing back, so here the errors come from the timeouts and not
    // from a refused connection.
    test::SilentServer silent;
    expectNetworkErrors(silent.url(), data.path());
}

TEST(ServerPlatformTest, AServerThatCouldNotBeReachedIsLeftAloneForAMomentThenTriedAgain) {
    test::TempDataFolder data;
    test::SilentServer silent;
    auto settings = test::testSettings();
    settings.connectTimeoutSeconds = settings.requestTimeoutSeconds = 0.2f;
    settings.unreachablePauseSeconds = 3;  // far longer than the steps below take, even on a busy machine
    ServerPlatform platform(settings, silent.url(), data.path());
    OnlinePlatform& p = platform.platform();
    auto first = p.servicesCheck->CheckAndFixDependenciesAsync();
    ASSERT_TRUE(test::settle(platform));
    // Taking the count also resets it, so each check counts the connections made since the one
    // before: 1 for the first attempt, 0 during the pause, 1 after it.
    ASSERT_EQ(silent.takeConnections(), 1);

    // The sign-in's next steps fail at once, without waiting out another timeout each.
    auto signIn = p.auth->SignInWithCredentialAsync(Credential::FromEmail("a@b.invalid", "secret1"));
    // A different service from the one that met the failure, yet it is held back as well: the
    // pause belongs to the server's address and is shared by the platform's requests.
    auto created = p.auth->CreateUserWithEmailAndPasswordAsync("a@b.invalid", "secret1");
    ASSERT_TRUE(test::settle(platform));
    EXPECT_EQ(signIn.Error().authError, AuthErrors::NetworkRequestFailed);
    EXPECT_EQ(created.Error().authError, AuthErrors::NetworkRequestFailed);
    EXPECT_EQ(silent.takeConnections(), 0) << "no new attempt during the pause";

    // The pause lasts 3 seconds and begins when the first attempt fails, so 3100 ms from here is
    // past its end.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    auto later = p.servicesCheck->CheckAndFixDependenciesAsync();
    ASSERT_TRUE(test::settle(platform));
    EXPECT_EQ(later.Result(), DependencyStatus::UnavailableOther);
    EXPECT_EQ(silent.takeConnections(), 1) << "after the pause the server is tried again";
}

TEST(ServerPlatformTest, ClosingTheGameAbortsARequestInFlight) {
    test::TempDataFolder data;
    test::SilentServer silent;
    auto settings = test::testSettings();
    settings.requestTimeoutSeconds = 600;  // the request would hang for ten minutes on its own
    // Declared outside the block so that it can still be read after the platform is destroyed.
    Task<DependencyStatus> check;
    {
        ServerPlatform platform(settings, silent.url(), data.path());
        check = platform.platform().servicesCheck->CheckAndFixDependenciesAsync();
        // Confirms that the request is really under way, so the end of the block destroys a
        // platform with work outstanding. The destructor must abort that request and not wait out
        // the 600 seconds.
        EXPECT_TRUE(platform.Busy());
    }
    // The answer never arrives once the platform is gone: nothing runs after its end.
    EXPECT_FALSE(check.IsCompleted());
}

TEST(ServerPlatformTest, TheServicesCheckIsAvailableWhenTheServerIsHealthy) {
    test::TempDataFolder data;
    FakeGameServer server;
    server.answer("GET /v1/health", 200, {{"ok", true}});
    // The address is given with a trailing slash. It must still lead to /v1/health, the one path
    // the server answers, and not to a path with a doubled slash.
    ServerPlatform platform(test::testSettings(), server.url() + "/", data.path());
    auto check = platform.platform().servicesCheck->CheckAndFixDependenciesAsync();
    EXPECT_FALSE(check.IsCompleted());  // answers come on a later frame, never inside the call
    ASSERT_TRUE(test::settle(platform));
    ASSERT_FALSE(check.IsFaulted());
    EXPECT_EQ(check.Result(), DependencyStatus::Available);
}

TEST(ServerPlatformTest, AConnectionTheServerClosedWhileIdleIsMadeAgain) {
    test::TempDataFolder data;
    FakeGameServer server(1);
    server.answer("GET /v1/health", 200, {{"ok", true}});
    ServerPlatform platform(test::testSettings(), server.url(), data.path());
    // The first round leaves a connection behind. The pause after it gives the server time to
    // close that connection, so the second round finds it dead and must connect afresh and not
    // report the server as unavailable.
    for (int i = 0; i < 2; ++i) {
        auto check = platform.platform().servicesCheck->CheckAndFixDependenciesAsync();
        ASSERT_TRUE(test::settle(platform));
        EXPECT_EQ(check.Result(), DependencyStatus::Available) << i;
        if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
}

TEST(ServerPlatformTest, AServerBehindAPathGetsEveryRequestBelowIt) {
    test::TempDataFolder data;
    FakeGameServer server;
    // The answer exists only below /game. If the platform kept just the host and port of the
    // address, the request would go to /v1/health and the check would not come back Available.
    server.answer("GET /game/v1/health", 200, {{"ok", true}});
    ServerPlatform platform(test::testSettings(), server.url() + "/game", data.path());
    auto check = platform.platform().servicesCheck->CheckAndFixDependenciesAsync();
    ASSERT_TRUE(test::settle(platform));
    EXPECT_EQ(check.Result(), DependencyStatus::Available);
}

}  // namespace
}  // namespace territory::online
