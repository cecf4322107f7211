/*
 * Checks how TaskUtility turns finished service tasks into plain callbacks and log messages. A
 * success hands on true or the result, and a failure hands on false or nothing after LogError has
 * reported it. The function variant goes through the result variant and then also sorts out
 * answers that arrived but cannot be used. Most comparisons cover the full log, so message order
 * and the absence of extra messages count too.
 */
#include "services/online/TaskUtility.h"

#include <gtest/gtest.h>

#include "services/online/FakeOnlinePlatform.h"

namespace territory {
namespace {

using nlohmann::json;
using online::Done;
using online::FunctionResult;
using online::Task;
using test::messages;

struct ErrorCase {
    const char* name;
    // The first two members are the optional auth and function codes; which of them is set decides
    // the form of the report.
    online::ServiceError error;
    std::vector<std::string> lines;  // what LogError writes, all of it
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }


class LogErrorTest : public testing::TestWithParam<ErrorCase> {};

// The expected texts carry no level, so the raw lines are checked separately: rfind from position
// 0 can match only at the start, which makes it a test for the "[error] " prefix.
TEST_P(LogErrorTest, WritesTheMostPreciseReportOfTheError) {
    Log::Capture log;
    TaskUtility::LogError("SignInWithCredentialAsync", GetParam().error);
    EXPECT_EQ(messages(log), GetParam().lines);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.rfind("[error] ", 0), 0u) << line;
}

// An auth code is reported alone, without the error's message and detail. A function code comes
// after a line with both of them, and with neither code the message stands in for the code and is
// written again with the detail.
INSTANTIATE_TEST_SUITE_P(
    Errors, LogErrorTest,
    testing::Values(
        ErrorCase{"Auth",
                  {"WrongPassword", std::nullopt, "the password is wrong", "INVALID_PASSWORD"},
                  {"TaskProcessing: SignInWithCredentialAsync has Auth exception: WrongPassword"}},
        ErrorCase{"Function",
                  {std::nullopt, "InvalidArgument", "two keys", "INVALID_ARGUMENT"},
                  {"Log error: two keys, INVALID_ARGUMENT",
                   "TaskProcessing: SignInWithCredentialAsync has Function exception: InvalidArgument"}},
        ErrorCase{"Other",
                  {std::nullopt, std::nullopt, "connection refused", "no server"},
                  {"Log error: connection refused, no server",
                   "TaskProcessing: SignInWithCredentialAsync has exception: connection refused, \n Log2 error: "
                   "connection refused, no server"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TaskProcessingTest, AnswersTrueOnSuccessAndFalseWithTheErrorLoggedOnFailure) {
    Log::Capture log;
    Task<Done> ok;
    Task<Done> failed;
    std::vector<bool> results;
    // Both tasks are still open when they are passed in; completing them further down must reach
    // these callbacks.
    TaskUtility::TaskProcessing("ReloadAuthUser", ok, [&](bool r) { results.push_back(r); });
    TaskUtility::TaskProcessing("InitializeConfig", failed, [&](bool r) { results.push_back(r); });
    EXPECT_TRUE(results.empty()) << "nothing is told before the tasks complete";
    // Completed in the reverse order of the start, so the results read false, true: callbacks
    // follow completion. The two opening messages are logged at the start and thus stand before
    // the error.
    failed.SetError(test::authFailure("UserTokenExpired"));
    ok.SetResult({});
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(messages(log), (std::vector<std::string>{
                                 "TaskProcessing ReloadAuthUser",
                                 "TaskProcessing InitializeConfig",
                                 "TaskProcessing: InitializeConfig has Auth exception: UserTokenExpired",
                             }));
}

TEST(TaskProcessingTest, GivesTheResultOrNothing) {
    Log::Capture log;
    std::vector<std::optional<online::AuthUser>> users;
    std::vector<std::optional<bool>> fetched;
    // These tasks are complete before they are passed in, so the callbacks have run by the time
    // each call returns.
    TaskUtility::TaskProcessing<online::AuthUser>("SignInWithCredentialAsync", Task<online::AuthUser>::FromResult({"u1", {}}),
                                                  [&](auto u) { users.push_back(u); });
    TaskUtility::TaskProcessing<online::AuthUser>("Registration",
                                                  Task<online::AuthUser>::FromError(test::authFailure("EmailAlreadyInUse")),
                                                  [&](auto u) { users.push_back(u); });
    TaskUtility::TaskProcessing<bool>("FetchAndActivateAsync", Task<bool>::FromError(test::plainFailure("offline")),
                                      [&](auto r) { fetched.push_back(r); });
    ASSERT_EQ(users.size(), 2u);
    ASSERT_TRUE(users[0]);
    EXPECT_EQ(users[0]->UserId, "u1");
    EXPECT_FALSE(users[1]);
    ASSERT_EQ(fetched.size(), 1u);
    // Tests whether the optional is empty, not the bool inside it. An optional holding false would
    // fail here, so a failed fetch stays distinct from one that changed nothing.
    EXPECT_FALSE(fetched[0]);
    EXPECT_TRUE(test::loggedInOrder(messages(log), {
                                                       "TaskProcessing_TResult SignInWithCredentialAsync",
                                                       "TaskProcessing_TResult Registration",
                                                       "TaskProcessing: Registration has Auth exception: EmailAlreadyInUse",
                                                       "TaskProcessing_TResult FetchAndActivateAsync",
                                                       "Log error: offline, ",
                                                   }));
}

struct FunctionCase {
    const char* name;
    // An empty optional differs from a json null: the first is a call that failed, the second an
    // answer that arrived without data.
    std::optional<json> answer;  // nothing: the call fails with a function error
    bool usable;
    // The messages expected after the two opening ones, which are the same in every case.
    std::vector<std::string> lines;
};
void PrintTo(const FunctionCase& c, std::ostream* os) { *os << c.name; }


class TaskProcessingFunctionTest : public testing::TestWithParam<FunctionCase> {};

TEST_P(TaskProcessingFunctionTest, GivesOnlyAUsableDictionary) {
    const FunctionCase& c = GetParam();
    Log::Capture log;
    const Task<FunctionResult> task = c.answer ? Task<FunctionResult>::FromResult({*c.answer})
                                               : Task<FunctionResult>::FromError(test::functionFailure("Unauthenticated"));
    // Without the count, a callback that was never called would look like one given nothing, since
    // result starts out empty.
    int told = 0;
    std::optional<json> result;
    TaskUtility::TaskProcessing_Function("GetUser", task, [&](std::optional<json> r) {
        ++told;
        result = std::move(r);
    });
    EXPECT_EQ(told, 1);
    EXPECT_EQ(result.has_value(), c.usable);
    if (c.usable) {
        EXPECT_EQ(*result, *c.answer);
    }
    // Two opening messages, because the function variant logs its own name and then runs the
    // result variant, which logs too.
    std::vector<std::string> expected = {"TaskProcessing_Function GetUser", "TaskProcessing_TResult GetUser"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(messages(log), expected);
}

// Usable means a dictionary with entries and no "error" among them. Code -3 passes, since reading
// codes is left to the caller, while code 1 beside an "error" does not. Null, an empty dictionary
// and a list share one message, and an error that is not text is written out as json.
INSTANTIATE_TEST_SUITE_P(
    Answers, TaskProcessingFunctionTest,
    testing::Values(
        FunctionCase{"Record", json{{"coins", 5}, {"skins", {0, 1}}}, true, {}},
        FunctionCase{"Code", json{{"code", -3}}, true, {}},
        FunctionCase{"NoData", json(nullptr), false, {"TaskProcessing: GetUser function went wrong... resultData is empty"}},
        FunctionCase{"EmptyDictionary", json::object(), false,
                     {"TaskProcessing: GetUser function went wrong... resultData is empty"}},
        FunctionCase{"NotADictionary", json::array({1, 2}), false,
                     {"TaskProcessing: GetUser function went wrong... resultData is empty"}},
        FunctionCase{"ErrorText", json{{"code", 1}, {"error", "record is locked"}}, false,
                     {"TaskProcessing: GetUser function went wrong... record is locked"}},
        FunctionCase{"ErrorObject", json{{"error", {{"status", "INTERNAL"}}}}, false,
                     {"TaskProcessing: GetUser function went wrong... {\"status\":\"INTERNAL\"}"}},
        FunctionCase{"FailedCall", std::nullopt, false,
                     {"Log error: call failed: Unauthenticated, status",
                      "TaskProcessing: GetUser has Function exception: Unauthenticated"}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace territory
