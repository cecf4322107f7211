/*
 * Drives a story panel by simulated taps, first alone and then joined to the controller that
 * directs it. In the first fixture the panel's callbacks append a word to a list, so a test
 * compares that list with the taps it made. In the second fixture the panel, scene, user data,
 * camera and timers feed a real controller, and the tests check its state beside the texts on
 * screen. Taps are spaced by a run of frames, because the screen must settle before it takes the
 * next one.
 */
#include "screens/StoryUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "engine/Camera2D.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "meta/UserDataManager.h"
#include "scene/ITutorialBattle.h"
#include "scene/StoryController.h"
#include "scene/StoryScene.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

class StoryUITest : public testing::Test, public test::MenuFixture {
protected:
    // The third callback gets true for the left choice and false for the right, and the list turns
    // that into a word. Both members exist before this body runs, so the callbacks may capture the
    // fixture.
    StoryUITest() {
        panel.Init([this] { calls.push_back("next"); }, [this] { calls.push_back("skip"); },
                   [this](bool left) { calls.push_back(left ? "left" : "right"); });
    }
    // Gives false both for an element that is not shown and for one that is shown but takes no
    // input. A test that needs to tell these apart must also ask shown().
    bool interactable(const char* name) {
        const ui::NamedElement* e = shown(name);
        return e != nullptr && e->interactable;
    }

    StoryUI panel{ctx, {"Classic", nullptr}, {"Crown", nullptr}};
    std::vector<std::string> calls;
};

TEST_F(StoryUITest, TheDialogCardShowsItsTextAndItsButtonsCallBack) {
    panel.SetDialog("The Green Valley", "Once the island was one green valley.");
    ASSERT_NE(shown("Story.Title"), nullptr);
    EXPECT_EQ(shown("Story.Title")->text, "The Green Valley");
    EXPECT_EQ(shown("Story.Text")->text, "Once the island was one green valley.");
    EXPECT_EQ(shown("Story.Next")->text, "Next");
    EXPECT_EQ(shown("Story.SkinLeft"), nullptr);  // the choice waits, faded out

    ASSERT_TRUE(tap("Story.Next"));
    // The wait of 0.6 s outlasts the input block that follows a tap; without it the next tap could
    // be ignored.
    run(0.6f);
    ASSERT_TRUE(tap("Story.Skip"));
    run(0.6f);
    ASSERT_TRUE(tap("Story.Back"));  // a tap on the picture moves on too
    run(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "skip", "next"}));
}

// A phone taller than the reference: the picture fills the whole screen, so a tap anywhere on it
// moves the story on, the top edge too.
TEST_F(StoryUITest, OnATallScreenTheWholePictureTakesTaps) {
    // The screen is 1170 pixels high instead of 960 at the same width. In a rect, z is the width
    // and w the height, so the picture must report w = 1170 to cover the added strip.
    canvas.setScreenSize({540, 1170});
    ASSERT_NE(shown("Story.Back"), nullptr);
    EXPECT_FLOAT_EQ(shown("Story.Back")->rect.w, 1170.0f);
    const float2 topLeft{20, 20};
    // The tap is made by hand so that it lands at a chosen point, 20 pixels in from the top-left
    // corner. Press and release reach the canvas in separate passes with a frame between them, as
    // a real finger would send them.
    PointerInput pointer;
    pointer.press(topLeft);
    canvas.processPointer(pointer);
    loop.runFrame();
    pointer.beginFrame();
    pointer.release(topLeft);
    canvas.processPointer(pointer);
    run(0.6f);
    EXPECT_EQ(calls, std::vector<std::string>{"next"});
}

TEST_F(StoryUITest, TheDialogAndTheSkipButtonShowAndHide) {
    // The dialog and the skip button have separate switches, so both calls are needed to clear the
    // four elements and both again to bring them back.
    panel.ActiveDialog(false);
    panel.ActiveSkipBtn(false);
    for (const char* name : {"Story.Title", "Story.Text", "Story.Next", "Story.Skip"}) {
        EXPECT_EQ(shown(name), nullptr) << name;
    }
    panel.ActiveDialog(true);
    panel.ActiveSkipBtn(true);
    for (const char* name : {"Story.Title", "Story.Text", "Story.Next", "Story.Skip"}) {
        EXPECT_NE(shown(name), nullptr) << name;
    }
}

TEST_F(StoryUITest, TheSkinChoiceFadesInTakesInputAndFadesOut) {
    panel.ActiveDialog(false);
    panel.ActiveSkinSelectionPanel(true);
    // Input belongs to the choice at once; the picture behind stops taking taps.
    EXPECT_FALSE(interactable("Story.Back"));
    run(0.1f);
    // This check guards the casts below, which read alpha through the pointer. The cast to UiPanel
    // is unchecked, so the element under this name has to stay a panel.
    ASSERT_NE(ui::findNamed(canvas, "storySkinSelection"), nullptr);
    const float halfway = static_cast<UiPanel*>(ui::findNamed(canvas, "storySkinSelection"))->alpha;
    // The limits are wide because the fade moves in frame steps. After 0.1 s it must be well under
    // way, and after 0.25 s in all it must have reached exactly 1.
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    run(0.15f);
    EXPECT_FLOAT_EQ(static_cast<UiPanel*>(ui::findNamed(canvas, "storySkinSelection"))->alpha, 1.0f);
    EXPECT_EQ(shown("Story.SkinTitle")->text, "Who are you?");
    EXPECT_EQ(shown("Story.SkinLeft")->text, "Classic");
    EXPECT_EQ(shown("Story.SkinRight")->text, "Crown");
    EXPECT_TRUE(interactable("Story.SkinLeft"));
    EXPECT_TRUE(interactable("Story.SkinRight"));

    // The panel only reports a choice and does not close itself, so the second tap works without
    // opening the choice again. Closing it is left to the owner of the callbacks.
    ASSERT_TRUE(tap("Story.SkinRight"));
    run(0.6f);
    ASSERT_TRUE(tap("Story.SkinLeft"));
    run(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"right", "left"}));

    // Input stops at once but the element goes only when the fade is over, which is why one check
    // stands before the wait and the other after it.
    panel.ActiveSkinSelectionPanel(false);
    EXPECT_FALSE(interactable("Story.SkinLeft"));  // no second choice while it fades
    run(0.25f);
    EXPECT_EQ(shown("Story.SkinLeft"), nullptr);
    EXPECT_TRUE(interactable("Story.Back"));
}

TEST_F(StoryUITest, EverythingFitsThePhoneScreen) {
    panel.SetDialog("Six Banners", "Six countries rose under six banners. Their armies are on the march.");
    panel.ActiveSkinSelectionPanel(true);
    run(0.3f);
    for (const ui::NamedElement& e : ui::shownNamedElements(canvas)) {
        // Searching backwards from position 0 can match only at the start of the name, so this
        // keeps the story's own elements and skips the rest.
        if (e.name.rfind("Story.", 0) != 0) continue;
        EXPECT_GE(e.rect.x, 0) << e.name;
        EXPECT_GE(e.rect.y, 0) << e.name;
        // The screen is 540 by 960 pixels. The extra half pixel allows for rounding when canvas
        // units are scaled to the screen.
        EXPECT_LE(e.rect.x + e.rect.z, 540.5f) << e.name;
        EXPECT_LE(e.rect.y + e.rect.w, 960.5f) << e.name;
    }
}

}  // namespace
}  // namespace territory

namespace territory {
namespace {

// Counts the starts and never calls the function it is given, so the tutorial battle never reports
// an end and the story stays where the choice left it.
class NoTutorial final : public ITutorialBattle {
public:
    int starts = 0;
    void StartTutorialBattle(std::function<void(bool)>) override { ++starts; }
};

// The panel and the director together, played by taps as a player plays them.
class StoryPlayTest : public testing::Test, public test::MenuFixture {
protected:
    // The scene has to be updated in every frame of the loop, and the six dialogs, "Title 0" to
    // "Title 5", have to be in place before Start shows the first one.
    StoryPlayTest() {
        loop.onUpdate([this](float dt) { scene.update(dt); });
        for (int i = 0; i < 6; ++i) story.dialogDatas.push_back({"Title " + std::to_string(i), "Text"});
        story.Start();
    }
    // A failed assertion leaves only this helper, not the test that called it, so the name is
    // printed to show which tap failed.
    void tapAndWait(const char* name) {
        ASSERT_TRUE(tap(name)) << name;
        run(0.6f);
    }

    // Members are built in the order written and destroyed in reverse. The folder therefore exists
    // before the user data and outlives it, and the controller comes last because its initialiser
    // uses nearly everything above it.
    test::TempDataFolder data;
    UserDataManager user{false};
    Scene scene{"StorytellingScene"};
    StoryScene layout{scene, nullptr};
    StoryUI panel{ctx, {"Classic", nullptr}, {"Crown", nullptr}};
    NoTutorial tutorial;
    Camera2D camera;
    // A fixed seed gives the controller the same random numbers in every run.
    SeededRandom random{5};
    StoryController story{{panel, tutorial, audio, user, camera, loop.tweens(), loop.timers(), random, nullptr},
                          layout.pictures()};
};

TEST_F(StoryPlayTest, TappingNextTellsTheStoryUpToTheSkinChoice) {
    EXPECT_EQ(shown("Story.Title")->text, "Title 0");
    // Title 0 is already up, so three taps lead through titles 1 to 3, and the fourth tap below
    // leaves the plain dialogs.
    for (const char* title : {"Title 1", "Title 2", "Title 3"}) {
        tapAndWait("Story.Next");
        EXPECT_EQ(shown("Story.Title")->text, title);
    }
    tapAndWait("Story.Next");  // the fight picture, then the battle on its own
    // No tap happens here: 1.1 s after the fourth tap, counting the helper's own wait, the story
    // must have reached the battle by itself and show Title 4.
    run(0.5f);
    EXPECT_EQ(story.storyState, StoryController::StoryState::Battle);
    EXPECT_EQ(shown("Story.Title")->text, "Title 4");
    tapAndWait("Story.Back");  // a tap on the picture
    EXPECT_EQ(story.storyState, StoryController::StoryState::SkinSelection);
    EXPECT_EQ(shown("Story.Next"), nullptr);
    EXPECT_TRUE(shown("Story.SkinLeft")->interactable);
    // A choice starts the tutorial exactly once and clears both the choice and the skip button.
    // The helper's wait gives the fade time to finish before the checks.
    tapAndWait("Story.SkinLeft");
    EXPECT_EQ(tutorial.starts, 1);
    EXPECT_EQ(shown("Story.SkinLeft"), nullptr);
    EXPECT_EQ(shown("Story.Skip"), nullptr);
}

TEST_F(StoryPlayTest, TheSkipButtonOpensTheChoiceFromTheFirstDialog) {
    // Skipping jumps from the first dialog straight to the choice, so the remaining titles and the
    // battle are passed over and the dialog is hidden.
    tapAndWait("Story.Skip");
    EXPECT_EQ(story.storyState, StoryController::StoryState::SkinSelection);
    EXPECT_EQ(shown("Story.Title"), nullptr);
    tapAndWait("Story.SkinRight");
    EXPECT_EQ(tutorial.starts, 1);
    EXPECT_FALSE(story.selectedSkin);
}

}  // namespace
}  // namespace territory
