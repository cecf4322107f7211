/*
 * Checks delayed calls driven by a clock that the test moves by hand, so no real time passes. A
 * frame advances the clock and then lets the timers run what has fallen due. Calls run by due
 * time, not by registration, and may cancel or add others while they run.
 */
#include "engine/Timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"

namespace territory {
namespace {

class TimersTest : public ::testing::Test {
protected:
    void frame(float dt) {
        // The clock moves first: the timers read it on update, so the other order would run calls
        // a frame late.
        clock.advance(dt);
        timers.update();
    }
    Clock clock;
    // Holds on to the clock above, which therefore has to be declared first.
    Timers timers{clock};
    std::vector<std::string> ran;
};

TEST_F(TimersTest, CallsRunOnceWhenTheirTimeHasComeInDueOrder) {
    timers.delayedCall(0.5f, [&] { ran.push_back("late"); });
    timers.delayedCall(0.2f, [&] { ran.push_back("early"); });
    // The same due time as the call before, so the order of registration decides between them.
    timers.delayedCall(0.2f, [&] { ran.push_back("early, registered second"); });
    timers.delayedCall(0.1f, [&] { ran.push_back("first"); });
    frame(0.05f);
    EXPECT_TRUE(ran.empty());
    frame(1.0f);  // all four fall due in one frame
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "early", "early, registered second", "late"}));
    frame(1.0f);
    EXPECT_EQ(ran.size(), 4u);
    EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(TimersTest, DelaysCountFromTheirRegistration) {
    frame(10.0f);
    // Registered at 10 s, so it is due at 10.5: the frame to 10.4 leaves it waiting and the one to
    // 10.6 runs it.
    timers.delayedCall(0.5f, [&] { ran.push_back("x"); });
    frame(0.4f);
    EXPECT_TRUE(ran.empty());
    frame(0.2f);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(TimersTest, CancelledCallsNeverRun) {
    const auto a = timers.delayedCall(0.1f, [&] { ran.push_back("a"); });
    timers.delayedCall(0.1f, [&] { ran.push_back("b"); });
    timers.cancel(a);
    timers.cancel(a);       // twice: nothing more
    timers.cancel(424242);  // unknown: nothing
    EXPECT_EQ(timers.pending(), 1u);
    frame(1.0f);
    EXPECT_EQ(ran, std::vector<std::string>{"b"});

    timers.delayedCall(0.1f, [&] { ran.push_back("c"); });
    timers.delayedCall(0.2f, [&] { ran.push_back("d"); });
    timers.cancelAll();
    frame(1.0f);
    EXPECT_EQ(ran, std::vector<std::string>{"b"});
}

TEST_F(TimersTest, ACallCanCancelAnotherDueInTheSameFrame) {
    // Captured by reference and filled in further down, before the first frame, so the call sees
    // the real handle when it runs.
    Timers::Handle second = 0;
    timers.delayedCall(0.1f, [&] {
        ran.push_back("first");
        timers.cancel(second);
    });
    second = timers.delayedCall(0.2f, [&] { ran.push_back("second"); });
    timers.delayedCall(0.3f, [&] {
        ran.push_back("third");
        timers.cancelAll();
    });
    timers.delayedCall(0.4f, [&] { ran.push_back("fourth"); });
    // Every call is due in this frame, yet the second and fourth must not run: a cancel counts
    // even for calls whose time has already come.
    frame(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    frame(1.0f);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(TimersTest, CallsAddedWhileRunningWaitForALaterFrame) {
    timers.delayedCall(0.1f, [&] {
        ran.push_back("outer");
        timers.delayedCall(0.0f, [&] { ran.push_back("inner"); });
    });
    frame(0.2f);
    EXPECT_EQ(ran, std::vector<std::string>{"outer"});
    EXPECT_EQ(timers.pending(), 1u);
    // With no delay the inner call was due at once, at 0.2 s. A frame of zero length is enough to
    // run it, so it waited for another update and not for more time.
    frame(0.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
}  // namespace territory
