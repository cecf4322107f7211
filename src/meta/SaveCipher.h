// The cipher of encrypted save files: DES in CBC mode with PKCS#7 padding over the text's bytes,
// the ciphertext written as Base64 (standard alphabet, padded, one line).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace territory::SaveCipher {

// An 8-byte DES key or initialisation vector.
using Block = std::array<std::uint8_t, 8>;

// The Base64 text of the encrypted bytes.
std::string encrypt(std::string_view text, const Block& key, const Block& iv);
// The text back; throws SaveFileError for text that is not Base64 or ciphertext that fails the
// padding check.
std::string decrypt(std::string_view base64, const Block& key, const Block& iv);
// Whether DES counts the key as weak or semi-weak (a key that must not be used).
bool isWeakKey(const Block& key);

}  // namespace territory::SaveCipher
