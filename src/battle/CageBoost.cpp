/*
 * Starts the cage through the inherited begin, then cancels the town's running order.
 */
#include "battle/CageBoost.h"

#include "battle/Actions.h"
#include "battle/BattleContext.h"
#include "battle/Town.h"

namespace territory {

void CageBoost::Init(const BoostSO& data, Town& town, CompleteCallback completeCallback) {
    begin(data, town, std::move(completeCallback));
    // The local copy keeps the order alive throughout abort.
    if (std::shared_ptr<IGameAction> order = town.activeAction) {
        order->abort();
        town.activeAction.reset();
    }
    game_.sound->PlaySound(SoundType::Cage);
}

}  // namespace territory
