// What the server accepts from outside, and the sentence it refuses the rest with.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CoreFixtures.h"
#include "core/ApiError.h"
#include "core/Validation.h"

namespace territory::server {
namespace {

using nlohmann::json;
using test::sampleRecord;

// Calls the validation functions directly, with no service or store behind them. Each either
// returns, some with a normalized or serialized form of the input, or throws ApiError. The helpers
// start from a valid record or event and change one thing, so a refusal can be laid to that
// change. Refusals are listed in tables whose first column names the case in the failure message.
json recordWith(const std::string& key, const json& value) {
    json record = sampleRecord();
    record[key] = value;
    return record;
}

// A record that is valid but for one absent key.
json recordWithout(const std::string& key) {
    json record = sampleRecord();
    record.erase(key);
    return record;
}

TEST(RecordValidation, AWholeRecordIsKeptAsSent) {
    // The largest int32 value; one more is refused in the next test.
    const json record = recordWith("coins", 2147483647);
    // The validated record comes back as JSON text. Parsing it before comparing keeps the order of
    // keys and the spacing out of the check.
    EXPECT_EQ(json::parse(validateRecord(record)), record);
    // An empty list is a valid value, not a missing one.
    EXPECT_EQ(json::parse(validateRecord(recordWith("skins", json::array()))), recordWith("skins", json::array()));
}

TEST(RecordValidation, RefusesAnythingButTheTwelveKeysOfTheirTypes) {
    // Every element is a valid 0, so only the length of 1025 can be the reason for the refusal.
    json tooLong = json::array();
    for (int i = 0; i < 1025; ++i) tooLong.push_back(0);
    // Several values sit just past a limit: -1, 2147483648 as the first number above int32, and
    // 65536 as the first above 65535. 3.0 is refused although it is whole, because the JSON
    // library keeps it as a floating-point number.
    const std::vector<std::pair<const char*, json>> cases = {
        {"not an object", json::array({1, 2})},
        {"a missing key", recordWithout("tutorial")},
        {"an extra key", recordWith("boosts", json::array())},
        {"coins as text", recordWith("coins", "250")},
        {"coins negative", recordWith("coins", -1)},
        {"coins over int32", recordWith("coins", 2147483648LL)},
        {"level as a float", recordWith("level", 3.0)},
        {"ads as a number", recordWith("ads", 1)},
        {"skins not a list", recordWith("skins", 5)},
        {"a skin over 65535", recordWith("skins", json::array({0, 65536}))},
        {"a skin as text", recordWith("units", json::array({"0"}))},
        {"maps too long", recordWith("maps", tooLong)},
        {"null value", recordWith("notification", nullptr)},
    };
    // Caught by hand because EXPECT_THROW would check only the type, and the status and message
    // matter here too.
    for (const auto& [what, record] : cases) {
        try {
            validateRecord(record);
            ADD_FAILURE() << what << " was accepted";
        } catch (const ApiError& error) {
            EXPECT_EQ(error.httpStatus(), 400) << what;
            EXPECT_EQ(error.status(), "INVALID_ARGUMENT") << what;
            // The wording is left open; the refusal only has to say something.
            EXPECT_FALSE(std::string(error.what()).empty()) << what;
        }
    }
}

TEST(RecordValidation, AnUpdateIsExactlyOneKnownKeyWithAValueOfItsType) {
    // The result is the key and its value as JSON text, so the number 900 becomes "900" and a list
    // becomes "[0,1,4]" without spaces.
    EXPECT_EQ(validateRecordUpdate(json{{"coins", 900}}), (std::pair<std::string, std::string>{"coins", "900"}));
    EXPECT_EQ(validateRecordUpdate(json{{"skins", json::array({0, 1, 4})}}),
              (std::pair<std::string, std::string>{"skins", "[0,1,4]"}));
    EXPECT_EQ(validateRecordUpdate(json{{"tutorial", false}}),
              (std::pair<std::string, std::string>{"tutorial", "false"}));

    // An update must hold one key, no more and no fewer, so both the empty object and the one with
    // two valid keys are refused.
    const std::vector<std::pair<const char*, json>> refused = {
        {"nothing", json::object()},
        {"two keys", json{{"coins", 1}, {"level", 2}}},
        {"an unknown key", json{{"gems", 1}}},
        {"a key of the local record only", json{{"sound", true}}},
        {"a wrong type", json{{"coins", "900"}}},
        {"out of range", json{{"level", -3}}},
        {"a list element out of range", json{{"maps", json::array({70000})}}},
        {"not an object", json("coins")},
        {"null", json()},
    };
    for (const auto& [what, update] : refused) {
        // Another exception type, such as one from the JSON library itself, would fail this check
        // as well.
        EXPECT_THROW(validateRecordUpdate(update), ApiError) << what;
    }
}

TEST(AccountValidation, EmailsAreComparedInLowerCaseAndPasswordsHaveALength) {
    // The part before the at sign is lowered too, not only the domain.
    EXPECT_EQ(normalizeEmail("Ann.Lee@Example.COM"), "ann.lee@example.com");
    // The last one is well formed but 256 characters long, so its length is what is wrong with it.
    for (const std::string& bad : std::vector<std::string>{"", "a@", "@b", "ab", "no-at-sign", "two@@example.com", "a@b@c", "sp ace@x.org",
                                  "tab\t@x.org", std::string(250, 'a') + "@x.org"}) {
        EXPECT_THROW(normalizeEmail(bad), ApiError) << bad;
    }
    // Both ends of the range are accepted, 6 and 128 characters; 5 and 129 fall just outside.
    EXPECT_NO_THROW(checkPassword("secret"));
    EXPECT_NO_THROW(checkPassword(std::string(128, 'p')));
    EXPECT_THROW(checkPassword("short"), ApiError);
    EXPECT_THROW(checkPassword(std::string(129, 'p')), ApiError);

    // A player key is 64 hexadecimal digits and comes back in lower case. One digit fewer is
    // refused, and so is g, the first letter past the hexadecimal ones.
    const std::string key(64, 'A');
    EXPECT_EQ(normalizePlayerKey(key), std::string(64, 'a'));
    EXPECT_THROW(normalizePlayerKey(std::string(63, 'a')), ApiError);
    EXPECT_THROW(normalizePlayerKey(std::string(64, 'g')), ApiError);
}

TEST(ConfigValidation, KeysAreShortNamesAndValuesBoundedText) {
    // 64 characters are the most a key may have; the 65 in the next list are one too many.
    for (const std::string& good : std::vector<std::string>{"interstitial_spacing", "win.bonus-factor", "A", std::string(64, 'k')})
        EXPECT_NO_THROW(checkConfigKey(good)) << good;
    // Letters outside ASCII are refused in a key, while a value may hold them, as shown below.
    for (const std::string& bad : std::vector<std::string>{"", "with space", "semi;colon", "quote'", std::string(65, 'k'), "ключ"})
        EXPECT_THROW(checkConfigKey(bad), ApiError) << bad;
    // A value may be empty; a key may not.
    EXPECT_NO_THROW(checkConfigValue(""));
    EXPECT_NO_THROW(checkConfigValue("текст с пробелами"));
    EXPECT_NO_THROW(checkConfigValue(std::string(4096, 'v')));
    // One byte over the 4096 accepted just above.
    EXPECT_THROW(checkConfigValue(std::string(4097, 'v')), ApiError);
    // The bytes FF and FE cannot occur in UTF-8, so this is refused for its encoding and not its
    // length.
    EXPECT_THROW(checkConfigValue("\xff\xfe"), ApiError);
}

// A valid event with the given fields put over it. A known field is replaced and an unknown one
// added, so the same helper makes both wrong values and unexpected fields.
json event(const json& fields) {
    json e = {{"id", "e-1"}, {"name", "level_started"}, {"time", 1767225600123LL}, {"params", test::eventParams({{"level", "3"}})}};
    for (const auto& [key, value] : fields.items()) e[key] = value;
    return e;
}

TEST(AnalyticsValidation, ABatchKeepsEveryEventWithItsParametersInOrder) {
    // The third event has no params at all, which is allowed and reads as an empty list.
    const json body = {{"installation", "dev-1"},
                       {"events",
                        json::array({event({}), event({{"id", "e-2"},
                                           {"name", "level_finished"},
                                           {"params", test::eventParams({{"level", "3"}, {"time_for_level", "84"}, {"results", "win"}})}}),
                         json{{"id", "e-3"}, {"name", "skip_storytteling"}, {"time", 5}}})}};
    const AnalyticsBatch batch = parseAnalyticsBatch(body);
    EXPECT_EQ(batch.installation, "dev-1");
    ASSERT_EQ(batch.events.size(), 3u);
    // Parameters travel as a list of pairs and not as an object, which is what keeps their order.
    EXPECT_EQ(batch.events[1].params,
              (std::vector<std::pair<std::string, std::string>>{{"level", "3"}, {"time_for_level", "84"}, {"results", "win"}}));
    // Milliseconds, far beyond 32 bits, so the time must stay a 64-bit number all the way through.
    EXPECT_EQ(batch.events[0].clientTimeMs, 1767225600123LL);
    EXPECT_TRUE(batch.events[2].params.empty());
}

TEST(AnalyticsValidation, RefusesABatchWithAnyBadEvent) {
    // 26 pairs, each valid by itself, so only their number is wrong.
    json manyParams = json::array();
    for (int i = 0; i < 26; ++i) manyParams.push_back(json::array({"p", "v"}));
    std::vector<json> manyEvents;
    // 501 valid events with ids of their own, so neither a bad field nor a repeated id can explain
    // the refusal.
    for (int i = 0; i < 501; ++i) manyEvents.push_back(event({{"id", std::string("e").append(std::to_string(i))}}));
    // Wraps events in an otherwise valid batch, so the fault lies in the events.
    const auto batchOf = [](const std::vector<json>& events) {
        return json{{"installation", "dev-1"}, {"events", json(events)}};
    };
    // The first cases break the batch itself, the later ones a single field of an event.
    const std::vector<std::pair<const char*, json>> cases = {
        {"no installation", json{{"events", json::array()}}},
        {"a bad installation", json{{"installation", "dev 1"}, {"events", json::array()}}},
        {"an extra field", json{{"installation", "d"}, {"events", json::array()}, {"user", "x"}}},
        {"events not a list", json{{"installation", "d"}, {"events", json::object()}}},
        {"too many events", batchOf(manyEvents)},
        {"an event id with a slash", batchOf({event({{"id", "a/b"}})})},
        {"an empty name", batchOf({event({{"name", ""}})})},
        {"a long name", batchOf({event({{"name", std::string(65, 'n')}})})},
        {"time as text", batchOf({event({{"time", "1767225600"}})})},
        {"a negative time", batchOf({event({{"time", -1}})})},
        {"a parameter not a pair", batchOf({event({{"params", json::array({json::array({"level"})})}})})},
        {"a numeric parameter", batchOf({event({{"params", json::array({json::array({"level", 3})})}})})},
        {"parameters as an object", batchOf({event({{"params", json{{"level", "3"}}}})})},
        {"a long parameter value",
         batchOf({event({{"params", json::array({json::array({"level", std::string(257, 'v')})})}})})},
        {"too many parameters", batchOf({event({{"params", manyParams}})})},
        {"an unknown event field", batchOf({event({{"user", "u"}})})},
    };
    // One bad event is enough to refuse the whole batch; nothing is returned for the valid ones.
    for (const auto& [what, body] : cases) EXPECT_THROW(parseAnalyticsBatch(body), ApiError) << what;
}

}  // namespace
}  // namespace territory::server
