/*
 * Turns a player record into save-file text and back, and merges an account's cloud record into
 * it. The two inputs meet different rules: FromJson is strict and throws RecordFormatError at the
 * first bad value, while SetData logs an unreadable list id or optional value, skips it and
 * carries on. SetData runs CanMerge before it changes a field, because the at() calls that follow
 * throw when a required key is absent. Both paths start from the defaults that the constructors
 * set up.
 */
#include "meta/UserData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "meta/CloudConversions.h"
#include "meta/SaveErrors.h"

namespace territory {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
namespace cc = CloudConversions;

// A value the merge cannot read is skipped: the local value stays.
void warnUnreadable(std::string_view key, const CloudValue& value) {
    Log::warn("Cloud record \"" + std::string(key) + "\" skipped: cannot read " + value.dump());
}

// Adds the cloud ids that local lacks, in the cloud's order, and removes none: local {0, 1} with
// cloud [1, 3, 3] becomes {0, 1, 3}. The search also sees ids appended earlier in the loop, so
// repeats inside the cloud list are dropped too. A value that is not an array leaves local
// untouched.
void mergeList(const CloudRecord& cloud, const char* key, std::vector<int>& local) {
    const CloudValue& value = cloud.at(key);
    if (!value.is_array()) return;
    for (const CloudValue& element : value) {
        const std::optional<int> id = cc::toInt32(element);
        if (!id) {
            warnUnreadable(key, element);
            continue;
        }
        if (std::find(local.begin(), local.end(), *id) == local.end()) local.push_back(*id);
    }
}

template <class T, class Convert>
void replaceIfPresent(const CloudRecord& cloud, const char* key, T& field, Convert convert) {
    const auto found = cloud.find(key);
    // An explicit null counts as an absent key: the field stays and no warning is logged.
    if (found == cloud.end() || found->is_null()) return;
    // This tests whether the conversion gave a result, not the value itself, so a cloud false
    // still reaches a bool field.
    if (const auto v = convert(*found)) {
        field = *v;
    } else {
        warnUnreadable(key, *found);
    }
}

// A whole JSON number that fits 32 bits, or nothing (fractions, text and the rest do not count).
std::optional<int> strictInt32(const json& value) {
    // The library's is_number_integer() is also true for unsigned numbers, so this test has to
    // come first. Read as signed 64-bit, 18446744073709551615 would turn into -1 and pass the
    // range check; here it is compared unsigned and refused. 2147483647 is the largest value
    // accepted.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    return std::nullopt;
}

// Only a missing key gives the fallback. A key that is present with null, 1.5 or "7" throws, so a
// damaged value is not mistaken for an old file that lacks the field.
int readInt(const json& record, const char* key, int fallback) {
    const auto found = record.find(key);
    if (found == record.end()) return fallback;
    if (const auto v = strictInt32(*found)) return *v;
    throw RecordFormatError(std::string("\"") + key + "\" must be a 32-bit whole number, not " + found->dump());
}

bool readBool(const json& record, const char* key, bool fallback) {
    const auto found = record.find(key);
    if (found == record.end()) return fallback;
    if (!found->is_boolean()) throw RecordFormatError(std::string("\"") + key + "\" must be true or false, not " + found->dump());
    return found->get<bool>();
}

// Unlike mergeList, one bad element refuses the whole list: [0, "x"] throws instead of giving {0}.
// Order and duplicates are kept as saved, and a saved [] gives an empty list, not the fallback.
std::vector<int> readList(const json& record, const char* key, std::vector<int> fallback) {
    const auto found = record.find(key);
    if (found == record.end()) return fallback;
    // A lambda, so that the message and its dump of the value are built only when one of the two
    // checks below fails.
    const auto notAList = [&] { return RecordFormatError(std::string("\"") + key + "\" must be a list of 32-bit whole numbers, not " + found->dump()); };
    if (!found->is_array()) throw notAList();
    std::vector<int> ids;
    for (const json& element : *found) {
        const auto id = strictInt32(element);
        if (!id) throw notAList();
        ids.push_back(*id);
    }
    return ids;
}

}  // namespace

UserData::UserData()
    : skins{0, 1},
      units{0},
      maps{0},
      boosts{{BoostType::Cage, 1}, {BoostType::Parachute, 1}, {BoostType::Shield, 1}} {}

// The default member values apply before the merge, so isFirstPlay is true and SetData takes the
// cloud's coins as they are. SetData's result is not passed on: after a refusal the object keeps
// empty lists, so call CanMerge first, as LoadFirebaseUser does.
UserData::UserData(const CloudRecord* serialized) {
    if (serialized) {
        SetData(*serialized);
    } else {
        *this = UserData();
    }
}

// Checks that the keys are there, not what they hold: a required key with a null value passes and
// is left to the conversions in SetData.
bool UserData::CanMerge(const CloudRecord& cloud) {
    if (!cloud.is_object()) {
        Log::error("Cloud record refused: it is not an object");
        return false;
    }
    for (std::string_view key : requiredCloudKeys) {
        if (!cloud.contains(key)) {
            Log::error("Cloud record refused: it lacks \"" + std::string(key) + "\"");
            return false;
        }
    }
    return true;
}

bool UserData::SetData(const CloudRecord& cloud) {
    if (!CanMerge(cloud)) return false;
    const int cloudLevel = cc::parseInt(cc::text(cloud.at("level"))).value_or(0);
    const int cloudCoins = cc::parseInt(cc::text(cloud.at("coins"))).value_or(0);
    const bool cloudAds = cc::parseBool(cc::text(cloud.at("ads"))).value_or(false);

    Log::info(std::string("ADS: ads ") + Log::boolText(cloudAds) + ", userAds " + Log::boolText(ads));
    if (!cloudAds && ads) ads = false;

    Log::info("Coins: coins " + std::to_string(cloudCoins) + ", userCoins " + std::to_string(coins) + ", FirstPlay " +
              Log::boolText(isFirstPlay));
    // Example: on the first merge 50 local and 200 cloud coins give 200. On later merges 200 local
    // and 150 cloud give 150, while 200 local and 300 cloud stay 200. The flag is cleared only
    // after this test and the log line above have read it.
    if (isFirstPlay || cloudCoins < coins) coins = cloudCoins;
    isFirstPlay = false;

    Log::info("Level: dblevel " + std::to_string(cloudLevel) + ", userlevel " + std::to_string(level));
    if (cloudLevel > level) level = cloudLevel;

    replaceIfPresent(cloud, "notification", notification, cc::toBoolean);
    // Seeded with the inverse of the current state, so that a missing or unreadable "tutorial" key
    // turns back into the same isStoryComplete. A cloud value of false makes isStoryComplete true.
    bool storyToPlay = !isStoryComplete;
    replaceIfPresent(cloud, "tutorial", storyToPlay, cc::toBoolean);
    isStoryComplete = !storyToPlay;
    replaceIfPresent(cloud, "selectedSkin", currentSkinId, cc::toInt32);
    replaceIfPresent(cloud, "selectedUnit", currentUnitSkinId, cc::toInt32);
    replaceIfPresent(cloud, "selectedMap", currentMapId, cc::toInt32);
    replaceIfPresent(cloud, "defaultSkin", defaultSkinId, cc::toInt32);

    mergeList(cloud, "skins", skins);
    mergeList(cloud, "units", units);
    mergeList(cloud, "maps", maps);
    return true;
}

std::string UserData::ToJson() const {
    // The ordered type keeps insertion order; the plain json type would sort the keys by name. The
    // assignments below therefore fix the order of fields in the file.
    ordered_json record;
    record["coins"] = coins;
    record["level"] = level;
    record["currentSkinId"] = currentSkinId;
    record["currentUnitSkinId"] = currentUnitSkinId;
    record["currentMapId"] = currentMapId;
    record["defaultSkinId"] = defaultSkinId;
    record["videoWatchedCount"] = videoWatchedCount;
    record["boostUsedCount"] = boostUsedCount;
    record["sound"] = sound;
    record["music"] = music;
    record["vibration"] = vibration;
    record["notification"] = notification;
    record["ads"] = ads;
    record["isStoryComplete"] = isStoryComplete;
    record["isFirstPlay"] = isFirstPlay;
    record["skins"] = skins;
    record["units"] = units;
    record["maps"] = maps;
    return record.dump();
}

UserData UserData::FromJson(std::string_view text) {
    json record;
    try {
        record = json::parse(text);
    } catch (const json::exception& e) {
        throw RecordFormatError(std::string("not valid JSON: ") + e.what());
    }
    // find() on a non-object gives end(), so without this check a text such as 42 would pass
    // through the readers and come out as a new record.
    if (!record.is_object()) throw RecordFormatError("the record must be a JSON object");
    // Each default below is read from this new record. No boosts are read, so a loaded record
    // starts with the constructor's one Cage, Parachute and Shield.
    UserData r;
    r.coins = readInt(record, "coins", r.coins);
    r.level = readInt(record, "level", r.level);
    r.currentSkinId = readInt(record, "currentSkinId", r.currentSkinId);
    r.currentUnitSkinId = readInt(record, "currentUnitSkinId", r.currentUnitSkinId);
    r.currentMapId = readInt(record, "currentMapId", r.currentMapId);
    r.defaultSkinId = readInt(record, "defaultSkinId", r.defaultSkinId);
    r.videoWatchedCount = readInt(record, "videoWatchedCount", r.videoWatchedCount);
    r.boostUsedCount = readInt(record, "boostUsedCount", r.boostUsedCount);
    r.sound = readBool(record, "sound", r.sound);
    r.music = readBool(record, "music", r.music);
    r.vibration = readBool(record, "vibration", r.vibration);
    r.notification = readBool(record, "notification", r.notification);
    r.ads = readBool(record, "ads", r.ads);
    r.isStoryComplete = readBool(record, "isStoryComplete", r.isStoryComplete);
    r.isFirstPlay = readBool(record, "isFirstPlay", r.isFirstPlay);
    r.skins = readList(record, "skins", r.skins);
    r.units = readList(record, "units", r.units);
    r.maps = readList(record, "maps", r.maps);
    return r;
}

}  // namespace territory
