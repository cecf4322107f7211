// The primary pointer as the game reads it each frame: pressed or released this frame, held, where
// it is, and how many fingers touch the screen. The window fills it from SDL mouse and touch events
// (the first finger drives the pointer); headless runs and tests script it.
#pragma once

#include "engine/Vec.h"

namespace territory {

struct PointerInput {
    bool down = false;    // pressed during this frame
    bool up = false;      // released during this frame
    bool held = false;    // pressed now
    float2 position;      // screen pixels, y down
    int touchCount = 0;   // fingers on the screen (a held mouse button counts as one)

    // Clears the this-frame flags; called before the frame's events are read.
    void beginFrame() { down = up = false; }
    void press(float2 at) {
        position = at;
        down = held = true;
        if (touchCount == 0) touchCount = 1;
    }
    void release(float2 at) {
        position = at;
        up = true;
        held = false;
        touchCount = 0;
    }
    void move(float2 at) { position = at; }
};

}  // namespace territory
