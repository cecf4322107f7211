// Reading the player's record from the default save file, telling a missing file from one that
// cannot be read, so an unreadable file is never mistaken for "no progress" and overwritten.
#pragma once

#include <optional>
#include <string>

#include "meta/UserData.h"

namespace territory {

// What reading the local record found.
struct LocalRecordRead {
    enum class Outcome { Missing, Loaded, Unreadable };
    Outcome outcome = Outcome::Missing;
    std::optional<UserData> record;  // when Loaded
    std::string problem;             // when Unreadable: why, for the log or the user
};

// Reads the default save file (decrypted when decrypt) into a record. A file that is not the
// expected Base64, fails the padding check, is not the record's JSON or cannot be read at all is
// Unreadable (a text that is not the record's JSON also logs "LoadFail: " + message); the file is
// left where it is.
LocalRecordRead readLocalUserRecord(bool decrypt);

}  // namespace territory
