// The analytics queue: events wait in the data folder while there is no server, go out in batches
// when there is one, and none is sent twice, across restarts and failures.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "services/online/FakeGameServer.h"
#include "support/TempDataFolder.h"

namespace territory::online {
namespace {

using nlohmann::json;
using test::FakeGameServer;

// Parsing runs with exceptions off, so a line that is no JSON comes back as a discarded value and
// still counts in the size. A missing file gives an empty vector, just as an emptied one does.
std::vector<json> queueLines(const std::filesystem::path& folder) {
    std::vector<json> out;
    std::ifstream in(folder / "Analytics" / "queue.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line, nullptr, false));
    return out;
}

// A server that takes batches as the real one does: an event it has seen already is a duplicate.
class AnalyticsServer : public FakeGameServer {
public:
    // The handler holds the mutex from the count to the reply, onBatch included. A hook may
    // therefore read the fields directly, but calling batchCount, names or received from it would
    // lock the same mutex twice.
    AnalyticsServer() {
        on("POST /v1/analytics/batch", [this](const Seen& s, httplib::Response& res) {
            const json body = s.json();
            int accepted = 0, duplicates = 0;
            std::lock_guard lock(mutex);
            // Counted before the failure check, so refused batches count as well.
            ++batches;
            if (onBatch) onBatch();
            if (fail) return refuse(res, 500, "INTERNAL", "down");
            for (const auto& e : body["events"]) {
                // insert tells whether the id is new. If the same two events come in two batches,
                // the second answer is accepted 0 and duplicates 2, and events still holds two
                // entries.
                if (ids.insert(e["id"].get<std::string>()).second) {
                    ++accepted;
                    events.push_back(e);
                } else {
                    ++duplicates;
                }
            }
            installation = body["installation"];
            reply(res, 200, {{"accepted", accepted}, {"duplicates", duplicates}});
        });
    }
    int batchCount() {
        std::lock_guard lock(mutex);
        return batches;
    }
    std::vector<json> received() {
        std::lock_guard lock(mutex);
        return events;
    }
    std::vector<std::string> names() {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e["name"]);
        return out;
    }

    std::mutex mutex;
    // While this is set a batch gets a 500 and none of its ids are recorded, so the same events
    // are accepted as new later.
    bool fail = false;
    int batches = 0;
    // Runs on the server's thread with the mutex held, before the batch is recorded or refused.
    std::function<void()> onBatch;
    std::set<std::string> ids;
    std::vector<json> events;
    std::string installation;
};

class AnalyticsQueueTest : public ::testing::Test {
protected:
    // The fixture's members outlive the locals of a test body, so each platform a test makes is
    // gone before the server and the folder are.
    test::TempDataFolder data;
    AnalyticsServer server;
    OnlineSettings settings = test::testSettings();

    // One call stands for one run of the game over the same folder. Settings are read here, so a
    // test changes them before calling; an empty address means there is no server.
    std::unique_ptr<ServerPlatform> start(bool online) {
        return std::make_unique<ServerPlatform>(settings, online ? server.url() : "", data.path());
    }
    void logEvents(ServerPlatform& platform, int count, const std::string& prefix = "event_") {
        for (int i = 0; i < count; ++i)
            platform.analytics().LogEvent(prefix + std::to_string(i),
                                          {{"level", std::to_string(i)}, {"results", "win"}});
    }
    // The names logEvents gives for the same count and prefix, in the order they were logged.
    static std::vector<std::string> numbered(int count, const std::string& prefix = "event_") {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
        return out;
    }
};

TEST_F(AnalyticsQueueTest, OfflineEventsWaitInTheFileAndAreSentOnceByALaterRunWithAServer) {
    Log::Capture log;
    {
        // The scope ends the run, so what follows reads what was left on disk and not what a live
        // platform holds.
        auto offline = start(false);
        logEvents(*offline, 3);
        // Events that wait for want of a server are not pending work, otherwise an offline game
        // would look busy for its whole run.
        EXPECT_FALSE(offline->Busy());
    }
    EXPECT_TRUE(log.contains("Analytics event_1 level=1 results=win"));
    const auto lines = queueLines(data.path());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["name"], "event_1");
    // Parameters are kept as an array of pairs, not as an object, which holds their order.
    EXPECT_EQ(lines[1]["params"], json::array({json::array({"level", "1"}), json::array({"results", "win"})}));
    EXPECT_GE(lines[1]["id"].get<std::string>().size(), 16u);
    // The bound has thirteen digits, so the time must be in milliseconds; a present-day time in
    // seconds has ten and would fail.
    EXPECT_GT(lines[1]["time"].get<long long>(), 1700000000000LL);
    EXPECT_NE(lines[0]["id"], lines[1]["id"]);

    std::string deviceId;
    {
        auto online = start(true);
        deviceId = online->platform().deviceUniqueIdentifier;
        ASSERT_TRUE(test::settle(*online));
    }
    EXPECT_EQ(server.names(), numbered(3));
    {
        // installation has no locking getter, so the test takes the mutex itself.
        std::lock_guard lock(server.mutex);
        EXPECT_EQ(server.installation, deviceId);
    }
    EXPECT_EQ(server.received().at(2), lines[2]);  // the event as it was kept: id, name, time, params in order
    EXPECT_TRUE(queueLines(data.path()).empty());

    // Nothing is sent twice: a new run has nothing to send.
    auto again = start(true);
    ASSERT_TRUE(test::settle(*again));
    // Still the one batch of the run before.
    EXPECT_EQ(server.batchCount(), 1);
}

TEST_F(AnalyticsQueueTest, ABacklogGoesOutInBatchesOfTheSetSize) {
    settings.analyticsBatchSize = 2;
    { logEvents(*start(false), 5); }
    // The offline platform above was a temporary, destroyed at the end of its statement, so the
    // two runs do not overlap on the file.
    auto online = start(true);
    ASSERT_TRUE(test::settle(*online));
    // Five events in twos make batches of 2, 2 and 1.
    EXPECT_EQ(server.batchCount(), 3);
    EXPECT_EQ(server.names(), numbered(5));
    EXPECT_TRUE(queueLines(data.path()).empty());
}

TEST_F(AnalyticsQueueTest, EventsOfARunAreSentAfterTheIntervalAndAFailedSendKeepsThem) {
    settings.analyticsSendIntervalSeconds = 0.05f;
    auto online = start(true);
    server.fail = true;
    logEvents(*online, 2);
    ASSERT_TRUE(test::pumpUntil(*online, [&] {
        std::lock_guard lock(server.mutex);
        // Reads the field directly because the mutex is already held here. The second batch is
        // what proves a retry, since the first could be the only attempt.
        return server.batches >= 2;  // tried, failed, tried again
    }));
    // Failed tries neither remove the events nor append them again.
    EXPECT_EQ(queueLines(data.path()).size(), 2u);
    {
        std::lock_guard lock(server.mutex);
        server.fail = false;
    }
    ASSERT_TRUE(test::pumpUntil(*online, [&] { return server.names().size() == 2; }));
    // A separate wait, because the server records the events before its answer gets back and the
    // file is emptied.
    ASSERT_TRUE(test::pumpUntil(*online, [&] { return queueLines(data.path()).empty(); }));
    EXPECT_EQ(server.names(), numbered(2));
}

TEST_F(AnalyticsQueueTest, EventsLoggedWhileABatchIsOnItsWayStayForTheNextOne) {
    { logEvents(*start(false), 2); }
    // The game logs an event while the server holds the first batch (the sender starts at once, so
    // the handler waits until the test has the platform in hand).
    std::atomic<ServerPlatform*> platform{nullptr};
    // Acts on the first batch alone; without that check the batch carrying the new event would log
    // another one, and so on without end. The count is read directly because the handler already
    // holds the mutex.
    server.onBatch = [&] {
        if (server.batches != 1) return;
        while (!platform.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        platform.load()->analytics().LogEvent("logged_meanwhile", {});
    };
    auto sender = start(true);
    platform = sender.get();
    ASSERT_TRUE(test::pumpUntil(*sender, [&] { return server.names().size() == 3; }));
    ASSERT_TRUE(test::settle(*sender));
    // The answer to the first batch may take off just the two events that batch carried. Clearing
    // the whole queue at that point would lose logged_meanwhile.
    EXPECT_EQ(server.names(), (std::vector<std::string>{"event_0", "event_1", "logged_meanwhile"}));
    EXPECT_TRUE(queueLines(data.path()).empty());
}

TEST_F(AnalyticsQueueTest, ARunStoppedBeforeTheFileIsRewrittenSendsTheSameEventsAgain) {
    { logEvents(*start(false), 2); }
    {
        // The rewrite after the server's answer never happens, as if the game stopped at that moment.
        AtomicFile::ScopedRenameStep crash(
            [](const auto&, const auto&) { return std::make_error_code(std::errc::io_error); });
        // Declared after the failing rename step, so the platform is destroyed first and a rewrite
        // during its shutdown fails too.
        auto online = start(true);
        ASSERT_TRUE(test::pumpUntil(*online, [&] { return server.batchCount() == 1; }));
    }
    // The server has accepted both events, yet the file still lists them.
    EXPECT_EQ(queueLines(data.path()).size(), 2u);
    auto online = start(true);
    ASSERT_TRUE(test::settle(*online));
    // One batch from each run. The ids are stored with the events, so the second run sends the
    // same ids and the server can tell them apart from new events.
    EXPECT_EQ(server.batchCount(), 2);
    EXPECT_EQ(server.names(), numbered(2));  // the resent pair came as duplicates
    EXPECT_TRUE(queueLines(data.path()).empty());
}

TEST_F(AnalyticsQueueTest, TheFileKeepsOnlyTheNewestEventsUpToTheLimitAndSkipsBrokenLines) {
    // With five events and a limit of three, event_0 and event_1 are dropped and event_2 to
    // event_4 stay.
    settings.analyticsQueueLimit = 3;
    Log::Capture log;
    {
        auto offline = start(false);
        logEvents(*offline, 5);
    }
    EXPECT_TRUE(log.contains("oldest"));
    ASSERT_EQ(queueLines(data.path()).size(), 3u);
    // A half-written last line (a run stopped in the middle of an append) and a line of junk.
    std::ofstream(data.path() / "Analytics" / "queue.jsonl", std::ios::app) << "not json\n{\"id\": \"x\", \"na";
    {
        auto offline = start(false);
        // The broken last line has no line end. An event appended straight behind it would become
        // part of the junk and be lost with it.
        offline->analytics().LogEvent("after_the_break", {});
    }
    auto online = start(true);
    ASSERT_TRUE(test::settle(*online));
    // The two broken lines are skipped and the new event makes four, one over the limit, so
    // event_2 goes as the oldest.
    EXPECT_EQ(server.names(), (std::vector<std::string>{"event_3", "event_4", "after_the_break"}));
    EXPECT_TRUE(queueLines(data.path()).empty());
}

TEST_F(AnalyticsQueueTest, AnEventOverTheServersLimitsIsCutToThemRatherThanBlockingTheQueue) {
    {
        auto offline = start(false);
        AnalyticsParameters many;
        for (int i = 0; i < 30; ++i) many.emplace_back(std::to_string(i), std::string(300, 'v'));
        offline->analytics().LogEvent(std::string(80, 'n'), many);
    }
    const auto lines = queueLines(data.path());
    ASSERT_EQ(lines.size(), 1u);
    // The name is cut from 80 to 64 characters, the parameters from 30 to 25 and each value from
    // 300 to 256. The cut is already in the file, so it happens before any server is involved.
    EXPECT_EQ(lines[0]["name"].get<std::string>().size(), 64u);
    EXPECT_EQ(lines[0]["params"].size(), 25u);
    EXPECT_EQ(lines[0]["params"][0][1].get<std::string>().size(), 256u);
}

}  // namespace
}  // namespace territory::online
