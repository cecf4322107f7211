// The callable functions over the game server: the result, the error names, the token's refresh.
#include <gtest/gtest.h>

#include <atomic>

#include "services/online/FakeGameServer.h"
#include "support/TempDataFolder.h"

namespace territory::online {
namespace {

using test::FakeGameServer;

// Gives each test a platform connected to a fake server. The folder and the server are declared
// first because the platform is built from their path and address, and so that it is destroyed
// before them.
class ServerFunctionsTest : public ::testing::Test {
protected:
    test::TempDataFolder data;
    FakeGameServer server;
    std::unique_ptr<ServerPlatform> platform =
        std::make_unique<ServerPlatform>(test::testSettings(), server.url(), data.path());

    IFunctionsService& functions() { return *platform->platform().functions; }
    // Signs in through the server-code path, so later calls have a token to send. With expiresIn 0
    // the token "id-1" is out of date on arrival, which forces a refresh before the first call. An
    // ASSERT here leaves only this helper, not the test that called it.
    void signIn(int expiresIn = 3600) {
        server.answer("POST /v1/accounts/signInWithGameServices", 200,
                      FakeGameServer::session("u_1", "id-1", "refresh-1", expiresIn));
        auto task = platform->platform().auth->SignInWithCredentialAsync(Credential::FromServerCode("c"));
        ASSERT_TRUE(test::settle(*platform));
        ASSERT_FALSE(task.IsFaulted());
    }
    // Makes one call and sees it through to its answer. Tests that need two calls in flight, or an
    // answer before settling, use functions().CallAsync directly.
    Task<FunctionResult> call(const std::string& name, const nlohmann::json& argument = nullptr) {
        auto task = functions().CallAsync(name, argument);
        EXPECT_TRUE(test::settle(*platform));
        EXPECT_TRUE(task.IsCompleted());
        return task;
    }
};

TEST_F(ServerFunctionsTest, TheAnswerIsTheResultOrTheErrorNameOfTheServersRefusal) {
    signIn();
    struct Case {
        int http;
        std::string body;
        const char* expectedError;  // null: success
    };
    // A 200 counts as success only if the body is an object whose "result" is an object too; the
    // number 3, plain text and a missing "result" all give Internal. For refusals the status in
    // the body picks the name. The 502 has an HTML page and so no status to read, and it gives
    // Internal, while the 503 with its JSON body gives Unavailable.
    const Case cases[] = {
        {200, R"({"result": {"code": 1}})", nullptr},
        {200, R"({"result": 3})", FunctionErrors::Internal},
        {200, "not json", FunctionErrors::Internal},
        {200, R"({"code": 1})", FunctionErrors::Internal},
        {401, R"({"error": {"status": "UNAUTHENTICATED", "message": "m"}})", FunctionErrors::Unauthenticated},
        {400, R"({"error": {"status": "INVALID_ARGUMENT", "message": "m"}})", FunctionErrors::InvalidArgument},
        {404, R"({"error": {"status": "NOT_FOUND", "message": "m"}})", FunctionErrors::NotFound},
        {429, R"({"error": {"status": "TOO_MANY_ATTEMPTS", "message": "m"}})", FunctionErrors::ResourceExhausted},
        {500, R"({"error": {"status": "INTERNAL", "message": "m"}})", FunctionErrors::Internal},
        {503, R"({"error": {"status": "UNAVAILABLE", "message": "m"}})", FunctionErrors::Unavailable},
        {502, "<html>bad gateway</html>", FunctionErrors::Internal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The handler holds c by reference. That works because call() settles before the loop
        // moves on, and the next round registers a new handler for the same path.
        server.on("POST /v1/functions/UpdateUser", [&c](const FakeGameServer::Seen&, httplib::Response& res) {
            res.status = c.http;
            res.set_content(c.body, "application/json");
        });
        auto task = call("UpdateUser", {{"coins", 250}});
        if (!c.expectedError) {
            ASSERT_FALSE(task.IsFaulted()) << task.Error().message;
            EXPECT_EQ(task.Result().Data, (nlohmann::json{{"code", 1}}));
        } else {
            ASSERT_TRUE(task.IsFaulted());
            EXPECT_EQ(task.Error().functionError, c.expectedError);
            // A failed function fills in functionError alone, so code that looks at authError does
            // not take it for a failed sign-in.
            EXPECT_FALSE(task.Error().authError);
        }
    }
    const auto sent = server.seen("/v1/functions/UpdateUser").at(0);
    EXPECT_EQ(sent.bearer, "id-1");
    // The argument is sent wrapped under "data", and the token travels in the header and not in
    // the body.
    EXPECT_EQ(sent.json(), (nlohmann::json{{"data", {{"coins", 250}}}}));
}

TEST_F(ServerFunctionsTest, AnExpiredTokenIsRefreshedOnceWhetherTheGameOrTheServerNoticesIt) {
    signIn(0);
    // Atomic because the handler that counts runs on a thread of the HTTP server while the test
    // reads the count on its own.
    std::atomic<int> refreshes{0};
    server.on("POST /v1/accounts/refresh", [&refreshes](const FakeGameServer::Seen&, httplib::Response& res) {
        ++refreshes;
        FakeGameServer::reply(res, 200,
                              FakeGameServer::session("u_1", "id-" + std::to_string(refreshes.load() + 1), "r", 3600));
    });
    server.on("POST /v1/functions/GetUser", [](const FakeGameServer::Seen& s, httplib::Response& res) {
        // Only the token of the first refresh is accepted, so a second refresh for the second call
        // would show up as a failure and not just as a higher count.
        if (s.bearer == "id-2") return FakeGameServer::reply(res, 200, {{"result", {{"code", -3}}}});
        FakeGameServer::refuse(res, 401, "TOKEN_EXPIRED", "expired");
    });
    // Two calls at once share one refresh.
    auto first = functions().CallAsync("GetUser", nullptr);
    auto second = functions().CallAsync("GetUser", nullptr);
    ASSERT_TRUE(test::settle(*platform));
    ASSERT_FALSE(first.IsFaulted()) << first.Error().message;
    ASSERT_FALSE(second.IsFaulted()) << second.Error().message;
    EXPECT_EQ(first.Result().Data["code"], -3);
    EXPECT_EQ(refreshes, 1);
    // A null argument is still sent as an explicit "data": null, so the body has the same shape
    // for each call.
    for (const auto& s : server.seen("/v1/functions/GetUser")) EXPECT_EQ(s.json(), (nlohmann::json{{"data", nullptr}}));

    // The token looks fresh here but the server says it expired: one refresh, one more try, then the error.
    server.on("POST /v1/functions/GetUser", [](const FakeGameServer::Seen&, httplib::Response& res) {
        FakeGameServer::refuse(res, 401, "TOKEN_EXPIRED", "expired");
    });
    auto third = call("GetUser");
    ASSERT_TRUE(third.IsFaulted());
    EXPECT_EQ(third.Error().functionError, FunctionErrors::Unauthenticated);
    EXPECT_EQ(refreshes, 2);
    // The two calls above made one request each. The third made two: one with "id-2", refused, and
    // one more after the second refresh. With the retry refused as well the call gives up, so the
    // total is 2 + 2 = 4 and the refreshes stop at 2.
    EXPECT_EQ(server.seen("/v1/functions/GetUser").size(), 4u);
}

TEST_F(ServerFunctionsTest, WithoutASignedInUserOrWithAnOddNameNothingIsSent) {
    auto task = functions().CallAsync("GetUser", nullptr);
    // The task is complete without settling, which shows that the call was turned down locally.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Error().functionError, FunctionErrors::Unauthenticated);
    // Signs in first, so the refusal below is due to the name and not to a missing user.
    signIn();
    // Put into the path as it stands, this name would lead out of /v1/functions/ to the sign-out
    // address. It is rejected before a request is built, and no request of either kind reaches the
    // server.
    auto odd = functions().CallAsync("../accounts/signOut", nullptr);
    ASSERT_TRUE(odd.IsCompleted());
    EXPECT_EQ(odd.Error().functionError, FunctionErrors::InvalidArgument);
    EXPECT_TRUE(server.seen("/v1/accounts/signOut").empty());
    for (const auto& s : server.seen()) EXPECT_EQ(s.path.find("/v1/functions/"), std::string::npos);
}

}  // namespace
}  // namespace territory::online
