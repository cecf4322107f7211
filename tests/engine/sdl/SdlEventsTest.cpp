/*
 * Feeds hand-made SDL events to the event translator and checks what it writes into the pointer
 * and the window signals. Most tests go through the fixture's frame(), which starts a pointer
 * frame, pushes the events into SDL's real queue and polls them back. Pointer tests spanning
 * several frames build on the state left by the frame before: down and up last one frame, while
 * held, position and touchCount carry over. The letterbox test skips the queue and hands its
 * events straight to a translator of its own.
 */
#include "engine/sdl/SdlEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace territory {
namespace {

// A window of 540x960 units on a screen of two pixels per unit, the picture filling it.
class SdlEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Anything already waiting in the queue would be read by the test's first poll and mix
        // with the events it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The window's size in units, its size in pixels, then the picture's rectangle in those
        // pixels. Here 1080 / 540 = 2, so a mouse at (100, 200) is placed at (200, 400).
        events.setMapping({540, 960}, {1080, 1920}, {0, 0, 1080, 1920});
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Starts a frame, pushes the events into SDL's queue and reads them back as the window does.
    void frame(std::initializer_list<SDL_Event> pushed) {
        // This has to come before the poll: it ends the last frame's down and up, and the poll
        // then raises the new ones.
        pointer.beginFrame();
        // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it and
        // a negative value is an error. The loop copies each event because the call takes a
        // non-const pointer.
        for (SDL_Event e : pushed) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        events.pollAll(pointer, signals);
    }

    // Positions are in window units, not pixels. The which argument tells a real mouse (0 here)
    // from SDL_TOUCH_MOUSEID, the id SDL puts on mouse events it makes out of touches.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // Unlike the mouse, a finger's x and y are shares of the window from 0 to 1. The device
    // defaults to an ordinary touch device; SDL_MOUSE_TOUCHID marks touches SDL makes out of mouse
    // clicks.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    SdlEventTranslator events;
    PointerInput pointer;
    WindowSignals signals;
};

TEST_F(SdlEventsTest, AClickPressesMovesAndReleasesThePointerInDrawingPixels) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)});
    EXPECT_TRUE(pointer.down);
    EXPECT_TRUE(pointer.held);
    EXPECT_FALSE(pointer.up);
    EXPECT_EQ(pointer.position, float2(200, 400));
    EXPECT_EQ(pointer.touchCount, 1);

    frame({mouseMotion(110, 230)});
    EXPECT_FALSE(pointer.down);
    EXPECT_TRUE(pointer.held);
    EXPECT_EQ(pointer.position, float2(220, 460));

    // The release comes at a new place with no motion event before it, so the button event itself
    // has to move the pointer.
    frame({mouseButton(SDL_MOUSEBUTTONUP, 120, 240)});
    EXPECT_TRUE(pointer.up);
    EXPECT_FALSE(pointer.held);
    EXPECT_EQ(pointer.position, float2(240, 480));
    EXPECT_EQ(pointer.touchCount, 0);
}

TEST_F(SdlEventsTest, APressAndReleaseInOneFrameAreBothSeen) {
    // Both events fall into one poll: down and up record that each happened, while held tells only
    // how the frame ended.
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), mouseButton(SDL_MOUSEBUTTONUP, 10, 10)});
    EXPECT_TRUE(pointer.down);
    EXPECT_TRUE(pointer.up);
    EXPECT_FALSE(pointer.held);
}

TEST_F(SdlEventsTest, AFingerIsPlacedFromItsShareOfTheWindow) {
    frame({finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)});
    EXPECT_TRUE(pointer.down);
    EXPECT_TRUE(pointer.held);
    // Half of 1080 pixels is 540 and a quarter of 1920 is 480.
    EXPECT_EQ(pointer.position, float2(540, 480));
    EXPECT_EQ(pointer.touchCount, 1);

    frame({finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f)});
    EXPECT_EQ(pointer.position, float2(810, 960));

    frame({finger(SDL_FINGERUP, 7, 1.0f, 1.0f)});
    EXPECT_TRUE(pointer.up);
    EXPECT_FALSE(pointer.held);
    EXPECT_EQ(pointer.position, float2(1080, 1920));
    EXPECT_EQ(pointer.touchCount, 0);
}

TEST_F(SdlEventsTest, TheFirstFingerDrivesThePointerAndEveryFingerIsCounted) {
    frame({finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f)});
    EXPECT_EQ(pointer.touchCount, 2);
    EXPECT_EQ(pointer.position, float2(108, 192));

    // The second finger moves, but the first one drives, so the position stays at a tenth of the
    // picture.
    frame({finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f)});
    EXPECT_EQ(pointer.position, float2(108, 192));

    frame({finger(SDL_FINGERUP, 2, 0.8f, 0.8f)});
    EXPECT_FALSE(pointer.up);
    EXPECT_TRUE(pointer.held);
    EXPECT_EQ(pointer.touchCount, 1);

    // The count goes from 1 to 2 and back to 1. The driving finger lifts at (0.2, 0.2), which
    // places the pointer at (216, 384) even though another finger still touches.
    frame({finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0.2f, 0.2f)});
    EXPECT_TRUE(pointer.up);
    EXPECT_FALSE(pointer.held);
    EXPECT_EQ(pointer.touchCount, 1);  // the third finger still touches, but does not take over
    EXPECT_EQ(pointer.position, float2(216, 384));

    frame({finger(SDL_FINGERUP, 3, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f)});
    EXPECT_TRUE(pointer.down);  // with nobody driving, the next finger to touch does
    EXPECT_EQ(pointer.touchCount, 1);
    EXPECT_EQ(pointer.position, float2(540, 960));
}

TEST_F(SdlEventsTest, TheMouseEventsSdlMakesOfTouchesAreNotCountedTwice) {
    // The made-up press at (270, 480) maps to the finger's own place, (540, 960). It is the
    // motion, which would map to (600, 1000), that shows in the position if such events are let
    // through.
    frame({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
           mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
           mouseMotion(300, 500, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(pointer.down);
    EXPECT_EQ(pointer.position, float2(540, 960));

    frame({mouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(pointer.up);
    EXPECT_TRUE(pointer.held);
    EXPECT_EQ(pointer.touchCount, 1);

    // And the touches SDL can make of mouse clicks.
    frame({finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f, SDL_MOUSE_TOUCHID), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    // The real finger has lifted, so 0 is left; counting finger 9, which came from the mouse,
    // would leave 1.
    EXPECT_EQ(pointer.touchCount, 0);
    EXPECT_FALSE(pointer.held);
}

TEST_F(SdlEventsTest, OnlyTheLeftButtonPresses) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
           mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE)});
    EXPECT_FALSE(pointer.down);
    EXPECT_FALSE(pointer.held);
}

TEST_F(SdlEventsTest, PositionsAreMeasuredFromTheLetterboxedPicture) {
    // A 1200x960 window (one pixel per unit) with a 540x960 picture between bars of 330.
    struct Case {
        SDL_Event event;
        float2 expected;
    } cases[] = {
        {mouseButton(SDL_MOUSEBUTTONDOWN, 330, 0), {0, 0}},
        {mouseButton(SDL_MOUSEBUTTONDOWN, 600, 480), {270, 480}},
        {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 10), {-230, 10}},  // in a bar: outside the picture
        {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), {270, 480}},
    };
    // The bars are (1200 - 540) / 2 = 330 wide. A mouse at x = 100 gives 100 - 330 = -230, which
    // is not clamped to the picture, and the finger gives 0.5 * 1200 - 330 = 270.
    for (const Case& c : cases) {
        // No case releases its press, so each gets a new pointer and translator; otherwise the
        // finger would arrive while the mouse button was still held.
        PointerInput fresh;
        SdlEventTranslator translator;
        translator.setMapping({1200, 960}, {1200, 960}, {330, 0, 540, 960});
        translator.handle(c.event, fresh, signals);
        EXPECT_EQ(fresh.position, c.expected);
    }
}

TEST_F(SdlEventsTest, WindowEventsBecomeSignals) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Where a case expects {}, the field keeps the value it starts with. Of two opposite events in
    // one poll the later one decides, so focus lost and then gained expects true.
    struct Case {
        std::vector<SDL_Event> pushed;
        WindowSignals expected;
    } cases[] = {
        {{window(SDL_WINDOWEVENT_FOCUS_LOST)}, {false, false, {}, false, false, {}}},
        {{window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)}, {false, true, {}, false, false, {}}},
        {{window(SDL_WINDOWEVENT_MINIMIZED)}, {false, {}, true, false, false, {}}},
        {{window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED)}, {false, {}, false, false, false, {}}},
        {{window(SDL_WINDOWEVENT_SIZE_CHANGED)}, {false, {}, {}, true, false, {}}},
        {{quit}, {true, {}, {}, false, false, {}}},
        {{window(SDL_WINDOWEVENT_CLOSE)}, {true, {}, {}, false, false, {}}},
        {{mouseMotion(1, 1)}, {false, {}, {}, false, false, {}}},
    };
    for (const Case& c : cases) {
        // Starting from default signals keeps a quit or resize raised by one case from showing up
        // in the next.
        signals = {};
        for (SDL_Event e : c.pushed) ASSERT_EQ(SDL_PushEvent(&e), 1);
        events.pollAll(pointer, signals);
        EXPECT_EQ(signals.quit, c.expected.quit);
        EXPECT_EQ(signals.focused, c.expected.focused);
        EXPECT_EQ(signals.paused, c.expected.paused);
        EXPECT_EQ(signals.resized, c.expected.resized);
    }
}

// Escape is the back key; every other key comes by its name (the developers' shortcuts read them),
// and a key held down repeating counts once.
TEST_F(SdlEventsTest, KeysBecomeTheBackKeyOrTheirNames) {
    const auto key = [](SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return e;
    };
    for (SDL_Event e : {key(SDLK_ESCAPE), key(SDLK_w), key(SDLK_w, 1), key(SDLK_COMMA)}) {
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    events.pollAll(pointer, signals);
    EXPECT_TRUE(signals.back);
    // Four key events leave two names: Escape goes to back instead of the list, and the repeated W
    // adds nothing.
    EXPECT_EQ(signals.keys, (std::vector<std::string>{"W", ","}));
}

}  // namespace
}  // namespace territory
