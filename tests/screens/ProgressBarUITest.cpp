/*
 * Checks the splash screen's progress bar, both in its layout numbers and in the pixels it draws.
 * The fixture builds a whole splash on the menu fixture's canvas and reaches the bar through it. A
 * test sets a share with UpdateProgress, runs a frame so the layout follows, then reads the named
 * elements or the mask. The bar keeps its highest share, so a test that uses several shares must
 * go upwards.
 */
#include "screens/ProgressBarUI.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SdlTextLayout.h"
#include "screens/SplashUI.h"
#include "ScreenTestSupport.h"

namespace territory {
namespace {

class ProgressBarFixture : public ::testing::Test {
protected:
    test::MenuFixture menu;
    // Declared after menu and before bar: the splash is built on the menu's context, and bar
    // refers into the splash.
    SplashUI splash{menu.ctx};
    ProgressBarUI& bar = splash.progressBar();

    // Lays the canvas out and returns the named element as shown.
    const ui::NamedElement* shown(const char* name) {
        // A single fixed step comes out as exactly one frame, since run rounds 1 - 0.001 up to 1.
        // The pointer returned below leads into a list that the next call replaces.
        menu.run(menu.loop.fixedDt());
        return menu.shown(name);
    }
};

TEST_F(ProgressBarFixture, TheMaskIsTheFullWidthTimesTheProgressAndItsTextThePercentage) {
    struct Case {
        float percent;
        float width;
        const char* text;
    };
    // One bar serves the whole table, so the shares must rise. At 0.42 the mask is 956 * 0.42 =
    // 401.52 wide; 1.5 is held at the full 956 and 100%.
    for (const Case c : {Case{0, 0, "0%"}, {0.3f, 286.8f, "30%"}, {0.42f, 401.52f, "42%"}, {0.97f, 927.32f, "97%"},
                         {1, 956, "100%"}, {1.5f, 956, "100%"}}) {
        bar.UpdateProgress(c.percent);
        const ui::NamedElement* percent = shown("Splash.Progress");
        ASSERT_NE(percent, nullptr);
        EXPECT_EQ(percent->text, c.text) << c.percent;
        EXPECT_NEAR(bar.mask().sizeDelta.x, c.width, 0.01f) << c.percent;
        EXPECT_FLOAT_EQ(bar.mask().sizeDelta.y, 48);
    }
}

TEST_F(ProgressBarFixture, TheBarNeverGoesBack) {
    bar.UpdateProgress(0.6f);
    bar.UpdateProgress(0.3f);
    EXPECT_FLOAT_EQ(bar.progress(), 0.6f);
    EXPECT_EQ(shown("Splash.Progress")->text, "60%");
    EXPECT_NEAR(bar.mask().sizeDelta.x, 956 * 0.6f, 0.01f);
}

TEST_F(ProgressBarFixture, TheSplashShowsItsNameAndTheBarNearTheBottom) {
    // Copies: each look at the screen lists its elements anew.
    ASSERT_NE(shown("Splash.Title"), nullptr);
    const ui::NamedElement title = *shown("Splash.Title");
    EXPECT_EQ(title.text, "Territory");
    ASSERT_NE(shown("Splash.Progress"), nullptr);
    const ui::NamedElement percent = *shown("Splash.Progress");
    EXPECT_GT(percent.rect.y, 960 * 0.75f) << "the bar stands near the bottom of the screen";
    // A rect holds x, y, width and height with y growing downwards, so this puts the title's lower
    // edge above the percentage.
    EXPECT_LT(title.rect.y + title.rect.w, percent.rect.y);
    EXPECT_FALSE(title.interactable);
}

// Draws the splash as a player sees it at 540x960 and checks the golden fill ends where the share says;
// with TERRITORY_SHOTS_DIR set, the frames are kept there as PNG files.
TEST_F(ProgressBarFixture, TheDrawnFillEndsAtItsShare) {
    HeadlessRenderer renderer(540, 960);
    SdlTextLayout text(FontStyle::Bold);
    const char* shots = std::getenv("TERRITORY_SHOTS_DIR");
    if (shots != nullptr) std::printf("the splash was built in %.1f ms\n", splash.buildMilliseconds());
    for (const float share : {0.0f, 0.42f, 0.97f}) {
        bar.UpdateProgress(share);
        menu.run(menu.loop.fixedDt());
        renderer.device().beginFrame({0, 0, 0, 1});
        menu.canvas.draw(renderer.device(), &text);
        renderer.device().endFrame();
        const Image frame = renderer.readPixels();
        if (shots != nullptr) {
            renderer.saveScreenshot(std::filesystem::path(shots) /
                                    ("splash-" + std::to_string(static_cast<int>(share * 100)) + ".png"));
        }
        // The bar's groove runs over 478 pixels from x = 31 on the screen, at its centre line.
        const int y = 960 - 125;
        const auto isGold = [&](int x) {
            const std::uint8_t* px = frame.at(x, y);
            return px[0] > 200 && px[1] > 130 && px[2] < 120;
        };
        for (int x = 40; x < 500; x += 20) {
            // Samples within 0.03 of the share are skipped, as the edge falls there. For 0.42, x =
            // 200 gives 0.35 and must be gold, 260 gives 0.48 and must not be, and 220 and 240 go
            // unchecked.
            const float along = static_cast<float>(x - 31) / 478.0f;
            if (along < share - 0.03f) {
                EXPECT_TRUE(isGold(x)) << "share " << share << " at x " << x;
            } else if (along > share + 0.03f) {
                EXPECT_FALSE(isGold(x)) << "share " << share << " at x " << x;
            }
        }
    }
}

}  // namespace
}  // namespace territory
