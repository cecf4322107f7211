// Everything in a battle that lasts over several frames is an action: a start, a step per frame and
// an end, attached to one holder. A holder has at most one active action; starting another on it
// aborts the one it had.
#pragma once

#include <memory>

namespace territory {

class Clock;
class IGameAction;

// Something that runs one action at a time: a town, a unit, a town's ability slot, the camera.
class IActionHolder {
public:
    virtual ~IActionHolder() = default;
    // The running action, or null when idle.
    std::shared_ptr<IGameAction> activeAction;
};

// An action. The defaults of init/abort/finish/tick are the AbilityImpl routines; an override that
// extends a default calls it first.
class IGameAction : public std::enable_shared_from_this<IGameAction> {
public:
    virtual ~IGameAction() = default;

    IActionHolder* owner = nullptr;  // the holder the action belongs to
    float start_time = 0;            // game clock when the action was started
    bool is_paused = false;          // not stepped by holders that honour pausing

    // Starts the action (args: optional, ignored by the battle's actions).
    virtual void init(const void* args = nullptr);
    // Ends the action early.
    virtual void abort();
    // Ends the action normally.
    virtual void finish();
    // One step of dt seconds.
    virtual void tick(float dt);

protected:
    explicit IGameAction(const Clock& clock) : clock_(clock) {}
    // The game clock, in seconds.
    float gameTime() const;

private:
    const Clock& clock_;
};

// An action with a known length.
class ILastingGameAction : public IGameAction {
public:
    float curr_time = 0;  // seconds elapsed
    virtual float duration() const = 0;

protected:
    using IGameAction::IGameAction;
};

// The default behaviours every action starts from.
struct AbilityImpl {
    // start_time = now; installs the action on its owner (aborting the owner's current action)
    // unless it is already installed there.
    static void init(IGameAction& action, float now);
    // Empties the owner's slot.
    static void abort(IGameAction& action);
    static void finish(IGameAction& action) { abort(action); }
};

// The plain holder.
class ActionHolder : public IActionHolder {};

// Holds a town's passive ability (its permanent effect's action).
class AbilitySlot : public IActionHolder {
public:
    // Starts an action that already names this slot as its owner; the previous one is aborted.
    void start(const std::shared_ptr<IGameAction>& action);
    // Steps the active action, paused or not.
    void tick(float dt);
    // Aborts the active action, which empties the slot.
    void stop();
};

namespace IActionHolderExt {
// Steps the holder's action when it has one that is not paused.
void TickAction(IActionHolder& holder, float dt);
}  // namespace IActionHolderExt

}  // namespace territory
