/*
 * Drives the save command against a temporary data folder and checks both what it prints and what
 * it leaves on disk. The fixture's save() puts the folder option in front of the words under test,
 * while the tests prepare and read records through SaveLoadUtility, which works on the same
 * folder. Status 0 means the record was printed, 1 that the file could not be read, and 2 that the
 * arguments were wrong.
 */
#include "app/SaveCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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
        // The words are views, so the folder's text needs a named string that lives until the
        // command has returned.
        const std::string dir = data.path().string();
        words.insert(words.begin(), {"--data-dir", dir});
        std::ostringstream out, err;
        const int status = saveCommand(words, out, err);
        return {status, out.str(), err.str()};
    }
    std::vector<std::string> savesFiles() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data.saves())) names.push_back(e.path().filename().string());
        // A directory is listed in no particular order; sorting makes the positions in the result
        // dependable.
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDataFolder data;
    // Initialised from data, which must therefore stay declared above it.
    fs::path file = data.saves() / "default.unnr";
};

TEST_F(SaveCommandTest, PrintCreatesTheNewRecordWhenThereIsNoneAndThenShowsTheSavedOne) {
    const SaveRun first = save({"--print"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, UserData().ToJson() + "\n");
    ASSERT_TRUE(fs::exists(file));
    // A record stored as plain JSON would contain a brace.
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
    // Reads the record back from disk, as the printed text alone would not prove that it was
    // saved.
    EXPECT_EQ(SaveLoadUtility::LoadData<UserData>(true), UserData());
    const std::vector<std::string> files = savesFiles();
    ASSERT_EQ(files.size(), 2u);
    // The plain name is a prefix of the other and sorts first, so files[1] is the copy set aside.
    // rfind with position 0 tests whether the name starts with the given text.
    EXPECT_EQ(files[1].rfind("default.unnr.reset-", 0), 0u) << files[1];
    // Equal bytes show that the old record was kept as it was and not decoded and written again.
    EXPECT_EQ(bytesOf(data.saves() / files[1]), before);
    EXPECT_NE(reset.err.find(files[1]), std::string::npos) << reset.err;
}

TEST_F(SaveCommandTest, AnUnreadableFileIsReportedAndLeftAsItIs) {
    fs::create_directories(data.saves());
    std::ofstream(file, std::ios::binary) << "{\"coins\":5}";  // plain, while the game encrypts
    // Reset refuses as well: a file it cannot read might still hold progress, so it is neither
    // moved nor replaced. The second round relies on the first having left the file alone.
    for (const char* action : {"--print", "--reset"}) {
        const SaveRun run = save({action});
        EXPECT_EQ(run.status, 1) << action;
        EXPECT_TRUE(run.out.empty()) << action;
        EXPECT_NE(run.err.find("cannot be read"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
        EXPECT_EQ(bytesOf(file), "{\"coins\":5}") << action;
        EXPECT_EQ(savesFiles(), std::vector<std::string>{"default.unnr"}) << action;
    }
}

TEST_F(SaveCommandTest, BadArgumentsExitWithTwo) {
    // No action, two actions, an unknown option, a folder option without a value and one with an
    // empty value. The command is called directly because save() would add a valid folder option
    // of its own.
    for (const std::vector<std::string_view>& words : std::vector<std::vector<std::string_view>>{
             {}, {"--print", "--reset"}, {"--verbose"}, {"--print", "--data-dir"}, {"--data-dir", "", "--print"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(saveCommand(words, out, err), 2) << words.size();
        EXPECT_NE(err.str().find("usage: territory save"), std::string::npos);
    }
    // Wrong arguments must be refused before anything is created on disk.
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
