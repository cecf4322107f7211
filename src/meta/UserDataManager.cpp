/*
 * Keeps one live user record per run behind a recursive lock and links it to the save file, the
 * cloud connector and the listeners. The constructor loads the local record, AfterFirstFrame
 * attaches the connector, and from then on synchronised changes go to the record first, then to
 * the cloud, then to the signals. SaveLocalData is the single way to the disk and refuses when
 * this manager is inert or when an unreadable file is still in place. Most setters do not save, so
 * their changes wait in memory for the next save.
 */
#include "meta/UserDataManager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/AppInfo.h"
#include "engine/Log.h"
#include "meta/LocalUserRecord.h"
#include "meta/SaveLoadUtility.h"
#include "meta/UserSaveSettings.h"

namespace territory {
namespace {

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Coins never wrap around to a negative balance.
int saturatingAdd(int a, int b) {
    // The sum is made in a wider type because int overflow is undefined behaviour. 2147483647 + 1
    // is clamped back to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// These are static, so listeners subscribe to the class and not to one manager, and can do so
// before a manager exists.
UserDataManager* UserDataManager::Instance = nullptr;
Signal<int> UserDataManager::OnCoinsChange;
Signal<> UserDataManager::OnCustomizationChange;

UserDataManager::UserDataManager() : UserDataManager(UserSaveSettings::Shipped().encryptData) {}

UserDataManager::UserDataManager(bool encrypt) : encryptData(encrypt) {
    // The first manager keeps Instance. This one loads no file, and inert_ makes SaveLocalData
    // refuse, so its own separate record cannot overwrite the first one's save.
    if (Instance) {
        inert_ = true;
        Log::warn("A second user record manager was created; the first one stays in charge");
        return;
    }
    Instance = this;
    try {
        Log::info(std::string(AppInfo::identifier) + " " + std::string(AppInfo::version));
        LocalRecordRead read = readLocalUserRecord(encryptData);
        switch (read.outcome) {
        case LocalRecordRead::Outcome::Loaded:
            userData = std::move(*read.record);
            break;
        case LocalRecordRead::Outcome::Missing:
            Log::info("userData=null");
            // The new record is written at once, so the next start finds a file and takes the
            // Loaded path.
            userData = UserData();
            SaveLocalData();
            break;
        // userData stays empty here. The first CurrentUserData call creates the new record, or
        // LoadFirebaseUser builds one from the cloud; until then losing focus or quitting writes
        // nothing.
        case LocalRecordRead::Outcome::Unreadable: {
            // Keep the player's file out of the way of the new record, whatever is wrong with it.
            const std::string file = SaveLoadUtility::GetFilePath(SaveLoadUtility::defaultFileName).string();
            try {
                const auto aside = SaveLoadUtility::KeepAside(SaveLoadUtility::defaultFileName, "unreadable");
                Log::error("The save file " + file + " cannot be read (" + read.problem + "); it is kept as " +
                           aside.string() + " and a new record takes its place");
            } catch (const std::exception& e) {
                // Nothing clears this flag, so SaveLocalData refuses for the rest of this
                // manager's life and the player's file stays where it is.
                localSaveBlocked_ = true;
                Log::error("The save file " + file + " cannot be read (" + read.problem + ") nor kept aside (" + e.what() +
                           "); nothing will be saved over it in this run");
            }
            break;
        }
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, so Instance has to be reset here.
        // Otherwise it would point to a dead object and a later manager would become inert.
        Instance = nullptr;
        throw;
    }
}

UserDataManager::~UserDataManager() {
    // The comparison matters when an inert manager is destroyed: the one in charge must stay
    // registered.
    if (Instance == this) Instance = nullptr;
}

// Until this call the connector is null and push does nothing. Changes made earlier are kept in
// the record but are not sent afterwards by this call.
void UserDataManager::AfterFirstFrame() { firebaseCallbackManager = IUserCloudConnector::Instance; }

UserData& UserDataManager::CurrentUserData() {
    // Callers such as HasSkin and AddCoins already hold this lock when they get here, so the mutex
    // has to be recursive; a plain one would deadlock.
    std::lock_guard lock(userDataLocker);
    if (!userData) {
        Log::info("userData null!");
        userData = UserData();
    }
    return *userData;
}

bool UserDataManager::HasUserData() const { return userData.has_value(); }

int UserDataManager::GetCoinsCount() { return CurrentUserData().coins; }
int UserDataManager::GetUserLevel() { return CurrentUserData().level; }
int UserDataManager::GetCurrentSkinId() { return CurrentUserData().currentSkinId; }
int UserDataManager::GetCurrentUnitId() { return CurrentUserData().currentUnitSkinId; }
int UserDataManager::GetCurrentMapId() { return CurrentUserData().currentMapId; }
int UserDataManager::GetDefaultSkinId() { return CurrentUserData().defaultSkinId; }
bool UserDataManager::GetSound() { return CurrentUserData().sound; }
bool UserDataManager::GetMusic() { return CurrentUserData().music; }
bool UserDataManager::GetVibration() { return CurrentUserData().vibration; }
bool UserDataManager::GetNotification() { return CurrentUserData().notification; }
bool UserDataManager::GetAdsState() { return CurrentUserData().ads; }
bool UserDataManager::IsStoryComplete() { return CurrentUserData().isStoryComplete; }
int UserDataManager::GetVideoWatchedCount() { return CurrentUserData().videoWatchedCount; }
int UserDataManager::GetBoostUsedCount() { return CurrentUserData().boostUsedCount; }

bool UserDataManager::HasSkin(int skinId) {
    std::lock_guard lock(userDataLocker);
    return contains(CurrentUserData().skins, skinId);
}

bool UserDataManager::HasUnit(int unitSkinId) {
    std::lock_guard lock(userDataLocker);
    return contains(CurrentUserData().units, unitSkinId);
}

bool UserDataManager::HasMap(int mapId) {
    std::lock_guard lock(userDataLocker);
    return contains(CurrentUserData().maps, mapId);
}

int UserDataManager::GetBoostCount(BoostType boostType) {
    std::lock_guard lock(userDataLocker);
    // A kind whose entry was removed by ChangeBoost is simply not found, so it counts as 0.
    for (const UserData::BoostData& b : CurrentUserData().boosts) {
        if (b.boostType == boostType) return b.count;
    }
    return 0;
}

void UserDataManager::push(const char* key, const CloudValue& value) {
    if (firebaseCallbackManager) firebaseCallbackManager->UpdateUserDBField(key, value);
}

void UserDataManager::pushList(const char* key, const std::vector<int>& ids) { push(key, CloudValue(ids)); }

// Zero and negative amounts are ignored, with no push and no signal; spending goes through
// SetCoins.
void UserDataManager::AddCoins(int count, bool notific) {
    Log::info("AddCoins " + std::to_string(count));
    if (count <= 0) return;
    int balance = 0;
    {
        std::lock_guard lock(userDataLocker);
        UserData& u = CurrentUserData();
        u.coins = saturatingAdd(u.coins, count);
        // The balance is copied under the lock, and the push and the signal use the copy after the
        // block ends. This function therefore does not hold its lock while connector or listener
        // code runs, and both receive the same number.
        balance = u.coins;
    }
    push("coins", balance);
    if (notific) OnCoinsChange(balance);
}

void UserDataManager::SetCoins(int count) {
    CurrentUserData().coins = count;
    push("coins", count);
    OnCoinsChange(count);
}

void UserDataManager::SetUserLevel(int level) {
    CurrentUserData().level = level;
    push("level", level);
}

// Goes through SetUserLevel so that the new level is pushed as well. At the largest int the level
// stays where it is.
void UserDataManager::AddLevel() { SetUserLevel(saturatingAdd(GetUserLevel(), 1)); }

void UserDataManager::AddSkin(int skinId) { addOwned(&UserData::skins, skinId, "skins"); }
void UserDataManager::AddUnit(int unitSkinId) { addOwned(&UserData::units, unitSkinId, "units"); }
void UserDataManager::AddMap(int mapId) { addOwned(&UserData::maps, mapId, "maps"); }

// The pointer to member picks the list, so skins, units and maps share one path. The cloud field
// holds the full list, not a single addition: adding 3 to {0, 1} pushes [0, 1, 3]. The copy is
// taken under the lock and sent after its release.
void UserDataManager::addOwned(std::vector<int> UserData::*owned, int id, const char* cloudKey) {
    std::vector<int> ids;
    {
        std::lock_guard lock(userDataLocker);
        (CurrentUserData().*owned).push_back(id);
        ids = CurrentUserData().*owned;
    }
    pushList(cloudKey, ids);
}

void UserDataManager::changeSelection(std::vector<int> UserData::*owned, int UserData::*selected, int id,
                                      const char* missing, const char* cloudKey) {
    {
        std::lock_guard lock(userDataLocker);
        UserData& u = CurrentUserData();
        // An item that is not owned returns before the assignment, so the cloud and the listeners
        // are not told of a choice that did not happen. Add an item with AddSkin, AddUnit or
        // AddMap before selecting it. Selecting the current item again still pushes and raises the
        // signal.
        if (!contains(u.*owned, id)) {
            Log::error(missing + std::to_string(id));
            return;
        }
        u.*selected = id;
    }
    push(cloudKey, id);
    OnCustomizationChange();
}

void UserDataManager::ChangeCurrentSkin(int skinId) {
    changeSelection(&UserData::skins, &UserData::currentSkinId, skinId, "No user skin found ", "selectedSkin");
}

void UserDataManager::ChangeCurrentUnit(int unitSkinId) {
    changeSelection(&UserData::units, &UserData::currentUnitSkinId, unitSkinId, "No user unit skin found ", "selectedUnit");
}

void UserDataManager::ChangeCurrentMap(int mapId) {
    changeSelection(&UserData::maps, &UserData::currentMapId, mapId, "No user map found ", "selectedMap");
}

void UserDataManager::ChangeDefaultSkinId(int skinId) {
    CurrentUserData().defaultSkinId = skinId;
    push("defaultSkin", skinId);
}

void UserDataManager::ChangeBoost(BoostType boostType, int useCount) {
    std::lock_guard lock(userDataLocker);
    std::vector<UserData::BoostData>& boosts = CurrentUserData().boosts;
    // Finds the first entry of the kind, the same one GetBoostCount reads. With {Cage, 1} in
    // stock, a useCount of 3 makes it {Cage, 3} and 0 erases it. The lock is held to the end
    // because entry points into the vector.
    const auto entry = std::find_if(boosts.begin(), boosts.end(), [boostType](const auto& b) { return b.boostType == boostType; });
    if (entry == boosts.end()) {
        boosts.push_back({boostType, useCount});
    } else if (useCount <= 0) {
        boosts.erase(entry);
    } else {
        entry->count = useCount;
    }
}

// These three switches have no cloud key, so they are not pushed; they reach the disk with the
// next save.
void UserDataManager::ChangeSound(bool active) { CurrentUserData().sound = active; }
void UserDataManager::ChangeMusic(bool active) { CurrentUserData().music = active; }
void UserDataManager::ChangeVibration(bool active) { CurrentUserData().vibration = active; }

void UserDataManager::ChangeNotification(bool active) {
    Log::info(std::string("ChangeNotification ") + Log::boolText(active));
    CurrentUserData().notification = active;
    push("notification", active);
}

void UserDataManager::StoryComplete() {
    CurrentUserData().isStoryComplete = true;
    // The cloud key means the opposite of isStoryComplete, so a finished story is sent as false.
    // SetData inverts it again when merging.
    push("tutorial", false);
}

void UserDataManager::WatchRewardVideo() {
    std::lock_guard lock(userDataLocker);
    UserData& u = CurrentUserData();
    u.videoWatchedCount = saturatingAdd(u.videoWatchedCount, 1);
}

void UserDataManager::UseBoost() {
    std::lock_guard lock(userDataLocker);
    UserData& u = CurrentUserData();
    u.boostUsedCount = saturatingAdd(u.boostUsedCount, 1);
}

// Lets listeners refresh from the current record, for example after LoadFirebaseUser, which raises
// no signal itself.
void UserDataManager::UpdateEventData() {
    OnCustomizationChange();
    OnCoinsChange(GetCoinsCount());
}

bool UserDataManager::SaveLocalData() {
    Log::info("SaveLocalData");
    if (inert_) {
        Log::error("SaveLocalData refused: this is not the run's user record manager");
        return false;
    }
    if (localSaveBlocked_) {
        Log::error("SaveLocalData skipped: the unreadable save file could not be kept aside");
        return false;
    }
    std::lock_guard lock(userDataLocker);
    try {
        // CurrentUserData creates a record when there is none, so a save without one would write
        // defaults. That is why the focus and quit handlers ask HasUserData first.
        return SaveLoadUtility::SaveData(CurrentUserData(), encryptData);
    } catch (const std::exception& e) {
        Log::error(std::string("SaveLocalData failed, the previous save is kept: ") + e.what());
        return false;
    }
}

void UserDataManager::LoadFirebaseUser(const CloudRecord* serializedData) {
    std::lock_guard lock(userDataLocker);
    if (!serializedData) {
        Log::error("serializedData null!");
        return;
    }
    // Checked before userData is touched. Without it, the branch that creates a record would turn
    // a refused cloud record into one with empty lists and then save it.
    if (!UserData::CanMerge(*serializedData)) return;
    // Uses the optional directly instead of CurrentUserData, which would first create a new record
    // and mix its starting skins, units and maps into the merge. A record built in the else branch
    // owns only what the cloud lists.
    if (userData) {
        userData->SetData(*serializedData);
    } else {
        userData.emplace(serializedData);
    }
    // Takes the same lock again, which the recursive mutex allows, so no other holder of the lock
    // can change the record between the merge and the save.
    SaveLocalData();
}

void UserDataManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && HasUserData()) SaveLocalData();
}

void UserDataManager::OnApplicationQuit() {
    if (HasUserData()) SaveLocalData();
}

}  // namespace territory
