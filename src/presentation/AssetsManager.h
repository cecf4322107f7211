// The scene's customisation catalogue: the skins, unit skins and maps, looked up by id.
#pragma once

#include <vector>

#include "presentation/CastomisationItemSO.h"
#include "world/WorldRecords.h"

namespace territory {

class AssetsManager {
public:
    // Becomes the instance unless one is alive; a second manager stays unregistered and inert.
    AssetsManager();
    ~AssetsManager();
    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;

    // The registered manager, or null.
    static AssetsManager* Instance;

    std::vector<CastomisationItemSO> skinDatas;
    std::vector<CastomisationItemSO> unitDatas;
    std::vector<CastomisationItemSO> mapDatas;
    bool use = false;  // set by the scene; nothing reads it

    // The first skin with this id; when none has it, logs "No skin by id <id>" and gives the first
    // skin (null only when there are no skins).
    const CastomisationItemSO* GetSkinData(int id) const;
    // As GetSkinData, for unit skins ("No unit by id ").
    const CastomisationItemSO* GetUnitData(int id) const;
    // As GetSkinData, for maps ("No map by id ").
    const CastomisationItemSO* GetMapData(int id) const;

    const std::vector<CastomisationItemSO>& GetAllSkins() const { return skinDatas; }
    const std::vector<CastomisationItemSO>& GetAllUnits() const { return unitDatas; }
    const std::vector<CastomisationItemSO>& GetAllMaps() const { return mapDatas; }
    int GetSkinsCount() const { return static_cast<int>(skinDatas.size()); }
    int GetUnitsCount() const { return static_cast<int>(unitDatas.size()); }
    int GetMapsCount() const { return static_cast<int>(mapDatas.size()); }

    // Orders items by the level that unlocks them, lowest first (a sort predicate).
    static bool CompareByLevel(const CastomisationItemSO& x, const CastomisationItemSO& y);

    // Puts the user's default skin (defaultSkinId of the user record) first, once at start-up: it
    // swaps places with the skin at index 0. Nothing happens for an id of 0 or less; an id no skin
    // has swaps the skin at index 1 instead. The map is not used.
    void LoadRewardData(const EntireMap& map, int defaultSkinId);
};

}  // namespace territory
