// End-to-end with the game server: build/territory-server started on a free loopback port over a
// fresh database (SQLite, and PostgreSQL in a throwaway cluster where one can start), the game played
// through the control interface against it as players on two devices would. A device is a data
// folder of its own; copying GameServices/player.key into another makes it the same player there.
#include "app/ControlTestSupport.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "support/ServerProcess.h"
#include "support/TestStores.h"

namespace territory {
namespace {

using namespace test;
using server::test::ServerCommandOutcome;
using server::test::ServerProcess;
using server::test::StoreKind;
namespace fs = std::filesystem;

class OnlineGame : public ControlGame, public testing::WithParamInterface<StoreKind> {
protected:
    void SetUp() override {
        db = server::test::freshDbArgument(GetParam());
        if (db.empty()) return;  // skipped: PostgreSQL cannot start here (the reason is in the output)
        startServer();
    }

    void startServer() { server = std::make_unique<ServerProcess>(db); }

    // A device of its own: a data folder inside the test's.
    fs::path device(const std::string& name) {
        const fs::path folder = data.path() / name;
        fs::create_directories(folder);
        return folder;
    }
    // Starts the game on that device's folder, signed in to url (the server's by default), and plays
    // on until the splash has made way: a first start answers the notification dialog.
    void open(const fs::path& folder, std::optional<std::string> url = std::nullopt) {
        DataFolder::setPath(folder);
        game = std::make_unique<ControlInterface>(540, 960, 11, adFill, devRun, url ? *url : server->url());
        for (int i = 0; i < 100 && (last.empty() || last["phase"] == "splash"); ++i) step({{"seconds", 0.1}});
        step({{"seconds", 0.3}});  // the next scene fades in
        if (element("Permission.Allow")) tap("Permission.Allow");
    }
    void close() {
        game->quit();
        game.reset();
    }
    // The story of a first start cut short: skipped to the skin choice, the tutorial left at once.
    void skipStory() {
        ASSERT_EQ(last["phase"], "story");
        tap("Story.Skip");
        tap("Story.SkinRight");
        ASSERT_TRUE(waitFor("tutorial", "running", 10));
        tap("Battle.Close");
        tap("Popup.Right");
        step({{"until", {{"phase", "menu"}, {"panel", "MainMenu"}}}, {"timeout", 10}});
        ASSERT_TRUE(last["until"].get<bool>()) << "leaving the tutorial leads to the menu";
    }
    // Plays the menu's level and wins it, back on the menu with the reward taken.
    void winALevel() {
        startBattle();
        winByDrags();
        ASSERT_EQ(last["result"], "win");
        leaveResults();
    }
    json stats() const {
        const ServerCommandOutcome outcome = server->command({"stats", "--json"});
        EXPECT_EQ(outcome.status, 0) << outcome.out;
        return json::parse(outcome.out);
    }

    std::string db;
    std::unique_ptr<ServerProcess> server;
    float adFill = 0;
    bool devRun = false;
};

TEST_P(OnlineGame, OnePlayerOnTwoDevicesSharesTheRecordByTheMergeRuleAndAnOfflineStartPlaysOnTheLocalRecord) {
    if (db.empty()) return;
    // Device A's first start: the game services sign it in, the server makes the record, and the
    // new record's story plays (the cloud record says the tutorial is still to come).
    const fs::path a = device("a");
    open(a);
    ASSERT_TRUE(fs::exists(a / "GameServices" / "player.key")) << "the desktop's game-services identity is made";
    const json player = last["signedIn"];
    ASSERT_TRUE(player.is_string()) << "signed in";
    skipStory();
    winALevel();
    const int coinsA = last["coins"].get<int>();
    const int levelA = last["level"].get<int>();
    ASSERT_GT(coinsA, 0);
    close();

    // Device B, a new folder holding A's identity: the same player. Its first start takes the cloud
    // record as it stands (coins and level from A, the story already played).
    const fs::path b = device("b");
    fs::create_directories(b / "GameServices");
    fs::copy_file(a / "GameServices" / "player.key", b / "GameServices" / "player.key");
    open(b);
    EXPECT_EQ(last["signedIn"], player) << "one player, one account";
    EXPECT_EQ(last["phase"], "menu") << "the story played on A counts on B";
    EXPECT_EQ(last["coins"], coinsA);
    EXPECT_EQ(last["level"], levelA);
    winALevel();
    const int coinsB = last["coins"].get<int>();
    const int levelB = last["level"].get<int>();
    ASSERT_GT(coinsB, coinsA);
    ASSERT_GT(levelB, levelA);
    close();

    // A again: the record merges the furthest level, and keeps the lower balance of the two (a coin
    // spent on one device is never there to spend again on the other).
    open(a);
    EXPECT_EQ(last["phase"], "menu");
    EXPECT_EQ(last["level"], levelB);
    EXPECT_EQ(last["coins"], coinsA);
    close();

    // The server down: A plays on its local record, and its usage events wait in the queue.
    const std::string url = server->url();
    ASSERT_EQ(server->stop(), 0) << "the server stops cleanly on SIGTERM";
    open(a, url);
    EXPECT_EQ(last["signedIn"], nullptr) << "the session that could not be checked is signed out";
    EXPECT_EQ(last["phase"], "menu");
    EXPECT_EQ(last["level"], levelB);
    winALevel();
    EXPECT_EQ(last["level"], levelB + 1);
    close();
    EXPECT_TRUE(fs::exists(a / "Analytics" / "queue.jsonl"));

    // The server back on the same database: each device's waiting events arrive with its next start
    // (the offline battle's too), once, and the designers' numbers count every battle of both.
    startServer();
    for (const fs::path& folder : {a, b, a}) {
        open(folder);
        EXPECT_EQ(last["signedIn"], player);
        EXPECT_EQ(last["phase"], "menu");
        close();
    }
    const json levels = stats()["levels"];
    ASSERT_EQ(levels.size(), 3u) << levels.dump();
    for (const json& level : levels) {
        EXPECT_EQ(level["started"], 1) << level.dump();
        EXPECT_EQ(level["finished"], 1) << level.dump();
        EXPECT_EQ(level["winRate"], 1.0) << level.dump();
    }
    EXPECT_EQ(levels[2]["level"], levelB) << "the level won offline is counted";
    std::ifstream queue(a / "Analytics" / "queue.jsonl");
    std::string line;
    EXPECT_FALSE(std::getline(queue, line) && !line.empty()) << "nothing waits once it has been sent";
}

TEST_P(OnlineGame, WithoutGameServicesTheDeviceAccountIsRegisteredOnceAndSignedInAgainOnTheNextStart) {
    if (db.empty()) return;
    devRun = true;  // a development run logs every step of the sign-in
    const fs::path c = device("c");
    fs::create_directories(c / "GameServices");
    std::ofstream(c / "GameServices" / "player.key") << "not a key";  // a refused identity
    {
        Log::Capture log;
        open(c);
        EXPECT_TRUE(log.contains("Authentication off"));
        EXPECT_TRUE(log.contains("authCode in empty"));
        EXPECT_TRUE(log.contains("RegistrationResult True"));
        EXPECT_TRUE(log.contains("CreateNewUserResult 1"));
        EXPECT_TRUE(log.contains("Coins: coins 0, userCoins 0, FirstPlay True")) << "the new record is merged";
        EXPECT_TRUE(log.contains("AuthComplete"));
        // The device account's password is the device's identifier: it never reaches the log.
        std::string deviceId;
        std::ifstream(c / "device_id") >> deviceId;
        ASSERT_FALSE(deviceId.empty());
        for (const std::string& line : log.lines()) EXPECT_EQ(line.find(deviceId), std::string::npos) << line;
        skipStory();
        close();
    }
    {
        Log::Capture log;
        open(c);
        EXPECT_EQ(last["phase"], "menu");
        EXPECT_TRUE(log.contains("ReloadUserResult True")) << "the kept session signs the device in again";
        EXPECT_FALSE(log.contains("CreateNewUser")) << "a returning account makes no new record";
        close();
    }
}

TEST_P(OnlineGame, TheOperatorsRewardFactorReachesTheResultsCard) {
    if (db.empty()) return;
    ASSERT_EQ(server->command({"config", "set", "bonus_reward_factor", "3"}).status, 0);
    adFill = 1;  // a video is ready, so the card offers the extra reward
    const fs::path d = device("d");
    open(d);
    skipStory();
    startBattle();
    winByDrags();
    step({{"seconds", 1.5}});
    EXPECT_EQ(textOf("GameOver.ExtraReward"), "2000") << "the 500 of the win and three times 500 for the video";
}

INSTANTIATE_TEST_SUITE_P(Server, OnlineGame, testing::ValuesIn(server::test::allStoreKinds()),
                         server::test::StoreKindName());

}  // namespace
}  // namespace territory
