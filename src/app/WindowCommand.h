// The game in its window: the menu map to drag around, or a level played by computer strategies on
// every seat at real speed for a person to watch.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace territory {

// `territory play`: the window on the menu map. Without a display it says so and writes a headless
// screenshot of the menu map instead (exit 0).
int playCommand(const std::vector<std::string_view>& words, std::ostream& out, std::ostream& err);
// `territory watch --level N`: level N in the window, every seat a computer; exits 1 without a display.
int watchCommand(const std::vector<std::string_view>& words, std::ostream& out, std::ostream& err);

}  // namespace territory
