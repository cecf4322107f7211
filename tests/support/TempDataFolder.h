// A persistent data folder of the test's own: a fresh temporary folder the game's files go to for
// the lifetime of the object, removed afterwards. Every test that saves or loads uses one, so no
// test ever touches a real player's files.
#pragma once

#include <filesystem>

#include "engine/DataFolder.h"
#include "support/TempFolder.h"

namespace territory::test {

class TempDataFolder {
public:
    TempDataFolder() { DataFolder::setPath(folder_.path()); }
    ~TempDataFolder() { DataFolder::setPath({}); }  // before the folder goes
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // The data folder itself.
    const std::filesystem::path& path() const { return folder_.path(); }
    // The saves folder inside it.
    std::filesystem::path saves() const { return path() / "UserSaves"; }

private:
    TempFolder folder_{"territory-test"};
};

}  // namespace territory::test
