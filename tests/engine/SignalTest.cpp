/*
 * Checks that a signal calls its listeners in the order they connected, and that one can
 * disconnect itself during the call.
 */
#include "engine/Signal.h"

#include <gtest/gtest.h>

#include <vector>

namespace territory {
namespace {

TEST(Signal, CallsListenersInOrderAndForgetsDisconnectedOnes) {
    Signal<int> changed;
    std::vector<int> calls;
    const auto first = changed.connect([&](int v) { calls.push_back(v); });
    // Declared ahead of the connect because the lambda captures it by reference and reads the
    // handle only when raised.
    Signal<int>::Connection second = 0;
    second = changed.connect([&](int v) {
        calls.push_back(10 * v);
        changed.disconnect(second);  // a listener may leave while the signal is raised
    });
    changed(1);
    changed(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
    changed.disconnect(first);
    changed(3);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(changed.size(), 0u);
}

}  // namespace
}  // namespace territory
