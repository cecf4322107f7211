// The service on both stores: accounts and sessions, failed sign-in limits, game-services codes, the
// callable functions on the signed-in account only, remote configuration and analytics.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "CoreFixtures.h"
#include "core/ApiError.h"
#include "core/Service.h"
#include "support/TestStores.h"

namespace territory::server {
namespace {

using nlohmann::json;
using test::sampleRecord;

// Drives a Service through its public calls and checks both what it answers and what it leaves in
// the store. The fixture builds the service on the store of its base class and on a clock that
// moves only when a test advances it, so expiry and lock-out are reached without waiting. Most
// refusals pass through refusal(), which turns a thrown ApiError into its status text, so a
// refused call and an answered one compare alike. Tests that need other limits build a second
// service on the same store and clock.
const std::string kPlayerKey = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// Each test runs once per store given by the parameters at the end of the file. The fixture owns
// the clock and the service, while the store comes from the base and is reached through store().
class ServiceTest : public test::EveryStoreTest {
protected:
    // The base goes first because makeService() needs store() to be ready.
    void SetUp() override {
        EveryStoreTest::SetUp();
        // A skip raised in the base SetUp() returns only from that function, so without this check
        // the code below would go on to use the store in a skipped test.
        if (IsSkipped()) return;
        // Default options: the limits and lifetimes the tests expect from service() are the
        // defaults of ServiceOptions.
        service_ = makeService({});
    }

    // The service reads the time through a lambda that captures the fixture, so it must not
    // outlive the fixture. Every service made here shares clock_ and the store, which lets a test
    // run stricter limits over the same data.
    std::unique_ptr<Service> makeService(ServiceOptions options) {
        return std::make_unique<Service>(store(), options, [this] { return clock_.now(); });
    }
    // Valid only after SetUp() has run to its end, since service_ is null until then.
    Service& service() { return *service_; }

    // The protocol status the call is refused with ("" when it is not refused).
    static std::string refusal(const std::function<void()>& call) {
        try {
            // Only ApiError is turned into a status. Any other exception leaves refusal() and
            // gtest reports it as a failure of the test, so a crash in the store cannot pass for a
            // refusal.
            call();
        } catch (const ApiError& error) {
            return error.status();
        }
        return "";
    }

    // Declared before service_ and so destroyed after it: the service's time lambda has a live
    // clock for as long as the service exists.
    test::TestClock clock_;
    std::unique_ptr<Service> service_;
};

TEST_P(ServiceTest, SignUpAndSignInGiveSessionsOfOneAccount) {
    const SignedInSession created = service().signUp("Ann@Example.com", "hunter22");
    // rfind with position 0 can match only at the very start, so a result of 0 means the id begins
    // with "u_".
    EXPECT_EQ(created.userId.rfind("u_", 0), 0u);
    EXPECT_EQ(created.email, "ann@example.com");
    EXPECT_EQ(created.expiresIn, 3600);
    EXPECT_NE(created.idToken, created.refreshToken);
    EXPECT_EQ(service().authenticate(created.idToken), created.userId);

    // The capitals differ from those used at sign-up, so the account is found only if the address
    // is brought to one form on both paths.
    const SignedInSession again = service().signInWithPassword("ANN@example.com", "hunter22", "10.0.0.1");
    EXPECT_EQ(again.userId, created.userId);
    EXPECT_NE(again.idToken, created.idToken);
    EXPECT_EQ(service().authenticate(created.idToken), created.userId);  // one session per device
    EXPECT_EQ(service().lookup(created.userId).email, "ann@example.com");

    // From here the test looks past the service at what was really written.
    const auto stored = store().findAccountByEmail("ann@example.com");
    ASSERT_TRUE(stored && stored->passwordHash);
    // An encoded Argon2 hash starts with the name of its variant, so this prefix shows that the
    // password itself was not stored.
    EXPECT_EQ(stored->passwordHash->rfind("$argon2id$", 0), 0u);
    EXPECT_FALSE(store().findSessionByIdToken(created.idToken));  // only hashes are kept

    // The domain is in capitals this time: the uniqueness check has to work on the lower-case
    // form, or a second account would appear.
    EXPECT_EQ(refusal([&] { service().signUp("ann@EXAMPLE.com", "other-pass"); }), "EMAIL_EXISTS");
    EXPECT_EQ(refusal([&] { service().signInWithPassword("bob@example.com", "hunter22", "10.0.0.1"); }),
              "EMAIL_NOT_FOUND");
    EXPECT_EQ(refusal([&] { service().signInWithPassword("ann@example.com", "hunter23", "10.0.0.1"); }),
              "INVALID_PASSWORD");
    EXPECT_EQ(refusal([&] { service().signUp("not-an-email", "hunter22"); }), "INVALID_ARGUMENT");
    // Five characters, one below the shortest accepted length of six.
    EXPECT_EQ(refusal([&] { service().signUp("cat@example.com", "short"); }), "INVALID_ARGUMENT");
    // The refused sign-up must leave no account behind, which the status alone would not show.
    EXPECT_FALSE(store().findAccountByEmail("cat@example.com"));
}

TEST_P(ServiceTest, AFloodOfWrongPasswordsLocksTheAccountUntilTheWindowPasses) {
    service().signUp("ann@example.com", "hunter22");
    // Ten failures fill the default limit for one account. Each is still answered as a plain wrong
    // password; the lock shows from the eleventh attempt on.
    for (int i = 0; i < 10; ++i) {
        // The address changes with i, so each address has a single failure and only the count kept
        // for the account can cause the lock.
        EXPECT_EQ(refusal([&] { service().signInWithPassword("ann@example.com", "wrong-" + std::to_string(i),
                                                             "10.0.0." + std::to_string(i)); }),
                  "INVALID_PASSWORD");
    }
    // Caught by hand because refusal() gives only the status, and this test also needs the HTTP
    // code and the waiting time.
    try {
        service().signInWithPassword("ann@example.com", "hunter22", "10.0.0.99");
        // Reached only when nothing was thrown; without it a sign-in that succeeded would let the
        // test pass silently.
        ADD_FAILURE() << "the right password got through a locked account";
    } catch (const ApiError& error) {
        EXPECT_EQ(error.httpStatus(), 429);
        EXPECT_EQ(error.status(), "TOO_MANY_ATTEMPTS");
        // The clock has not moved since the failures, so the wait is the whole window: 15 * 60 =
        // 900 seconds.
        EXPECT_EQ(error.retryAfterSeconds(), 15 * 60);
    }
    // 901 seconds, one past the announced wait.
    clock_.advance(15 * 60 + 1);
    EXPECT_EQ(service().signInWithPassword("ann@example.com", "hunter22", "10.0.0.99").email, "ann@example.com");

    // The success cleared the count: nine more failures are refused one by one, not locked.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(refusal([&] { service().signInWithPassword("ann@example.com", "wrong-pass", "10.0.1.1"); }),
                  "INVALID_PASSWORD");
    // Nine failures are one short of the ten that locked the account above, so the right password
    // still works.
    EXPECT_NO_THROW(service().signInWithPassword("ann@example.com", "hunter22", "10.0.1.1"));
}

TEST_P(ServiceTest, AnAddressThatKeepsFailingIsRefusedForEveryAccount) {
    ServiceOptions options;
    // Low enough to be reached with one failure of each kind.
    options.maxFailuresPerAddress = 3;
    // A service of its own, since the options are fixed when it is built.
    auto limited = makeService(options);
    limited->signUp("ann@example.com", "hunter22");

    // Three different failures raise one shared count for the address: an unknown e-mail makes 1,
    // an unknown code 2, a wrong password 3. Each keeps its own status, because the limit is not
    // yet reached when it starts.
    EXPECT_EQ(refusal([&] { limited->signInWithPassword("nobody@example.com", "hunter22", "10.0.0.7"); }),
              "EMAIL_NOT_FOUND");
    EXPECT_EQ(refusal([&] { limited->signInWithGameServices("made-up-code", "10.0.0.7"); }), "CODE_INVALID");
    EXPECT_EQ(refusal([&] { limited->signInWithPassword("ann@example.com", "wrong-pass", "10.0.0.7"); }),
              "INVALID_PASSWORD");
    // The fourth attempt has the right password, and this account has failed only once, so the
    // refusal comes from the address.
    EXPECT_EQ(refusal([&] { limited->signInWithPassword("ann@example.com", "hunter22", "10.0.0.7"); }),
              "TOO_MANY_ATTEMPTS");
    // Issuing a code takes no address, so the blocked address plays no part in it.
    const std::string code = limited->issueServerCode(kPlayerKey).code;
    // The limit has to be checked before the code is taken from the store. In the other order this
    // refusal would spend the code, and the last sign-in of this test would fail.
    EXPECT_EQ(refusal([&] { limited->signInWithGameServices(code, "10.0.0.7"); }), "TOO_MANY_ATTEMPTS");

    EXPECT_NO_THROW(limited->signInWithPassword("ann@example.com", "hunter22", "10.0.0.8"));
    EXPECT_NO_THROW(limited->signInWithGameServices(code, "10.0.0.8"));  // the refused attempt left it usable
}

TEST_P(ServiceTest, TokensExpireAndARefreshReplacesThePairOnce) {
    const SignedInSession first = service().signUp("ann@example.com", "hunter22");
    // Exactly the lifetime of the id token. A token issued at t with 3600 seconds is already
    // expired at t + 3600, not one second later.
    clock_.advance(3600);
    EXPECT_EQ(refusal([&] { service().authenticate(first.idToken); }), "TOKEN_EXPIRED");

    // The refresh token outlives the id token, so an expired id token does not stop the refresh.
    const SignedInSession second = service().refresh(first.refreshToken);
    EXPECT_EQ(second.userId, first.userId);
    EXPECT_EQ(service().authenticate(second.idToken), first.userId);
    // A refresh token works once: the refresh above put a new pair in place of the old one.
    EXPECT_EQ(refusal([&] { service().refresh(first.refreshToken); }), "UNAUTHENTICATED");
    // The same token gave TOKEN_EXPIRED before the refresh. Now its session is gone, so it is
    // unknown rather than expired.
    EXPECT_EQ(refusal([&] { service().authenticate(first.idToken); }), "UNAUTHENTICATED");
    // Here and on the next check the two kinds are swapped: a refresh token does not authenticate,
    // and an id token does not refresh.
    EXPECT_EQ(refusal([&] { service().authenticate(second.refreshToken); }), "UNAUTHENTICATED");
    EXPECT_EQ(refusal([&] { service().refresh(second.idToken); }), "UNAUTHENTICATED");
    EXPECT_EQ(refusal([&] { service().authenticate(""); }), "UNAUTHENTICATED");

    // 30 days, 2592000 seconds, after the second pair was issued. Its session is still in the
    // store, hence TOKEN_EXPIRED and not UNAUTHENTICATED.
    clock_.advance(30 * 24 * 3600);
    EXPECT_EQ(refusal([&] { service().refresh(second.refreshToken); }), "TOKEN_EXPIRED");
}

TEST_P(ServiceTest, SigningOutEndsBothTokensOfThatSessionOnly) {
    const SignedInSession phone = service().signUp("ann@example.com", "hunter22");
    const SignedInSession laptop = service().signInWithPassword("ann@example.com", "hunter22", "10.0.0.1");
    // Only the id token is passed, yet the refresh token of the same session has to stop working
    // too; otherwise the device could get a new pair after signing out.
    service().signOut(phone.idToken);
    EXPECT_EQ(refusal([&] { service().authenticate(phone.idToken); }), "UNAUTHENTICATED");
    EXPECT_EQ(refusal([&] { service().refresh(phone.refreshToken); }), "UNAUTHENTICATED");
    // Signing out needs a live session, so a repeat is refused instead of being ignored.
    EXPECT_EQ(refusal([&] { service().signOut(phone.idToken); }), "UNAUTHENTICATED");
    EXPECT_EQ(service().authenticate(laptop.idToken), laptop.userId);
}

TEST_P(ServiceTest, AGameServicesCodeSignsItsPlayerInOnceWithinFiveMinutes) {
    const ServerCode code = service().issueServerCode(kPlayerKey);
    // Seconds, the five minutes of the test's name.
    EXPECT_EQ(code.expiresIn, 300);
    const SignedInSession first = service().signInWithGameServices(code.code, "10.0.0.1");
    EXPECT_FALSE(first.email.has_value());
    // The clock stands still between the two attempts, so the code is refused because it was used
    // and not because of its age.
    EXPECT_EQ(refusal([&] { service().signInWithGameServices(code.code, "10.0.0.1"); }), "CODE_INVALID");

    // The same key on a second device (in capitals, even) is the same player.
    std::string upper = kPlayerKey;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(service().signInWithGameServices(service().issueServerCode(upper).code, "10.0.0.2").userId, first.userId);

    const ServerCode late = service().issueServerCode(kPlayerKey);
    // One second past the 300 the code is good for.
    clock_.advance(301);
    EXPECT_EQ(refusal([&] { service().signInWithGameServices(late.code, "10.0.0.1"); }), "CODE_INVALID");

    // 64 hexadecimal digits, so it passes as a key and simply belongs to another player.
    const std::string otherKey(64, 'e');
    EXPECT_NE(service().signInWithGameServices(service().issueServerCode(otherKey).code, "10.0.0.1").userId,
              first.userId);
    EXPECT_EQ(refusal([&] { service().issueServerCode("not-a-key"); }), "INVALID_ARGUMENT");
    // An empty code is refused as a malformed argument, while a well-formed but unknown one gets
    // CODE_INVALID.
    EXPECT_EQ(refusal([&] { service().signInWithGameServices("", "10.0.0.1"); }), "INVALID_ARGUMENT");
}

// Expected outcomes come back as a result with a code: 1 for done, -2 when a record already
// exists, -3 when there is none. Only a bad call is thrown as an ApiError.
TEST_P(ServiceTest, TheFunctionsActOnTheSignedInAccountsRecordOnly) {
    const std::string ann = service().signUp("ann@example.com", "hunter22").userId;
    const std::string bob = service().signUp("bob@example.com", "hunter22").userId;

    EXPECT_EQ(service().callFunction("GetUser", ann, json()), json({{"code", -3}}));
    EXPECT_EQ(service().callFunction("UpdateUser", ann, json{{"coins", 5}}), json({{"code", -3}}));
    EXPECT_EQ(service().callFunction("CreateUser", ann, sampleRecord()), json({{"code", 1}}));
    json second = sampleRecord();
    // The second record differs from the first, so if CreateUser overwrote an existing record, the
    // GetUser below would show it.
    second["coins"] = 999999;
    EXPECT_EQ(service().callFunction("CreateUser", ann, second), json({{"code", -2}}));
    EXPECT_EQ(service().callFunction("GetUser", ann, json()), sampleRecord());  // left as it was

    EXPECT_EQ(service().callFunction("UpdateUser", ann, json{{"coins", 900}}), json({{"code", 1}}));
    // An update replaces the value of one key, here a whole list, and the coins set just before
    // must survive it.
    EXPECT_EQ(service().callFunction("UpdateUser", ann, json{{"skins", json::array({0, 1, 4})}}), json({{"code", 1}}));
    json expected = sampleRecord();
    expected["coins"] = 900;
    expected["skins"] = json::array({0, 1, 4});
    // An empty object counts as no argument, just as null does.
    EXPECT_EQ(service().callFunction("GetUser", ann, json::object()), expected);

    // Bob has an account but no record. What Ann did must neither show up for him nor let him
    // update anything.
    EXPECT_EQ(service().callFunction("GetUser", bob, json()), json({{"code", -3}}));
    EXPECT_EQ(service().callFunction("UpdateUser", bob, json{{"coins", 1}}), json({{"code", -3}}));

    // The test twins keep records of their own.
    EXPECT_EQ(service().callFunction("GetUserTest", ann, json()), json({{"code", -3}}));
    EXPECT_EQ(service().callFunction("CreateUserTest", ann, sampleRecord()), json({{"code", 1}}));
    EXPECT_EQ(service().callFunction("UpdateUserTest", ann, json{{"level", 8}}), json({{"code", 1}}));
    EXPECT_EQ(service().callFunction("GetUserTest", ann, json())["level"], 8);
    // The level was changed in the test record only; the main record still equals what it was
    // before.
    EXPECT_EQ(service().callFunction("GetUser", ann, json()), expected);

    // A name that is not a callable function is an error of the call, not a result code.
    EXPECT_EQ(refusal([&] { service().callFunction("DeleteUser", ann, json()); }), "NOT_FOUND");
}

TEST_P(ServiceTest, AWrongArgumentChangesNothing) {
    const std::string ann = service().signUp("ann@example.com", "hunter22").userId;
    const std::string bob = service().signUp("bob@example.com", "hunter22").userId;
    // Ann gets a record and Bob does not. The cases below must be refused alike for both, which
    // shows that the argument is checked before the record is looked up: otherwise Bob's updates
    // would answer -3 and Ann's CreateUser -2.
    service().callFunction("CreateUser", ann, sampleRecord());
    json withExtra = sampleRecord();
    withExtra["gems"] = 3;
    // Case name, function and argument. The name goes into the failure message, since all cases
    // share the same two checks.
    const std::vector<std::tuple<const char*, std::string, json>> cases = {
        {"two keys", "UpdateUser", json{{"coins", 1}, {"level", 2}}},
        {"an unknown key", "UpdateUser", json{{"gems", 1}}},
        {"a wrong type", "UpdateUser", json{{"ads", "false"}}},
        {"out of range", "UpdateUser", json{{"coins", -10}}},
        {"no argument", "UpdateUser", json()},
        {"an argument to GetUser", "GetUser", json{{"coins", 1}}},
        {"an extra record key", "CreateUser", withExtra},
    };
    for (const auto& [what, function, data] : cases) {
        EXPECT_EQ(refusal([&] { service().callFunction(function, ann, data); }), "INVALID_ARGUMENT") << what;
        EXPECT_EQ(refusal([&] { service().callFunction(function, bob, data); }), "INVALID_ARGUMENT") << what;
    }
    // Ann's record is untouched by the refused calls, and the refused CreateUser made none for
    // Bob.
    EXPECT_EQ(service().callFunction("GetUser", ann, json()), sampleRecord());
    EXPECT_EQ(service().callFunction("GetUser", bob, json()), json({{"code", -3}}));
}

TEST_P(ServiceTest, RemoteConfigurationKeepsValidatedTextValues) {
    service().setConfig("interstitial_spacing", "3");
    service().setConfig("reward.bonus-factor", "1.5");
    // Setting a key again replaces its value, so the list below has two entries and not three.
    service().setConfig("interstitial_spacing", "4");
    EXPECT_EQ(service().configValues(), (std::vector<std::pair<std::string, std::string>>{
                                            {"interstitial_spacing", "4"}, {"reward.bonus-factor", "1.5"}}));
    EXPECT_TRUE(service().unsetConfig("reward.bonus-factor"));
    // The result tells whether the key was there to remove, so a second removal answers false
    // without an error.
    EXPECT_FALSE(service().unsetConfig("reward.bonus-factor"));
    EXPECT_EQ(refusal([&] { service().setConfig("bad key", "1"); }), "INVALID_ARGUMENT");
    // Longer than the 4096 bytes a value may have.
    EXPECT_EQ(refusal([&] { service().setConfig("big", std::string(5000, 'x')); }), "INVALID_ARGUMENT");
    // Only the spacing is left: one key was removed and the two refused ones were never stored.
    EXPECT_EQ(service().configValues().size(), 1u);
}

TEST_P(ServiceTest, AnAnalyticsBatchSentTwiceIsStoredOnce) {
    // Two events with ids of their own. A client that got no answer can send the very same batch
    // again.
    const json batch = {{"installation", "dev-1"},
                        {"events", json::array({json{{"id", "e-1"}, {"name", "level_started"}, {"time", 1000},
                                                     {"params", test::eventParams({{"level", "3"}})}},
                                                json{{"id", "e-2"}, {"name", "level_finished"}, {"time", 2000},
                                                     {"params", test::eventParams({{"level", "3"},
                                                                                   {"time_for_level", "84"},
                                                                                   {"results", "win"}})}}})}};
    const InsertResult first = service().ingestAnalytics(batch);
    EXPECT_EQ(first.accepted, 2);
    EXPECT_EQ(first.duplicates, 0);
    // Events already stored are counted as duplicates and not refused, so a repeat succeeds.
    const InsertResult again = service().ingestAnalytics(batch);
    EXPECT_EQ(again.accepted, 0);
    EXPECT_EQ(again.duplicates, 2);

    json broken = batch;
    // The time is text, so this event is malformed. The two valid events before it do not save the
    // batch, which is refused as a whole.
    broken["events"].push_back(json{{"id", "e-3"}, {"name", "level_started"}, {"time", "soon"}});
    EXPECT_EQ(refusal([&] { service().ingestAnalytics(broken); }), "INVALID_ARGUMENT");
    const auto stored = store().eventsNamed({"level_started", "level_finished"});
    // Three batches were sent, yet only the two events of the first are there. ASSERT, because
    // stored[1] is read next.
    ASSERT_EQ(stored.size(), 2u);
    // The second parameter of the second event: the order of parameters survives the store.
    EXPECT_EQ(stored[1].event.params[1], (std::pair<std::string, std::string>{"time_for_level", "84"}));
}

// Gives the TEST_P cases their parameters; without it they would have no store to run on.
TERRITORY_INSTANTIATE_FOR_EVERY_STORE(ServiceTest);

}  // namespace
}  // namespace territory::server
