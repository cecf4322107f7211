// The game's program: everything it does starts from its command line.
#include <iostream>

#include "app/CommandLine.h"

int main(int argc, char** argv) { return territory::runCommandLine(argc, argv, std::cout, std::cerr); }
