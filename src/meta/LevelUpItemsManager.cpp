/*
 * Turns a level's reward into an offer and carries out the purchase when the offer's callback
 * runs. GetCustomization finds the item in the catalogue and packs a copy of it with a callback
 * bound to this manager. Buy checks the coins, grants and selects the item through the user record
 * manager, and takes the cost as its last step. The balance is read when the callback runs, not
 * when the offer is made.
 */
#include "meta/LevelUpItemsManager.h"

#include "engine/Log.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"

namespace territory {

std::string itemTypeName(ItemType type) {
    switch (type) {
    case ItemType::None: return "None";
    case ItemType::Skin: return "Skin";
    case ItemType::Unit: return "Unit";
    case ItemType::Map: return "Map";
    }
    return std::to_string(static_cast<int>(type));
}

LevelUpItemsManager* LevelUpItemsManager::Instance = nullptr;

LevelUpItemsManager::LevelUpItemsManager() {
    if (!Instance) Instance = this;
}

LevelUpItemsManager::~LevelUpItemsManager() {
    // An unregistered second manager must not clear the pointer to the one that is registered.
    if (Instance == this) Instance = nullptr;
}

std::optional<LevelUpItemsManager::CastomisationUnlockByLevel> LevelUpItemsManager::GetCustomization(LevelItem li) {
    const AssetsManager* catalogue = AssetsManager::Instance;
    const CastomisationItemSO* record = nullptr;
    if (!catalogue) {
        Log::error("No catalogue to look the reward up in");
    } else if (li.itemType == ItemType::Map) {
        record = catalogue->GetMapData(li.itemId);
    } else if (li.itemType == ItemType::Unit) {
        record = catalogue->GetUnitData(li.itemId);
    } else if (li.itemType == ItemType::Skin) {
        record = catalogue->GetSkinData(li.itemId);
    }
    if (!record) {
        Log::info("No itemType " + itemTypeName(li.itemType));
        return std::nullopt;
    }
    Log::info(std::to_string(record->id));
    const ItemType type = li.itemType;
    // Copied, so neither the offer nor its callback needs the catalogue's record to stay where it
    // is.
    const CastomisationItemSO item = *record;
    return CastomisationUnlockByLevel{type, item, [this, type, item] { Buy(type, item); }};
}

void LevelUpItemsManager::Buy(ItemType itemType, const CastomisationItemSO& item) {
    UserDataManager* user = UserDataManager::Instance;
    if (!user) {
        Log::error("No user record to buy " + item.castomisationName + " for");
        return;
    }
    const int coins = user->GetCoinsCount();
    // A balance equal to the cost is enough: 50 coins buy an item that costs 50 and leave 0.
    if (coins < item.cost) {
        if (feedback) feedback->ShowNoMoneyPopup();
        return;
    }
    switch (itemType) {
    case ItemType::Map:
        user->AddMap(item.id);
        user->ChangeCurrentMap(item.id);
        break;
    case ItemType::Unit:
        user->AddUnit(item.id);
        user->ChangeCurrentUnit(item.id);
        break;
    case ItemType::Skin:
        user->AddSkin(item.id);
        user->ChangeCurrentSkin(item.id);
        break;
    // Kinds that cannot be granted leave here, before the coins are touched.
    default:
        Log::error("No itemType " + itemTypeName(itemType));
        return;
    }
    if (feedback) feedback->BuyLevelItem(std::to_string(coins));
    user->SetCoins(coins - item.cost);
}

}  // namespace territory
