/*
 * Taps two buttons and steps the loop to check how BlockUIManager holds back input: for about half
 * a second after a press, or without end until it is unblocked. The press counters show which taps
 * got through, and input.blocked() shows the state in between.
 */
#include "screens/BlockUIManager.h"

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"

namespace territory {
namespace {

class BlockUIManagerTest : public testing::Test, public test::MenuFixture {
protected:
    int leftPresses = 0;
    int rightPresses = 0;
    void SetUp() override {
        // The buttons span -450 to -50 and 50 to 450 across, so a tap on one can't land on the
        // other.
        ui::button(ctx, "Test.Left", nullptr, {0.5f, 0.5f}, {-250, 0}, {400, 150}, "Left", ui::ButtonLook::Primary,
                   [this] { ++leftPresses; });
        ui::button(ctx, "Test.Right", nullptr, {0.5f, 0.5f}, {250, 0}, {400, 150}, "Right", ui::ButtonLook::Danger,
                   [this] { ++rightPresses; });
        loop.runFrame();
    }
};

TEST_F(BlockUIManagerTest, ASecondTapWithinHalfASecondIsSwallowedAndInputComesBackAfterIt) {
    ASSERT_TRUE(tap("Test.Left"));
    run(0.1f);  // the press effect has ended by 0.2 s; the guard goes on holding input
    ASSERT_TRUE(tap("Test.Right"));
    // About 0.35 s after the first press the guard still holds; the next 0.2 s take it past the
    // half second.
    run(0.25f);
    EXPECT_EQ(leftPresses, 1);
    EXPECT_EQ(rightPresses, 0);
    EXPECT_TRUE(input.blocked());

    run(0.2f);
    EXPECT_FALSE(input.blocked());
    ASSERT_TRUE(tap("Test.Right"));
    run(0.3f);
    EXPECT_EQ(rightPresses, 1);
}

TEST_F(BlockUIManagerTest, BlockingWithoutTimeHoldsUntilUnblockedAndATimedBlockCannotEndIt) {
    blocker.BlockAllNoTime();
    blocker.BlockAll();  // already blocked: nothing
    run(1.0f);
    EXPECT_TRUE(input.blocked());
    ASSERT_TRUE(tap("Test.Left"));
    run(0.3f);
    EXPECT_EQ(leftPresses, 0);

    blocker.UnblockAll();
    EXPECT_FALSE(input.blocked());
    EXPECT_FALSE(blocker.isBlock);
}

TEST_F(BlockUIManagerTest, ATimedBlockTurnedEndlessIsNotReleasedByTheOldTimer) {
    blocker.BlockAll();
    run(0.2f);
    blocker.BlockAllNoTime();
    // Brings the total to 0.7 s, past the moment when the first block's timer would have freed the
    // input.
    run(0.5f);
    EXPECT_TRUE(input.blocked());
}

TEST_F(BlockUIManagerTest, AManagerGoingAwayLeavesInputFree) {
    {
        BlockUIManager second(loop.timers(), &input);
        // A second manager doesn't take the first one's place as the shared instance.
        EXPECT_EQ(BlockUIManager::Instance(), &blocker);
        second.BlockAllNoTime();
        EXPECT_TRUE(input.blocked());
    }
    EXPECT_FALSE(input.blocked());
    EXPECT_EQ(loop.timers().pending(), 0u);
}

}  // namespace
}  // namespace territory
