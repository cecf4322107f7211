// The persistent data folder: where the player's own files (saves) live between runs.
// It is $TERRITORY_DATA_DIR when set, else $XDG_DATA_HOME/territory, else ~/.local/share/territory;
// the command line and tests can point it elsewhere for the rest of the run.
#pragma once

#include <filesystem>

namespace territory::DataFolder {

// The absolute path of the persistent data folder (it may not exist yet).
std::filesystem::path path();
// Uses this folder from now on (made absolute); an empty path goes back to the environment's choice.
void setPath(const std::filesystem::path& dir);

}  // namespace territory::DataFolder
