/*
 * Loads the default save file, parses it into a record and turns a missing file or a read,
 * decoding or format exception into an outcome the caller can test.
 */
#include "meta/LocalUserRecord.h"

#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "meta/SaveErrors.h"
#include "meta/SaveLoadUtility.h"

namespace territory {

LocalRecordRead readLocalUserRecord(bool decrypt) {
    LocalRecordRead read;
    try {
        const std::optional<std::string> text = SaveLoadUtility::LoadData(decrypt);
        // The outcome still has its default here, Missing.
        if (!text) return read;
        read.record = UserData::FromJson(*text);
        // Set after parsing has succeeded, so Loaded comes with a record; a throw above skips it.
        read.outcome = LocalRecordRead::Outcome::Loaded;
    } catch (const SaveFileError& e) {
        read.outcome = LocalRecordRead::Outcome::Unreadable;
        read.problem = e.what();
    } catch (const RecordFormatError& e) {
        Log::error(std::string("LoadFail: ") + e.what());
        read.outcome = LocalRecordRead::Outcome::Unreadable;
        read.problem = std::string("the record is not readable: ") + e.what();
    } catch (const std::system_error& e) {  // also std::filesystem::filesystem_error
        read.outcome = LocalRecordRead::Outcome::Unreadable;
        read.problem = e.what();
    }
    return read;
}

}  // namespace territory
