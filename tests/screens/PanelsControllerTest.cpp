/*
 * Checks the static list of open panels and the two signals that announce changes to it. Opening
 * or hiding a panel notifies listeners even when the list stays the same, so a listener cannot
 * take an event as proof of a change. The fixture records both signals in order and resets the
 * shared state around each test.
 */
#include "screens/PanelsController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace territory {
namespace {

class PanelsControllerTest : public testing::Test {
protected:
    void SetUp() override {
        PanelsController::Reset();
        // Connected after the reset, so the records start with this test's own events.
        PanelsController::OnPanelOpen.connect([this](PanelType t) { opened.push_back(t); });
        PanelsController::OnPanelHide.connect([this](PanelType t) { hidden.push_back(t); });
    }
    void TearDown() override { PanelsController::Reset(); }

    std::vector<PanelType> opened;
    std::vector<PanelType> hidden;
};

TEST_F(PanelsControllerTest, OpeningTwiceLogsAndKeepsOneEntryButTellsBothTimes) {
    PanelsController::Open(PanelType::MainMenu);
    // Capturing starts after the first Open, so both log lines come from the repeated one.
    testing::internal::CaptureStderr();
    PanelsController::Open(PanelType::MainMenu);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_NE(log.find("Panel Open MainMenu"), std::string::npos);
    EXPECT_NE(log.find("Same Panel are open MainMenu"), std::string::npos);
    EXPECT_EQ(PanelsController::GetCurrentOpenPanels(), std::vector<PanelType>{PanelType::MainMenu});
    EXPECT_EQ(opened, (std::vector<PanelType>{PanelType::MainMenu, PanelType::MainMenu}));
}

TEST_F(PanelsControllerTest, HidingRemovesOnlyThatPanelAndAMissingOneRemovesNothing) {
    PanelsController::Open(PanelType::MainMenu);
    PanelsController::Open(PanelType::Shop);
    PanelsController::Open(PanelType::Settings);

    PanelsController::Hide(PanelType::Shop);
    EXPECT_EQ(PanelsController::GetCurrentOpenPanels(),
              (std::vector<PanelType>{PanelType::MainMenu, PanelType::Settings}));

    // GameOver was never opened: hiding it still logs and notifies, but the list keeps its two
    // entries and their order.
    testing::internal::CaptureStderr();
    PanelsController::Hide(PanelType::GameOver);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Panel Hide GameOver"), std::string::npos);
    EXPECT_EQ(PanelsController::GetCurrentOpenPanels(),
              (std::vector<PanelType>{PanelType::MainMenu, PanelType::Settings}));
    // The event fires for the missing panel too.
    EXPECT_EQ(hidden, (std::vector<PanelType>{PanelType::Shop, PanelType::GameOver}));
}

TEST_F(PanelsControllerTest, TheListHandedOutIsACopy) {
    PanelsController::Open(PanelType::Battle);
    std::vector<PanelType> copy = PanelsController::GetCurrentOpenPanels();
    // Emptying the returned list must not close anything, so callers may change theirs freely.
    copy.clear();
    EXPECT_EQ(PanelsController::GetCurrentOpenPanels(), std::vector<PanelType>{PanelType::Battle});
}

}  // namespace
}  // namespace territory
