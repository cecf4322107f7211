// Named resources shipped with the game: "Constants" is assets/Constants.json, and so on.
// The assets folder is found once (TERRITORY_ASSETS_DIR, next to the program, or the source tree)
// and can be set explicitly by tests and tools.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace territory::Resources {

// The folder the named resources are read from.
std::filesystem::path assetsDir();
// Points resource lookups at another folder (tests, tools).
void setAssetsDir(std::filesystem::path dir);
// Where the resource of that name lives (the .json file of that name in the assets folder).
std::filesystem::path pathOf(std::string_view name);
// The text of the named resource, or nothing when it is missing or cannot be read.
std::optional<std::string> readText(std::string_view name);

}  // namespace territory::Resources
