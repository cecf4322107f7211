// `territory world`: generates the world from the shipped map preset or a designer's file and
// writes it out as JSON and as an SVG picture; and the loading of the world every command shares.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace territory {

struct EntirePreset;

// The shipped map preset, or the built-in default when the resource is missing or empty. Throws
// PresetError when the shipped file is broken.
EntirePreset shippedPreset();

// Generates the world of preset into the world model. Returns the problem that makes it unusable
// ("" when generated): a malformed contour or a failed triangulation.
std::string generateWorld(const EntirePreset& preset);

// Runs `territory world` with the words after the command; the exit status as runCommandLine's.
int worldCommand(const std::vector<std::string_view>& words, std::ostream& out, std::ostream& err);

}  // namespace territory
