// The server's secrets: random tokens and ids, the hashes that stand for tokens, codes and player
// keys in the store, and Argon2id password hashes. All of it is libsodium; nothing home-made.
#pragma once

#include <cstddef>
#include <string>

namespace territory::server {

// Starts libsodium once; throws std::runtime_error when it cannot. Every function below calls it.
void initCrypto();

// `bytes` random bytes as URL-safe Base64 without padding (32 bytes: 43 characters).
std::string randomToken(std::size_t bytes = 32);
// A new account id: "u_" followed by 20 random lower-case letters and digits.
std::string randomAccountId();
// The hash a secret is known by in the store: BLAKE2b-256 (crypto_generichash) in hex.
std::string secretHash(const std::string& secret);

// libsodium's Argon2id string for the password, with the interactive limits.
std::string hashPassword(const std::string& password);
// Whether the password matches a hash made by hashPassword (false for a malformed hash).
bool verifyPassword(const std::string& password, const std::string& hash);

}  // namespace territory::server
