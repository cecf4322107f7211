/*
 * Keeps the link between actions and their holders: starting installs an action in its owner's
 * slot, and aborting or finishing empties that slot. The virtual methods forward to AbilityImpl,
 * and the holders step whatever their slot contains.
 */
#include "battle/Actions.h"

#include "engine/Clock.h"

namespace territory {

void IGameAction::init(const void*) { AbilityImpl::init(*this, gameTime()); }
void IGameAction::abort() { AbilityImpl::abort(*this); }
// Empties the slot directly and does not run an override of abort.
void IGameAction::finish() { AbilityImpl::finish(*this); }
void IGameAction::tick(float) {}
float IGameAction::gameTime() const { return clock_.time(); }

void AbilityImpl::init(IGameAction& action, float now) {
    action.start_time = now;
    IActionHolder* holder = action.owner;
    // Starting an installed action again only resets its start_time; without this test it would
    // abort itself.
    if (!holder || holder->activeAction.get() == &action) return;
    // Keep the previous action alive until its abort has run: aborting may replace the slot.
    std::shared_ptr<IGameAction> previous = holder->activeAction;
    if (previous) previous->abort();
    holder->activeAction = action.shared_from_this();
}

void AbilityImpl::abort(IGameAction& action) {
    if (action.owner) action.owner->activeAction.reset();
}

void AbilitySlot::start(const std::shared_ptr<IGameAction>& action) { action->init(nullptr); }

void AbilitySlot::tick(float dt) {
    // The local copy keeps the action alive when its own tick empties the slot.
    if (std::shared_ptr<IGameAction> action = activeAction) action->tick(dt);
}

void AbilitySlot::stop() {
    if (std::shared_ptr<IGameAction> action = activeAction) action->abort();
}

void IActionHolderExt::TickAction(IActionHolder& holder, float dt) {
    if (std::shared_ptr<IGameAction> action = holder.activeAction; action && !action->is_paused) action->tick(dt);
}

}  // namespace territory
