/*
 * Makes random hex text with libsodium and keeps the device's id in a file. LoadOrCreate reads the
 * id back through ReadHexKey and turns to RandomHex when that gives nothing.
 */
#include "services/online/DeviceIdentity.h"

#include <sodium.h>

#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/FileText.h"
#include "engine/Log.h"

namespace territory::online {

namespace fs = std::filesystem;

std::string RandomHex(std::size_t bytes) {
    // The static makes the initialisation run once per process. sodium_init returns 1 when the
    // library was already initialised, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot be initialised");
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex writes two digits a byte and a closing zero: 16 bytes need 33 characters, and
    // pop_back then leaves 32.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    // sodium_memzero is not optimised away as a plain fill could be, so the raw bytes do not
    // linger in freed memory.
    sodium_memzero(raw.data(), raw.size());
    return hex;
}

bool IsLowerHex(const std::string& text, std::size_t digits) {
    if (text.size() != digits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// An unreadable file and malformed text both give nothing, so a caller that must tell a missing
// file apart checks for it first.
std::optional<std::string> ReadHexKey(const fs::path& file, std::size_t digits) {
    auto key = FileText::read(file);
    if (!key) return std::nullopt;
    while (!key->empty() && (key->back() == '\n' || key->back() == '\r')) key->pop_back();
    if (!IsLowerHex(*key, digits)) return std::nullopt;
    return key;
}

std::string DeviceIdentity::LoadOrCreate(const fs::path& dataFolder) {
    const fs::path file = dataFolder / "device_id";
    std::error_code ec;
    if (fs::exists(file, ec)) {
        if (auto id = ReadHexKey(file, 32)) return std::move(*id);
        Log::warn("Online: the device id file is damaged, this device gets a new id");
    }
    std::string id = RandomHex(16);
    try {
        fs::create_directories(dataFolder);
        AtomicFile::write(file, id);
    } catch (const std::exception& e) {
        // A failed write is not fatal: the id is still returned, and the next run makes another.
        Log::error(std::string("Online: cannot keep the device id, it holds for this run only: ") + e.what());
    }
    return id;
}

}  // namespace territory::online
