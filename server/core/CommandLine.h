// territory-server's command line: serve (the default), config set/unset/list, stats, --help.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace territory::server {

// Runs one command line (without the program name); normal output to `out`, errors to `err`.
// Returns the exit status: 0 done, 1 failed, 2 bad arguments.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace territory::server
