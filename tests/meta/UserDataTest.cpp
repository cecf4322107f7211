/*
 * Pins down the player's record on its own, without files: starting values, exact save text,
 * reading and merging. FromJson fills a new record with the keys it finds and throws on a value of
 * the wrong type. SetData merges a cloud record and accepts loosely typed values, but returns
 * false and changes nothing when a needed key is absent. The first merge clears isFirstPlay, and
 * that flag decides how coins are merged from then on.
 */
#include "meta/UserData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "meta/MetaTestSupport.h"
#include "meta/SaveErrors.h"

namespace territory {
namespace {

using nlohmann::json;

// A cloud record carrying every key the merge needs, with the given entries on top.
json cloud(json entries = json::object()) {
    // Level 0, ads true and empty lists leave a user as it was, but coins 0 does not: a merge that
    // names no coins brings the balance down to 0.
    json r = {{"level", 0}, {"coins", 0}, {"ads", true}, {"skins", json::array()}, {"units", json::array()}, {"maps", json::array()}};
    r.update(entries);
    return r;
}

TEST(UserData, TheNewRecordAndItsSaveText) {
    const UserData fresh;
    EXPECT_EQ(fresh.skins, (std::vector<int>{0, 1}));
    EXPECT_EQ(fresh.units, std::vector<int>{0});
    EXPECT_EQ(fresh.maps, std::vector<int>{0});
    EXPECT_EQ(fresh.boosts, (std::vector<UserData::BoostData>{{BoostType::Cage, 1}, {BoostType::Parachute, 1}, {BoostType::Shield, 1}}));
    // Compares the exact text, so key order counts too. Boosts are not part of it.
    EXPECT_EQ(fresh.ToJson(),
              R"({"coins":0,"level":0,"currentSkinId":0,"currentUnitSkinId":0,"currentMapId":0,"defaultSkinId":0,)"
              R"("videoWatchedCount":0,"boostUsedCount":0,"sound":true,"music":true,"vibration":true,"notification":true,)"
              R"("ads":true,"isStoryComplete":false,"isFirstPlay":true,"skins":[0,1],"units":[0],"maps":[0]})");
}

TEST(UserData, ReadingKeepsNewValuesForMissingKeysAndIgnoresUnknownOnes) {
    UserData saved;
    saved.coins = 900;
    saved.skins = {0, 1, 4};
    saved.isFirstPlay = false;
    saved.boosts.clear();
    UserData read = UserData::FromJson(saved.ToJson());
    EXPECT_EQ(read.boosts, UserData().boosts);  // never saved: back to one of each
    read.boosts.clear();
    EXPECT_EQ(read, saved);

    // A present but empty list is taken as it is, so maps ends up empty, while the absent skins
    // keep 0 and 1. A "boosts" key is ignored like an unknown one.
    const UserData partial = UserData::FromJson(R"({"coins":5,"maps":[],"boosts":[],"extra":{"x":1}})");
    EXPECT_EQ(partial.coins, 5);
    EXPECT_TRUE(partial.maps.empty());
    EXPECT_EQ(partial.skins, (std::vector<int>{0, 1}));
    EXPECT_TRUE(partial.sound);
    EXPECT_EQ(partial.boosts.size(), 3u);
}

TEST(UserData, TextsThatAreNotTheRecordAreRefused) {
    // Reading is strict where merging is not: "12" as text is refused here. 4294967296 is 2 to the
    // power 32, too large for a 32-bit int.
    for (const char* text : {"", "{", "[]", "null", R"({"coins":"12"})", R"({"coins":1.5})", R"({"coins":4294967296})",
                             R"({"sound":1})", R"({"skins":[0,"x"]})", R"({"maps":3})"}) {
        EXPECT_THROW(UserData::FromJson(text), RecordFormatError) << text;
    }
}

TEST(UserData, CoinsTakeTheCloudOnTheFirstMergeThenTheLowerBalance) {
    UserData user;
    user.coins = 300;
    ASSERT_TRUE(user.SetData(cloud({{"coins", 500}})));
    EXPECT_EQ(user.coins, 500);
    EXPECT_FALSE(user.isFirstPlay);
    // The flag is off now, so the lower of 500 and 800 stays. The next two merges lower it to 100
    // and then, through the unreadable text, to 0.
    user.SetData(cloud({{"coins", 800}}));
    EXPECT_EQ(user.coins, 500);
    user.SetData(cloud({{"coins", "100"}}));  // numbers may arrive as text
    EXPECT_EQ(user.coins, 100);
    user.SetData(cloud({{"coins", "lots"}}));  // text that is no number counts as 0
    EXPECT_EQ(user.coins, 0);
}

TEST(UserData, TheHigherLevelWinsAndAdsOnlyEverGoOff) {
    UserData user;
    user.level = 7;
    user.SetData(cloud({{"level", 3}}));
    EXPECT_EQ(user.level, 7);
    user.SetData(cloud({{"level", 9}}));
    EXPECT_EQ(user.level, 9);

    user.SetData(cloud({{"ads", true}}));
    EXPECT_TRUE(user.ads);
    user.SetData(cloud({{"ads", false}}));
    EXPECT_FALSE(user.ads);
    user.SetData(cloud({{"ads", true}}));
    EXPECT_FALSE(user.ads);
    UserData other;
    other.SetData(cloud({{"ads", 1}}));  // "1" is not a boolean text: counts as false
    EXPECT_FALSE(other.ads);
}

TEST(UserData, OptionalKeysReplaceAndTutorialIsTheStoryStillToPlay) {
    UserData user;
    user.SetData(cloud({{"tutorial", false}}));
    EXPECT_TRUE(user.isStoryComplete);
    user.SetData(cloud({{"tutorial", true}}));
    EXPECT_FALSE(user.isStoryComplete);
    // Whole numbers are accepted as text ("2") and as a floating-point value (3.0).
    user.SetData(cloud({{"notification", false}, {"selectedSkin", 4}, {"selectedUnit", "2"}, {"selectedMap", 3.0}, {"defaultSkin", 5}}));
    EXPECT_FALSE(user.notification);
    EXPECT_EQ(user.currentSkinId, 4);
    EXPECT_EQ(user.currentUnitSkinId, 2);
    EXPECT_EQ(user.currentMapId, 3);
    EXPECT_EQ(user.defaultSkinId, 5);
    user.SetData(cloud({{"selectedSkin", "oops"}, {"notification", nullptr}}));  // unreadable values leave the local ones
    EXPECT_EQ(user.currentSkinId, 4);
    EXPECT_FALSE(user.notification);
}

TEST(UserData, ListsGainTheCloudsNewIdsInOrder) {
    UserData user;
    user.skins = {0, 1, 2};
    // The cloud's units 3, 3, 1 join the local 0 as 0, 3, 1: the repeat is dropped and the cloud's
    // order kept, not sorted. Maps that are no list add nothing, yet the other lists still merge.
    user.SetData(cloud({{"skins", {0, 1, 4}}, {"units", {3, 3, 1}}, {"maps", "not a list"}}));
    EXPECT_EQ(user.skins, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(user.units, (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(user.maps, std::vector<int>{0});
}

TEST(UserData, ARecordLackingANeededKeyChangesNothing) {
    for (const char* key : {"level", "coins", "ads", "skins", "units", "maps"}) {
        UserData user;
        user.coins = 300;
        const UserData before = user;
        // Coins 0 and ads false would both alter this user, so a merge that applied some keys
        // before noticing the gap would show in the comparison.
        json incomplete = cloud({{"coins", 0}, {"ads", false}});
        incomplete.erase(key);
        EXPECT_FALSE(user.SetData(incomplete)) << key;
        EXPECT_EQ(user, before) << key;
    }
    UserData user;
    EXPECT_FALSE(user.SetData(json::array()));
}

TEST(UserData, ARecordMadeFromTheCloudHasOnlyTheCloudsListsAndNoBoosts) {
    const json record = cloud({{"coins", 50}, {"skins", {0, 3}}, {"units", {0}}, {"maps", {0, 2}}});
    const UserData made(&record);
    EXPECT_EQ(made.coins, 50);
    // Skin 1 of a new record is not added. A null record, as in the last check, gives the plain
    // new record instead.
    EXPECT_EQ(made.skins, (std::vector<int>{0, 3}));
    EXPECT_EQ(made.maps, (std::vector<int>{0, 2}));
    EXPECT_TRUE(made.boosts.empty());
    EXPECT_FALSE(made.isFirstPlay);
    EXPECT_EQ(UserData(nullptr), UserData());
}

}  // namespace
}  // namespace territory
