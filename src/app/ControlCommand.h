// The line-based control interface: the real game, headless, stepped one request at a time. Each
// line of input is one JSON step (run frames, tap a named button, drag between towns, press a key,
// write a screenshot); each answer is one JSON line with the game's state after it.
#pragma once

#include <iosfwd>
#include <string_view>
#include <vector>

namespace territory {

// territory play --headless --control [--size WxH] [--seed S]: reads steps from in until it ends,
// then quits the game as closing the window does.
int controlCommand(const std::vector<std::string_view>& words, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace territory
