// The level-reward offer: after a win, the item a level carries is offered to the player, who can
// buy it at its catalogue price (buying also selects it).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "meta/IPurchaseFeedback.h"
#include "presentation/CastomisationItemSO.h"
#include "world/GameTypes.h"

namespace territory {

// The name of an item kind as logs write it ("Skin", ...); the number for a value outside the kinds.
std::string itemTypeName(ItemType type);

class LevelUpItemsManager {
public:
    using ItemType = ::territory::ItemType;
    using LevelItem = ::territory::LevelItem;

    // The offer of one reward item.
    struct CastomisationUnlockByLevel {
        ItemType itemType = ItemType::None;
        CastomisationItemSO itemData;
        std::function<void()> buyCallback;  // tries to buy the item
    };

    // Becomes the instance unless one is alive; a second manager stays unregistered.
    LevelUpItemsManager();
    ~LevelUpItemsManager();
    LevelUpItemsManager(const LevelUpItemsManager&) = delete;
    LevelUpItemsManager& operator=(const LevelUpItemsManager&) = delete;

    // The registered manager, or null.
    static LevelUpItemsManager* Instance;

    // Where the shortage popup and the purchase event go; null keeps purchases quiet.
    IPurchaseFeedback* feedback = nullptr;

    // The offer for a level's reward: the catalogue record of its kind and id (the first record of
    // that kind when no record has the id), or nothing for the kind None. It does not check whether
    // the user owns the item already. The offer must not outlive the manager.
    std::optional<CastomisationUnlockByLevel> GetCustomization(LevelItem li);

private:
    // Pays for and grants the item, or shows the shortage popup when the coins do not reach its cost.
    void Buy(ItemType itemType, const CastomisationItemSO& item);
};

}  // namespace territory
