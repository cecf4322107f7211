/*
 * Checks how a resource name becomes a file path and what a read gives back, using real files. The
 * fixture points the shared assets folder at a scratch folder before a test and puts the previous
 * one back afterwards.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace territory {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Resources::assetsDir();
        // The process id keeps test processes that run side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("territory-resources-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Resources::setAssetsDir(dir_);
    }
    void TearDown() override {
        Resources::setAssetsDir(previous_);
        fs::remove_all(dir_);
    }
    fs::path previous_, dir_;
};

TEST_F(ResourcesTest, NamedResourcesAreJsonFilesOfTheAssetsFolder) {
    EXPECT_EQ(Resources::assetsDir(), dir_);
    EXPECT_EQ(Resources::pathOf("Constants"), dir_ / "Constants.json");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the read. 0xff is never valid UTF-8, which shows that the text comes back byte for byte.
    std::ofstream(dir_ / "map_preset.json", std::ios::binary) << "{\"a\": 1}\n\xff";
    EXPECT_EQ(Resources::readText("map_preset"), std::string("{\"a\": 1}\n\xff"));
}

TEST_F(ResourcesTest, AMissingOrUnreadableResourceIsNothing) {
    EXPECT_EQ(Resources::readText("Constants"), std::nullopt);
    fs::create_directories(dir_ / "folder.json");  // a folder where the file should be
    EXPECT_EQ(Resources::readText("folder"), std::nullopt);
}

}  // namespace
}  // namespace territory
