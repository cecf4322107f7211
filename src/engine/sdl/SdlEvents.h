// SDL's events as the game reads them: mouse and touch become the primary pointer, window events
// become focus, pause and quit signals. The window feeds its events through this; tests push SDL
// events and read them back the same way, with no window at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Vec.h"
#include "engine/sdl/SdlRenderDevice.h"

union SDL_Event;

namespace territory {

// What the events of a frame said besides the pointer.
struct WindowSignals {
    bool quit = false;            // the window was closed or the program asked to stop
    std::optional<bool> focused;  // the latest focus change, if any
    std::optional<bool> paused;   // the latest pause change (minimised or sent to the background)
    bool resized = false;         // the drawable size changed
    bool back = false;            // the back key (Escape, or a phone's back button) was pressed
    std::vector<std::string> keys;  // the other keys pressed, by their SDL names ("W", ",", "Keypad +")
};

class SdlEventTranslator {
public:
    // How window coordinates reach drawing pixels: mouse positions come in window units, which are
    // fewer than output pixels on a high-density screen; finger positions come as 0..1 of the window.
    // The drawing area is where the picture sits in the output (inside any letterbox bars).
    void setMapping(float2 windowSize, float2 outputSize, PixelRect drawArea);

    // Applies one event to the pointer and the signals; events of other kinds are ignored.
    void handle(const SDL_Event& event, PointerInput& pointer, WindowSignals& signals);
    // Reads every pending SDL event through handle.
    void pollAll(PointerInput& pointer, WindowSignals& signals);

    // Fingers on the screen now.
    int fingersDown() const { return fingers_; }

private:
    float2 fromWindow(float x, float y) const;
    float2 fromNormalised(float x, float y) const;

    float2 scale_{1, 1};
    float2 outputSize_{1, 1};
    float2 origin_;
    // The finger that drives the pointer: the first to touch while no other did.
    std::optional<std::int64_t> primaryFinger_;
    std::int64_t primaryDevice_ = 0;
    int fingers_ = 0;
};

}  // namespace territory
