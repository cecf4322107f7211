/*
 * Turns a played boost into a running object and drives it until it completes. ActiveBoost looks
 * up the description, builds the matching boost, initialises it and appends it to the shared list
 * that update ticks. Each boost receives a callback into BoostComplete, which takes it off that
 * list, so the list can shrink in the middle of a tick. The pause flag gates the ticking and is
 * also passed on to the boosts themselves.
 */
#include "battle/BoostsManager.h"

#include <algorithm>
#include <sstream>

#include "battle/BattleContext.h"
#include "battle/CageBoost.h"
#include "battle/ParachuteBoost.h"
#include "battle/Player.h"
#include "battle/ShieldBoost.h"
#include "battle/Town.h"
#include "engine/Log.h"

namespace territory {
namespace {
BoostsManager* registered = nullptr;
}

BoostsManager::BoostsManager(BattleContext& game) : game_(game) {
    if (!registered) registered = this;
}

BoostsManager::~BoostsManager() {
    // Only the registered manager clears the slot. A second manager alive at that moment isn't
    // promoted: Instance stays null until another one is constructed.
    if (registered == this) registered = nullptr;
}

BoostsManager* BoostsManager::Instance() { return registered; }

void BoostsManager::update(float dt) {
    if (!pause && !activeBoosts.empty()) UpdateBoostsTime(dt);
}

void BoostsManager::SetMapScale(float scale) {
    std::ostringstream text;
    text << "SetMapScale " << scale;
    Log::info(text.str());
    mapScale = scale;
}

IBoost* BoostsManager::ActiveBoost(Player& owner, BoostType boostType, Town& target) {
    if (onBoostUsed) onBoostUsed();
    const BoostSO* data = GetBoostData(boostType);
    if (!data) return nullptr;
    // The callback captures this manager, so a boost must not complete after the manager is gone.
    const auto complete = [this](IBoost& boost) { BoostComplete(boost); };
    std::shared_ptr<IBoost> boost;
    switch (boostType) {
        case BoostType::Shield:
        case BoostType::Cage: {
            // The offset is stored for scale 1: an offset of (0, 2) at mapScale 3 puts the picture
            // 6 units from the centre.
            const float3 at(target.center + data->visualOffset * mapScale, 0);
            std::unique_ptr<IBoostView> view = game_.factory.createBoostView(boostType, *data, target, at, mapScale);
            if (boostType == BoostType::Shield) {
                auto shield = std::make_shared<ShieldBoost>(game_, std::move(view));
                shield->Init(*data, target, complete);
                boost = shield;
            } else {
                auto cage = std::make_shared<CageBoost>(game_, std::move(view));
                cage->Init(*data, target, complete);
                boost = cage;
            }
            break;
        }
        case BoostType::Parachute: {
            auto drop = std::make_shared<ParachuteBoost>(game_);
            // An unset start point yields the target's centre, which triggers the fallback: at
            // mapScale 2 the drop starts 5 * 2 = 10 units lower in y.
            float2 from = parachuteStartWorld ? parachuteStartWorld() : target.center;
            // Dropped from the town's own centre its lanes would have no length to fly along.
            if (from == target.center) from = target.center - float2(0, dropFallback * mapScale);
            drop->Init(*data, target, complete, owner, from);
            boost = drop;
            break;
        }
        default:
            return nullptr;
    }
    // A boost played during a pause starts paused, in step with the others.
    boost->Pause(pause);
    activeBoosts.push_back(boost);
    return boost.get();
}

bool BoostsManager::IsValidTarget(const Player* owner, BoostType boostType, const Town& target) {
    switch (boostType) {
        case BoostType::Shield: return owner && target.player == owner;
        case BoostType::Parachute: return true;
        case BoostType::Cage: return target.player && target.player != owner && !target.isNeutral();
        default: return false;
    }
}

void BoostsManager::StopBoost(const Town& target) {
    // Stopping never changes the list: a stopped boost leaves it at its next step.
    for (const std::shared_ptr<IBoost>& boost : activeBoosts) {
        if (boost->GetTarget() == &target) boost->Stop();
    }
}

void BoostsManager::StopCleanBoosts() {
    std::vector<std::shared_ptr<IBoost>> stopping;
    // The list is emptied before the first Stop, so a BoostComplete arriving during the loop finds
    // nothing to erase and can't invalidate the iteration.
    stopping.swap(activeBoosts);
    for (const std::shared_ptr<IBoost>& boost : stopping) boost->Stop();
}

void BoostsManager::Pause(bool active) {
    pause = active;
    for (const std::shared_ptr<IBoost>& boost : activeBoosts) boost->Pause(active);
}

bool BoostsManager::HasBoost(const Town& target) const {
    return std::any_of(activeBoosts.begin(), activeBoosts.end(),
                       [&](const std::shared_ptr<IBoost>& b) { return b->GetTarget() == &target; });
}

void BoostsManager::UpdateBoostsTime(float dt) {
    // Every boost listed is ticked once: one that completes leaves its place to the next, which is
    // then ticked at the same index.
    for (std::size_t i = 0; i < activeBoosts.size();) {
        // This copy keeps the boost alive until Tick returns, even if completing erases the list's
        // own reference.
        const std::shared_ptr<IBoost> boost = activeBoosts[i];
        boost->Tick(dt);
        if (i < activeBoosts.size() && activeBoosts[i] == boost) ++i;
    }
}

void BoostsManager::BoostComplete(IBoost& boost) {
    Log::info("BoostComplete");
    const auto it = std::find_if(activeBoosts.begin(), activeBoosts.end(),
                                 [&](const std::shared_ptr<IBoost>& b) { return b.get() == &boost; });
    // A boost no longer listed is ignored, as after StopCleanBoosts.
    if (it != activeBoosts.end()) activeBoosts.erase(it);
}

const BoostSO* BoostsManager::GetBoostData(BoostType boostType) const { return findBoostData(boostDatas, boostType); }

}  // namespace territory
