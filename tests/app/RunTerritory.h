// Runs the game's command line in-process, as a player would from a shell, and keeps what it said.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace territory::test {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

inline Outcome territory(std::vector<std::string> args) {
    args.insert(args.begin(), "territory");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int status = runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}

}  // namespace territory::test
