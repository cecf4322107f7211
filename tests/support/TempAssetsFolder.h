// An assets folder of the test's own: a fresh temporary folder the named resources are read from
// for the lifetime of the object (the previous one comes back afterwards), holding only what the
// test drops into it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/Resources.h"

namespace territory::test {

class TempAssetsFolder {
public:
    TempAssetsFolder() : previous_(Resources::assetsDir()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "territory-assets-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary assets folder");
        path_ = pattern;
        Resources::setAssetsDir(path_);
    }
    ~TempAssetsFolder() {
        Resources::setAssetsDir(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempAssetsFolder(const TempAssetsFolder&) = delete;
    TempAssetsFolder& operator=(const TempAssetsFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace territory::test
