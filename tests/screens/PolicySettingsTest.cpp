/*
 * Checks which addresses are accepted for the privacy policy link, first by the address test alone
 * and then through the settings text that carries it. Both must agree, and settings that cannot be
 * used give no address and a log line. The last test loads the settings shipped with the game.
 */
#include "screens/PolicySettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace territory {
namespace {

TEST(PolicySettings, OnlyWebAddressesAreTaken) {
    const struct {
        const char* url;
        bool taken;
    } cases[] = {
        {"https://studio.example.com/privacy", true},
        {"http://studio.example.com", true},
        {"HTTPS://Studio.Example.com/p?x=1#top", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"studio.example.com/privacy", false},
        {"https://", false},
        {"https:///privacy", false},
        {"https://user@evil.example.com", false},
        {"https://studio.example.com/a b", false},
        {"https://studio.example.com/\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isWebAddress(c.url), c.taken) << c.url;
        testing::internal::CaptureStderr();
        // dump escapes the line break, so the text is valid JSON and the refusal comes from the
        // address itself.
        const auto url = parsePrivacyPolicyUrl(nlohmann::json{{"privacyPolicyUrl", c.url}}.dump());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(url.has_value(), c.taken) << c.url;
    }
}

TEST(PolicySettings, BrokenSettingsGiveNoAddress) {
    for (const char* text : {"", "{", "[]", R"({"privacyPolicyUrl": 5})", R"({"other": "https://x.example.com"})"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(parsePrivacyPolicyUrl(text).has_value()) << text;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("PolicySettings"), std::string::npos) << text;
    }
}

TEST(PolicySettings, TheShippedAddressIsAWebAddress) {
    // The assets folder must be set before loading, as the settings are read from there.
    Resources::setAssetsDir(TERRITORY_SOURCE_ASSETS_DIR);
    const auto url = loadPrivacyPolicyUrl();
    ASSERT_TRUE(url.has_value());
    EXPECT_TRUE(url->starts_with("https://"));
}

}  // namespace
}  // namespace territory
