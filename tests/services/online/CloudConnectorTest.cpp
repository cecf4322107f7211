/*
 * Checks the path from game records to the cloud: whether the services can be tried, who is signed
 * in, and how a change in the records becomes an UpdateUser call. The fake platform stands in for
 * the services, with its answers scripted before the calls that use them. Records and connector
 * are not handed to each other; they meet through the static Instance, which the first connector
 * takes and gives up when destroyed. A connector sends nothing until InitializeManager has taken
 * the platform's handles.
 */
#include "services/online/FirebaseCallbackManager.h"

#include <gtest/gtest.h>

#include "meta/UserDataManager.h"
#include "services/online/FakeOnlinePlatform.h"
#include "services/online/FirestoreDBFields.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

using nlohmann::json;
using test::FakeOnlinePlatform;
using test::messages;

TEST(FirestoreDBFieldsTest, DevelopmentCallsTheTestTwins) {
    using Names = FirestoreDBFields::FunctionsNames;
    EXPECT_FALSE(FirestoreDBFields::devFunctions);
    EXPECT_EQ(std::vector<std::string>({Names::CreateUser(), Names::GetUser(), Names::UpdateUser()}),
              (std::vector<std::string>{"CreateUser", "GetUser", "UpdateUser"}));
    // The names are worked out at each call, so switching the flag takes effect at once.
    FirestoreDBFields::devFunctions = true;
    EXPECT_EQ(std::vector<std::string>({Names::CreateUser(), Names::GetUser(), Names::UpdateUser()}),
              (std::vector<std::string>{"CreateUserTest", "GetUserTest", "UpdateUserTest"}));
    // The flag is static and would carry over into later tests. The checks above are EXPECTs,
    // which do not leave the test early, so this line is reached.
    FirestoreDBFields::devFunctions = false;
}

// The services check as the splash runs it.
struct CheckCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::function<void(FakeOnlinePlatform&)> script;  // null: no platform at all
    bool result;
    // The one line the check may log.
    std::string line;
};
// googletest finds this by its name and prints the case's name on a failure instead of its raw
// bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }


class ServicesCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(ServicesCheckTest, ReportsWhetherTheServicesCanBeTried) {
    const CheckCase& c = GetParam();
    // Making the fake is what puts a platform in place, so the case without a script leaves this
    // empty.
    std::optional<FakeOnlinePlatform> fake;
    if (c.script) {
        fake.emplace();
        // Holds callbacks back until runAll, so the result arrives after InitializeFirebase has
        // returned.
        fake->queue.deferred = true;
        c.script(*fake);
    }
    Log::Capture log;
    std::vector<bool> results;
    FirebaseCallbackManager::InitializeFirebase([&](bool ok) { results.push_back(ok); });
    if (fake) fake->queue.runAll();
    // Comparing whole lists also catches a callback that runs twice or not at all.
    EXPECT_EQ(results, std::vector<bool>{c.result});
    EXPECT_EQ(messages(log), std::vector<std::string>{c.line});
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ServicesCheckTest,
    testing::Values(CheckCase{"NoPlatform", nullptr, false, "InitializeFirebase error"},
                    CheckCase{"NoCheck", [](FakeOnlinePlatform& f) { f.platform.servicesCheck = nullptr; }, false,
                              "InitializeFirebase error"},
                    CheckCase{"CheckFailed",
                              [](FakeOnlinePlatform& f) { f.servicesCheck.check.fail(test::plainFailure(": no network")); },
                              false, "InitializeFirebase error: no network"},
                    CheckCase{"Available",
                              [](FakeOnlinePlatform& f) { f.servicesCheck.check.answer(online::DependencyStatus::Available); },
                              true, "InitializeFirebase Available"},
                    CheckCase{"AnyStatusIsTried",
                              [](FakeOnlinePlatform& f) {
                                  // An unfavourable status still gives true. The result is false
                                  // when there is no platform, no check, or the check itself
                                  // fails.
                                  f.servicesCheck.check.answer(online::DependencyStatus::UnavailableMissing);
                              },
                              true, "InitializeFirebase UnavailableMissing"}),
    [](const auto& p) { return std::string(p.param.name); });

class CloudConnectorTest : public testing::Test {
protected:
    // Instance is static, so it is cleared here to keep a connector of one test out of the next.
    ~CloudConnectorTest() override { IUserCloudConnector::Instance = nullptr; }

    test::TempDataFolder data;
    UserDataManager records{false};
    // Connectors are locals of the test bodies and keep pointers into this fake, so it has to
    // outlive them.
    FakeOnlinePlatform fake;
};

TEST_F(CloudConnectorTest, FollowsWhoIsSignedIn) {
    // Signed in before the connector exists: InitializeManager must report the present user
    // itself, without waiting for a change.
    fake.auth.setUser(online::AuthUser{"u-1", std::nullopt});
    FirebaseCallbackManager connector;
    Log::Capture log;
    connector.InitializeManager();
    fake.auth.SignOut();
    fake.auth.setUser(online::AuthUser{"u-2", std::nullopt});
    fake.auth.setUser(online::AuthUser{"u-2", std::nullopt});  // the same user again is no change
    // There are four notices: on listening, on sign-out, and on each of the two calls for u-2. The
    // last has no line after it because the user is the same.
    EXPECT_EQ(messages(log), (std::vector<std::string>{"AuthStateChanged", "Signed in u-1", "AuthStateChanged",
                                                       "Signed out u-1", "AuthStateChanged", "Signed in u-2",
                                                       "AuthStateChanged"}));
    ASSERT_TRUE(connector.userByAuth.at("[DEFAULT]"));
    EXPECT_EQ(connector.userByAuth.at("[DEFAULT]")->UserId, "u-2");
    EXPECT_EQ(connector.functions, &fake.functions);
}

TEST_F(CloudConnectorTest, EachSynchronisedChangeIsPushedAsOneEntry) {
    FirebaseCallbackManager connector;
    connector.InitializeManager();
    records.AfterFirstFrame();
    // One answer is queued for each of the three changes below.
    for (int i = 0; i < 3; ++i) fake.functions.answer("UpdateUser", {{"code", 1}});
    Log::Capture log;

    records.AddCoins(25);
    records.AddSkin(4);
    records.StoryComplete();

    ASSERT_EQ(fake.functions.received.size(), 3u);
    for (const auto& [name, argument] : fake.functions.received) EXPECT_EQ(name, "UpdateUser");
    EXPECT_EQ(fake.functions.received[0].second, (json{{"coins", 25}}));
    // The whole list goes out, not just the new skin: 0 and 1 were owned already and 4 joins them.
    EXPECT_EQ(fake.functions.received[1].second, (json{{"skins", {0, 1, 4}}}));
    EXPECT_EQ(fake.functions.received[2].second, (json{{"tutorial", false}}));
    EXPECT_TRUE(test::loggedInOrder(messages(log), {"UpdateUserDBField coins 25", "TaskProcessing_Function UpdateUserDBField",
                                                    "UpdateUserDBField skins [0,1,4]", "UpdateUserDBField tutorial False"}));
}

TEST_F(CloudConnectorTest, APushBeforeSignInIsSentAndItsRefusalOnlyLogged) {
    FirebaseCallbackManager connector;
    connector.InitializeManager();
    fake.functions.fail("UpdateUser", test::functionFailure("Unauthenticated"));
    Log::Capture log;
    connector.UpdateUserDBField("level", 3);
    // No user was set, yet the call is made; and it is made once, so a refusal brings no retry.
    EXPECT_EQ(fake.calls, std::vector<std::string>{"Call UpdateUser"});
    EXPECT_TRUE(test::loggedInOrder(messages(log), {"UpdateUserDBField level 3",
                                                    "TaskProcessing: UpdateUserDBField has Function exception: Unauthenticated"}));
}

TEST_F(CloudConnectorTest, WithoutServicesNothingIsSent) {
    FirebaseCallbackManager connector;
    connector.UpdateUserDBField("coins", 5);  // before the handles were taken
    // The functions are still there, but a platform without auth is enough to keep the connector
    // from sending.
    fake.platform.auth = nullptr;
    connector.InitializeManager();
    connector.UpdateUserDBField("coins", 6);
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(CloudConnectorTest, ASecondConnectorStaysInert) {
    FirebaseCallbackManager first;
    {
        FirebaseCallbackManager second;
        EXPECT_EQ(FirebaseCallbackManager::Instance, &first);
        EXPECT_EQ(IUserCloudConnector::Instance, &first);
        // The first connector is not initialized in this test, so a call seen here could come only
        // from the second.
        second.InitializeManager();
        second.UpdateUserDBField("coins", 5);
        EXPECT_TRUE(fake.calls.empty());
    }
    // The second connector's destructor must leave Instance alone, as it does not own it.
    EXPECT_EQ(FirebaseCallbackManager::Instance, &first);
}

TEST_F(CloudConnectorTest, AGoneConnectorNoLongerListens) {
    {
        FirebaseCallbackManager connector;
        connector.InitializeManager();
    }
    EXPECT_EQ(FirebaseCallbackManager::Instance, nullptr);
    EXPECT_EQ(IUserCloudConnector::Instance, nullptr);
    Log::Capture log;
    // Had the subscription outlived the connector, this change would call into a destroyed object.
    fake.auth.setUser(online::AuthUser{"u-1", std::nullopt});
    EXPECT_FALSE(log.contains("AuthStateChanged"));
}

}  // namespace
}  // namespace territory
