// An assets folder of the test's own: a fresh temporary folder the named resources are read from
// for the lifetime of the object (the previous one comes back afterwards), holding only what the
// test drops into it.
#pragma once

#include <filesystem>

#include "engine/Resources.h"
#include "support/TempFolder.h"

namespace territory::test {

class TempAssetsFolder {
public:
    TempAssetsFolder() : previous_(Resources::assetsDir()) { Resources::setAssetsDir(folder_.path()); }
    ~TempAssetsFolder() { Resources::setAssetsDir(previous_); }  // before the folder goes
    TempAssetsFolder(const TempAssetsFolder&) = delete;
    TempAssetsFolder& operator=(const TempAssetsFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

private:
    std::filesystem::path previous_;
    TempFolder folder_{"territory-assets"};
};

}  // namespace territory::test
