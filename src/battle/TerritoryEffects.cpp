#include "battle/TerritoryEffects.h"

namespace territory {

TeritoryEffectManager* TeritoryEffectManager::Instance = nullptr;

TeritoryEffectManager::TeritoryEffectManager(std::vector<TerritiryEffectSO> datas)
    : territoryEffectDatas(std::move(datas)) {
    Instance = this;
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
