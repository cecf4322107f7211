/*
 * Checks the order of work within a frame, which the loop fixes whatever the order of registration
 * between phases, and how long a run of frames lasts. Callbacks write to a log that is compared as
 * a whole, with the frame count showing that the clock has already moved.
 */
#include "engine/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace territory {
namespace {

TEST(FrameLoopTest, AFrameMovesTheClockThenRunsInputUpdateTimersAndLateUpdate) {
    FrameLoop loop(0.25f);
    std::vector<std::string> log;
    auto note = [&](const char* phase) {
        return [&log, &loop, phase](float dt) {
            EXPECT_FLOAT_EQ(dt, 0.25f);
            log.push_back(std::string(phase) + "@" + std::to_string(loop.clock().frameCount()));
        };
    };
    loop.onLateUpdate(note("late"));
    loop.onUpdate(note("update1"));
    loop.onInput(note("input"));
    loop.onUpdate(note("update2"));
    // A delay equal to the frame duration falls due in the first frame, and the tween of the same
    // length completes there too.
    loop.timers().delayedCall(0.25f, [&] { log.push_back("timer@" + std::to_string(loop.clock().frameCount())); });
    loop.tweens().play(Tween::fromTo<float>([](float) {}, 0, 1, 0.25f).onComplete([&] {
        log.push_back("tween@" + std::to_string(loop.clock().frameCount()));
    }));

    loop.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"input@1", "update1@1", "update2@1", "timer@1", "tween@1", "late@1"}));
    EXPECT_FLOAT_EQ(loop.clock().time(), 0.25f);
    EXPECT_FLOAT_EQ(loop.clock().frameTime(), 0.25f);
}

TEST(FrameLoopTest, ACallRegisteredDuringUpdateFallsDueInThatFramesTimers) {
    FrameLoop loop;
    std::vector<std::string> log;
    bool registered = false;
    loop.onUpdate([&](float) {
        if (!registered) loop.timers().delayedCall(0, [&] { log.push_back("timer"); });
        registered = true;
        log.push_back("update");
    });
    loop.onLateUpdate([&](float) { log.push_back("late"); });
    loop.runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "timer", "late"}));
}

TEST(FrameLoopTest, RunStopsWhenAskedOrAtTheFrameLimit) {
    FrameLoop loop(0.5f);
    int updates = 0;
    loop.onUpdate([&](float) { ++updates; });
    // The condition is asked before each frame, so it sees 0, 1 and 2 updates and then 3, which
    // stops the run after three frames. The next run adds four, and the clock stands at 7 * 0.5 =
    // 3.5.
    EXPECT_EQ(loop.run([&] { return updates < 3; }, 100), 3u);
    EXPECT_EQ(loop.run([] { return true; }, 4), 4u);
    EXPECT_EQ(updates, 7);
    EXPECT_FLOAT_EQ(loop.clock().time(), 3.5f);
    EXPECT_EQ(loop.run([] { return false; }, 4), 0u);
}

}  // namespace
}  // namespace territory
