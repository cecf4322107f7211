#include "battle/TerritoryEffects.h"

namespace territory {

TeritoryEffectManager* TeritoryEffectManager::Instance = nullptr;

TeritoryEffectManager::TeritoryEffectManager(std::vector<TerritiryEffectSO> datas)
    : territoryEffectDatas(std::move(datas)) {
    // One manager serves the scene; a copy arriving while it is there stays out of the way.
    if (!Instance) Instance = this;
    for (const TerritiryEffectSO& d : territoryEffectDatas) effectsBook.emplace(d.territiryEffectType, &d);
}

TeritoryEffectManager::~TeritoryEffectManager() {
    if (Instance == this) Instance = nullptr;
}

const TerritiryEffectSO* TeritoryEffectManager::GetTerritoryEffectData(TerritoryEffectType type) const {
    auto it = effectsBook.find(type);
    return it == effectsBook.end() ? nullptr : it->second;
}

}  // namespace territory
