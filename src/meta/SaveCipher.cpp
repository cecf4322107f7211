/*
 * Encrypts text into Base64 and back, using nettle's DES and CBC routines. Encryption pads,
 * enciphers and then encodes. Decryption undoes these steps in reverse order and tests the data at
 * each stage, throwing SaveFileError on a failure. Both directions need the same key and vector,
 * and no state is kept between calls.
 */
#include "meta/SaveCipher.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <vector>

#include "meta/SaveErrors.h"

namespace territory::SaveCipher {
namespace {

constexpr std::size_t blockSize = DES_BLOCK_SIZE;

des_ctx keyed(const Block& key) {
    des_ctx ctx{};
    des_set_key(&ctx, key.data());
    return ctx;
}

std::vector<std::uint8_t> fromBase64(std::string_view text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::vector<std::uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()));
    std::size_t length = bytes.size();
    // The update call rejects characters outside the alphabet; the final call rejects text that
    // stops in the middle of a group.
    if (!base64_decode_update(&ctx, &length, bytes.data(), text.size(), text.data()) || !base64_decode_final(&ctx))
        throw SaveFileError("the file is not valid Base64");
    // The buffer was sized for the longest possible result, so it is cut to the bytes really
    // decoded.
    bytes.resize(length);
    return bytes;
}

std::string toBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

}  // namespace

std::string encrypt(std::string_view text, const Block& key, const Block& iv) {
    // PKCS#7: always at least one byte of padding, a whole block when the text fills its blocks.
    const std::size_t pad = blockSize - text.size() % blockSize;
    std::vector<std::uint8_t> plain(text.begin(), text.end());
    // Each padding byte holds the padding length: a 5-byte text gets three bytes of value 3, an
    // 8-byte text gets eight of value 8.
    plain.insert(plain.end(), pad, static_cast<std::uint8_t>(pad));
    std::vector<std::uint8_t> cipher(plain.size());
    const des_ctx ctx = keyed(key);
    // CBC overwrites the vector it is given while it chains the blocks, so it works on a copy.
    Block chain = iv;
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), blockSize, chain.data(), plain.size(),
                cipher.data(), plain.data());
    return toBase64(cipher);
}

std::string decrypt(std::string_view base64, const Block& key, const Block& iv) {
    const std::vector<std::uint8_t> cipher = fromBase64(base64);
    // Tested before decrypting, because CBC takes whole blocks and plain.back() below needs at
    // least one byte.
    if (cipher.empty() || cipher.size() % blockSize != 0)
        throw SaveFileError("the encrypted data is not a whole number of cipher blocks");
    std::vector<std::uint8_t> plain(cipher.size());
    const des_ctx ctx = keyed(key);
    Block chain = iv;
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), blockSize, chain.data(), cipher.size(),
                plain.data(), cipher.data());
    const std::uint8_t pad = plain.back();
    bool padded = pad >= 1 && pad <= blockSize;
    // The range test above keeps this loop inside the last block. A final byte of 3 requires the
    // last three bytes all to be 3.
    for (std::size_t i = 0; padded && i < pad; ++i) padded = plain[plain.size() - 1 - i] == pad;
    if (!padded) throw SaveFileError("the encrypted data fails its padding check (a wrong key or a damaged file)");
    return std::string(plain.begin(), plain.end() - pad);
}

bool isWeakKey(const Block& key) {
    des_ctx ctx{};
    // The key schedule is built only for this result: nettle returns 0 for a weak key and 1
    // otherwise.
    return des_set_key(&ctx, key.data()) == 0;
}

}  // namespace territory::SaveCipher
