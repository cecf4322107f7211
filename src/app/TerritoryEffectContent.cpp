/*
 * Supplies the fixed titles, texts and icon names of the territory effects, built as a new vector
 * on each call.
 */
#include "app/TerritoryEffectContent.h"

namespace territory {

std::vector<TerritiryEffectSO> territoryEffectDescriptions() {
    // The figures in these texts are plain words and not read from the battle rules, so a change
    // to an effect's numbers needs a matching change here.
    return {
        {TerritoryEffectType::IncreasedLimits, "Rich Land",
         "This town holds a fifth more units and produces them almost twice as fast.", 0, {"IncProd_icon", "", 0}},
        {TerritoryEffectType::FastAttack, "Airfield",
         "Units sent from this town fly: they leave in quick waves, pass over enemy units and land within half a second.",
         0, {"FastAtt_icon", "", 0}},
        {TerritoryEffectType::InfiniteProduction, "Boundless",
         "This town keeps producing units without any limit.", 0, {"NoLim_icon", "", 0}},
        {TerritoryEffectType::AirDefenseSystem, "Air Defence",
         "While at least half full, this town shoots down enemy units that enter it, half a unit of garrison per shot.",
         0, {"AADef_icon", "", 0}},
    };
}

}  // namespace territory
