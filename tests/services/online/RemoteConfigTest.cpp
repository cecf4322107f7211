/*
 * Drives the remote config manager against a fake platform whose answers are set beforehand and
 * whose calls are recorded. The path under test is AfterFirstFrame: it registers the shipped
 * defaults, then fetches and activates the server's values, and typed lookups read the result.
 * Lookups give fallbacks until the defaults are registered, defaults after that, and server values
 * once a fetch has activated them. With the fake's queue deferred, answers wait for runAll, which
 * lets a test look at the state between two steps or destroy the manager before its answer comes.
 */
#include "services/online/FirebaseRemoteConfigManager.h"

#include <gtest/gtest.h>

#include "services/online/FakeOnlinePlatform.h"

namespace territory {
namespace {

using test::FakeOnlinePlatform;
using test::messages;

class RemoteConfigTest : public testing::Test {
protected:
    // Declared before the manager, so it is in place when the manager is constructed and still
    // there when the manager is destroyed.
    FakeOnlinePlatform fake;
    FirebaseRemoteConfigManager config;
};

TEST_F(RemoteConfigTest, TheGameReadsItsShippedValuesByDefault) {
    const auto& defaults = FirebaseRemoteConfigManager::Defaults();
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults.at(RemoteConfigKeys::InterstitialInterval).text, "180");
    EXPECT_EQ(defaults.at(RemoteConfigKeys::BonusRewardFactor).text, "1");
}

TEST_F(RemoteConfigTest, OfflineARegisteredKeyGivesItsDefaultOnceRegistered) {
    // Holds back the answers until runAll, so the first lookup below falls between the call to
    // SetDefaults and its completion.
    fake.queue.deferred = true;
    fake.remoteConfig.defaults.answer({});
    fake.remoteConfig.fetch.fail(test::plainFailure("no network"));
    Log::Capture log;
    config.AfterFirstFrame();
    EXPECT_EQ(config.GetIntValue(RemoteConfigKeys::InterstitialInterval), -1) << "before the defaults are registered";

    fake.queue.runAll();
    EXPECT_EQ(config.GetIntValue(RemoteConfigKeys::InterstitialInterval), 180);
    EXPECT_FLOAT_EQ(config.GetFloatValue(RemoteConfigKeys::BonusRewardFactor), 1.0f);
    // The fetch is made only after the defaults are in, and its failure does not take them away:
    // the lookups above still give 180 and 1.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"SetDefaults", "FetchAndActivate"}));
    EXPECT_TRUE(test::loggedInOrder(
        messages(log), {"TaskProcessing InitializeConfig", "GetIntValue is null interstitial_win_lose_interval",
                        "RemoteConfig configured and ready!", "TaskProcessing_TResult FetchAndActivateAsync",
                        "Log error: no network, ", "Fetch fail", "DisplayAllKeys:", "bonus_reward_factor    1",
                        "interstitial_win_lose_interval    180"}));
}

TEST_F(RemoteConfigTest, FetchedValuesReplaceTheDefaultsForTheRun) {
    fake.remoteConfig.defaults.answer({});
    fake.remoteConfig.fetch.answer(true);
    fake.remoteConfig.serverValues = {{"bonus_reward_factor", {"1.5"}}, {"holiday_event", {"on"}}};
    Log::Capture log;
    config.AfterFirstFrame();
    // A repeated call must not start the sequence again; the recorded calls below hold one
    // SetDefaults and one FetchAndActivate.
    config.AfterFirstFrame();  // once a run
    EXPECT_FLOAT_EQ(config.GetFloatValue("bonus_reward_factor"), 1.5f);
    EXPECT_TRUE(config.GetBoolValue("holiday_event"));
    // The server sent no value for this key, so activation merges with the defaults and does not
    // replace the whole set.
    EXPECT_EQ(config.GetIntValue("interstitial_win_lose_interval"), 180);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"SetDefaults", "FetchAndActivate"}));
    EXPECT_FALSE(log.contains("Fetch fail"));
    EXPECT_TRUE(log.contains("holiday_event    on"));
}

TEST_F(RemoteConfigTest, NothingNewActivatedIsReportedAndTheDefaultsHold) {
    fake.remoteConfig.defaults.answer({});
    // False means the fetch went through but activated nothing. The server's 3 therefore stays out
    // of reach and the factor remains at its default of 1.
    fake.remoteConfig.fetch.answer(false);
    fake.remoteConfig.serverValues = {{"bonus_reward_factor", {"3"}}};
    Log::Capture log;
    config.AfterFirstFrame();
    EXPECT_TRUE(log.contains("Fetch fail"));
    EXPECT_EQ(config.GetIntValue("bonus_reward_factor"), 1);
}

// Without registered defaults the manager goes no further, so FetchAndActivate is missing from the
// calls and even a shipped key counts as not contained.
TEST_F(RemoteConfigTest, FailedDefaultsStopBeforeTheFetch) {
    fake.remoteConfig.defaults.fail(test::plainFailure("disk full"));
    Log::Capture log;
    config.AfterFirstFrame();
    EXPECT_EQ(fake.calls, std::vector<std::string>{"SetDefaults"});
    EXPECT_TRUE(log.contains("RemoteConfig initialisation fail!"));
    EXPECT_FALSE(config.IsContainKey(RemoteConfigKeys::BonusRewardFactor));
}

struct LookupCase {
    const char* text;
    int asInt;
    bool asBool;
    float asFloat;
};

// The whole text has to make sense for the type asked for. As an int, "180.0" gives 180 because
// its fraction is zero, while "2.5" gives 0 and not 2, and "9999999999" is held at the largest
// int, 2147483647. As a bool, "1" is true but "42" is not. Text that is no number gives 0, which
// differs from the -1 of an absent key.
TEST_F(RemoteConfigTest, TypedLookupsConvertTheText) {
    const LookupCase cases[] = {
        {"42", 42, false, 42.0f},          {"-7", -7, false, -7.0f},       {"2.5", 0, false, 2.5f},
        {"180.0", 180, false, 180.0f},     {"true", 0, true, 0.0f},        {"1", 1, true, 1.0f},
        {"9999999999", 2147483647, false, 9999999999.0f},                  {"soon", 0, false, 0.0f},
    };
    fake.remoteConfig.defaults.answer({});
    fake.remoteConfig.fetch.answer(true);
    // Each text serves as its own key, so the lookups below can use c.text both as the name and as
    // the expected string.
    for (const LookupCase& c : cases) fake.remoteConfig.serverValues[c.text] = {c.text};
    config.AfterFirstFrame();
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(config.IsContainKey(c.text));
        EXPECT_EQ(config.GetIntValue(c.text), c.asInt);
        EXPECT_EQ(config.GetBoolValue(c.text), c.asBool);
        EXPECT_FLOAT_EQ(config.GetFloatValue(c.text), c.asFloat);
        EXPECT_EQ(config.GetStringValue(c.text), c.text);
    }
}

TEST_F(RemoteConfigTest, AnUnlistedKeyGivesTheFallbackOfItsType) {
    fake.remoteConfig.defaults.answer({});
    fake.remoteConfig.fetch.answer(true);
    config.AfterFirstFrame();
    // The capture starts after the setup, so the exact list below holds the lines of the lookups
    // alone. IsContainKey adds none, which makes it the quiet way to ask whether a key exists.
    Log::Capture log;
    EXPECT_FALSE(config.IsContainKey("missing"));
    EXPECT_EQ(config.GetIntValue("missing"), -1);
    EXPECT_FALSE(config.GetBoolValue("missing"));
    EXPECT_FLOAT_EQ(config.GetFloatValue("missing"), -1.0f);
    EXPECT_EQ(config.GetStringValue("missing"), "");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[error] GetIntValue is null missing", "[error] GetBoolValue is null missing",
                               "[error] GetFloatValue is null missing", "[error] GetStringValue is null missing"}));
}

TEST(RemoteConfigWithoutServiceTest, LookupsGiveTheFallbacks) {
    FakeOnlinePlatform fake;
    // The service is removed before the manager is constructed. AfterFirstFrame has to cope with
    // the null pointer, and lookups behave as for an unknown key.
    fake.platform.remoteConfig = nullptr;
    FirebaseRemoteConfigManager config;
    config.AfterFirstFrame();
    EXPECT_FALSE(config.IsContainKey(RemoteConfigKeys::InterstitialInterval));
    EXPECT_EQ(config.GetIntValue(RemoteConfigKeys::InterstitialInterval), -1);
    EXPECT_FLOAT_EQ(config.GetFloatValue(RemoteConfigKeys::BonusRewardFactor), -1.0f);
}

TEST(RemoteConfigLifetimeTest, ASecondManagerStaysInertAndAGoneOneDropsItsAnswers) {
    FakeOnlinePlatform fake;
    fake.queue.deferred = true;
    fake.remoteConfig.defaults.answer({});
    fake.remoteConfig.fetch.answer(true);
    {
        // The first manager to be constructed holds Instance, and the second neither replaces it
        // nor calls the platform. Both are gone at the end of the block, after which Instance must
        // be null again.
        FirebaseRemoteConfigManager first;
        FirebaseRemoteConfigManager second;
        EXPECT_EQ(FirebaseRemoteConfigManager::Instance, &first);
        second.AfterFirstFrame();
        EXPECT_TRUE(fake.calls.empty());
        first.AfterFirstFrame();
    }
    EXPECT_EQ(FirebaseRemoteConfigManager::Instance, nullptr);
    // The queued answer runs with its manager destroyed. It must not touch that object or go on to
    // the fetch, so SetDefaults remains the only call.
    fake.queue.runAll();  // the defaults' answer arrives after the end of the run
    EXPECT_EQ(fake.calls, std::vector<std::string>{"SetDefaults"});
}

}  // namespace
}  // namespace territory
