// The game's command line: what `territory` does with its arguments.
#pragma once

#include <ostream>

namespace territory {

// Runs the command named by the arguments, writing results to out and problems to err.
// Returns the process exit status: 0 done, 1 the game's own files are broken, 2 bad input.
int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace territory
