/*
 * Turns a map preset into the generated world and writes it out or counts it. worldCommand reads
 * its options, picks the named preset or the shipped one, and hands it to generateWorld, which
 * leaves its result in MapDataManager rather than returning it; the map is then read back from
 * there. Only an empty problem text means that this map belongs to the preset just given.
 */
#include "app/WorldCommand.h"

#include <exception>
#include <fstream>
#include <optional>

#include "app/WorldExport.h"
#include "world/MapDataManager.h"
#include "world/MapPreset.h"
#include "world/PresetLoader.h"
#include "world/WorldRecords.h"

namespace territory {

namespace {

constexpr std::string_view worldUsage = "usage: territory world [--preset FILE] [--json OUT] [--svg OUT]\n";

bool writeFile(const std::string& path, const std::string& text, std::ostream& out, std::ostream& err) {
    if (path == "-") {
        out << text;
        return true;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // One test covers both cases: a stream that failed to open stays failed through the write, and
    // flush brings out late write errors.
    if (!file.flush()) {
        err << "territory world: cannot write " << path << '\n';
        return false;
    }
    return true;
}

}  // namespace

EntirePreset shippedPreset() {
    // The move spares a copy, since returning the optional's content would not move it by itself.
    if (std::optional<EntirePreset> preset = PresetLoader::LoadMapPresets()) return std::move(*preset);
    return PresetLoader::DefaultMapPresets();
}

std::string generateWorld(const EntirePreset& preset) {
    // The check comes first so that the problems found are reported together, as in "a; b", before
    // generation touches the world model.
    const std::vector<std::string> problems = PresetLoader::CheckPreset(preset);
    if (!problems.empty()) {
        std::string text;
        for (const std::string& p : problems) text += (text.empty() ? "" : "; ") + p;
        return text;
    }
    try {
        MapDataManager::Generate(&preset);
    } catch (const std::exception& e) {
        return std::string("the world cannot be divided into regions: ") + e.what();
    }
    return "";
}

int worldCommand(const std::vector<std::string_view>& words, std::ostream& out, std::ostream& err) {
    std::optional<std::string> presetPath, jsonPath, svgPath;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view option = words[i];
        std::optional<std::string>* target = option == "--preset" ? &presetPath
                                              : option == "--json" ? &jsonPath
                                              : option == "--svg"  ? &svgPath
                                                                   : nullptr;
        // An option needs a following word, and whatever follows is taken as its value, even
        // another option's name; a repeated option keeps the last value.
        if (!target || i + 1 >= words.size()) {
            err << "territory world: unexpected argument " << option << '\n' << worldUsage;
            return 2;
        }
        *target = std::string(words[++i]);
    }

    EntirePreset preset;
    try {
        preset = presetPath ? PresetLoader::LoadMapPresets(*presetPath) : shippedPreset();
    } catch (const PresetError& e) {
        err << "territory world: " << (presetPath ? *presetPath : std::string("the shipped map preset")) << ": "
            << e.what() << '\n';
        // Status 2 points to the file the user named, 1 to the program's own preset.
        return presetPath ? 2 : 1;
    }
    if (const std::string problem = generateWorld(preset); !problem.empty()) {
        err << "territory world: " << (presetPath ? *presetPath : std::string("the shipped map preset")) << ": "
            << problem << '\n';
        return presetPath ? 2 : 1;
    }

    const EntireMap& map = *MapDataManager::getEntireMap();
    // The JSON goes out first, so a failed SVG leaves the JSON already written.
    if (jsonPath && !writeFile(*jsonPath, worldToJson(map), out, err)) return 2;
    if (svgPath && !writeFile(*svgPath, worldToSvg(map), out, err)) return 2;
    if (!jsonPath && !svgPath) {
        std::size_t towns = 0;
        for (const LevelPack& pack : map.packs) {
            for (const Level& level : pack.levels) towns += level.towns.size();
        }
        out << "packs " << map.packs.size() << ", levels " << MapDataManager::levelsCount() << ", towns " << towns
            << '\n';
    }
    return 0;
}

}  // namespace territory
