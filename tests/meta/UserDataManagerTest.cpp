/*
 * Drives the manager of the player's record through starts, changes, saves, cloud merges and
 * failing writes. A manager reads the save file when it is constructed and then works on the
 * record in memory. Its changes may raise the static signals and push a field to the cloud
 * connector, but the file follows only on focus loss, quit, an explicit save or a merged cloud
 * record. The tests therefore compare three places: memory, the file read back through
 * SaveLoadUtility, and the recorded pushes. Signals, connector pointer and cipher are static, so
 * the fixture clears them after each test.
 */
#include "meta/UserDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/AppInfo.h"
#include "engine/AtomicFile.h"
#include "meta/MetaTestSupport.h"
#include "meta/SaveLoadUtility.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Stands in for the cloud and keeps the pushes in order, so a test can compare the whole sequence
// and catch an extra push as well as a lost one.
class RecordingCloud final : public IUserCloudConnector {
public:
    std::vector<std::pair<std::string, json>> pushes;
    // Kept as json so that numbers, booleans and lists fit one vector and compare with plain
    // literals.
    void UpdateUserDBField(const std::string& field, const CloudValue& value) override { pushes.emplace_back(field, value); }
};

class UserDataManagerTest : public testing::Test {
protected:
    UserDataManagerTest() {
        // The listeners are connected before a test makes its manager, so an event raised during
        // construction would be counted too.
        coinsListener = UserDataManager::OnCoinsChange.connect([this](int c) { coinEvents.push_back(c); });
        UserDataManager::OnCustomizationChange.connect([this] { ++customizationEvents; });
    }
    // The listeners capture this fixture and Instance may point at its cloud member, so both must
    // be cut before the fixture goes; otherwise the next test would call into a destroyed object.
    ~UserDataManagerTest() override {
        UserDataManager::OnCoinsChange.clear();
        UserDataManager::OnCustomizationChange.clear();
        IUserCloudConnector::Instance = nullptr;
        SaveLoadUtility::ResetCipher();
    }

    // The record in the save file as the game would read it.
    std::optional<UserData> saved() { return SaveLoadUtility::LoadData<UserData>(true); }
    // A manager whose pushes go to the recording connector.
    void connect(UserDataManager& m) {
        // The connector is set first so that it is there when AfterFirstFrame runs. Connecting
        // pushes nothing by itself, which the tests that expect an empty list rely on.
        IUserCloudConnector::Instance = &cloud;
        m.AfterFirstFrame();
    }

    test::TempDataFolder data;
    fs::path file = data.saves() / "default.unnr";
    // A member, so it outlives the managers, which are local to the test bodies.
    RecordingCloud cloud;
    std::vector<int> coinEvents;
    int customizationEvents = 0;
    Signal<int>::Connection coinsListener = 0;
};

TEST_F(UserDataManagerTest, AFreshInstallStartsAndSavesTheNewRecord) {
    UserDataManager manager(true);
    EXPECT_EQ(UserDataManager::Instance, &manager);
    EXPECT_EQ(manager.CurrentUserData(), UserData());
    // A first start writes the file at once, without waiting for a save moment.
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(saved(), UserData());
    EXPECT_EQ(manager.GetBoostCount(BoostType::Shield), 1);
    EXPECT_TRUE(manager.HasSkin(1));
    EXPECT_FALSE(manager.HasMap(1));
}

TEST_F(UserDataManagerTest, ARestartRestoresEverythingButTheBoosts) {
    // Every field set to a value of its own, so a change that lands in the wrong field shows.
    UserData expected;
    expected.coins = 700;
    expected.level = 4;
    expected.currentSkinId = 3;
    expected.currentUnitSkinId = 2;
    expected.currentMapId = 5;
    expected.defaultSkinId = 6;
    expected.videoWatchedCount = 1;
    expected.boostUsedCount = 2;
    expected.sound = false;
    expected.music = true;
    expected.vibration = false;
    expected.notification = false;
    expected.isStoryComplete = true;
    // A new record owns skins 0 and 1, and AddSkin(3) appends to them. Units and maps start with 0
    // alone.
    expected.skins = {0, 1, 3};
    expected.units = {0, 2};
    expected.maps = {0, 5};
    {
        UserDataManager manager(true);
        manager.AddCoins(700);
        manager.SetUserLevel(4);
        manager.AddSkin(3);
        manager.AddUnit(2);
        manager.AddMap(5);
        // The items had to be added first: selecting one that is not owned changes nothing.
        manager.ChangeCurrentSkin(3);
        manager.ChangeCurrentUnit(2);
        manager.ChangeCurrentMap(5);
        // Skin 6 was never added, so unlike the current skin the default one is accepted without
        // being owned.
        manager.ChangeDefaultSkinId(6);
        // Drops two of the three boosts, so the live record holds only Parachute. That makes the
        // full set after the restart visibly different from what was in memory.
        manager.ChangeBoost(BoostType::Shield, -1);
        manager.ChangeBoost(BoostType::Cage, -1);
        manager.ChangeSound(false);
        // Music starts on, so it is switched off and on again to use the setter in both
        // directions.
        manager.ChangeMusic(false);
        manager.ChangeMusic(true);
        manager.ChangeVibration(false);
        manager.ChangeNotification(false);
        manager.WatchRewardVideo();
        manager.UseBoost();
        manager.UseBoost();
        manager.StoryComplete();
        UserData live = manager.CurrentUserData();
        EXPECT_EQ(live.boosts, (std::vector<UserData::BoostData>{{BoostType::Parachute, 1}}));
        // live is a copy. Giving it the expected boosts lets one comparison cover all the other
        // fields without touching the manager.
        live.boosts = expected.boosts;
        EXPECT_EQ(live, expected);
        // Losing focus writes the record. The block then ends and destroys this manager, since a
        // second one beside it would stay inert.
        manager.OnApplicationFocus(false);
    }
    UserDataManager restarted(true);
    EXPECT_EQ(restarted.CurrentUserData(), expected);  // boosts back to one of each
    EXPECT_EQ(restarted.GetCoinsCount(), 700);
    EXPECT_EQ(restarted.GetUserLevel(), 4);
    EXPECT_EQ(restarted.GetCurrentSkinId(), 3);
    EXPECT_EQ(restarted.GetCurrentUnitId(), 2);
    EXPECT_EQ(restarted.GetCurrentMapId(), 5);
    EXPECT_EQ(restarted.GetDefaultSkinId(), 6);
    EXPECT_EQ(restarted.GetVideoWatchedCount(), 1);
    EXPECT_EQ(restarted.GetBoostUsedCount(), 2);
    EXPECT_FALSE(restarted.GetSound());
    EXPECT_TRUE(restarted.GetMusic());
    EXPECT_FALSE(restarted.GetVibration());
    EXPECT_FALSE(restarted.GetNotification());
    EXPECT_TRUE(restarted.GetAdsState());
    EXPECT_TRUE(restarted.IsStoryComplete());
    EXPECT_TRUE(restarted.HasUnit(2));
    EXPECT_TRUE(restarted.HasMap(5));
    EXPECT_FALSE(restarted.HasSkin(2));
}

TEST_F(UserDataManagerTest, ChangesReachTheFileOnlyAtTheSaveMoments) {
    UserDataManager manager(true);
    manager.AddCoins(100);
    EXPECT_EQ(saved()->coins, 0);
    // Gaining focus is not a save moment, so the file still holds the 0 coins written at the
    // start.
    manager.OnApplicationFocus(true);
    EXPECT_EQ(saved()->coins, 0);
    manager.OnApplicationFocus(false);
    EXPECT_EQ(saved()->coins, 100);
    manager.AddCoins(5);
    manager.OnApplicationQuit();
    EXPECT_EQ(saved()->coins, 105);
}

TEST_F(UserDataManagerTest, CoinChangesPushAndNotifyAsAsked) {
    UserDataManager manager(true);
    manager.AddCoins(10);  // no connector yet: nothing is pushed
    EXPECT_TRUE(cloud.pushes.empty());
    connect(manager);
    // Zero and negative amounts are ignored: no push, no event, and the balance stays 10.
    manager.AddCoins(0);
    manager.AddCoins(-5);
    EXPECT_TRUE(cloud.pushes.empty());
    EXPECT_EQ(coinEvents, std::vector<int>{10});
    // The false holds back the event but not the push, so the balance of 15 reaches the cloud
    // while coinEvents does not grow.
    manager.AddCoins(5, false);
    manager.SetCoins(15);  // unchanged, still announced
    std::string order;
    // Extra listeners beside the fixture's, to record which signal comes first.
    UserDataManager::OnCoinsChange.connect([&](int) { order += "coins "; });
    UserDataManager::OnCustomizationChange.connect([&] { order += "customization "; });
    manager.UpdateEventData();
    EXPECT_EQ(order, "customization coins ");
    // 10 is the first AddCoins, announced even without a connector. The first 15 is SetCoins and
    // the second UpdateEventData, which raises both signals but pushes nothing.
    EXPECT_EQ(coinEvents, (std::vector<int>{10, 15, 15}));
    EXPECT_EQ(customizationEvents, 1);
    EXPECT_EQ(cloud.pushes, (std::vector<std::pair<std::string, json>>{{"coins", 15}, {"coins", 15}}));
}

TEST_F(UserDataManagerTest, CoinsAndCountersStopAtTheLargestBalanceInsteadOfWrapping) {
    constexpr int most = std::numeric_limits<int>::max();
    UserDataManager manager(true);
    connect(manager);
    manager.SetCoins(most - 1);
    // The sum would be 9 above the largest int, and signed overflow is undefined in C++. The
    // capped balance is also the one pushed and announced.
    manager.AddCoins(10);
    EXPECT_EQ(manager.GetCoinsCount(), most);
    EXPECT_EQ(cloud.pushes.back(), (std::pair<std::string, json>{"coins", most}));
    EXPECT_EQ(coinEvents.back(), most);
    manager.SetUserLevel(most);
    manager.AddLevel();
    EXPECT_EQ(manager.GetUserLevel(), most);
    // The counters go up by one per call, so the record is set directly through the reference
    // instead of counting up.
    manager.CurrentUserData().videoWatchedCount = most;
    manager.CurrentUserData().boostUsedCount = most;
    manager.WatchRewardVideo();
    manager.UseBoost();
    EXPECT_EQ(manager.GetVideoWatchedCount(), most);
    EXPECT_EQ(manager.GetBoostUsedCount(), most);
}

TEST_F(UserDataManagerTest, EverySynchronisedChangePushesItsCloudKeyAndLocalOnesPushNothing) {
    UserDataManager manager(true);
    connect(manager);
    // The cases share one manager and run in order, so each builds on those before it: the level
    // goes from 3 to 4, and skin 4 is added before it is selected. Adding skin 4 twice lists it
    // twice. The "tutorial" key is the opposite of the story flag, so completing the story pushes
    // false.
    struct Case {
        std::function<void()> change;
        const char* key;  // null: local only
        json value;
    } cases[] = {
        {[&] { manager.SetUserLevel(3); }, "level", 3},
        {[&] { manager.AddLevel(); }, "level", 4},
        {[&] { manager.AddSkin(4); }, "skins", {0, 1, 4}},
        {[&] { manager.AddSkin(4); }, "skins", {0, 1, 4, 4}},
        {[&] { manager.AddUnit(2); }, "units", {0, 2}},
        {[&] { manager.AddMap(5); }, "maps", {0, 5}},
        {[&] { manager.ChangeCurrentSkin(4); }, "selectedSkin", 4},
        {[&] { manager.ChangeCurrentUnit(2); }, "selectedUnit", 2},
        {[&] { manager.ChangeCurrentMap(5); }, "selectedMap", 5},
        {[&] { manager.ChangeDefaultSkinId(4); }, "defaultSkin", 4},
        {[&] { manager.ChangeNotification(false); }, "notification", false},
        {[&] { manager.StoryComplete(); }, "tutorial", false},
        {[&] { manager.ChangeSound(false); }, nullptr, {}},
        {[&] { manager.ChangeMusic(false); }, nullptr, {}},
        {[&] { manager.ChangeVibration(false); }, nullptr, {}},
        {[&] { manager.WatchRewardVideo(); }, nullptr, {}},
        {[&] { manager.UseBoost(); }, nullptr, {}},
        {[&] { manager.ChangeBoost(BoostType::Cage, -1); }, nullptr, {}},
    };
    for (const Case& c : cases) {
        // Cleared before each change, so the comparison below also fails when a change pushes a
        // second field.
        cloud.pushes.clear();
        c.change();
        if (c.key) {
            EXPECT_EQ(cloud.pushes, (std::vector<std::pair<std::string, json>>{{c.key, c.value}})) << c.key;
        } else {
            // The streamed front() is evaluated only when the expectation fails, so it is not
            // reached on an empty list.
            EXPECT_TRUE(cloud.pushes.empty()) << cloud.pushes.front().first;
        }
    }
    // Matches the three selections of skin, unit and map; the other changes raise no customisation
    // event.
    EXPECT_EQ(customizationEvents, 3);
    EXPECT_TRUE(manager.IsStoryComplete());
    EXPECT_EQ(manager.GetVideoWatchedCount(), 1);
    EXPECT_EQ(manager.GetBoostUsedCount(), 1);
}

TEST_F(UserDataManagerTest, SelectingAnItemNotOwnedChangesNothing) {
    UserDataManager manager(true);
    connect(manager);
    testing::internal::CaptureStderr();
    manager.ChangeCurrentSkin(7);
    manager.ChangeCurrentUnit(3);
    manager.ChangeCurrentMap(2);
    const std::string log = testing::internal::GetCapturedStderr();
    for (const char* line : {"No user skin found 7", "No user unit skin found 3", "No user map found 2"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(manager.CurrentUserData(), UserData());
    EXPECT_TRUE(cloud.pushes.empty());
    EXPECT_EQ(customizationEvents, 0);
    // Skin 1 belongs to a new record, so the same call now goes through and raises the event.
    manager.ChangeCurrentSkin(1);
    EXPECT_EQ(manager.GetCurrentSkinId(), 1);
    EXPECT_EQ(customizationEvents, 1);
}

TEST_F(UserDataManagerTest, OperationsLogTheirFixedTexts) {
    // Optional, so that the construction can be one of the captured steps and the manager can be
    // destroyed before the second one is made.
    std::optional<UserDataManager> manager;
    const json record = {{"level", 3}, {"coins", 500}, {"ads", false}, {"skins", {0}}, {"units", {0}}, {"maps", {0}}};
    // The order matters for the expected texts. The -5 is logged although it is ignored, so the
    // merge at the end still reports userCoins 5.
    struct Case {
        std::function<void()> run;
        std::vector<std::string> texts;
    } cases[] = {
        {[&] { manager.emplace(true); },
         {std::string(AppInfo::identifier) + " " + std::string(AppInfo::version), "userData=null", "SaveLocalData"}},
        {[&] { manager->AddCoins(5); }, {"AddCoins 5"}},
        {[&] { manager->AddCoins(-5); }, {"AddCoins -5"}},
        {[&] { manager->ChangeNotification(false); }, {"ChangeNotification False"}},
        {[&] { manager->ChangeNotification(true); }, {"ChangeNotification True"}},
        {[&] { manager->LoadFirebaseUser(nullptr); }, {"serializedData null!"}},
        {[&] { manager->LoadFirebaseUser(&record); },
         {"ADS: ads False, userAds True", "Coins: coins 500, userCoins 5, FirstPlay True", "Level: dblevel 3, userlevel 0",
          "SaveLocalData"}},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        c.run();
        const std::string log = testing::internal::GetCapturedStderr();
        // The line end is part of the search, so "AddCoins 5" cannot be satisfied by a line such
        // as "AddCoins 50".
        for (const std::string& text : c.texts) EXPECT_NE(log.find(text + "\n"), std::string::npos) << text << " in " << log;
    }
    // Only one manager is active at a time, so the first must go before the next is constructed.
    manager.reset();

    test::writeBytes(file, "garbage");
    UserDataManager unreadable(true);
    // Capturing starts after the construction, so the text found must come from GetCoinsCount.
    testing::internal::CaptureStderr();
    unreadable.GetCoinsCount();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("userData null!\n"), std::string::npos);
}

TEST_F(UserDataManagerTest, ChangeBoostRemovesSetsOrAppends) {
    using B = UserData::BoostData;
    UserDataManager manager(true);
    // A reference into the live record, so the checks below see each change without asking again.
    auto& boosts = manager.CurrentUserData().boosts;
    manager.ChangeBoost(BoostType::Shield, -1);
    EXPECT_EQ(boosts, (std::vector<B>{{BoostType::Cage, 1}, {BoostType::Parachute, 1}}));
    EXPECT_EQ(manager.GetBoostCount(BoostType::Shield), 0);
    manager.ChangeBoost(BoostType::Shield, 1);
    EXPECT_EQ(boosts.back(), (B{BoostType::Shield, 1}));
    // The number replaces the count instead of adding to it: Cage goes from 1 to 3, not 4.
    manager.ChangeBoost(BoostType::Cage, 3);
    EXPECT_EQ(boosts.front(), (B{BoostType::Cage, 3}));
    // An entry that is present is removed by 0 just as Shield was by -1, leaving Cage and Shield.
    // This is why the next call finds no entry.
    manager.ChangeBoost(BoostType::Parachute, 0);
    manager.ChangeBoost(BoostType::Parachute, 0);  // no entry now: appended, even with 0
    EXPECT_EQ(boosts, (std::vector<B>{{BoostType::Cage, 3}, {BoostType::Shield, 1}, {BoostType::Parachute, 0}}));
}

TEST_F(UserDataManagerTest, ACloudRecordIsMergedAndSaved) {
    UserDataManager manager(true);
    manager.SetCoins(300);
    manager.AddSkin(2);
    const json record = {{"level", 5}, {"coins", 500}, {"ads", false}, {"skins", {0, 1, 4}}, {"units", {0}}, {"maps", {0}}, {"tutorial", false}};
    // Merges and saves in one call. This is the first merge, so the cloud's 500 coins replace the
    // local 300. Level 5 beats 0, and of the cloud's skins only 4 is new, giving 0, 1, 2, 4.
    manager.LoadFirebaseUser(&record);
    const std::optional<UserData> file_ = saved();
    ASSERT_TRUE(file_);
    EXPECT_EQ(file_->coins, 500);
    EXPECT_EQ(file_->level, 5);
    EXPECT_FALSE(file_->ads);
    EXPECT_FALSE(file_->isFirstPlay);
    EXPECT_TRUE(file_->isStoryComplete);
    EXPECT_EQ(file_->skins, (std::vector<int>{0, 1, 2, 4}));

    // A balance that exists only in memory. If either call below saved, the file would show 9
    // instead of 500.
    manager.SetCoins(9);
    manager.LoadFirebaseUser(nullptr);
    const json incomplete = {{"coins", 1}};
    manager.LoadFirebaseUser(&incomplete);
    EXPECT_EQ(manager.GetCoinsCount(), 9);
    EXPECT_EQ(saved()->coins, 500);  // neither call saved
}

TEST_F(UserDataManagerTest, AnUnreadableFileIsKeptAsideAndTheGameGoesOnWithANewRecord) {
    UserData progress;
    progress.coins = 4200;
    const std::string valid = progress.ToJson();
    struct Case {
        const char* what;
        std::function<void()> write;
        bool recordText = false;  // the file decodes, but its text is not the record
    } cases[] = {
        {"bad Base64", [&] { test::writeBytes(file, "@@not base64@@"); }},
        {"a plain file", [&] { SaveLoadUtility::SaveData(valid, false); }},
        {"damaged padding", [&] {
             SaveLoadUtility::SaveData(valid, true);
             std::string bytes = test::readBytes(file);
             test::writeBytes(file, bytes.substr(0, bytes.size() - 12) + "AAAAAAAAAAA=");
         }},
        {"a wrong key", [&] {
             // Writes a sound file under another key, then restores the cipher so that the manager
             // reads it with a key that does not fit.
             SaveLoadUtility::SetCipher({9, 8, 7, 6, 5, 4, 3, 2}, {1, 1, 2, 2, 3, 3, 4, 4});
             SaveLoadUtility::SaveData(valid, true);
             SaveLoadUtility::ResetCipher();
         }},
        {"bad JSON", [&] { SaveLoadUtility::SaveData(R"({"coins":4200,)", true); }, true},
        {"an empty file", [&] { test::writeBytes(file, ""); }},
    };
    for (const Case& c : cases) {
        // Each case starts without a folder, so the file counts below concern this case alone.
        fs::remove_all(data.saves());
        c.write();
        const std::string bytes = test::readBytes(file);
        testing::internal::CaptureStderr();
        UserDataManager manager(true);
        const std::string log = testing::internal::GetCapturedStderr();
        std::vector<std::string> files = test::filesIn(data.saves());
        // One file means the old save was moved, not copied, and that no new record was written
        // yet, unlike on a first start.
        ASSERT_EQ(files.size(), 1u) << c.what;
        EXPECT_EQ(files[0].rfind("default.unnr.unreadable-", 0), 0u) << files[0];
        EXPECT_EQ(test::readBytes(data.saves() / files[0]), bytes) << c.what;
        EXPECT_NE(log.find("cannot be read"), std::string::npos) << c.what << ": " << log;
        // LoadFail belongs to texts that decode but do not parse. The other files fail earlier, so
        // the line must be absent there; comparing with the flag checks both.
        EXPECT_EQ(log.find("LoadFail: ") != std::string::npos, c.recordText) << c.what << ": " << log;

        EXPECT_FALSE(manager.HasUserData()) << c.what;
        EXPECT_EQ(manager.GetCoinsCount(), 0) << c.what;
        // The first save moment makes up for the absent record by writing a new one, beside the
        // file kept aside.
        manager.OnApplicationFocus(false);
        EXPECT_EQ(saved(), UserData()) << c.what;
        EXPECT_EQ(test::filesIn(data.saves()).size(), 2u) << c.what;
    }
}

TEST_F(UserDataManagerTest, ACloudRecordArrivingWithoutALocalRecordBecomesTheRecord) {
    test::writeBytes(file, "garbage");
    UserDataManager manager(true);
    const json record = {{"level", 2}, {"coins", 40}, {"ads", true}, {"skins", {0, 3}}, {"units", {0}}, {"maps", {0}}};
    manager.LoadFirebaseUser(&record);
    EXPECT_EQ(saved()->coins, 40);
    // Skin 1 is absent: the record is built from the cloud's lists and not merged into those of a
    // new record.
    EXPECT_EQ(saved()->skins, (std::vector<int>{0, 3}));
    // Looks at the live record, because boosts are not saved and a record read from the file would
    // show one of each.
    EXPECT_TRUE(manager.CurrentUserData().boosts.empty());
}

TEST_F(UserDataManagerTest, ACrashWhileSavingKeepsThePreviousSave) {
    UserDataManager manager(true);
    manager.AddCoins(50);
    manager.OnApplicationFocus(false);
    manager.AddCoins(25);
    {
        AtomicFile::ScopedRenameStep crash([](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::io_error); });
        // The manager turns the exception of a failed write into false, so the game can go on.
        EXPECT_FALSE(manager.SaveLocalData());
    }
    EXPECT_EQ(saved()->coins, 50);
    EXPECT_EQ(manager.GetCoinsCount(), 75);  // still in memory for the next save moment
    // The real rename is back once the scope ends, and the 75 coins in memory reach the file with
    // no change repeated.
    EXPECT_TRUE(manager.SaveLocalData());
    EXPECT_EQ(saved()->coins, 75);
}

TEST_F(UserDataManagerTest, APlainManagerWritesPlainJsonAndASecondManagerStaysInert) {
    UserDataManager manager(false);
    EXPECT_EQ(test::readBytes(file), UserData().ToJson());
    manager.AddCoins(3);
    // Made while the first is alive, so it neither takes over Instance nor writes. The file still
    // shows the new record, without the 3 coins that the first manager has not saved.
    UserDataManager second(false);
    EXPECT_EQ(UserDataManager::Instance, &manager);
    EXPECT_FALSE(second.SaveLocalData());
    EXPECT_EQ(test::readBytes(file), UserData().ToJson());
}

}  // namespace
}  // namespace territory
