#include "battle/TownBoost.h"

#include "battle/BoostSO.h"
#include "battle/Town.h"

namespace territory {

TownBoost::TownBoost(BattleContext& game, std::unique_ptr<IBoostView> view)
    : game_(game), view_(view ? std::move(view) : std::make_unique<HeadlessBoostView>()) {}

// The town may be gone already: a boost is stopped before its battle ends, never here.
TownBoost::~TownBoost() = default;

void TownBoost::begin(const BoostSO& data, Town& town, CompleteCallback completeCallback) {
    target = &town;
    onComplete = std::move(completeCallback);
    duration = timeLeft = data.duration;
    view_->SetTimer(1);
    if (IBoost* previous = town.temporaryEffect; previous && previous != this) previous->Stop();
    town.temporaryEffect = this;
}

void TownBoost::Tick(float dt) {
    if (isPaused) return;
    timeLeft -= dt;
    view_->SetTimer(duration > 0 && timeLeft > 0 ? timeLeft / duration : 0);
    if (timeLeft <= 0) {
        // The completion may drop the manager's hold on this boost; the caller keeps it alive.
        if (onComplete) onComplete(*this);
        Stop();
    }
}

void TownBoost::Stop() {
    timeLeft = 0;
    view_->SetTimer(0);
    if (target && target->temporaryEffect == this) target->temporaryEffect = nullptr;
    view_->Destroy();
}

}  // namespace territory
