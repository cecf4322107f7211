/*
 * Turns the command words into one request and carries it out on the player's save file. All words
 * are checked before the record is touched, so a bad argument changes nothing and gives status 2,
 * while failures in reading or writing give 1. Records go to the output stream as JSON and
 * everything else to the error stream, so the output can be piped into another program. Each
 * action starts from the same read of the file, whose outcome (loaded, missing or unreadable)
 * decides what happens next.
 */
#include "app/SaveCommand.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandWords.h"
#include "engine/DataFolder.h"
#include "meta/LocalUserRecord.h"
#include "meta/SaveErrors.h"
#include "meta/SaveLoadUtility.h"
#include "meta/UserData.h"
#include "meta/UserSaveSettings.h"

namespace territory {
namespace {

constexpr std::string_view usage =
    "usage: territory save [--data-dir DIR] --print | --reset | --set-level N [--coins C]\n"
    "  --print         print the saved record as JSON (a new record is created and saved when there is none)\n"
    "  --reset         keep the saved record aside and save a new one in its place\n"
    "  --set-level N   save the record with level N (0 to 2147483647; a new record when there is none),\n"
    "                  the first start's story marked as played\n"
    "                  and print it as JSON\n"
    "  --coins C       with --set-level: also set the coins to C (0 to 2147483647)\n"
    "  --data-dir DIR  the persistent data folder (default $TERRITORY_DATA_DIR, else $XDG_DATA_HOME/territory,\n"
    "                  else ~/.local/share/territory)\n";

enum class Action { None, Print, Reset, SetLevel };

// What the words ask for.
struct Request {
    // None marks that no action word has been seen yet, which is how a second, different one is
    // told from the first.
    Action action = Action::None;
    int level = 0;             // for SetLevel
    std::optional<int> coins;  // for SetLevel, when given
};

// Returns the exit status itself, so a caller can report and leave in one statement.
int badArguments(std::ostream& err, const std::string& problem) {
    err << "territory save: " << problem << '\n' << usage;
    return 2;
}

// Saves the record as the game does; the failure, if any, is reported.
bool saveRecord(const UserData& record, bool encrypt, std::ostream& err) {
    // Saving can fail in two ways, a false result or an exception; both are reported here and
    // become false, so callers only have to choose the exit status.
    try {
        if (SaveLoadUtility::SaveData(record, encrypt)) return true;
        err << "territory save: the record cannot be written as JSON\n";
        return false;
    } catch (const std::exception& e) {
        err << "territory save: cannot write the save file " << SaveLoadUtility::GetFilePath(SaveLoadUtility::defaultFileName)
            << ": " << e.what() << '\n';
        return false;
    }
}

int run(const Request& request, std::ostream& out, std::ostream& err) {
    const UserSaveSettings& settings = UserSaveSettings::Shipped();
    const std::filesystem::path file = SaveLoadUtility::GetFilePath(SaveLoadUtility::defaultFileName);
    LocalRecordRead read = readLocalUserRecord(settings.encryptData);
    // Handled before any action, so not even a reset writes over a file that could not be read.
    // Past this point the outcome is Loaded or Missing.
    if (read.outcome == LocalRecordRead::Outcome::Unreadable) {
        err << "territory save: the save file " << file.string() << " cannot be read: " << read.problem << '\n'
            << "  It is left as it is. Starting the game keeps it aside and begins a new record.\n";
        return 1;
    }
    if (request.action == Action::Print) {
        if (read.outcome == LocalRecordRead::Outcome::Missing) {
            // Filling the missing record here means the print below has a value to dereference in
            // both cases.
            read.record = UserData();
            if (!saveRecord(*read.record, settings.encryptData, err)) return 1;
        }
        out << read.record->ToJson() << '\n';
        return 0;
    }
    if (request.action == Action::SetLevel) {
        // Starts from the loaded record when there is one, so fields other than the level, the
        // coins and the story flag keep their saved values.
        UserData record = read.outcome == LocalRecordRead::Outcome::Loaded ? *read.record : UserData();
        record.level = request.level;
        if (request.coins) record.coins = *request.coins;
        // Starting somewhere in the world is starting past the first start's story.
        record.isStoryComplete = true;
        if (!saveRecord(record, settings.encryptData, err)) return 1;
        out << record.ToJson() << '\n';
        return 0;
    }
    // With no earlier file there is nothing to keep. The old record is put aside before the new
    // one is saved under the same name; an exception here ends the command with the new record
    // unwritten.
    if (read.outcome == LocalRecordRead::Outcome::Loaded) {
        const std::filesystem::path aside = SaveLoadUtility::KeepAside(SaveLoadUtility::defaultFileName, "reset");
        err << "territory save: the previous record is kept as " << aside.string() << '\n';
    }
    const UserData fresh;
    if (!saveRecord(fresh, settings.encryptData, err)) return 1;
    out << fresh.ToJson() << '\n';
    return 0;
}

// The number after an option, from 0 to INT32_MAX; nothing when it is missing or not such a number.
std::optional<int> optionNumber(const std::vector<std::string_view>& args, std::size_t& i) {
    // The index moves on to the number only when it is valid. For "--set-level 5" at index 0 it
    // becomes 1, and the caller's loop then goes on to 2. The upper limit of INT32_MAX keeps the
    // cast to int from losing anything.
    if (i + 1 >= args.size()) return std::nullopt;
    const auto n = wholeNumber(args[i + 1], 0, INT32_MAX);
    if (n) ++i;
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

}  // namespace

int saveCommand(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
    Request request;
    std::optional<std::string> dataDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (word == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return badArguments(err, "--data-dir needs a folder");
            dataDir = std::string(args[++i]);
        } else if (word == "--print" || word == "--reset" || word == "--set-level") {
            const Action chosen = word == "--print" ? Action::Print : word == "--reset" ? Action::Reset : Action::SetLevel;
            // Repeating the same action is accepted, and for --set-level the last number wins; two
            // different actions are refused.
            if (request.action != Action::None && request.action != chosen) {
                return badArguments(err, "choose one of --print, --reset and --set-level");
            }
            request.action = chosen;
            if (chosen == Action::SetLevel) {
                const std::optional<int> level = optionNumber(args, i);
                if (!level) return badArguments(err, "--set-level needs a level from 0 to 2147483647");
                request.level = *level;
            }
        } else if (word == "--coins") {
            const std::optional<int> coins = optionNumber(args, i);
            if (!coins) return badArguments(err, "--coins needs a number of coins from 0 to 2147483647");
            request.coins = *coins;
        } else {
            return badArguments(err, "unexpected argument " + std::string(word));
        }
    }
    if (request.action == Action::None) return badArguments(err, "--print, --reset or --set-level is required");
    // Checked after the loop, so --coins may stand before or after --set-level.
    if (request.coins && request.action != Action::SetLevel) return badArguments(err, "--coins goes with --set-level");
    // Has to come before run, which works out the save file's path and reads it.
    if (dataDir) DataFolder::setPath(*dataDir);
    try {
        // Reading the settings, reading the record or keeping the old file aside may throw;
        // whatever derives from std::exception ends as a message and status 1.
        return run(request, out, err);
    } catch (const SaveSettingsError& e) {
        err << "territory save: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "territory save: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace territory
