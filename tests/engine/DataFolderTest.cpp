/*
 * Checks how the data folder is chosen from an override, two environment variables and the home
 * directory. Both tests set the variables through a scoped guard, because the environment belongs
 * to the whole process and changes would leak into later tests.
 */
#include "engine/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace territory {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    // A null value removes the variable. Only the name's pointer is kept, so the string must
    // outlive the guard.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change, since setenv and unsetenv may invalidate what getenv returned.
        // A variable that was not set leaves old_ empty, which differs from one set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, TheEnvironmentChoosesTheFolderInOrder) {
    // Only paths are computed here; nothing is created.
    const fs::path home = "/nonexistent/home-for-test";
    struct Case {
        const char* territoryDir;
        const char* xdg;
        fs::path expected;
    } cases[] = {
        {"/data/mine", "/xdg", "/data/mine"},
        {nullptr, "/xdg", "/xdg/territory"},
        {"", "/xdg", "/xdg/territory"},
        {nullptr, "relative/xdg", home / ".local/share/territory"},  // XDG ignores relative paths
        {nullptr, nullptr, home / ".local/share/territory"},
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        ScopedEnv dir("TERRITORY_DATA_DIR", c.territoryDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::path(), c.expected) << (c.territoryDir ? c.territoryDir : "-") << " " << (c.xdg ? c.xdg : "-");
    }
}

TEST(DataFolder, AnOverrideWinsUntilCleared) {
    ScopedEnv dir("TERRITORY_DATA_DIR", "/data/from-env");
    DataFolder::setPath("/tmp/override/../chosen");
    EXPECT_EQ(DataFolder::path(), "/tmp/chosen");
    DataFolder::setPath("relative");
    EXPECT_TRUE(DataFolder::path().is_absolute());
    // An empty path clears the override, which would otherwise stay in force after this test.
    DataFolder::setPath({});
    EXPECT_EQ(DataFolder::path(), "/data/from-env");
}

}  // namespace
}  // namespace territory
