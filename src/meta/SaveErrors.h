// The ways the player's saved files can fail to read, each with a message naming the problem.
#pragma once

#include <stdexcept>

namespace territory {

// A save file whose bytes cannot be decoded: not Base64, or ciphertext that fails its padding
// check (a wrong key or damage).
struct SaveFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A record text that is not the JSON object of the record (a serialisation failure).
struct RecordFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The shipped save settings are missing or broken.
struct SaveSettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace territory
