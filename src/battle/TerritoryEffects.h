// The descriptions of the territory effects (what the intro panel shows) and their lookup.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "world/GameTypes.h"

namespace territory {

struct TerritiryEffectSO {
    TerritoryEffectType territiryEffectType = TerritoryEffectType::None;
    std::string title;
    std::string description;
    float duration = 0;  // not used by the rules
    Sprite icon;
};

class TeritoryEffectManager {
public:
    // Books the descriptions by type and registers itself as the instance unless one is there.
    explicit TeritoryEffectManager(std::vector<TerritiryEffectSO> datas);
    ~TeritoryEffectManager();

    std::vector<TerritiryEffectSO> territoryEffectDatas;
    std::map<TerritoryEffectType, const TerritiryEffectSO*> effectsBook;

    // The description for the type, or null.
    const TerritiryEffectSO* GetTerritoryEffectData(TerritoryEffectType type) const;

    // The registered manager, or null.
    static TeritoryEffectManager* Instance;
};

}  // namespace territory
