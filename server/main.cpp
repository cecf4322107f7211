// territory-server: the game's own online server. See `territory-server --help`.
#include <iostream>
#include <string>
#include <vector>

#include "core/CommandLine.h"

int main(int argc, char** argv) {
    return territory::server::runCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
