// The online settings file and the choice of the server address in force.
#include <gtest/gtest.h>

#include <fstream>

#include "services/online/OnlineSettings.h"
#include "support/TempAssetsFolder.h"

namespace territory::online {
namespace {

TEST(OnlineSettingsTest, TheServerAddressComesFromTheCommandLineThenTheEnvironmentThenTheSettings) {
    OnlineSettings settings;
    settings.serverUrl = "http://settings.example:8090";
    struct Case {
        // Absent and empty differ: nullopt passes the choice on to the environment, while ""
        // settles it as no server.
        std::optional<std::string> commandLine;
        // Null stands for an unset variable. Unlike on the command line, an empty one counts as
        // unset too.
        const char* environment;
        std::string settingsUrl;
        std::string expected;
    };
    const Case cases[] = {
        {"http://cli:1", "http://env:2", settings.serverUrl, "http://cli:1"},
        {std::nullopt, "http://env:2", settings.serverUrl, "http://env:2"},
        {std::nullopt, "", settings.serverUrl, settings.serverUrl},
        {std::nullopt, nullptr, settings.serverUrl, settings.serverUrl},
        {std::nullopt, nullptr, "", ""},
        {"", "http://env:2", settings.serverUrl, ""},  // --server "" plays offline on purpose
        {"https://secure.example/", nullptr, "", "https://secure.example"},
        {"HTTP://127.0.0.1:8090/game/", nullptr, "", "HTTP://127.0.0.1:8090/game"},
        {"ftp://files.example", "http://env:2", settings.serverUrl, ""},
        {"127.0.0.1:8090", nullptr, "", ""},
        {"http://", nullptr, "", ""},
        {"http://has space", nullptr, "", ""},
        {std::nullopt, "file:///etc/passwd", settings.serverUrl, ""},
    };
    for (const Case& c : cases) {
        OnlineSettings s = settings;
        s.serverUrl = c.settingsUrl;
        EXPECT_EQ(ChooseServerUrl(c.commandLine, c.environment, s), c.expected)
            << c.commandLine.value_or("(none)") << " / " << (c.environment ? c.environment : "(unset)");
    }
}

TEST(OnlineSettingsTest, AFieldOfTheWrongKindKeepsItsDefaultAndIsNamed) {
    std::string problem;
    // Three fields are refused, two numbers for their value and one string where a bool belongs;
    // the good fields around them must still be taken.
    const OnlineSettings s = OnlineSettings::FromJson(
        R"({"serverUrl": "http://a:1", "requestTimeoutSeconds": -1, "analyticsBatchSize": 900, "gameServices": "no",
            "analyticsSendIntervalSeconds": 5, "accountEmailDomain": "@x.invalid"})",
        problem);
    EXPECT_EQ(s.serverUrl, "http://a:1");
    EXPECT_EQ(s.accountEmailDomain, "@x.invalid");
    EXPECT_EQ(s.analyticsSendIntervalSeconds, 5);
    // Compared with a fresh object, so changing a default does not break the test.
    EXPECT_EQ(s.requestTimeoutSeconds, OnlineSettings{}.requestTimeoutSeconds);
    EXPECT_EQ(s.analyticsBatchSize, OnlineSettings{}.analyticsBatchSize);
    EXPECT_TRUE(s.gameServices);
    // One problem text has to name all the refused fields, not just the first.
    for (const char* field : {"requestTimeoutSeconds", "analyticsBatchSize", "gameServices"})
        EXPECT_NE(problem.find(field), std::string::npos) << problem;

    // The same string is passed again, and the exact match shows that the earlier names are gone.
    OnlineSettings::FromJson("[1, 2]", problem);
    EXPECT_EQ(problem, "not a JSON object");
}

TEST(OnlineSettingsTest, TheShippedFileIsReadWhole) {
    std::string problem;
    std::ifstream in(TERRITORY_SOURCE_ASSETS_DIR "/OnlineSettings.json");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const OnlineSettings s = OnlineSettings::FromJson(text, problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(s.serverUrl, "");  // the shipped game plays offline until it is given a server
    EXPECT_EQ(s.accountEmailDomain, "@players.territory.invalid");

    // Nothing is put into this assets folder, so Load has to manage without a settings file.
    test::TempAssetsFolder empty;
    EXPECT_EQ(OnlineSettings::Load().serverUrl, "");
}

}  // namespace
}  // namespace territory::online
