// The generated world written out for designers: as JSON (every region, level and town with the
// numbers a battle starts from) and as an SVG picture of the outlines.
#pragma once

#include <string>

namespace territory {

struct EntireMap;

// The world as one indented JSON document; the same world always gives the same text.
std::string worldToJson(const EntireMap& map);
// A picture of the world: pack outlines in pack colours, level outlines, town regions and their
// spawn points.
std::string worldToSvg(const EntireMap& map);

}  // namespace territory
