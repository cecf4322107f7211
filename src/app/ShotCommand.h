// `territory shot`: draws a scene of the game headless (no display) and writes it as a PNG, with
// the towns' owners, garrisons and screen positions as JSON on request.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace territory {

// Runs `shot` with the words after the command; the exit status as runCommandLine's.
int shotCommand(const std::vector<std::string_view>& words, std::ostream& out, std::ostream& err);

}  // namespace territory
