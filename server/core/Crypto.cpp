#include "core/Crypto.h"

#include <sodium.h>

#include <algorithm>
#include <semaphore>
#include <stdexcept>
#include <thread>
#include <vector>

namespace territory::server {

void initCrypto() {
    // sodium_init takes libsodium's global lock on every call, and every token and hash of every request
    // comes through here: ask it once (a failed start throws and is tried again on the next call).
    static const bool started = [] {
        if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
        return true;
    }();
    (void)started;
}

std::string randomToken(std::size_t bytes) {
    initCrypto();
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    const int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::string text(sodium_base64_ENCODED_LEN(bytes, variant), '\0');
    sodium_bin2base64(text.data(), text.size(), raw.data(), raw.size(), variant);
    text.resize(std::char_traits<char>::length(text.c_str()));
    sodium_memzero(raw.data(), raw.size());
    return text;
}

std::string randomAccountId() {
    initCrypto();
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string id = "u_";
    for (int i = 0; i < 20; ++i) id += kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
    return id;
}

std::string secretHash(const std::string& secret) {
    initCrypto();
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       nullptr, 0);
    char hex[crypto_generichash_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

namespace {

// Each Argon2id computation takes 64 MiB for a tenth of a second: a burst of sign-ins on many worker
// threads waits for a core instead of taking gigabytes at once.
class PasswordWorkSlot {
public:
    PasswordWorkSlot() { slots().acquire(); }
    ~PasswordWorkSlot() { slots().release(); }
    PasswordWorkSlot(const PasswordWorkSlot&) = delete;
    PasswordWorkSlot& operator=(const PasswordWorkSlot&) = delete;

private:
    static std::counting_semaphore<256>& slots() {
        static std::counting_semaphore<256> semaphore(
            static_cast<std::ptrdiff_t>(std::clamp(std::thread::hardware_concurrency(), 2u, 256u)));
        return semaphore;
    }
};

}  // namespace

std::string hashPassword(const std::string& password) {
    initCrypto();
    const PasswordWorkSlot slot;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return hash;
}

bool verifyPassword(const std::string& password, const std::string& hash) {
    initCrypto();
    // crypto_pwhash_str_verify reads a NUL-terminated string of at most STRBYTES.
    if (hash.size() >= crypto_pwhash_STRBYTES) return false;
    const PasswordWorkSlot slot;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace territory::server
