// A persistent data folder of the test's own: a fresh temporary folder the game's files go to for
// the lifetime of the object, removed afterwards. Every test that saves or loads uses one, so no
// test ever touches a real player's files.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/DataFolder.h"

namespace territory::test {

class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "territory-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary data folder");
        path_ = name.data();
        DataFolder::setPath(path_);
    }
    ~TempDataFolder() {
        DataFolder::setPath({});
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // The data folder itself.
    const std::filesystem::path& path() const { return path_; }
    // The saves folder inside it.
    std::filesystem::path saves() const { return path_ / "UserSaves"; }

private:
    std::filesystem::path path_;
};

}  // namespace territory::test
