/*
 * Checks how timed actions and their holders take over from one another. An action's init() aborts
 * whatever else its holder is running, installs itself and notes the clock's time, while an
 * AbilitySlot does the same through start(). Abort and finish empty the holder again. ProbeAction
 * counts the calls, so the tests can tell one abort from two.
 */
#include "battle/Actions.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Clock.h"

namespace territory {
namespace {

// An action that counts what is done to it and otherwise keeps the default behaviours.
class ProbeAction final : public IGameAction {
public:
    // The owner must be set before init(), which looks there for the holder to take over.
    ProbeAction(const Clock& clock, IActionHolder* holder) : IGameAction(clock) { owner = holder; }

    int aborts = 0;
    int ticks = 0;
    float lastDt = -1;

    void abort() override {
        ++aborts;
        // The base call is what empties the holder; counting alone would leave the aborted action
        // installed.
        IGameAction::abort();
    }
    void tick(float dt) override {
        ++ticks;
        lastDt = dt;
    }
};

class ActionsTest : public ::testing::Test {
protected:
    std::shared_ptr<ProbeAction> probe(IActionHolder* holder) { return std::make_shared<ProbeAction>(clock, holder); }
    // Shared by the probes of a test, so advancing it moves the time they read at their next
    // init().
    Clock clock;
};

TEST_F(ActionsTest, StartingOnABusyHolderAbortsTheOldActionExactlyOnce) {
    ActionHolder holder;
    auto old = probe(&holder);
    old->init();
    ASSERT_EQ(holder.activeAction, old);

    clock.advance(2.5f);
    auto next = probe(&holder);
    // The new action finds the old one on the holder and aborts it. The clock stands at 2.5 by
    // then, which becomes the new start time.
    next->init();
    EXPECT_EQ(old->aborts, 1);
    EXPECT_EQ(next->aborts, 0);
    EXPECT_EQ(holder.activeAction, next);
    EXPECT_FLOAT_EQ(next->start_time, 2.5f);
}

TEST_F(ActionsTest, SlotStartAbortsThePreviousAbilityExactlyOnce) {
    AbilitySlot slot;
    auto old = probe(&slot);
    slot.start(old);
    auto next = probe(&slot);
    slot.start(next);
    EXPECT_EQ(old->aborts, 1);
    EXPECT_EQ(slot.activeAction, next);
}

TEST_F(ActionsTest, InitOnAnInstalledActionOnlyRestartsItsClock) {
    ActionHolder holder;
    auto action = probe(&holder);
    holder.activeAction = action;  // installed directly, as a unit hands over to its dying action
    clock.advance(1.25f);
    // The holder already runs this very action, so init() must not abort it as if it were a
    // predecessor.
    action->init();
    EXPECT_EQ(action->aborts, 0);
    EXPECT_EQ(holder.activeAction, action);
    EXPECT_FLOAT_EQ(action->start_time, 1.25f);
}

TEST_F(ActionsTest, AbortAndFinishEmptyTheHolder) {
    for (bool finish : {false, true}) {
        ActionHolder holder;
        auto action = probe(&holder);
        action->init();
        if (finish) {
            action->finish();
        } else {
            action->abort();
        }
        EXPECT_EQ(holder.activeAction, nullptr);
    }
}

TEST_F(ActionsTest, ActionWithoutOwnerOnlyKeepsTime) {
    auto action = probe(nullptr);
    clock.advance(3);
    action->init();
    EXPECT_FLOAT_EQ(action->start_time, 3.0f);
    action->abort();  // nothing to empty
    EXPECT_EQ(action->aborts, 1);
}

TEST_F(ActionsTest, SlotStepsEvenPausedAbilitiesWhileTickActionSkipsThem) {
    AbilitySlot slot;
    auto ability = probe(&slot);
    slot.start(ability);
    ability->is_paused = true;
    // The slot's own tick ignores is_paused, so the count rises to 1 here. TickAction below
    // respects the flag and leaves it at 1 until the pause is lifted.
    slot.tick(0.5f);
    EXPECT_EQ(ability->ticks, 1);
    EXPECT_FLOAT_EQ(ability->lastDt, 0.5f);

    IActionHolderExt::TickAction(slot, 0.5f);
    EXPECT_EQ(ability->ticks, 1) << "paused";
    ability->is_paused = false;
    IActionHolderExt::TickAction(slot, 0.25f);
    EXPECT_EQ(ability->ticks, 2);

    slot.stop();
    EXPECT_EQ(ability->aborts, 1);
    EXPECT_EQ(slot.activeAction, nullptr);
    slot.tick(0.5f);  // an empty slot steps nothing
    // Stopping twice is allowed: the slot is already empty, so the abort count stays at 1.
    slot.stop();
    IActionHolderExt::TickAction(slot, 0.5f);
    EXPECT_EQ(ability->ticks, 2);
    EXPECT_EQ(ability->aborts, 1);
}

}  // namespace
}  // namespace territory
