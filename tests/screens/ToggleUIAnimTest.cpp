/*
 * Checks a switch whose knob slides between two ends while its colours and texts cross-fade. Init
 * and ChangeToggleWithoutAnimation put it at rest in one step, whereas a tap or ChangeToggle
 * starts a slide. The tests read positions and alpha values at rest and during the slide, and
 * record which states the action is told.
 */
#include "screens/ToggleUIAnim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScreenTestSupport.h"

namespace territory {
namespace {

class ToggleUIAnimTest : public testing::Test, public test::MenuFixture {
protected:
    // The holder is declared first because the toggle takes its address as parent when it is
    // built.
    UiPanel& holder = ui::panel(ctx, "holder", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 300});
    ToggleUIAnim toggle{ctx, "Test.Toggle", &holder, {0.5f, 0.5f}, {0, 0}};
    std::vector<bool> reported;

    // Both knobs travel together and only their alpha tells them apart. When on, both stand at x =
    // 60 with the on knob opaque and the off knob clear; when off, both stand at -60 with the
    // alphas swapped.
    void expectAtRest(bool on) {
        const float x = on ? 60.0f : -60.0f;
        EXPECT_FLOAT_EQ(toggle.knobOn().anchoredPosition.x, x);
        EXPECT_FLOAT_EQ(toggle.knobOff().anchoredPosition.x, x);
        EXPECT_FLOAT_EQ(toggle.knobOn().color.a, on ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(toggle.knobOff().color.a, on ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(toggle.backgroundOn().color.a, on ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(toggle.onText().color.a, on ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(toggle.offText().color.a, on ? 0.0f : 1.0f);
        ASSERT_NE(shown("Test.Toggle"), nullptr);
        EXPECT_EQ(shown("Test.Toggle")->text, on ? "on" : "off");
    }
};

TEST_F(ToggleUIAnimTest, InitShowsTheStateAtOnceWithoutTellingTheAction) {
    // The sequence sets the switch on, then off, then on again, so Init is seen changing the state
    // in both directions on one object.
    for (const bool on : {true, false, true}) {
        toggle.Init(on, [this](bool s) { reported.push_back(s); });
        loop.runFrame();
        expectAtRest(on);
    }
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(audio.played.empty());
}

TEST_F(ToggleUIAnimTest, ATapFlipsTheSwitchSlidesItInAFifthOfASecondAndReportsTheNewState) {
    for (const bool from : {true, false}) {
        SCOPED_TRACE(from ? "from on" : "from off");
        reported.clear();
        audio.played.clear();
        toggle.Init(from, [this](bool s) { reported.push_back(s); });
        run(0.6f);  // the previous tap's input block is over
        ASSERT_TRUE(tap("Test.Toggle"));
        // The action and the sound come with the tap itself and do not wait for the slide to end.
        EXPECT_EQ(reported, std::vector<bool>{!from});
        EXPECT_EQ(std::count(audio.played.begin(), audio.played.end(), SoundType::Toggle), 1);
        EXPECT_EQ(shown("Test.Toggle")->text, from ? "off" : "on");
        // Half way: the knob between the ends, the colours between the states.
        const float x = toggle.knobOn().anchoredPosition.x;
        // Nothing is run between the tap and these checks, so the frames that the tap itself takes
        // must already have moved the knob off one end but not to the other.
        EXPECT_GT(x, -60.0f);
        EXPECT_LT(x, 60.0f);
        EXPECT_GT(toggle.backgroundOn().color.a, 0.0f);
        EXPECT_LT(toggle.backgroundOn().color.a, 1.0f);
        run(0.2f);
        expectAtRest(!from);
    }
}

TEST_F(ToggleUIAnimTest, ChangingTheStateInTheMiddleOfASlideTurnsItRound) {
    // No action is given here, so the state changes below also show that the switch works without
    // one.
    toggle.Init(false, nullptr);
    toggle.ChangeToggle(true);
    run(0.1f);
    // After 0.1 s the slide of 0.2 s is about half done. The position is kept so that the next
    // frame can be compared with it.
    const float turnedAt = toggle.knobOn().anchoredPosition.x;
    toggle.ChangeToggle(false);
    loop.runFrame();
    EXPECT_LT(toggle.knobOn().anchoredPosition.x, turnedAt);  // no jump to the far end first
    run(0.25f);
    expectAtRest(false);
    toggle.ChangeToggle(true);
    // If the slide begun on the line above kept running, the knob would end at 60 within the wait.
    // Resting at -60 afterwards shows that it was stopped.
    toggle.ChangeToggleWithoutAnimation(false);  // the slide is dropped
    run(0.25f);
    expectAtRest(false);
}

}  // namespace
}  // namespace territory
