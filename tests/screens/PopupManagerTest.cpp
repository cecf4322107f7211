/*
 * Exercises the popup manager through its public calls and taps on the fixture's canvas. Only one
 * popup can be open: a request made meanwhile is dropped, and a popup stays current until its hide
 * animation has ended. Buttons only call the actions they were given, so closing is left to the
 * caller through HideActivePopup. Ordinary and notification popups show in separate views, and
 * hiding has to work in whichever one is in use.
 */
#include "screens/PopupManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenTestSupport.h"

namespace territory {
namespace {

class PopupManagerTest : public testing::Test, public test::MenuFixture {
protected:
    PopupManager popups{ctx};
    int mainCalls = 0, rightCalls = 0, closeCalls = 0, settingsCalls = 0;

    // The action keeps a reference to the counter, so it must be given a member of the fixture,
    // which outlives the popups' use of it.
    UiAction count(int& calls) {
        return [&calls] { ++calls; };
    }
    std::string textOf(std::string_view name) {
        const ui::NamedElement* e = shown(name);
        return e != nullptr ? e->text : "<not shown>";
    }
};

TEST_F(PopupManagerTest, ASecondPopupWhileOneShowsIsDroppedWithALog) {
    popups.ShowPopup(PopupType::NoMoney, count(mainCalls), nullptr, count(closeCalls));
    run(0.4f);
    testing::internal::CaptureStderr();
    // Three different ways to open a popup, all refused while the first one shows; none of them
    // may change its title or play the sound again.
    popups.ShowBattleExitPopup(count(mainCalls), count(rightCalls), count(closeCalls), count(settingsCalls));
    popups.ShowPopup(PopupType::VideoRewardFail, nullptr, nullptr, nullptr);
    popups.ShowNotificationPopup(nullptr, nullptr);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_NE(log.find("Popup is open NoMoney"), std::string::npos);
    // The refused call stops before it logs its own name.
    EXPECT_EQ(log.find("ShowBattleExitPopup"), std::string::npos);
    EXPECT_EQ(popups.GetCurrentOpenPopup(), PopupType::NoMoney);
    EXPECT_EQ(textOf("Popup.Title"), "Not enough coins");
    EXPECT_EQ(std::count(audio.played.begin(), audio.played.end(), SoundType::Dialog), 1);
}

// A caller cannot count on the callback to go on: without an open popup it is dropped, not run at
// once.
TEST_F(PopupManagerTest, HidingWithNoPopupOpenNeverCallsBack) {
    bool called = false;
    testing::internal::CaptureStderr();
    popups.HideActivePopup([&] { called = true; });
    EXPECT_NE(testing::internal::GetCapturedStderr().find("currentOpenPopup is Null!"), std::string::npos);
    run(1.0f);
    EXPECT_FALSE(called);
}

TEST_F(PopupManagerTest, TheHideCallbackRunsOnceWhenTheAnimationEnds) {
    popups.ShowPopup(PopupType::VideoRewardFail, nullptr, nullptr, nullptr);
    run(0.4f);
    int first = 0, latest = 0;
    popups.HideActivePopup([&] { ++first; });
    // Short enough to stop in the middle of the hide animation.
    run(0.1f);
    // Asked again while it is going: the later callback replaces the earlier one.
    popups.HideActivePopup([&] { ++latest; });
    // Still active while it fades, so a new popup asked for now would be dropped.
    EXPECT_TRUE(popups.IsAnyPopupActive());
    EXPECT_EQ(latest, 0);

    testing::internal::CaptureStderr();
    run(0.5f);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("HideAnimComplete"), std::string::npos);
    EXPECT_NE(log.find("PopupHideAnimComplete"), std::string::npos);
    // The first callback is lost for good; only the one given last runs, and just once.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(latest, 1);
    EXPECT_FALSE(popups.IsAnyPopupActive());
    EXPECT_EQ(shown("Popup.Title"), nullptr);

    run(1.0f);
    EXPECT_EQ(latest, 1);
}

TEST_F(PopupManagerTest, ACallbackMayOpenTheNextPopup) {
    popups.ShowPopup(PopupType::NoMoney, nullptr, nullptr, nullptr);
    run(0.4f);
    // The popup has already been cleared when the callback runs. Were it still current, this
    // ShowPopup would be dropped as a second one.
    popups.HideActivePopup([this] { popups.ShowPopup(PopupType::VideoRewardFail, nullptr, nullptr, nullptr); });
    // Long enough for the old popup to hide and the new one to appear.
    run(0.8f);
    EXPECT_EQ(popups.GetCurrentOpenPopup(), PopupType::VideoRewardFail);
    EXPECT_EQ(textOf("Popup.Title"), "No video right now");
}

TEST_F(PopupManagerTest, EveryButtonCallsItsOwnActionAndThePopupStaysOpen) {
    popups.ShowBattleExitPopup(count(mainCalls), count(rightCalls), count(closeCalls), count(settingsCalls));
    run(0.4f);
    EXPECT_EQ(textOf("Popup.Main"), "Continue");
    EXPECT_EQ(textOf("Popup.Right"), "Leave");

    struct Case {
        const char* button;
        int* calls;
    } cases[] = {{"Popup.Main", &mainCalls},
                 {"Popup.Right", &rightCalls},
                 {"Popup.Close", &closeCalls},
                 {"Popup.Settings", &settingsCalls}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The sum catches a tap that also sets off another button's action, which the check on its
        // own counter would miss.
        const int before = mainCalls + rightCalls + closeCalls + settingsCalls;
        ASSERT_TRUE(tap(c.button));
        run(0.6f);  // the press effect and the double-tap guard
        EXPECT_EQ(*c.calls, 1);
        EXPECT_EQ(mainCalls + rightCalls + closeCalls + settingsCalls, before + 1);
        // No button closes the popup, which is why all four can be tapped in turn on the same one.
        EXPECT_EQ(popups.GetCurrentOpenPopup(), PopupType::ExitBattle);
        EXPECT_NE(shown("Popup.Title"), nullptr);
    }
}

TEST_F(PopupManagerTest, EachTypeShowsItsOwnButtons) {
    struct Case {
        PopupType type;
        bool right;
        std::string mainText;
    } cases[] = {{PopupType::NoMoney, false, "OK"},
                 {PopupType::NoMoneyWithAds, true, "OK"},
                 {PopupType::VideoRewardFail, false, "OK"},
                 {PopupType::ExitBattle, true, "Continue"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(toString(c.type));
        // Every type gets all three actions, so a missing right button comes from the type and not
        // from a missing action.
        popups.ShowPopup(c.type, [] {}, [] {}, [] {});
        run(0.4f);
        EXPECT_EQ(textOf("Popup.Main"), c.mainText);
        EXPECT_EQ(shown("Popup.Right") != nullptr, c.right);
        // The settings button belongs to the battle's exit popup alone.
        EXPECT_EQ(shown("Popup.Settings"), nullptr);
        // Each popup has to be hidden completely before the next case, or the next ShowPopup would
        // be dropped.
        popups.HideActivePopup();
        run(0.5f);
    }
}

TEST_F(PopupManagerTest, ATypeWithoutADescriptionShowsNothing) {
    // The empty list replaces the default descriptions, so even a common type is unknown to this
    // manager.
    PopupManager bare(ctx, {});
    testing::internal::CaptureStderr();
    bare.ShowPopup(PopupType::NoMoney, [] {}, nullptr, nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("PopupType not found NoMoney"), std::string::npos);
    // A failed show leaves nothing behind: no current popup, no buttons and no sound, so later
    // requests are not blocked.
    EXPECT_FALSE(bare.IsAnyPopupActive());
    run(0.4f);
    EXPECT_EQ(shown("Popup.Main"), nullptr);
    EXPECT_TRUE(audio.played.empty());
}

TEST_F(PopupManagerTest, TheBackdropKeepsTapsFromScreensBelowEvenOnesMadeLater) {
    int below = 0;
    popups.ShowPopup(PopupType::NoMoney, nullptr, nullptr, nullptr);
    // Made after the popup, so the order of creation alone would put it on top.
    ui::button(ctx, "Test.Below", nullptr, {0.5f, 0}, {0, 150}, {500, 150}, "Below", ui::ButtonLook::Primary,
               [&] { ++below; });
    run(0.4f);
    ASSERT_NE(shown("Test.Below"), nullptr);
    EXPECT_FALSE(shown("Test.Below")->interactable);
    // The tap finds the shown button and succeeds, yet the backdrop keeps its action from running.
    ASSERT_TRUE(tap("Test.Below"));
    run(0.6f);
    EXPECT_EQ(below, 0);
}

TEST_F(PopupManagerTest, TheNotificationPopupOpensAndHidesInItsOwnView) {
    bool hiddenCalled = false;
    // This call takes only a main and a close action, while ShowPopup takes a right one as well.
    popups.ShowNotificationPopup(count(mainCalls), count(closeCalls));
    run(0.4f);
    EXPECT_EQ(popups.GetCurrentOpenPopup(), PopupType::Notification);
    EXPECT_EQ(textOf("Popup.Main"), "Open settings");
    ASSERT_TRUE(tap("Popup.Main"));
    run(0.6f);
    EXPECT_EQ(mainCalls, 1);

    popups.HideActivePopup([&] { hiddenCalled = true; });
    run(0.5f);
    EXPECT_TRUE(hiddenCalled);
    EXPECT_EQ(shown("Popup.Main"), nullptr);
}

TEST_F(PopupManagerTest, ANotificationShownAsAnOrdinaryPopupHidesFromTheViewItShowsIn) {
    bool hiddenCalled = false;
    // The same type sent through the ordinary call. Hiding must go by the view that was used and
    // not by the type; waiting for the other view's animation would never run the callback or
    // clear the popup.
    popups.ShowPopup(PopupType::Notification, [] {}, nullptr, [] {});
    run(0.4f);
    EXPECT_EQ(textOf("Popup.Title"), "Notifications are off");
    popups.HideActivePopup([&] { hiddenCalled = true; });
    run(0.5f);
    EXPECT_TRUE(hiddenCalled);
    EXPECT_FALSE(popups.IsAnyPopupActive());
    EXPECT_EQ(shown("Popup.Title"), nullptr);
}

}  // namespace
}  // namespace territory
