// The device's unique identifier (a random id made once and kept in the data folder, so every data
// folder is a device of its own) and the secure random text the online layer makes its ids from.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace territory::online {

// bytes random bytes (libsodium) as lowercase hex digits.
std::string RandomHex(std::size_t bytes);
// Whether text is exactly digits lowercase hex digits.
bool IsLowerHex(const std::string& text, std::size_t digits);
// The key a file keeps: its text without a trailing line end (a key copied by hand may have gained
// one), when that is exactly digits lowercase hex digits; nothing otherwise.
std::optional<std::string> ReadHexKey(const std::filesystem::path& file, std::size_t digits);

class DeviceIdentity {
public:
    // The id of the data folder's "device_id" (32 lowercase hex digits); made and written when the
    // file is missing or damaged. A folder that cannot be written keeps the id for this run only (logged).
    static std::string LoadOrCreate(const std::filesystem::path& dataFolder);
};

}  // namespace territory::online
