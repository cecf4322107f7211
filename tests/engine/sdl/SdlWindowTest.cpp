/*
 * Tests how the window fits a portrait picture into any size, and how it turns SDL events into
 * pointer state, a quit flag and change notices. The fitting arithmetic is checked without a
 * window, one test opens a window on the desktop and is skipped where no display is announced, and
 * the rest use SDL's offscreen driver. Those share a fixture that opens a new window for each test
 * and pushes events through SDL's queue before polling.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace territory {
namespace {

TEST(SdlWindowTest, ThePictureIsTheLargestCentredPortraitInTheWindow) {
    // The picture is 9:16, rounded down to whole pixels. For 1000x1000 the width is 1000 * 9 / 16
    // = 562.5, so 562, and the left bar is (1000 - 562) / 2 = 219. A window with no width gives an
    // empty rectangle.
    struct Case {
        int w, h;
        PixelRect expected;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {1080, 1920, {0, 0, 1080, 1920}},
        {1080, 960, {270, 0, 540, 960}},   // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},   // too tall: bars above and below
        {1000, 1000, {219, 0, 562, 1000}},
        {541, 960, {0, 0, 540, 960}},      // an odd pixel to spare stays on the right
        {0, 960, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(portraitArea(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

// Looks only at the environment variables of X11 and Wayland and does not try to connect. A
// variable set to an empty string counts as missing.
bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

TEST(SdlWindowTest, OpensInPortraitAndShowsAFrame) {
    if (!displayAvailable()) GTEST_SKIP() << "no display to open a window on";
    SdlWindow window;
    // Cross-multiplying compares the 9:16 ratio in whole numbers, without rounding.
    EXPECT_EQ(window.device().width() * 16, window.device().height() * 9);
    EXPECT_GE(window.device().width(), SdlWindow::kDefaultWidth);

    PointerInput pointer;
    bool quit = false;
    window.pollEvents(pointer, quit);
    window.device().beginFrame({0.2f, 0.3f, 0.4f, 1});
    window.device().endFrame();

    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    window.pollEvents(pointer, quit);
    EXPECT_TRUE(quit);
}

// The window on SDL's offscreen video driver: no display needed, and the window's own logic (fitting
// the picture after a resize, placing the pointer in it, raising signals) runs as on a desktop.
class OffscreenWindowTest : public ::testing::Test {
protected:
    // SDL picks its video driver when video starts, so the hint must be set before the window is
    // made and would do nothing if video were already running. The first check therefore also
    // needs the previous test's window to have shut video down. Override priority lets the hint
    // win over an environment variable.
    void SetUp() override {
        ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO)) << "video already started with another driver";
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        window_ = std::make_unique<SdlWindow>();
        // The driver is chosen by now; resetting the hint leaves later tests with their usual one.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    SdlWindow& window() { return *window_; }

    void frame(std::initializer_list<SDL_Event> pushed) {
        for (SDL_Event e : pushed) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        window().pollEvents(pointer, quit);
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    std::unique_ptr<SdlWindow> window_;
    PointerInput pointer;
    bool quit = false;
};

TEST_F(OffscreenWindowTest, TheRefreshRateIsTheOneOfTheWindowsDisplay) {
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window().sdlWindow()), &mode), 0) << SDL_GetError();
    // The offscreen driver may leave the rate out; a display that says nothing reads as 0, never a guess.
    if (mode.refresh_rate > 0) {
        EXPECT_EQ(window().refreshRate(), mode.refresh_rate);
    } else {
        EXPECT_GE(window().refreshRate(), 0);
    }
}

TEST_F(OffscreenWindowTest, AfterAResizeThePictureStaysPortraitAndThePointerLandsInIt) {
    EXPECT_EQ(window().device().drawArea(), (PixelRect{0, 0, 540, 960}));
    struct Case {
        int w, h;
        PixelRect area;
        SDL_Event press;
        float2 expected;
    } cases[] = {
        {1080, 960, {270, 0, 540, 960}, {}, {270, 480}},
        {540, 1200, {0, 120, 540, 960}, {}, {270, 480}},
        {270, 480, {0, 0, 270, 480}, {}, {135, 240}},
    };
    // Fills in the presses the table leaves empty: a left click in the middle of the window. For
    // 1080x960 that is (540, 480), and taking off the 270 bar gives (270, 480).
    for (Case& c : cases) {
        c.press.type = SDL_MOUSEBUTTONDOWN;
        c.press.button.button = SDL_BUTTON_LEFT;
        c.press.button.x = c.w / 2;
        c.press.button.y = c.h / 2;
    }
    for (const Case& c : cases) {
        // The size changes before the press is polled, so the press must be placed by the new
        // picture area and not by the previous case's.
        SDL_SetWindowSize(window().sdlWindow(), c.w, c.h);
        frame({c.press});
        EXPECT_EQ(window().device().drawArea(), c.area) << c.w << "x" << c.h;
        EXPECT_EQ(window().device().width(), c.area.w);
        EXPECT_TRUE(pointer.down);
        EXPECT_EQ(pointer.position, c.expected) << c.w << "x" << c.h;
        window().device().beginFrame({0, 0, 1, 1});
        window().device().endFrame();
    }
}

TEST_F(OffscreenWindowTest, FocusAndPauseAreRaisedOnlyWhenTheyChange) {
    std::vector<bool> focus;
    std::vector<bool> pause;
    window().focusChanged.connect([&](bool f) { focus.push_back(f); });
    window().pauseChanged.connect([&](bool p) { pause.push_back(p); });

    frame({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_TRUE(window().hasFocus());
    focus.clear();  // whether that was a change depends on the driver's first state
    // Repeated events must add nothing: two losses and a gain give one false and one true, and a
    // minimize with two restores gives one true and one false.
    frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    frame({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    frame({windowEvent(SDL_WINDOWEVENT_MINIMIZED)});
    frame({windowEvent(SDL_WINDOWEVENT_RESTORED)});
    frame({windowEvent(SDL_WINDOWEVENT_RESTORED)});
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(pause, (std::vector<bool>{true, false}));
    EXPECT_FALSE(quit);

    frame({windowEvent(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(quit);
}

TEST_F(OffscreenWindowTest, EachPollStartsThePointersFrame) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    frame({press});
    EXPECT_TRUE(pointer.down);
    // An empty poll still ends the press's down, while held stays because no release came.
    frame({});
    EXPECT_FALSE(pointer.down);
    EXPECT_TRUE(pointer.held);
}

}  // namespace
}  // namespace territory
