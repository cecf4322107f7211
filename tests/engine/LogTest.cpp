/*
 * Checks that a log capture collects the lines that pass the current level, from several threads
 * at once, and that logging goes on once the capture's scope has closed.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/Log.h"

namespace territory {

TEST(LogCapture, KeepsWhatPassesTheLevelFromEveryThreadUntilItEnds) {
    const Log::Level before = Log::level();
    {
        Log::Capture capture;
        Log::setLevel(Log::Level::Warn);
        Log::info("dropped by the level");
        Log::warn("a warning");
        Log::setLevel(Log::Level::Info);
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([] {
                for (int n = 0; n < 100; ++n) Log::error("from a worker");
            });
        // Joining first puts the workers' lines ahead of "the end", which the check on the last
        // line relies on.
        for (auto& t : threads) t.join();
        Log::info("the end");

        const auto lines = capture.lines();
        // One warning, 4 x 100 worker errors and the closing info.
        ASSERT_EQ(lines.size(), 402u);
        EXPECT_EQ(lines.front(), "[warning] a warning");
        EXPECT_EQ(lines.back(), "[info] the end");
        EXPECT_TRUE(capture.contains("[error] from a worker"));
        EXPECT_FALSE(capture.contains("dropped"));
    }
    Log::setLevel(before);
    Log::info("after the capture: nobody keeps this");  // must not touch the ended capture
}

}  // namespace territory
