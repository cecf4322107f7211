// The owner of the live user record: hands it out, changes it through named operations, pushes
// each synchronised change to the cloud connector, merges the cloud record after sign-in, and
// writes the local save file at a few fixed moments (a new record at start, after a merge, when the
// application loses focus or quits, when the story finishes). Everything else stays in memory
// until the next of those moments.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "engine/Signal.h"
#include "meta/CloudRecord.h"
#include "meta/IUserCloudConnector.h"
#include "meta/UserData.h"
#include "world/GameTypes.h"

namespace territory {

class UserDataManager {
public:
    // Starts the manager of the run: becomes the instance, logs the build, and loads the local
    // record, creating and saving a new one when there is none. A file that cannot be read is kept
    // aside (logged) and the run goes on with a new record. A second manager stays inert.
    explicit UserDataManager(bool encryptData);
    // The same with the shipped encryptData setting (throws SaveSettingsError when it is broken).
    UserDataManager();
    ~UserDataManager();
    UserDataManager(const UserDataManager&) = delete;
    UserDataManager& operator=(const UserDataManager&) = delete;

    // The manager of the run, or null.
    static UserDataManager* Instance;
    // The coin balance changed (the new balance).
    static Signal<int> OnCoinsChange;
    // The selected skin, unit skin or map changed.
    static Signal<> OnCustomizationChange;

    bool encryptData;  // whether the local file is encrypted
    IUserCloudConnector* firebaseCallbackManager = nullptr;  // null: nothing is pushed

    // Takes the cloud connector of the run (called after the first frame).
    void AfterFirstFrame();

    // The live record, created (not saved) after logging "userData null!" when there is none.
    UserData& CurrentUserData();
    // Whether a live record exists.
    bool HasUserData() const;

    int GetCoinsCount();
    int GetUserLevel();
    int GetCurrentSkinId();
    int GetCurrentUnitId();
    int GetCurrentMapId();
    int GetDefaultSkinId();
    bool GetSound();
    bool GetMusic();
    bool GetVibration();
    bool GetNotification();
    // Whether ads are shown.
    bool GetAdsState();
    bool IsStoryComplete();
    int GetVideoWatchedCount();
    int GetBoostUsedCount();
    bool HasSkin(int skinId);
    bool HasUnit(int unitSkinId);
    bool HasMap(int mapId);
    // The count of the first boost entry of that type, 0 when there is none.
    int GetBoostCount(BoostType boostType);

    // Adds a positive amount of coins (pushes "coins"; raises OnCoinsChange when notific).
    void AddCoins(int count, bool notific = true);
    // Sets the balance (callers pay prices this way); always raises OnCoinsChange.
    void SetCoins(int count);
    void SetUserLevel(int level);
    void AddLevel();
    // Appends an owned id (no duplicate check) and pushes the whole list.
    void AddSkin(int skinId);
    void AddUnit(int unitSkinId);
    void AddMap(int mapId);
    // Selects an owned item (raises OnCustomizationChange); an item not owned is logged and ignored.
    void ChangeCurrentSkin(int skinId);
    void ChangeCurrentUnit(int unitSkinId);
    void ChangeCurrentMap(int mapId);
    void ChangeDefaultSkinId(int skinId);
    // Sets the stock of a boost kind: 0 or less removes its entry, more sets its count; a kind with
    // no entry is appended with useCount, whatever it is.
    void ChangeBoost(BoostType boostType, int useCount);
    void ChangeSound(bool active);
    void ChangeMusic(bool active);
    void ChangeVibration(bool active);
    void ChangeNotification(bool active);
    // Marks the story and its tutorial battle done.
    void StoryComplete();
    void WatchRewardVideo();
    void UseBoost();
    // Raises OnCustomizationChange, then OnCoinsChange, without changing anything.
    void UpdateEventData();

    // Writes the record to the default save file; false (logged) when it could not be written, in
    // which case the record stays in memory and the previous file is intact.
    bool SaveLocalData();
    // Merges a cloud record into the live record (or makes one from it), then saves. A null record
    // logs "serializedData null!"; a record lacking a key the merge needs is refused, nothing changes.
    void LoadFirebaseUser(const CloudRecord* serializedData);

    // The application gained (true) or lost (false) focus; losing it saves the record when there is one.
    void OnApplicationFocus(bool hasFocus);
    // The application is quitting; saves the record when there is one.
    void OnApplicationQuit();

private:
    void push(const char* key, const CloudValue& value);
    void pushList(const char* key, const std::vector<int>& ids);
    // Adds an item to one of the owned lists and pushes the whole list under cloudKey.
    void addOwned(std::vector<int> UserData::*owned, int id, const char* cloudKey);
    void changeSelection(std::vector<int> UserData::*owned, int UserData::*selected, int id, const char* missing,
                         const char* cloudKey);

    std::optional<UserData> userData;
    std::recursive_mutex userDataLocker;
    bool inert_ = false;
    // Set when an unreadable save file could not be kept aside: saving would destroy it.
    bool localSaveBlocked_ = false;
};

}  // namespace territory
