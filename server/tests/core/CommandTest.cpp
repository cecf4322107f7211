// The command line: config and stats in-process, bad arguments, and the real territory-server
// program started on a free port and stopped with SIGTERM, keeping what it had committed.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <pthread.h>
#include <signal.h>

#include <sstream>

#include "CoreFixtures.h"
#include "core/CommandLine.h"
#include "core/Service.h"
#include "support/ServerProcess.h"
#include "support/TestStores.h"

namespace territory::server {
namespace {

using nlohmann::json;

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command in this process, with string streams in place of the console, so a test can
// check the exit status and both texts. It returns only when the command does.
CommandRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    CommandRun result;
    result.status = runCommandLine(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// Runs its tests once per store kind, so the same commands have to give the same output on each
// database.
class CommandTest : public ::testing::TestWithParam<test::StoreKind> {
protected:
    void SetUp() override {
        db_ = test::freshDbArgument(GetParam());  // skips the test where the kind is unavailable
    }
    // The value for --db. Commands get nothing else from the fixture, so what one run leaves for
    // the next has to pass through the database.
    std::string db_;
};

TEST_P(CommandTest, ConfigSetListAndUnset) {
    EXPECT_EQ(run({"config", "set", "interstitial_spacing", "3", "--db", db_}).status, 0);
    // Covers the --db=VALUE spelling, an option standing before the key and value, and a key with
    // a dot and a hyphen.
    EXPECT_EQ(run({"config", "set", "--db=" + db_, "reward.bonus-factor", "1.5"}).status, 0);
    // Setting a key again replaces its value, so the list below shows it once, with 4 and not 3.
    EXPECT_EQ(run({"config", "set", "interstitial_spacing", "4", "--db", db_}).out, "interstitial_spacing=4\n");
    EXPECT_EQ(run({"config", "list", "--db", db_}).out, "interstitial_spacing=4\nreward.bonus-factor=1.5\n");

    EXPECT_EQ(run({"config", "unset", "reward.bonus-factor", "--db", db_}).status, 0);
    // The second unset finds nothing to remove and exits with 1, which keeps a missing key apart
    // from the 2 given for a malformed one below.
    const CommandRun again = run({"config", "unset", "reward.bonus-factor", "--db", db_});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("was not set"), std::string::npos);

    const CommandRun badKey = run({"config", "set", "bad key", "1", "--db", db_});
    EXPECT_EQ(badKey.status, 2);
    EXPECT_NE(badKey.err.find("configuration key"), std::string::npos);
    // The refused key left no row behind, and the earlier unset really removed its own.
    EXPECT_EQ(run({"config", "list", "--db", db_}).out, "interstitial_spacing=4\n");
}

TEST_P(CommandTest, StatsReadTheEventsReceived) {
    {
        auto store = openStore(db_);
        // openStore does not create tables, so they have to exist before the service stores
        // events. The block then closes this store before the stats command opens the same
        // database.
        store->migrate();
        Service service(*store);
        json events = json::array();
        const std::vector<std::tuple<const char*, const char*, const char*>> finished = {
            {"1", "60", "win"}, {"1", "70", "lose"}, {"2", "100", "win"}};
        // Ids are unique per installation: a repeated one would count as a duplicate, and its
        // event would be missing from the figures below. The started event uses "s" to stay clear
        // of these numbers.
        int id = 0;
        for (const auto& [level, seconds, result] : finished) {
            events.push_back({{"id", std::to_string(++id)}, {"name", "level_finished"}, {"time", 0},
                              {"params", test::eventParams({{"level", level}, {"time_for_level", seconds},
                                                            {"results", result}})}});
        }
        events.push_back({{"id", "s"}, {"name", "level_started"}, {"time", 0},
                          {"params", test::eventParams({{"level", "1"}})}});
        service.ingestAnalytics(json{{"installation", "dev-1"}, {"events", events}});
    }
    const CommandRun asJson = run({"stats", "--db", db_, "--json"});
    // Stops here on failure, with the error text shown, because parsing the output of a failed run
    // would only throw.
    ASSERT_EQ(asJson.status, 0) << asJson.err;
    const json levels = json::parse(asJson.out)["levels"];
    // Has to be an ASSERT: indexing a const json array past its end is undefined behaviour.
    ASSERT_EQ(levels.size(), 2u);
    // Level 1 was finished twice, in 60 and 70 seconds, with one win: the rate is 1/2 and the
    // median (60 + 70) / 2 = 65. Level 2 has a single finish, so its median is that time, 100.
    EXPECT_EQ(levels[0], (json{{"level", 1}, {"started", 1}, {"finished", 2}, {"wins", 1}, {"winRate", 0.5},
                               {"medianTimeSeconds", 65.0}}));
    EXPECT_EQ(levels[1]["medianTimeSeconds"], 100.0);

    const CommandRun table = run({"stats", "--db", db_});
    EXPECT_NE(table.out.find("50%"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("65 s"), std::string::npos) << table.out;
}

TERRITORY_INSTANTIATE_FOR_EVERY_STORE(CommandTest);

TEST(CommandLine, BadArgumentsExitWith2AndSayWhy) {
    // Each row pairs arguments with a piece of text the error must contain. Some rows leave out
    // the command word and give options alone. 70000 fails as a port because the largest is 65535.
    const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
        {{"launch"}, "unknown command"},
        {{"serve", "--colour"}, "unknown option"},
        {{"--port", "http"}, "--port"},
        {{"--port", "70000"}, "--port"},
        {{"--port"}, "needs a value"},
        {{"--threads", "0"}, "--threads"},
        {{"--max-failures-per-account", "-1"}, "--max-failures-per-account"},
        {{"--db", "mysql://localhost/x", "--port", "0"}, "--db"},
        {{"serve", "now"}, "serve takes no word"},
        {{"config"}, "set, unset or list"},
        {{"config", "drop"}, "set, unset or list"},
        {{"config", "set", "only_key"}, "KEY VALUE"},
        {{"config", "list", "extra"}, "no word"},
        {{"stats", "--csv"}, "unknown option"},
    };
    for (const auto& [args, message] : cases) {
        const CommandRun r = run(args);
        // Several rows share a first word, so the checks below print the whole error text to tell
        // them apart. A row must hold at least one argument for front() to be valid.
        EXPECT_EQ(r.status, 2) << args.front();
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
    }
    const CommandRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("territory-server config set KEY VALUE"), std::string::npos);
}

// The command line also runs inside other programs (these tests): a server that cannot start leaves
// the caller's SIGINT and SIGTERM as they were, not blocked for good.
TEST(CommandLine, AServerThatCannotStartLeavesTheStopSignalsAsTheyWere) {
    // The first start fails on the form of --db, the second on opening a file whose folder does
    // not exist, so the mask is checked after two different failures.
    const std::vector<std::vector<std::string>> failedStarts = {
        {"--db", "mysql://localhost/x", "--port", "0"},
        {"--db", "sqlite:/nonexistent-folder/territory.db", "--port", "0"},
    };
    for (const auto& args : failedStarts) {
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        // Unblocks both signals first, so the result does not depend on the mask this thread
        // inherited. The mask belongs to the thread, and run() is called on this same one.
        pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
        EXPECT_NE(run(args).status, 0) << args[1];
        sigset_t now;
        // With a null set the call changes nothing and only reads the current mask.
        pthread_sigmask(SIG_BLOCK, nullptr, &now);
        EXPECT_FALSE(sigismember(&now, SIGINT)) << args[1];
        EXPECT_FALSE(sigismember(&now, SIGTERM)) << args[1];
    }
}

// Posts JSON and returns the parsed answer, whatever its HTTP status. A request that got no answer
// becomes {"transport": reason}, so a comparison fails with the reason shown. An empty token sends
// no Authorization header.
json postTo(httplib::Client& client, const std::string& path, const json& body, const std::string& token = "") {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const auto result = client.Post(path.c_str(), headers, body.dump(), "application/json");
    if (!result) return json{{"transport", httplib::to_string(result.error())}};
    return json::parse(result->body);
}

TEST_P(CommandTest, TheProgramKeepsACommittedWriteAcrossSigterm) {
    std::string firstToken;
    {
        test::ServerProcess server(db_);
        httplib::Client client("127.0.0.1", server.port());
        // value() gives "" when the answer holds no idToken, as after a transport error, and the
        // ASSERT then ends the test before the token is used.
        firstToken = postTo(client, "/v1/accounts/signUp", {{"email", "ann@example.com"}, {"password", "hunter22"}})
                         .value("idToken", "");
        ASSERT_FALSE(firstToken.empty());
        EXPECT_EQ(postTo(client, "/v1/functions/CreateUser", {{"data", test::sampleRecord()}}, firstToken),
                  json({{"result", {{"code", 1}}}}));
        EXPECT_EQ(postTo(client, "/v1/functions/UpdateUser", {{"data", {{"coins", 4321}}}}, firstToken),
                  json({{"result", {{"code", 1}}}}));
        // The first process must have ended before the second opens the same database, so what is
        // read later can't come from its memory.
        EXPECT_EQ(server.stop(), 0);
    }
    test::ServerProcess again(db_);
    httplib::Client client("127.0.0.1", again.port());
    // The token was issued by the first process, so this answer shows that the session outlived it
    // as well as the updated coins.
    EXPECT_EQ(postTo(client, "/v1/functions/GetUser", json::object(), firstToken)["result"]["coins"], 4321);
    EXPECT_EQ(again.stop(), 0);
}

}  // namespace
}  // namespace territory::server
