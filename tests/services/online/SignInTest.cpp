/*
 * Drives AuthentificationController with scripted service answers and checks the calls it makes,
 * what it logs, and which coins and first-play flag the local record ends with. Constructing the
 * controller starts the sign-in: a kept user is reloaded, otherwise game services or the device
 * account sign in, and then GetUser and, where there is no record yet, CreateUser follow. The
 * scenario table runs with answers given at once and with answers held in a queue. Further tests
 * cover the device account, the development functions, owners destroyed before their answers
 * arrive, and the connector's setup. Scripts go in before the start, because immediate answers are
 * used up inside the constructor.
 */
#include "services/online/AuthentificationController.h"

#include <gtest/gtest.h>

#include <memory>

#include "meta/SaveLoadUtility.h"
#include "meta/UserDataManager.h"
#include "services/online/EmailAuthentification.h"
#include "services/online/FakeOnlinePlatform.h"
#include "services/online/FirebaseCallbackManager.h"
#include "services/online/FirebaseOnlineStart.h"
#include "services/online/FirestoreDBFields.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

using nlohmann::json;
using online::SignInStatus;
using test::authFailure;
using test::FakeOnlinePlatform;
using test::functionFailure;

constexpr const char* domain = "@players.territory.test";
// Built with the same helper the controller's account uses, so the expected calls below follow the
// device id and the domain. The two strings after it spell out the fake's call entries: the email,
// then the device id as password.
const std::string deviceEmail = EmailAuthentification::DeviceEmail(FakeOnlinePlatform::deviceId, domain);
const std::string deviceSignIn = "SignIn email " + deviceEmail + " " + FakeOnlinePlatform::deviceId;
const std::string deviceRegistration = "CreateAccount " + deviceEmail + " " + FakeOnlinePlatform::deviceId;

// The record of an account that has played on another device.
json returningRecord() {
    // Every key a merge asks for is present. The 250 coins differ from both the local 40 and the
    // initial 0, so the coin count alone tells which record won.
    return {{"level", 5},           {"coins", 250},          {"skins", {0, 1, 3}}, {"units", {0}},
            {"maps", {0, 2}},       {"selectedSkin", 3},     {"selectedUnit", 0},  {"selectedMap", 2},
            {"defaultSkin", 1},     {"ads", true},           {"notification", true}, {"tutorial", false}};
}
// The conversion to plain json sorts the keys by name, while CreateUser keeps an order of its own;
// the values are the same.
json initialRecord() { return json(AuthentificationController::CreateUser()); }

// Scripts for the ways into an account.
void gameServicesCode(FakeOnlinePlatform& f, const char* code = "code-1") {
    // A status and a code go in as a pair, since a successful authentication is followed by a
    // request for the server code. The default code is the one that gameServicesCalls expects in
    // its last entry.
    f.gameServices.statuses.push_back(SignInStatus::Success);
    f.gameServices.codes.push_back(code);
}
void gameServicesAccount(FakeOnlinePlatform& f) {
    gameServicesCode(f);
    f.auth.signIn.answer({"u-games", std::nullopt});
}
// Only a status is scripted: after a refusal no server code is requested, and the sign-in turns to
// the device account.
void gameServicesRefused(FakeOnlinePlatform& f) { f.gameServices.statuses.push_back(SignInStatus::Canceled); }

// The calls that open a sign-in through game services; scenarios append what follows them with
// joined.
const std::vector<std::string> gameServicesCalls = {"Authenticate", "ServerCode refreshed", "SignIn code code-1"};

// Appends the lists in argument order to a copy of the first one. The fold over the comma operator
// evaluates left to right, so the result keeps the order in which the calls are expected.
template <class... Lists>
std::vector<std::string> joined(const std::vector<std::string>& first, const Lists&... rest) {
    std::vector<std::string> all = first;
    (all.insert(all.end(), rest.begin(), rest.end()), ...);
    return all;
}

// Coins of the local record before sign-in; a merge replaces them with the cloud's (first merge).
constexpr int localCoins = 40;

// One scenario: the script fills the fake before the sign-in starts, and the other fields say what
// must be seen afterwards. The calls are compared in full, so an extra or missing call fails the
// test, while the logs may have other messages between them.
struct SignInCase {
    const char* name;
    std::function<void(FakeOnlinePlatform&)> script;
    std::vector<std::string> calls;  // every service call, in order
    std::vector<std::string> logs;   // these messages, in this order
    // Also decides whether a merge is expected: any value other than localCoins counts as merged.
    // A scenario that merges a cloud record must therefore not give it 40 coins, or the test would
    // expect an untouched first-play record.
    int coinsAfter;                  // localCoins: nothing was merged
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages,
// instead of the bytes of the struct.
void PrintTo(const SignInCase& c, std::ostream* os) { *os << c.name; }

const SignInCase signInCases[] = {
    {"FirstStartRegistersTheDeviceAccount",
     [](FakeOnlinePlatform& f) {
         // The longest path: the refusal leads to the device account, UserNotFound leads to its
         // registration, and the new account gets its record from CreateUser before GetUser reads
         // it back. The merge takes the record's 0 coins over the local 40, so coinsAfter is 0 and
         // still counts as merged.
         gameServicesRefused(f);
         f.auth.signIn.fail(authFailure("UserNotFound"));
         f.auth.create.answer({"u-device", deviceEmail});
         f.functions.answer("CreateUser", {{"code", 1}});
         f.functions.answer("GetUser", initialRecord());
     },
     {"Authenticate", deviceSignIn, deviceRegistration, "Call CreateUser", "Call GetUser"},
     {"Authentication UserId ", "TryLogIn", "Authentication off Canceled", "authCode in empty",
      "TaskProcessing_TResult SignInWithCredentialAsync",
      "TaskProcessing: SignInWithCredentialAsync has Auth exception: UserNotFound", "SignInWithCredentialResult False",
      "Signed in u-device", "RegistrationResult True",
      "RegistrationResult True", "CreateNewUser", "TaskProcessing_Function CreateNewUser", "CreateNewUserResult",
      "code : 1", "CreateNewUserResult 1", "GetUser", "TaskProcessing_Function GetUser", "coins : 0", "skins : [0,1]",
      "skins [0] : 0", "skins [1] : 1", "Coins: coins 0, userCoins 40, FirstPlay True", "SaveLocalData"},
     0},
    {"AReturningAccountIsFetchedWithoutCreatingARecord", [](FakeOnlinePlatform& f) {
         // The record is there at the first GetUser, so CreateUser must not appear among the
         // calls.
         gameServicesAccount(f);
         f.functions.answer("GetUser", returningRecord());
     },
     joined(gameServicesCalls, std::vector<std::string>{"Call GetUser"}),
     {"Authentication UserId ", "TryLogIn", "Authentication ok", "TaskProcessing_TResult SignInWithCredentialAsync",
      "SignInWithCredentialResult True", "SignInWithCredentialResult auth user: u-games", "GetUser", "coins : 250",
      "Level: dblevel 5, userlevel 0", "SaveLocalData"},
     250},
    {"ASignedInUserIsReloadedAndFetched",
     [](FakeOnlinePlatform& f) {
         // A user present before the start sends the controller down the reload path, so neither
         // game services nor an email sign-in is called.
         f.auth.setUser(online::AuthUser{"u-kept", std::nullopt});
         f.auth.reload.answer({});
         f.functions.answer("GetUser", returningRecord());
     },
     {"Reload", "Call GetUser"},
     {"Authentication UserId u-kept", "ReloadAuthUser", "TaskProcessing ReloadAuthUser", "ReloadUserResult True",
      "GetUser", "SaveLocalData"},
     250},
    {"AFailedReloadSignsOutAndSignsInAfresh",
     [](FakeOnlinePlatform& f) {
         f.auth.setUser(online::AuthUser{"u-kept", std::nullopt});
         // A failed reload does not end the sign-in. The kept user is signed out first, and then
         // the usual way in begins, so "SignOut" must stand before "Authenticate".
         f.auth.reload.fail(authFailure("UserTokenExpired"));
         gameServicesAccount(f);
         f.functions.answer("GetUser", returningRecord());
     },
     joined({"Reload", "SignOut"}, gameServicesCalls, std::vector<std::string>{"Call GetUser"}),
     {"Authentication UserId u-kept", "ReloadAuthUser",
      "TaskProcessing: ReloadAuthUser has Auth exception: UserTokenExpired", "ReloadUserResult False",
      "ReloadUser error", "Signed out u-kept", "TryLogIn", "Signed in u-games", "GetUser", "SaveLocalData"},
     250},
    {"NoRecordYetCreatesItAndAnExistingOneIsFetchedAgain",
     [](FakeOnlinePlatform& f) {
         gameServicesAccount(f);
         // Code -3 makes the controller create a record. CreateUser's -2 is taken like its 1: the
         // record is there, so GetUser is called a second time and gets the second scripted
         // answer.
         f.functions.answer("GetUser", {{"code", -3}});
         f.functions.answer("CreateUser", {{"code", -2}});
         f.functions.answer("GetUser", returningRecord());
     },
     joined(gameServicesCalls, std::vector<std::string>{"Call GetUser", "Call CreateUser", "Call GetUser"}),
     {"GetUser", "code : -3", "GetUserResult no Data", "CreateNewUser", "CreateNewUserResult", "code : -2",
      "CreateNewUserResult -2", "GetUser", "coins : 250", "SaveLocalData"},
     250},
    {"AnAuthorisationCodeEndsWithoutMerge",
     [](FakeOnlinePlatform& f) {
         gameServicesAccount(f);
         // Unlike -3, this code leads to no CreateUser, and unlike a failed call it leads to no
         // sign-out: the sign-in just ends with the local record as it was.
         f.functions.answer("GetUser", {{"code", -4}});
     },
     joined(gameServicesCalls, std::vector<std::string>{"Call GetUser"}), {"GetUser", "code : -4", "GetUserResult no Data"},
     localCoins},
    {"AFailedGetUserSignsOut",
     [](FakeOnlinePlatform& f) {
         gameServicesAccount(f);
         // The call itself fails here, and that signs the user out, which an answer carrying a
         // code does not do.
         f.functions.fail("GetUser", functionFailure("Unavailable"));
     },
     joined(gameServicesCalls, std::vector<std::string>{"Call GetUser", "SignOut"}),
     {"GetUser", "TaskProcessing: GetUser has Function exception: Unavailable", "Signed out u-games"}, localCoins},
    {"AnAnswerWithAnErrorIsAFailedGetUser",
     [](FakeOnlinePlatform& f) {
         gameServicesAccount(f);
         // The call succeeds, but an "error" entry in its answer is treated like a failed call,
         // including the sign-out.
         f.functions.answer("GetUser", {{"error", "record store unavailable"}});
     },
     joined(gameServicesCalls, std::vector<std::string>{"Call GetUser", "SignOut"}),
     {"GetUser", "TaskProcessing: GetUser function went wrong... record store unavailable"}, localCoins},
    {"ARecordLackingAKeyIsNotMerged",
     [](FakeOnlinePlatform& f) {
         gameServicesAccount(f);
         // A merge is all or nothing: the coins are logged on arrival, yet without "ads" none of
         // the record is taken over, and the count stays 40 and not 900.
         f.functions.answer("GetUser", {{"coins", 900}, {"level", 3}});
     },
     joined(gameServicesCalls, std::vector<std::string>{"Call GetUser"}),
     {"coins : 900", "Cloud record refused: it lacks \"ads\""}, localCoins},
    {"AListThatIsNotAListIsLoggedAndSkipped",
     [](FakeOnlinePlatform& f) {
         gameServicesAccount(f);
         json record = returningRecord();
         // A wrong type in one list is milder than a missing key: units is skipped with a log
         // entry, skins and maps are still read, and the rest is merged, giving 250 coins.
         record["units"] = "0,1";
         f.functions.answer("GetUser", record);
     },
     joined(gameServicesCalls, std::vector<std::string>{"Call GetUser"}),
     {"units : 0,1", "skins [2] : 3", "Logs error units is not a list", "maps [1] : 2", "SaveLocalData"}, 250},
    {"ARegistrationFailureEnds",
     [](FakeOnlinePlatform& f) {
         gameServicesRefused(f);
         // Registration is tried after WrongPassword too, not just after UserNotFound. When that
         // also fails there is no further way in, and no function is called.
         f.auth.signIn.fail(authFailure("WrongPassword"));
         f.auth.create.fail(authFailure("EmailAlreadyInUse"));
     },
     {"Authenticate", deviceSignIn, deviceRegistration},
     {"TaskProcessing: Registration has Auth exception: EmailAlreadyInUse", "RegistrationResult False",
      "RegistrationResult False", "RegistrationFail"},
     localCoins},
    {"AGameServicesCodeThatFailsEnds",
     [](FakeOnlinePlatform& f) {
         gameServicesCode(f);
         // Once game services have supplied a code, its failure is final: there is no fallback to
         // the device account, so the calls stop after "SignIn code code-1".
         f.auth.signIn.fail(authFailure("InvalidCredential"));
     },
     gameServicesCalls, {"Authentication ok", "SignInWithCredentialResult False"}, localCoins},
    {"AnEmptyServerCodeTakesTheDeviceAccount",
     [](FakeOnlinePlatform& f) {
         // Authentication succeeds, but the code it yields is not used: the calls show the code
         // being requested and then the device account signing in.
         gameServicesCode(f, "");
         f.auth.signIn.answer({"u-device", deviceEmail});
         f.functions.answer("GetUser", returningRecord());
     },
     {"Authenticate", "ServerCode refreshed", deviceSignIn, "Call GetUser"},
     {"Authentication ok", "authCode in empty", "SignInWithCredentialResult auth user: u-device", "SaveLocalData"}, 250},
    {"NoGameServicesOnTheDeviceTakesTheDeviceAccount",
     [](FakeOnlinePlatform& f) {
         // Without the handle the controller skips both authentication and server code and begins
         // with the device account, so "Authenticate" is absent from the calls.
         f.platform.gameServices = nullptr;
         f.auth.signIn.answer({"u-device", deviceEmail});
         f.functions.answer("GetUser", returningRecord());
     },
     {deviceSignIn, "Call GetUser"}, {"TryLogIn", "authCode in empty", "GetUser", "SaveLocalData"}, 250},
    {"AFailedCreateUserEnds",
     [](FakeOnlinePlatform& f) {
         gameServicesAccount(f);
         f.functions.answer("GetUser", {{"code", -3}});
         // A failed CreateUser ends the sign-in without signing out, in contrast to a failed
         // GetUser.
         f.functions.fail("CreateUser", functionFailure("Internal"));
     },
     joined(gameServicesCalls, std::vector<std::string>{"Call GetUser", "Call CreateUser"}),
     {"CreateNewUser", "TaskProcessing: CreateNewUser has Function exception: Internal", "CreateNewUserResult",
      "CreateNewUser fail!"},
     localCoins},
    {"AnUnexpectedCreateUserCodeEnds",
     [](FakeOnlinePlatform& f) {
         gameServicesAccount(f);
         f.functions.answer("GetUser", {{"code", -3}});
         // Only 1 and -2 lead on to the second GetUser; with -1 the sign-in ends after two
         // function calls.
         f.functions.answer("CreateUser", {{"code", -1}});
     },
     joined(gameServicesCalls, std::vector<std::string>{"Call GetUser", "Call CreateUser"}),
     {"CreateNewUserResult", "code : -1", "CreateNewUserResult -1", "resultCode fail!"}, localCoins},
    {"ACreateUserAnswerWithoutACodeEnds",
     [](FakeOnlinePlatform& f) {
         gameServicesAccount(f);
         f.functions.answer("GetUser", {{"code", -3}});
         // An answer that lacks the code is a usable dictionary, so it passes the task check and
         // is turned down only when the code is looked for.
         f.functions.answer("CreateUser", {{"status", "created"}});
     },
     joined(gameServicesCalls, std::vector<std::string>{"Call GetUser", "Call CreateUser"}),
     {"CreateNewUserResult", "status : created", "resultCode fail!"}, localCoins},
    {"ARecordStillMissingAfterCreatingItEnds",
     [](FakeOnlinePlatform& f) {
         gameServicesAccount(f);
         f.functions.answer("GetUser", {{"code", -3}});
         f.functions.answer("CreateUser", {{"code", 1}});
         // The second -3 must end the sign-in. Were it handled like the first, the controller
         // would go round between CreateUser and GetUser.
         f.functions.answer("GetUser", {{"code", -3}});
     },
     joined(gameServicesCalls, std::vector<std::string>{"Call GetUser", "Call CreateUser", "Call GetUser"}),
     {"CreateNewUserResult 1", "GetUserResult no Data", "GetUser finds no record although CreateNewUser said there is one"},
     localCoins},
};

// A sign-in against scripted services with a real record manager on a data folder of its own.
class SignInFixture {
protected:
    SignInFixture() {
        // Gives the local record a count that no scripted cloud record has, so that a merge can be
        // seen.
        records.SetCoins(localCoins);
        connector.InitializeManager();
    }

    // Starts a sign-in; the completions it reports are counted.
    std::unique_ptr<AuthentificationController> start() {
        // The callback holds this fixture's address, so the controller must not outlive the
        // fixture; the tests keep it in a local variable, which is gone before the fixture is.
        return std::make_unique<AuthentificationController>([this] { ++completions; }, domain);
    }

    // Members are built in this order and destroyed in reverse: the data folder exists before the
    // record manager and outlives it, and the same goes for the fake platform and the connector.
    test::TempDataFolder data;
    UserDataManager records{false};
    FakeOnlinePlatform fake;
    FirebaseCallbackManager connector;
    // A count and not a flag, so that a sign-in reporting its end twice is noticed.
    int completions = 0;
};

// The parameter pairs a scenario with whether its answers are deferred.
class SignInTest : public SignInFixture, public testing::TestWithParam<std::tuple<SignInCase, bool>> {};

TEST_P(SignInTest, EndsOnceWithTheExpectedCallsAndLog) {
    const auto& [c, deferred] = GetParam();
    c.script(fake);
    fake.queue.deferred = deferred;
    // Cleared after the script has run, so that only calls from the sign-in itself are compared.
    fake.calls.clear();
    Log::Capture log;

    auto controller = start();
    // Deferred answers wait in the queue, so the constructor must return with the sign-in still
    // open. Without deferral the same steps have all run inside start, and the checks below hold
    // for both.
    if (deferred) {
        EXPECT_EQ(completions, 0) << "nothing ends before an answer has arrived";
        fake.queue.runAll();
    }

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(fake.calls, c.calls);
    EXPECT_TRUE(test::loggedInOrder(test::messages(log), c.logs));
    EXPECT_EQ(records.GetCoinsCount(), c.coinsAfter);
    const bool merged = c.coinsAfter != localCoins;
    EXPECT_EQ(records.CurrentUserData().isFirstPlay, !merged);
    // Reads the record back from storage, to tell a saved merge from one that is only in memory.
    // Without a merge the saved record must still be marked as first play.
    const auto saved = SaveLoadUtility::LoadData<UserData>(false);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->isFirstPlay, !merged) << "a merge is saved at once";
}

// Runs each scenario twice, once per value of the flag.
INSTANTIATE_TEST_SUITE_P(Scenarios, SignInTest, testing::Combine(testing::ValuesIn(signInCases), testing::Bool()),
                         [](const auto& p) {
                             // Makes names such as AFailedGetUserSignsOut_Later. GoogleTest needs
                             // them unique and made of letters, digits and underscores, so
                             // scenario names must be too.
                             return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) ? "_Later" : "_AtOnce");
                         });

class SignInLifetimeTest : public SignInFixture, public testing::Test {};

TEST(DeviceAccountTest, TheDevicesAccountNameDoesNotGiveAwayItsPassword) {
    // Has to exist before the account: the account is given just the domain, and its password
    // comes out as this fake's device id.
    FakeOnlinePlatform fake;
    EmailAuthentification account("players.territory.test");  // the "@" is added when the setting lacks it
    EXPECT_EQ(account.password, FakeOnlinePlatform::deviceId);
    EXPECT_EQ(account.email, deviceEmail);
    EXPECT_EQ(account.email.find(FakeOnlinePlatform::deviceId), std::string::npos);
    // The part before the "@" is 32 lowercase hex digits, so the first character outside that set
    // is the "@" at index 32. The device id, which serves as the password, must not occur anywhere
    // in the address.
    EXPECT_EQ(account.email.size(), 32 + std::string(domain).size());
    EXPECT_EQ(account.email.find_first_not_of("0123456789abcdef"), 32u);
    EXPECT_NE(EmailAuthentification::DeviceEmail("device-7f3b", domain), deviceEmail) << "every device its own account";

    std::vector<std::string> handed;
    // Set before Authenticate, which hands over the credential before it returns.
    account.onComplete = [&](const online::Credential& c) { handed.push_back(c.email + " " + c.password); };
    account.Authenticate();
    EXPECT_EQ(handed, std::vector<std::string>{deviceEmail + " " + FakeOnlinePlatform::deviceId});
}

TEST_F(SignInLifetimeTest, TheFirstStartsRecordIsTheInitialRecordWithItsTypes) {
    gameServicesRefused(fake);
    fake.auth.signIn.fail(authFailure("UserNotFound"));
    fake.auth.create.answer({"u-device", deviceEmail});
    fake.functions.answer("CreateUser", {{"code", 1}});
    fake.functions.answer("GetUser", initialRecord());
    auto controller = start();

    // Answers come at once here, so both function calls have been received by the time start
    // returns.
    ASSERT_EQ(fake.functions.received.size(), 2u);
    EXPECT_EQ(fake.functions.received[0].first, "CreateUser");
    // The dump lists the keys by name because plain json sorts them. Comparing the text also pins
    // the types: true and 0 stay a boolean and a number, and are not sent as strings.
    EXPECT_EQ(fake.functions.received[0].second.dump(),
              R"({"ads":true,"coins":0,"defaultSkin":0,"level":0,"maps":[0],"notification":true,"selectedMap":0,)"
              R"("selectedSkin":0,"selectedUnit":0,"skins":[0,1],"tutorial":true,"units":[0]})");
    EXPECT_TRUE(fake.functions.received[1].second.is_null()) << "GetUser takes no argument";
    std::vector<std::string> order;
    // An ordered_json keeps the order of insertion, which the sorted dump above cannot show.
    const nlohmann::ordered_json record = AuthentificationController::CreateUser();
    for (const auto& [key, value] : record.items()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"ads", "notification", "tutorial", "coins", "level", "selectedSkin",
                                               "selectedUnit", "selectedMap", "defaultSkin", "skins", "units", "maps"}));
    // The initial record merged into the new local record.
    const UserData& user = records.CurrentUserData();
    // The merge has replaced the local 40 coins with the record's 0.
    EXPECT_EQ(user.coins, 0);
    EXPECT_EQ(user.skins, (std::vector<int>{0, 1}));
    EXPECT_FALSE(user.isStoryComplete);
    EXPECT_TRUE(user.ads);
}

TEST_F(SignInLifetimeTest, TheTestTwinsAreCalledInDevelopment) {
    // The flag is shared by the whole program and outlives this test, so it is put back right
    // after the start. That is early enough, as immediate answers mean the sign-in has already
    // ended.
    FirestoreDBFields::devFunctions = true;
    gameServicesAccount(fake);
    fake.functions.answer("GetUserTest", {{"code", -3}});
    fake.functions.answer("CreateUserTest", {{"code", 1}});
    fake.functions.answer("GetUserTest", returningRecord());
    auto controller = start();
    FirestoreDBFields::devFunctions = false;
    EXPECT_EQ(fake.calls, joined(gameServicesCalls,
                                 std::vector<std::string>{"Call GetUserTest", "Call CreateUserTest", "Call GetUserTest"}));
    EXPECT_EQ(completions, 1);
}

TEST_F(SignInLifetimeTest, AControllerDestroyedEarlyDropsTheAnswersStillToCome) {
    fake.queue.deferred = true;
    gameServicesRefused(fake);
    fake.auth.signIn.fail(authFailure("UserNotFound"));
    fake.auth.create.answer({"u-device", deviceEmail});
    auto controller = start();
    fake.queue.runOne();  // the game services refuse: the device account's sign-in is on its way
    // What waits now is the UserNotFound answer, which would make a living controller register the
    // device account.
    ASSERT_EQ(fake.queue.size(), 1u);
    controller.reset();
    // Delivers that answer after the controller has gone. It must be dropped: no completion is
    // reported, and the scripted account creation stays unused.
    fake.queue.runAll();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"Authenticate", deviceSignIn})) << "no registration after the end";
}

TEST_F(SignInLifetimeTest, AGameServicesAnswerAfterTheEndIsDropped) {
    auto controller = start();  // nothing scripted: the authentication stays open
    ASSERT_EQ(fake.gameServices.unansweredAuthentications.size(), 1u);
    controller.reset();
    // A living controller would go on to request the server code after this success; the calls
    // must still end at "Authenticate".
    fake.gameServices.unansweredAuthentications[0](SignInStatus::Success);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"Authenticate"}));
    EXPECT_EQ(completions, 0);
}

TEST_F(SignInLifetimeTest, TheOnlineStartKeepsItsSignInUntilItEnds) {
    // Declared outside the block because the callbacks refer to it, and the last answer comes
    // after the block has ended.
    int ended = 0;
    {
        FirebaseOnlineStart online(domain);
        gameServicesAccount(fake);
        online.SignIn([&] { ++ended; });  // waits for GetUser
        // GetUser has no script, so its task is left open, and the test completes it by hand.
        ASSERT_EQ(fake.functions.scripts["GetUser"].unanswered.size(), 1u);
        fake.functions.scripts["GetUser"].unanswered[0].SetResult({returningRecord()});
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(records.GetCoinsCount(), 250);

        // The first sign-in left its user signed in, so the next one starts with a reload and
        // needs an answer for it.
        fake.auth.reload.answer({});
        online.SignIn([&] { ++ended; });  // the next one is still waiting when the run ends
        ASSERT_EQ(fake.functions.scripts["GetUser"].unanswered.size(), 2u);
    }
    // Index 1 is the second call, since the first stays in the list after being answered. The
    // online start and the sign-in it held are gone, so the count stays at 1.
    fake.functions.scripts["GetUser"].unanswered[1].SetResult({returningRecord()});
    EXPECT_EQ(ended, 1);
}

TEST_F(SignInLifetimeTest, TheOnlineStartChecksAndSetsUpTheConnector) {
    FirebaseOnlineStart online(domain);
    fake.servicesCheck.check.answer(online::DependencyStatus::Available);
    std::vector<bool> checked;
    online.InitializeFirebase([&](bool ok) { checked.push_back(ok); });
    // Comparing the whole vector also checks that the callback ran exactly once.
    EXPECT_EQ(checked, std::vector<bool>{true});

    // The fixture has already set up the connector, so a null handle afterwards can only come from
    // this second InitializeManager reading the platform again.
    fake.platform.functions = nullptr;
    online.InitializeManager();
    EXPECT_EQ(connector.functions, nullptr) << "the connector took the handles again";
    EXPECT_EQ(connector.auth, &fake.auth);
}

}  // namespace
}  // namespace territory
