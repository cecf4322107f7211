// Tokens, the hashes that stand for secrets in the store, and passwords.
#include <gtest/gtest.h>

#include <set>

#include "core/Crypto.h"

namespace territory::server {
namespace {

TEST(Crypto, TokensAreLongUrlSafeAndNeverRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string token = randomToken();
        // 32 bytes are 256 bits at 6 bits a character: 42 full characters and one for the last 4
        // bits, which makes 43.
        EXPECT_EQ(token.size(), 43u);  // 32 bytes, Base64 without padding
        EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        // insert() reports false for a value already in the set, so one repeat among the 200
        // tokens fails here.
        EXPECT_TRUE(seen.insert(token).second);
    }
    const std::string id = randomAccountId();
    EXPECT_EQ(id.rfind("u_", 0), 0u);
    // The prefix takes 2 characters, which leaves 20 for the random part.
    EXPECT_EQ(id.size(), 22u);
    EXPECT_NE(randomAccountId(), id);
}

TEST(Crypto, ASecretIsKnownByAStableHashThatDoesNotHoldIt) {
    const std::string token = randomToken();
    EXPECT_EQ(secretHash(token), secretHash(token));
    EXPECT_NE(secretHash(token), secretHash(token + "x"));
    EXPECT_EQ(secretHash(token).size(), 64u);
    // Holds the hash to not containing the token itself, as an encoding that merely wraps it
    // would.
    EXPECT_EQ(secretHash(token).find(token), std::string::npos);
}

TEST(Crypto, PasswordsAreArgon2idHashesThatOnlyTheirPasswordMatches) {
    const std::string hash = hashPassword("correct horse");
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(hash.find("correct horse"), std::string::npos);
    EXPECT_NE(hashPassword("correct horse"), hash);  // salted
    EXPECT_TRUE(verifyPassword("correct horse", hash));
    // Only the last letter differs, so a comparison that stops early would show up here.
    EXPECT_FALSE(verifyPassword("correct horsf", hash));
    // A stored value that is no hash has to give false; an exception would fail the test. The
    // second one is 200 of the signs that separate the fields of an encoded Argon2 hash.
    EXPECT_FALSE(verifyPassword("correct horse", "not a hash"));
    EXPECT_FALSE(verifyPassword("correct horse", std::string(200, '$')));
}

}  // namespace
}  // namespace territory::server
