#include "app/CommandLine.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/SaveCommand.h"
#include "app/Scenario.h"
#include "app/Simulation.h"
#include "world/GameNums.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace territory {
namespace {

constexpr std::string_view usage =
    "usage: territory [--log] [--data-dir DIR] [command]\n"
    "  (no command)                         play a battle between computer players and print its result\n"
    "  sim --scenario FILE [--trace FILE]   play the battle of a scenario file headless; print its result\n"
    "  constants                            print the default tuning constants as JSON\n"
    "  save --print | --reset               print the saved record as JSON, or keep it aside and start anew\n"
    "  --log                                also write the game's running log to standard error\n"
    "  --data-dir DIR                       keep the player's files in DIR (default ~/.local/share/territory)\n";

struct Arguments {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    bool done() const { return at >= words.size(); }
    std::string_view next() { return words[at++]; }
};

// Plays a scenario and prints its report; scenario problems exit with 2. Without a seed of its own
// choosing (the game's own battle) every run plays differently.
int simulate(std::string_view scenarioText, const std::optional<std::string>& tracePath, bool freshSeed,
             std::ostream& out, std::ostream& err) {
    Scenario scenario;
    try {
        scenario = parseScenario(scenarioText);
    } catch (const ScenarioError& e) {
        err << e.what() << '\n';
        return 2;
    }
    if (freshSeed) scenario.seed = std::random_device{}();
    std::ofstream trace;
    if (tracePath) {
        trace.open(*tracePath, std::ios::binary | std::ios::trunc);
        if (!trace) {
            err << "territory: cannot write the trace file " << *tracePath << '\n';
            return 2;
        }
    }
    const SimulationResult result = runSimulation(scenario, tracePath ? &trace : nullptr);
    out << result.toJson() << '\n';
    return 0;
}

int simCommand(Arguments& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> scenarioPath, tracePath;
    while (!args.done()) {
        const std::string_view option = args.next();
        if ((option == "--scenario" || option == "--trace") && !args.done()) {
            (option == "--scenario" ? scenarioPath : tracePath) = std::string(args.next());
        } else {
            err << "territory sim: unexpected argument " << option << '\n' << usage;
            return 2;
        }
    }
    if (!scenarioPath) {
        err << "territory sim: --scenario FILE is required\n" << usage;
        return 2;
    }
    std::ifstream file(*scenarioPath, std::ios::binary);
    // A folder opens like a file and then reads as nothing, which would pass for broken JSON.
    std::error_code folderCheck;
    if (!file || std::filesystem::is_directory(*scenarioPath, folderCheck)) {
        err << "territory sim: cannot read the scenario file " << *scenarioPath << '\n';
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return simulate(text.str(), tracePath, false, out, err);
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Arguments args;
    for (int i = 1; i < argc; ++i) args.words.emplace_back(argv[i]);
    // Warnings and errors always show; the game's running commentary only with --log.
    Log::setLevel(Log::Level::Warn);
    if (!args.done() && args.words[args.at] == "--log") {
        Log::setLevel(Log::Level::Info);
        ++args.at;
    }
    if (args.at + 1 < args.words.size() && args.words[args.at] == "--data-dir") {
        DataFolder::setPath(std::string(args.words[args.at + 1]));
        args.at += 2;
    }
    try {
        if (args.done()) return simulate(builtinScenario(), std::nullopt, true, out, err);
        const std::string_view command = args.next();
        if (command == "sim") return simCommand(args, out, err);
        if (command == "save") return saveCommand({args.words.begin() + static_cast<std::ptrdiff_t>(args.at), args.words.end()}, out, err);
        if (command == "constants" && args.done()) {
            out << GameNums::ToJson(GameNums{});
            return 0;
        }
        if (command == "--help" || command == "-h" || command == "help") {
            out << usage;
            return 0;
        }
        err << "territory: unknown command " << command << '\n' << usage;
        return 2;
    } catch (const ConstantsError& e) {
        err << "territory: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace territory
