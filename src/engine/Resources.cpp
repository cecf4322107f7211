/*
 * Turns resource names into .json paths under one process-wide assets folder, which is searched
 * for on first use, and reads their text.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <system_error>

#include "engine/FileText.h"

namespace territory::Resources {
namespace {

namespace fs = std::filesystem;

fs::path findAssetsDir() {
    if (const char* env = std::getenv("TERRITORY_ASSETS_DIR"); env && *env) return env;
    // With an error code, a failed lookup doesn't throw but falls through to the fallback below.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/app this tries /opt/game/bin/assets, then /opt/game/assets.
        for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
            if (fs::is_directory(candidate, ec)) return candidate;
        }
    }
#ifdef TERRITORY_SOURCE_ASSETS_DIR
    return TERRITORY_SOURCE_ASSETS_DIR;
#else
    return "assets";
#endif
}

fs::path& currentDir() {
    static fs::path dir = findAssetsDir();
    return dir;
}

}  // namespace

fs::path assetsDir() { return currentDir(); }

// Paths handed out earlier keep pointing at the old folder.
void setAssetsDir(fs::path dir) { currentDir() = std::move(dir); }

fs::path pathOf(std::string_view name) { return currentDir() / (std::string(name) + ".json"); }

std::optional<std::string> readText(std::string_view name) {
    return FileText::read(pathOf(name));
}

}  // namespace territory::Resources
