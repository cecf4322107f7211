// `territory save`: looks at, resets or sets the player's saved record from the command line.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace territory {

// Runs `save [--data-dir DIR] --print | --reset | --set-level N [--coins C]` with the words after
// "save". --print writes the record as JSON (creating and saving a new record when there is none);
// --reset keeps the old file aside and saves a new record; --set-level saves the record (a new one
// when there is none) with that level and, given --coins, those coins, and writes it as JSON. An
// unreadable save file is reported and left untouched (status 1).
// Returns 0 done, 1 a file cannot be read or written, 2 bad arguments.
int saveCommand(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);

}  // namespace territory
