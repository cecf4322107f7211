/*
 * Works out the folder on each call to path: an override stored by setPath wins, otherwise the
 * environment is read again. The mutex guards only the override, and path lets go of it before it
 * turns to the environment.
 */
#include "engine/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace territory::DataFolder {
namespace {

namespace fs = std::filesystem;

std::mutex overrideMutex;
fs::path overridden;

// An empty variable counts as unset.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

fs::path homeFolder() {
    if (const char* home = environment("HOME")) return home;
    // No HOME (a service, a stripped environment): ask the user database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A zero result with found still null means there is no entry. The entry's strings point into
    // buffer, and the returned path copies them before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    throw std::runtime_error("cannot find the home folder: HOME is not set and the user has no home entry");
}

fs::path fromEnvironment() {
    if (const char* dir = environment("TERRITORY_DATA_DIR")) return fs::absolute(dir);
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = environment("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "territory";
    return fs::absolute(homeFolder() / ".local" / "share" / "territory");
}

}  // namespace

fs::path path() {
    {
        std::lock_guard lock(overrideMutex);
        if (!overridden.empty()) return overridden;
    }
    return fromEnvironment();
}

void setPath(const fs::path& dir) {
    std::lock_guard lock(overrideMutex);
    // Made absolute now, so a later change of the working directory does not move it.
    overridden = dir.empty() ? fs::path() : fs::absolute(dir).lexically_normal();
}

}  // namespace territory::DataFolder
