/*
 * Checks that AtomicFile::write replaces a file completely or leaves the old one as it was, with
 * no temporary file remaining in either case. Each test works in its own temporary folder, and one
 * swaps in a failing rename step to reach the error path.
 */
#include "engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "support/TempDataFolder.h"

namespace territory {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    // Binary mode keeps line endings from being translated, so the exact bytes are compared.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    // The order of a directory listing is unspecified, so comparing the result as it is suits
    // folders with one file.
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNothingElse) {
    test::TempDataFolder folder;
    const fs::path file = folder.path() / "record.txt";
    AtomicFile::write(file, "a long first version");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    // Shorter than the first version, so a remainder of the old text would show.
    AtomicFile::write(file, "short");
    EXPECT_EQ(contents(file), "short");
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"record.txt"});
    // The player's files are readable by the player alone, whatever the file was before.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFile, AFailedRenameKeepsThePreviousFileAndRemovesTheTemporaryOne) {
    test::TempDataFolder folder;
    const fs::path file = folder.path() / "record.txt";
    AtomicFile::write(file, "precious");
    {
        // Replaces the rename until the end of this block and returns an error without touching
        // the disk. The write is expected to turn that code into an exception.
        AtomicFile::ScopedRenameStep crash([](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::io_error); });
        EXPECT_THROW(AtomicFile::write(file, "new"), std::system_error);
    }
    EXPECT_EQ(contents(file), "precious");
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"record.txt"});
    AtomicFile::write(file, "new");  // the real step is back
    EXPECT_EQ(contents(file), "new");
}

TEST(AtomicFile, AMissingFolderIsAnError) {
    test::TempDataFolder folder;
    // The folder is not created on demand; the caller has to provide it.
    EXPECT_THROW(AtomicFile::write(folder.path() / "absent" / "record.txt", "x"), std::system_error);
}

}  // namespace
}  // namespace territory
