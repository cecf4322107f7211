// The game's window: "Territory" in portrait, 540x960 to start with, resizable. The picture keeps its
// 9:16 shape whatever the window's: it is letterboxed (black bars) inside the window rather than
// forcing the window's size, which window managers may refuse. The window owns its renderer and
// render device and turns its events into the frame's pointer state and focus, pause and quit signals.
#pragma once

#include <memory>

#include "engine/Input.h"
#include "engine/Signal.h"
#include "engine/sdl/SdlEvents.h"
#include "engine/sdl/SdlRenderDevice.h"

struct SDL_Window;
struct SDL_Renderer;

namespace territory {

// The largest 9:16 rectangle centred in an output of that size: where the picture goes.
PixelRect portraitArea(int outputWidth, int outputHeight);

class SdlWindow {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Opens the window; throws std::runtime_error when there is no display or no renderer.
    explicit SdlWindow(int width = kDefaultWidth, int height = kDefaultHeight);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Draws into the letterboxed picture; its size follows the window.
    SdlRenderDevice& device() { return *device_; }
    // Reads the frame's events, once per frame before anything reads the pointer: starts the
    // pointer's frame, applies mouse and touch, raises focusChanged and pauseChanged, and sets quit
    // when the window was closed (it is never cleared here).
    void pollEvents(PointerInput& pointer, bool& quit);

    // The SDL window itself, for what the game sets on it beyond this class (icon, full screen).
    SDL_Window* sdlWindow() const { return window_; }
    // The refresh rate of the display the window is on, in hertz; 0 when the display does not say.
    int refreshRate() const;

    bool hasFocus() const { return focused_; }
    bool isPaused() const { return paused_; }
    // Raised with true when the window gains the keyboard focus, false when it loses it.
    Signal<bool> focusChanged;
    // Raised with true when the window is minimised or sent to the background, false when it is back.
    Signal<bool> pauseChanged;
    // Raised when the back key is pressed.
    Signal<> backPressed;
    // Any other key pressed, by its SDL name ("W", ",", "Keypad +").
    Signal<std::string> keyPressed;

private:
    void fitPicture();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    SdlEventTranslator events_;
    bool focused_ = true;
    bool paused_ = false;
};

}  // namespace territory
