// Remote configuration over the game server: the defaults, the fetched values over them, and a failed
// fetch that changes nothing.
#include <gtest/gtest.h>

#include "services/online/FakeGameServer.h"
#include "support/TempDataFolder.h"

namespace territory::online {
namespace {

using test::FakeGameServer;

// Flattens the values to their texts so that they compare with plain string maps. Null, which
// AllValues gives before the defaults are set, becomes an empty map, so an unexpected null shows
// up as a failed comparison and not as a crash.
std::map<std::string, std::string> texts(const std::map<std::string, ConfigValue>* values) {
    std::map<std::string, std::string> out;
    if (values)
        for (const auto& [k, v] : *values) out[k] = v.text;
    return out;
}

TEST(ServerRemoteConfigTest, FetchedValuesOverrideTheDefaultsAndAFailedFetchKeepsWhatIsInForce) {
    test::TempDataFolder data;
    FakeGameServer server;
    ServerPlatform platform(test::testSettings(), server.url(), data.path());
    IRemoteConfigService& config = *platform.platform().remoteConfig;
    EXPECT_EQ(config.AllValues(), nullptr);

    // The defaults need no settle: the task is already complete on return, and AllValues stops
    // being null.
    auto defaults = config.SetDefaultsAsync({{"interstitial_spacing", {"3"}}, {"reward_bonus", {"1.5"}}});
    ASSERT_TRUE(defaults.IsCompleted());
    EXPECT_FALSE(defaults.IsFaulted());
    EXPECT_EQ(texts(config.AllValues()),
              (std::map<std::string, std::string>{{"interstitial_spacing", "3"}, {"reward_bonus", "1.5"}}));

    // The answer arrives only while the platform is being settled, so the task may be read after
    // that and not straight after the call.
    auto fetch = [&] {
        auto task = config.FetchAndActivateAsync();
        EXPECT_TRUE(test::settle(platform));
        EXPECT_TRUE(task.IsCompleted());
        return task;
    };
    // Of the two defaults, reward_bonus goes from 1.5 to 2 and interstitial_spacing keeps its 3
    // because the answer lacks it; new_key has no default and is added.
    server.answer("GET /v1/config", 200, {{"values", {{"reward_bonus", "2"}, {"new_key", "on"}}}});
    auto first = fetch();
    ASSERT_FALSE(first.IsFaulted());
    EXPECT_TRUE(first.Result());
    const std::map<std::string, std::string> fetched{
        {"interstitial_spacing", "3"}, {"reward_bonus", "2"}, {"new_key", "on"}};
    EXPECT_EQ(texts(config.AllValues()), fetched);
    EXPECT_TRUE(config.AllValues()->at("new_key").BooleanValue());

    // The server still has the same answer, so the fetch succeeds and its false means "no change",
    // which is different from a faulted task.
    auto again = fetch();
    ASSERT_FALSE(again.IsFaulted());
    EXPECT_FALSE(again.Result());  // nothing in force changed

    // Two ways to fail: an error status, and a 200 whose body has "value" in place of "values".
    // Both must fault the task and leave the earlier fetched map in force, without falling back to
    // the defaults.
    for (auto [status, body] : {std::pair{500, nlohmann::json{{"error", {{"status", "INTERNAL"}, {"message", "m"}}}}},
                                std::pair{200, nlohmann::json{{"value", 1}}}}) {
        server.answer("GET /v1/config", status, body);
        EXPECT_TRUE(fetch().IsFaulted());
        EXPECT_EQ(texts(config.AllValues()), fetched);
    }
}

TEST(ServerRemoteConfigTest, WithoutANetworkTheDefaultsAreInForce) {
    test::TempDataFolder data;
    ServerPlatform platform(test::testSettings(), "", data.path());
    IRemoteConfigService& config = *platform.platform().remoteConfig;
    config.SetDefaultsAsync({{"interstitial_spacing", {"3"}}});
    // The fault is there on return, with no settle in between, and the default 3 stays readable.
    EXPECT_TRUE(config.FetchAndActivateAsync().IsFaulted());
    EXPECT_EQ(config.AllValues()->at("interstitial_spacing").LongValue(), 3);
}

}  // namespace
}  // namespace territory::online
