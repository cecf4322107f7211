/*
 * Runs the save command in-process on a temporary data folder and checks its exit status, what it
 * writes to the two streams and the files it leaves behind. Records are seeded and read back
 * through SaveLoadUtility, so what the command writes must load as the game's own code loads it,
 * and the other way round. The statuses tell the outcomes apart: 0 for done, 1 for a record that
 * cannot be read, 2 for bad arguments. The last test enters through runCommandLine instead, to
 * cover the route from the program's own arguments to the command.
 */
#include "app/SaveCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "meta/SaveLoadUtility.h"
#include "meta/UserData.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

namespace fs = std::filesystem;

struct SaveRun {
    int status;
    std::string out;
    std::string err;
};

// A file that cannot be opened yields an empty string, not an error, so a check that some byte is
// absent proves nothing unless the file is also known to exist.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SaveCommandTest : public testing::Test {
protected:
    // Runs the command against the test's own data folder.
    SaveRun save(std::vector<std::string_view> words) {
        // `words` holds views, not strings, so the folder's path needs a named string that lives
        // until saveCommand returns; a view of a temporary would dangle.
        const std::string dir = data.path().string();
        words.insert(words.begin(), {"--data-dir", dir});
        std::ostringstream out, err;
        const int status = saveCommand(words, out, err);
        return {status, out.str(), err.str()};
    }
    // Directory iteration has no set order, so the names are sorted. "default.unnr" is a prefix of
    // "default.unnr.reset-..." and sorts before it, which is why the reset test finds the kept
    // record at files[1].
    std::vector<std::string> savesFiles() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data.saves())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDataFolder data;
    fs::path file = data.saves() / "default.unnr";
};

TEST_F(SaveCommandTest, PrintCreatesTheNewRecordWhenThereIsNoneAndThenShowsTheSavedOne) {
    const SaveRun first = save({"--print"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, UserData().ToJson() + "\n");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(bytesOf(file).find('{'), std::string::npos);  // the shipped settings encrypt

    UserData progress;
    progress.coins = 1234;
    progress.maps = {0, 7};
    SaveLoadUtility::SaveData(progress, true);
    const SaveRun second = save({"--print"});
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(nlohmann::json::parse(second.out)["coins"], 1234);
    EXPECT_EQ(nlohmann::json::parse(second.out)["maps"], nlohmann::json({0, 7}));
}

TEST_F(SaveCommandTest, ResetKeepsTheOldRecordAsideAndSavesANewOne) {
    UserData progress;
    progress.coins = 99;
    SaveLoadUtility::SaveData(progress, true);
    const std::string before = bytesOf(file);
    const SaveRun reset = save({"--reset"});
    ASSERT_EQ(reset.status, 0) << reset.err;
    EXPECT_EQ(reset.out, UserData().ToJson() + "\n");
    EXPECT_EQ(SaveLoadUtility::LoadData<UserData>(true), UserData());
    const std::vector<std::string> files = savesFiles();
    ASSERT_EQ(files.size(), 2u);
    // rfind with position 0 can match at the start alone, so this is a starts-with test; the rest
    // of the name is left open. The bytes below must equal those read before the reset, so the old
    // record is kept unaltered.
    EXPECT_EQ(files[1].rfind("default.unnr.reset-", 0), 0u) << files[1];
    EXPECT_EQ(bytesOf(data.saves() / files[1]), before);
    EXPECT_NE(reset.err.find(files[1]), std::string::npos) << reset.err;
}

TEST_F(SaveCommandTest, SetLevelSavesTheLevelAndCoinsKeepingTheRestOfTheRecord) {
    // A record with progress in every kind of field, so a field lost on the way shows.
    UserData progress;
    progress.coins = 1234;
    progress.level = 17;
    progress.currentSkinId = 3;
    progress.skins = {0, 1, 3};
    progress.maps = {0, 7};
    progress.sound = false;
    progress.isStoryComplete = true;
    progress.isFirstPlay = false;

    struct Case {
        bool existing;  // whether a record is saved before the command
        std::vector<std::string_view> words;
        int level;
        std::optional<int> coins;  // nothing: the coins stay as they were
    };
    // The cases cover a new and an existing record, coins given and left out, zeros, the options
    // in either order and the largest int as a level. In the last one words[1] is "7", so its
    // failures are labelled "existing: 7".
    const Case cases[] = {
        {false, {"--set-level", "12"}, 12, std::nullopt},
        {false, {"--set-level", "0", "--coins", "500"}, 0, 500},
        {true, {"--set-level", "40"}, 40, std::nullopt},
        {true, {"--set-level", "3", "--coins", "0"}, 3, 0},
        {true, {"--coins", "7", "--set-level", "2147483647"}, 2147483647, 7},
    };
    for (const Case& c : cases) {
        const std::string name = (c.existing ? "existing: " : "new: ") + std::string(c.words[1]);
        // The folder is cleared for each case; otherwise the second "new" case would find the
        // record the first one saved and would not start from a default UserData.
        fs::remove_all(data.saves());
        if (c.existing) SaveLoadUtility::SaveData(progress, true);
        UserData expected = c.existing ? progress : UserData();
        expected.level = c.level;
        if (c.coins) expected.coins = *c.coins;
        expected.isStoryComplete = true;  // starting in the world is starting past the story

        const SaveRun run = save(c.words);
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(run.out, expected.ToJson() + "\n") << name;
        EXPECT_EQ(SaveLoadUtility::LoadData<UserData>(true), expected) << name;
        EXPECT_EQ(bytesOf(file).find('{'), std::string::npos) << name;  // saved encrypted, as the game saves
        EXPECT_EQ(savesFiles(), std::vector<std::string>{"default.unnr"}) << name;
    }
}

TEST_F(SaveCommandTest, AnUnreadableFileIsReportedAndLeftAsItIs) {
    fs::create_directories(data.saves());
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before the command opens it. The folder is made first because an
    // ofstream creates files, not directories.
    std::ofstream(file, std::ios::binary) << "{\"coins\":5}";  // plain, while the game encrypts
    for (const std::vector<std::string_view>& words : std::vector<std::vector<std::string_view>>{
             {"--print"}, {"--reset"}, {"--set-level", "5"}, {"--set-level", "5", "--coins", "9"}}) {
        const std::string action(words[0]);
        const SaveRun run = save(words);
        EXPECT_EQ(run.status, 1) << action;
        EXPECT_TRUE(run.out.empty()) << action;
        EXPECT_NE(run.err.find("cannot be read"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
        EXPECT_EQ(bytesOf(file), "{\"coins\":5}") << action;
        EXPECT_EQ(savesFiles(), std::vector<std::string>{"default.unnr"}) << action;
    }
}

TEST_F(SaveCommandTest, BadArgumentsExitWithTwo) {
    // The number cases sit at the edges of what is accepted: 2147483648 is one more than the
    // largest level saved in the test above, and a sign, a fraction or a missing value is refused
    // too.
    for (const std::vector<std::string_view>& words : std::vector<std::vector<std::string_view>>{
             {},
             {"--print", "--reset"},
             {"--verbose"},
             {"--print", "--data-dir"},
             {"--data-dir", "", "--print"},
             {"--set-level"},
             {"--set-level", "--coins", "5"},
             {"--set-level", "x"},
             {"--set-level", "-1"},
             {"--set-level", "+3"},
             {"--set-level", "1.5"},
             {"--set-level", "2147483648"},
             {"--set-level", "1", "--coins"},
             {"--set-level", "1", "--coins", "-5"},
             {"--set-level", "1", "--coins", "99999999999"},
             {"--set-level", "1", "--print"},
             {"--reset", "--set-level", "1"},
             {"--coins", "5"},
             {"--print", "--coins", "5"}}) {
        // saveCommand is called directly because save() would put --data-dir in front, and the
        // empty list would no longer be empty.
        std::ostringstream out, err;
        std::string shown;
        for (std::string_view w : words) shown += std::string(w) + ' ';
        EXPECT_EQ(saveCommand(words, out, err), 2) << shown;
        EXPECT_NE(err.str().find("usage: territory save"), std::string::npos);
    }
    // Refusal has to come before any work on the saves: --print alone creates a record, so acting
    // on it before reading the rest would leave this folder behind.
    EXPECT_FALSE(fs::exists(data.saves()));
}

TEST_F(SaveCommandTest, TheProgramTakesTheDataFolderBeforeTheCommand) {
    const std::string dir = data.path().string();
    const char* argv[] = {"territory", "--data-dir", dir.c_str(), "save", "--print"};
    std::ostringstream out, err;
    ASSERT_EQ(runCommandLine(5, argv, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), UserData().ToJson() + "\n");
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace territory
