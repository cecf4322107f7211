// The one persistent record of the player: coins, progress level, owned and selected items, boost
// stock, settings switches and story state. Only the user record manager changes the live copy.
//
// Cloud record keys: "coins", "level", "selectedSkin", "selectedUnit", "selectedMap", "defaultSkin",
// "notification", "ads", "tutorial" (the story still to be played, the inverse of isStoryComplete),
// "skins", "units", "maps".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "meta/CloudRecord.h"
#include "world/GameTypes.h"

namespace territory {

struct UserData {
    // A boost kind and how many the user holds (0 or 1 in practice).
    struct BoostData {
        BoostType boostType = BoostType::None;
        int count = 0;
        friend bool operator==(const BoostData&, const BoostData&) = default;
    };

    // In this order, which is also the order of the save file.
    int coins = 0;
    int level = 0;  // global index of the level the user plays next
    int currentSkinId = 0;
    int currentUnitSkinId = 0;
    int currentMapId = 0;
    int defaultSkinId = 0;  // the skin chosen during the story
    int videoWatchedCount = 0;
    int boostUsedCount = 0;
    bool sound = true;
    bool music = true;
    bool vibration = true;
    bool notification = true;
    bool ads = true;  // whether ads are shown
    bool isStoryComplete = false;
    bool isFirstPlay = true;  // no cloud record merged into this record yet
    std::vector<int> skins;
    std::vector<int> units;
    std::vector<int> maps;
    std::vector<BoostData> boosts;  // memory only: never saved nor pushed

    // The new record: skins [0, 1], units [0], maps [0], one Cage, Parachute and Shield boost.
    UserData();
    // A record made from a cloud record: the new record's switches and numbers with empty lists and
    // no boosts, then the cloud record merged in (SetData). Null gives the new record.
    explicit UserData(const CloudRecord* serialized);

    // Merges a cloud record into this one (the rule that reconciles a device with the account):
    // ads can only go off; coins take the cloud's on the first merge, later the lower of the two;
    // the higher level wins; the optional keys replace; the lists gain the cloud's new ids. A record
    // lacking one of "level", "coins", "ads", "skins", "units", "maps" is refused whole (logged, false).
    bool SetData(const CloudRecord& serialized);
    // Whether a cloud record can be merged (an object carrying every key the merge needs); a
    // refusal is logged with the key at fault.
    static bool CanMerge(const CloudRecord& serialized);

    // The save file's text: one compact JSON object of the saved fields in order (boosts left out).
    std::string ToJson() const;
    // A record read from the save file's text: keys that are missing keep the new record's values,
    // unknown keys are ignored; throws RecordFormatError for a text that is not such an object.
    static UserData FromJson(std::string_view json);

    friend bool operator==(const UserData&, const UserData&) = default;
};

// The keys a cloud record must carry for a merge.
inline constexpr std::string_view requiredCloudKeys[] = {"level", "coins", "ads", "skins", "units", "maps"};

}  // namespace territory
