/*
 * Turns the words of the command line into one command and an exit code. The options that hold for
 * the whole program are read first, then the next word picks the command, and with no word left
 * the game is played. The sim command is read here in full, while most others get their remaining
 * words to read themselves. Both kinds of simulated battle end in playAndReport, which writes the
 * result as JSON to out, while problems go to err. Wrong input handled here gives exit code 2;
 * broken shipped files or tuning constants give 1.
 */
#include "app/CommandLine.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include <climits>
#include <cstdint>

#include "app/AdsDemo.h"
#include "app/CommandWords.h"
#include "app/SaveCommand.h"
#include "app/SoundCommand.h"
#include "app/ShotCommand.h"
#include "app/WindowCommand.h"
#include "app/Scenario.h"
#include "app/Simulation.h"
#include "app/WorldCommand.h"
#include "engine/DataFolder.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "world/GameNums.h"
#include "world/PresetLoader.h"

namespace territory {
namespace {

// Goes to out with exit code 0 when help is asked for, and to err after a wrong argument. It also
// describes options that other commands parse, so a change to one of those has to be repeated here
// by hand.
constexpr std::string_view usage =
    "usage: territory [--log] [--data-dir DIR] [command]\n"
    "  (no command)                         play the game in its window (as play does)\n"
    "  sim                                  play a battle between computer players and print its result\n"
    "  sim --scenario FILE [--trace FILE]   play the battle of a scenario file headless; print its result\n"
    "  sim --level N [--user-ai TYPE] [--seed S] [--trace FILE]\n"
    "                                       play level N of the world headless, the user's seat played by\n"
    "                                       the computer strategy TYPE (default AI_DEFAULT); print its result\n"
    "  world [--preset FILE] [--json OUT] [--svg OUT]\n"
    "                                       generate the world (the shipped one or FILE's) and write it out\n"
    "  play [--dev] [--server URL]          play the game in its window (mouse or touch); --dev: a\n"
    "                                       development build (cheats panel, developers' keys, logging);\n"
    "                                       --server: the game server to sign in to (default\n"
    "                                       $TERRITORY_SERVER, then assets/OnlineSettings.json)\n"
    "  play --headless --control [--dev] [--size WxH] [--seed S] [--ad-fill F] [--server URL]\n"
    "                                       play the game headless through JSON steps on standard input,\n"
    "                                       one JSON state per step on standard output\n"
    "  watch --level N                      watch level N in the window, every seat a computer strategy\n"
    "  shot [--scene menu|battle|preview-full|preview-level|preview-regions] [--level N] [--size WxH]\n"
    "       [--frames K] --out FILE.png [--state FILE.json]\n"
    "                                       draw the menu map, a battle or a designer's preview into a PNG\n"
    "  ads-demo [--shots DIR] [--seed S]    try the house ads in the window (interstitial, banner, rewarded\n"
    "                                       video); --shots DIR draws every ad card into DIR headless;\n"
    "                                       ads-demo --control plays it through JSON steps\n"
    "  constants                            print the default tuning constants as JSON\n"
    "  save --print | --reset               print the saved record as JSON, or keep it aside and start anew\n"
    "  save --set-level N [--coins C]       save the record with level N (and C coins); print it as JSON\n"
    "  sound --list                         every sound type with its clips and their lengths\n"
    "  sound --render NAME [--clip K] --out FILE.wav\n"
    "                                       write clip K of sound type NAME (or the clip NAME) as a 16-bit\n"
    "                                       WAV at 48 kHz; no audio device needed\n"
    "  --log                                write the game's running log to standard error (a player's\n"
    "                                       build is otherwise silent)\n"
    "  --data-dir DIR                       keep the player's files in DIR (default ~/.local/share/territory)\n";

// A list of words with a reading position. The words are views into argv, so they are valid only
// as long as argv's strings are.
struct Arguments {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    bool done() const { return at >= words.size(); }
    // Does not check the end: call it only while done() is false.
    std::string_view next() { return words[at++]; }
    // The words not read yet, for a command that reads its own.
    std::vector<std::string_view> rest() const {
        // Copies the unread words and leaves the position alone. For "--log play --dev" the
        // position is 2 once "play" has been taken, so this gives just "--dev".
        return {words.begin() + static_cast<std::ptrdiff_t>(at), words.end()};
    }
};

// Opens the trace file when one is asked for, plays the battle and prints its report.
int playAndReport(const std::optional<std::string>& tracePath,
                  const std::function<SimulationResult(std::ostream* trace)>& play, std::ostream& out,
                  std::ostream& err) {
    // Opened before the battle starts, so a path that cannot be written fails at once and not
    // after a long simulation. The stream lives until the battle has returned.
    std::ofstream trace;
    if (tracePath) {
        // An existing file is emptied first, and binary mode keeps line endings the same on every
        // platform.
        trace.open(*tracePath, std::ios::binary | std::ios::trunc);
        if (!trace) {
            err << "territory: cannot write the trace file " << *tracePath << '\n';
            return 2;
        }
    }
    // A null stream tells the simulation that no trace is wanted.
    out << play(tracePath ? &trace : nullptr).toJson() << '\n';
    return 0;
}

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
    // Set after parsing, so it replaces whatever seed the scenario text gave.
    if (freshSeed) scenario.seed = std::random_device{}();
    try {
        return playAndReport(tracePath, [&](std::ostream* trace) { return runSimulation(scenario, trace); }, out, err);
    } catch (const ScenarioError& e) {
        // A scripted boost whose target turned out invalid when its time came.
        err << e.what() << '\n';
        return 2;
    }
}

// The computer strategy named TYPE (AI_DEFAULT, AI_PASSIVE, ...), or nothing.
std::optional<PlayerType> computerType(std::string_view name) {
    // Compares with the names toString gives, so the spelling has to match exactly: "ai_late" is
    // not found. Types outside this list, such as the user's, are refused even when spelled
    // correctly.
    for (PlayerType t : {PlayerType::AI_DEFAULT, PlayerType::AI_PASSIVE, PlayerType::AI_AGGRESSIVE,
                         PlayerType::AI_LATE, PlayerType::AI_DEFENSIVE, PlayerType::AI_COUNTER}) {
        if (toString(t) == name) return t;
    }
    return std::nullopt;
}

// Plays a level of the shipped world; the shipped files being broken exits with 1.
int simulateLevel(const LevelSimulation& simulation, const std::optional<std::string>& tracePath, std::ostream& out,
                  std::ostream& err) {
    // Failures arrive in two ways, as a message returned by generateWorld or as a PresetError;
    // both end up in this string, and empty means success.
    std::string problem;
    try {
        problem = generateWorld(shippedPreset());
    } catch (const PresetError& e) {
        problem = e.what();
    }
    if (!problem.empty()) {
        err << "territory sim: the shipped map preset: " << problem << '\n';
        return 1;
    }
    // Comes after the world has been generated, because the run is given only the level's settings
    // and the trace, not a world.
    return playAndReport(tracePath, [&](std::ostream* trace) { return runLevelSimulation(simulation, trace); }, out,
                         err);
}

// Reads the options as pairs of name and value, and checks only afterwards which of them go
// together. A repeated option replaces its earlier value.
int simCommand(Arguments& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> scenarioPath, tracePath;
    // Level, strategy and seed are kept apart until the loop ends, so "--seed 7 --level 3" works
    // as well as the other order.
    std::optional<LevelSimulation> level;
    std::optional<PlayerType> userAi;
    std::optional<std::uint32_t> seed;
    while (!args.done()) {
        const std::string_view option = args.next();
        // Each sim option takes a value, so one with nothing after it is refused here, before
        // next() could read past the end.
        if (args.done()) {
            err << "territory sim: unexpected argument " << option << '\n' << usage;
            return 2;
        }
        const std::string_view value = args.next();
        if (option == "--scenario" || option == "--trace") {
            (option == "--scenario" ? scenarioPath : tracePath) = std::string(value);
        } else if (option == "--level") {
            // The upper limit makes the cast to int below exact; level 0 is accepted.
            const auto n = wholeNumber(value, 0, INT32_MAX);
            if (!n) {
                err << "territory sim: --level needs a level number from 0, not " << value << '\n';
                return 2;
            }
            level.emplace().level = static_cast<int>(*n);
        } else if (option == "--user-ai") {
            userAi = computerType(value);
            if (!userAi) {
                err << "territory sim: --user-ai needs a computer strategy (AI_DEFAULT, AI_PASSIVE, AI_AGGRESSIVE, "
                       "AI_LATE, AI_DEFENSIVE or AI_COUNTER), not "
                    << value << '\n';
                return 2;
            }
        } else if (option == "--seed") {
            // The limit is that of the 32-bit seed, so 4294967296 is refused instead of wrapping
            // around to 0.
            const auto n = wholeNumber(value, 0, UINT32_MAX);
            if (!n) {
                err << "territory sim: --seed needs a number from 0 to 4294967295, not " << value << '\n';
                return 2;
            }
            seed = static_cast<std::uint32_t>(*n);
        } else {
            err << "territory sim: unexpected argument " << option << '\n' << usage;
            return 2;
        }
    }
    // Only a bare "sim" plays the built-in battle. A single option, even --trace alone, leads on
    // to the check below, which asks for a scenario or a level.
    if (!scenarioPath && !level && !userAi && !seed && !tracePath) {
        return simulate(builtinScenario(), std::nullopt, true, out, err);  // a new computer battle every run
    }
    // The two are equal when both are given or when neither is, so one test refuses both cases.
    if (scenarioPath.has_value() == level.has_value()) {
        err << "territory sim: give either --scenario FILE or --level N\n" << usage;
        return 2;
    }
    if (level) {
        // Options that were not given leave the defaults of LevelSimulation in place.
        if (userAi) level->user_ai = *userAi;
        if (seed) level->seed = *seed;
        return simulateLevel(*level, tracePath, out, err);
    }
    // No level was given if this point is reached, so the check above guarantees that scenarioPath
    // holds a value for the code below.
    if (userAi || seed) {
        err << "territory sim: --user-ai and --seed go with --level; a scenario names its own\n" << usage;
        return 2;
    }
    const auto text = FileText::read(*scenarioPath);
    if (!text) {
        err << "territory sim: cannot read the scenario file " << *scenarioPath << '\n';
        return 2;
    }
    // Passing false keeps the scenario's own seed, so the file decides how the battle is seeded.
    return simulate(*text, tracePath, false, out, err);
}

}  // namespace

// The two leading options have a fixed order, --log and then --data-dir, and both belong before
// the command; after it they are passed on as the command's own words.
int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Arguments args;
    // Skips the program's name; with nothing behind it the list stays empty and the game starts.
    for (int i = 1; i < argc; ++i) args.words.emplace_back(argv[i]);
    // Warnings and errors always show; the game's running commentary only with --log.
    Log::setLevel(Log::Level::Warn);
    if (!args.done() && args.words[args.at] == "--log") {
        Log::setLevel(Log::Level::Info);
        ++args.at;
    }
    // Needs a word after it. A lone "--data-dir" is not consumed here, so it is taken for a
    // command, reported as unknown and answered with 2.
    if (args.at + 1 < args.words.size() && args.words[args.at] == "--data-dir") {
        // Set before a command is chosen, so whatever the command reads or saves in the data
        // folder uses the new path.
        DataFolder::setPath(std::string(args.words[args.at + 1]));
        args.at += 2;
    }
    try {
        if (args.done()) return playCommand({}, out, err);
        const std::string_view command = args.next();
        if (command == "sim") return simCommand(args, out, err);
        if (command == "play") return playCommand(args.rest(), out, err);
        if (command == "watch") return watchCommand(args.rest(), out, err);
        if (command == "shot") return shotCommand(args.rest(), out, err);
        if (command == "ads-demo") return adsDemoCommand(args.rest(), out, err);
        if (command == "world") return worldCommand(args.rest(), out, err);
        if (command == "sound") return soundCommand(args.rest(), out, err);
        if (command == "save") return saveCommand(args.rest(), out, err);
        // With further words behind it, "constants" does not match and falls through to the
        // unknown command message.
        if (command == "constants" && args.done()) {
            // Prints a freshly made GameNums, so these are the built-in defaults and not values
            // loaded from a file.
            out << GameNums::ToJson(GameNums{});
            return 0;
        }
        if (command == "--help" || command == "-h" || command == "help") {
            out << usage;
            return 0;
        }
        err << "territory: unknown command " << command << '\n' << usage;
        // ConstantsError is caught once for all the commands above; other exceptions that a
        // command lets out pass on to the caller.
        return 2;
    } catch (const ConstantsError& e) {
        err << "territory: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace territory
