// Reading and writing the map preset, the JSON text the world is generated from: the shipped
// resource "map_preset", files picked while editing the world, and the built-in default world.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "world/MapPreset.h"

namespace territory {

// A preset text or file that cannot be used; the message says where (line and column, or the
// path of the field such as "packs[1].levels[0].isTutorial") and what was expected.
class PresetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PresetLoader {
    // The resource the shipped world is read from.
    static constexpr const char* level_file_name = "map_preset";

    // The shipped world, or nothing when the resource is missing or holds no text (the caller then
    // takes DefaultMapPresets()). Throws PresetError when the text is there but unusable.
    static std::optional<EntirePreset> LoadMapPresets();
    // The world described by the whole text of the file; throws PresetError naming the file.
    static EntirePreset LoadMapPresets(const std::string& fname);
    // The world described by the text; keys left out keep the defaults of a new record.
    static EntirePreset ParseMapPresets(std::string_view text);

    // Writes the world as indented text to GetExportPath(), replacing the file.
    static void SaveMapPresets(const EntirePreset& data);
    // Writes the world as indented text to the file, replacing it in one step.
    static void SaveMapPresets(const EntirePreset& data, const std::string& fname);
    // The indented text SaveMapPresets writes; ParseMapPresets reads it back as the same world.
    static std::string PresetToJson(const EntirePreset& data);
    // Where the edited world is exported: Assets/Resources/map_preset.json.
    static std::string GetExportPath();

    // A newly created world with every default.
    static EntirePreset DefaultMapPresets();

    // What keeps the world from being generated (its outer contour), one text per problem; empty
    // when the preset is usable.
    static std::vector<std::string> CheckPreset(const EntirePreset& data);
};

}  // namespace territory
