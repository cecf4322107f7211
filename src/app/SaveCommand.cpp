/*
 * Parses the command words, selects the data folder if one was given, then prints or replaces the
 * saved record. All the file work is in run, which reads the record once and branches on whether
 * it was unreadable, missing or loaded. The record goes to out as JSON and messages go to err, so
 * the output can be piped. Exceptions derived from std::exception that leave run become status 1
 * in saveCommand.
 */
#include "app/SaveCommand.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/DataFolder.h"
#include "meta/LocalUserRecord.h"
#include "meta/SaveErrors.h"
#include "meta/SaveLoadUtility.h"
#include "meta/UserData.h"
#include "meta/UserSaveSettings.h"

namespace territory {
namespace {

constexpr std::string_view usage =
    "usage: territory save [--data-dir DIR] --print | --reset\n"
    "  --print         print the saved record as JSON (a new record is created and saved when there is none)\n"
    "  --reset         keep the saved record aside and save a new one in its place\n"
    "  --data-dir DIR  the persistent data folder (default $TERRITORY_DATA_DIR, else $XDG_DATA_HOME/territory,\n"
    "                  else ~/.local/share/territory)\n";

// None stands for no choice made yet, which saveCommand rejects before it calls run.
enum class Action { None, Print, Reset };

int badArguments(std::ostream& err, const std::string& problem) {
    err << "territory save: " << problem << '\n' << usage;
    return 2;
}

// Saves a new record where there is none; the failure, if any, is reported.
bool saveNewRecord(const UserData& record, bool encrypt, std::ostream& err) {
    try {
        SaveLoadUtility::SaveData(record, encrypt);
        return true;
    } catch (const std::exception& e) {
        err << "territory save: cannot write the save file " << SaveLoadUtility::GetFilePath(SaveLoadUtility::defaultFileName)
            << ": " << e.what() << '\n';
        return false;
    }
}

int run(Action action, std::ostream& out, std::ostream& err) {
    const UserSaveSettings& settings = UserSaveSettings::Shipped();
    const std::filesystem::path file = SaveLoadUtility::GetFilePath(SaveLoadUtility::defaultFileName);
    // The same encryption setting is used for reading here and for saving below, so a record
    // written by this command matches what the next run expects to read.
    LocalRecordRead read = readLocalUserRecord(settings.encryptData);
    // This comes before the split by action, so --reset also refuses an unreadable file and does
    // not move it.
    if (read.outcome == LocalRecordRead::Outcome::Unreadable) {
        err << "territory save: the save file " << file.string() << " cannot be read: " << read.problem << '\n'
            << "  It is left as it is. Starting the game keeps it aside and begins a new record.\n";
        return 1;
    }
    if (action == Action::Print) {
        if (read.outcome == LocalRecordRead::Outcome::Missing) {
            // The new record is saved before it is printed; if the save fails, nothing reaches out
            // and the status is 1.
            read.record = UserData();
            if (!saveNewRecord(*read.record, settings.encryptData, err)) return 1;
        }
        out << read.record->ToJson() << '\n';
        return 0;
    }
    // Only a loaded record has a file to set aside. This must happen before the new record is
    // saved under the same default name. If it throws, the exception skips the save and ends in
    // saveCommand's handlers.
    if (read.outcome == LocalRecordRead::Outcome::Loaded) {
        const std::filesystem::path aside = SaveLoadUtility::KeepAside(SaveLoadUtility::defaultFileName, "reset");
        err << "territory save: the previous record is kept as " << aside.string() << '\n';
    }
    const UserData fresh;
    if (!saveNewRecord(fresh, settings.encryptData, err)) return 1;
    out << fresh.ToJson() << '\n';
    return 0;
}

}  // namespace

int saveCommand(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
    Action action = Action::None;
    std::optional<std::string> dataDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (word == "--data-dir") {
            // An empty folder name is refused like a missing one. If the option is repeated, the
            // last folder counts.
            if (i + 1 >= args.size() || args[i + 1].empty()) return badArguments(err, "--data-dir needs a folder");
            dataDir = std::string(args[++i]);
        } else if (word == "--print" || word == "--reset") {
            const Action chosen = word == "--print" ? Action::Print : Action::Reset;
            // Repeating the same action is accepted; only a mix of the two is an error.
            if (action != Action::None && action != chosen) return badArguments(err, "choose one of --print and --reset");
            action = chosen;
        } else {
            return badArguments(err, "unexpected argument " + std::string(word));
        }
    }
    if (action == Action::None) return badArguments(err, "--print or --reset is required");
    // The folder is set only once all the words have been accepted, and before run asks for the
    // save file's path.
    if (dataDir) DataFolder::setPath(*dataDir);
    try {
        return run(action, out, err);
    } catch (const SaveSettingsError& e) {
        err << "territory save: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "territory save: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace territory
