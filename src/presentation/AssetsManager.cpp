/*
 * Looks up customisation items by id in three public lists and can bring one skin to the front.
 * That front skin is also what GetSkinData falls back to for an unknown id.
 */
#include "presentation/AssetsManager.h"

#include <string>
#include <utility>

#include "engine/Log.h"

namespace territory {
namespace {

// The result points into the vector, so adding or removing items can invalidate it, and a swap
// changes which item it shows.
const CastomisationItemSO* findById(const std::vector<CastomisationItemSO>& items, int id, const char* missing) {
    for (const CastomisationItemSO& item : items) {
        if (item.id == id) return &item;
    }
    Log::error(missing + std::to_string(id));
    return items.empty() ? nullptr : &items.front();
}

}  // namespace

AssetsManager* AssetsManager::Instance = nullptr;

AssetsManager::AssetsManager() {
    if (!Instance) Instance = this;
}

AssetsManager::~AssetsManager() {
    if (Instance == this) Instance = nullptr;
}

const CastomisationItemSO* AssetsManager::GetSkinData(int id) const { return findById(skinDatas, id, "No skin by id "); }

const CastomisationItemSO* AssetsManager::GetUnitData(int id) const { return findById(unitDatas, id, "No unit by id "); }

const CastomisationItemSO* AssetsManager::GetMapData(int id) const { return findById(mapDatas, id, "No map by id "); }

bool AssetsManager::CompareByLevel(const CastomisationItemSO& x, const CastomisationItemSO& y) {
    return x.levelToUnlock < y.levelToUnlock;
}

void AssetsManager::LoadRewardData(const EntireMap& /*map*/, int defaultSkinId) {
    if (defaultSkinId <= 0) return;
    if (skinDatas.size() < 2) {
        Log::error("LoadRewardData needs at least two skins, the catalogue has " + std::to_string(skinDatas.size()));
        return;
    }
    // Index 1 stands unless the id is found. With ids 4, 7, 9, a default of 9 gives 9, 7, 4, an
    // unknown 5 gives 7, 4, 9, and 4 swaps with itself.
    std::size_t index = 1;
    for (std::size_t i = 0; i < skinDatas.size(); ++i) {
        if (skinDatas[i].id == defaultSkinId) {
            index = i;
            break;
        }
    }
    std::swap(skinDatas[index], skinDatas[0]);
}

}  // namespace territory
