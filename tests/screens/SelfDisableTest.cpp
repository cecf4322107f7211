/*
 * Checks that a SelfDisable created under a panel leaves it shown after 2.9 seconds and has hidden
 * it about 0.15 seconds later, which brackets the three-second delay.
 */
#include "screens/SelfDisable.h"

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"

namespace territory {
namespace {

TEST(SelfDisableTest, HidesTheObjectItHangsUnderThreeSecondsAfterItStarts) {
    test::MenuFixture screen;
    UiPanel& notice = ui::panel(screen.ctx, "notice", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100});
    screen.canvas.create<SelfDisable>("selfDisable", &notice);
    screen.run(2.9f);
    EXPECT_TRUE(notice.shown());
    screen.run(0.15f);
    EXPECT_FALSE(notice.shown());
}

}  // namespace
}  // namespace territory
