#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/Log.h"

namespace territory {

PixelRect portraitArea(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    // Compared in integers: w/h against 9/16 without rounding either way.
    if (outputWidth * 16 > outputHeight * 9) {
        const int w = outputHeight * 9 / 16;
        return {(outputWidth - w) / 2, 0, w, outputHeight};
    }
    const int h = outputWidth * 16 / 9;
    return {0, (outputHeight - h) / 2, outputWidth, h};
}

SdlWindow::SdlWindow(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("The window cannot open, no video: ") + SDL_GetError());
    }
    // SDL falls back on drivers that show nothing when no display is reachable; a window there would
    // run unseen. They count only when asked for by name (tests drive the window on "offscreen").
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the environment variable or the hint
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no display: SDL found only its " + driver + " video driver");
    }
    window_ = SDL_CreateWindow("Territory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
        SDL_SetWindowMinimumSize(window_, kDefaultWidth / 4, kDefaultHeight / 4);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            Log::info(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer_) {
        const std::string why = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("The window cannot open: " + why);
    }
    device_ = std::make_unique<SdlRenderDevice>(renderer_, SdlRenderDevice::FrameEnd::Present);
    focused_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    fitPicture();
}

SdlWindow::~SdlWindow() {
    device_.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::refreshRate() const {
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) return 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    // Some drivers leave the current mode's rate out; the display's first (best) mode usually has it.
    if (SDL_GetDisplayMode(display, 0, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 0;
}

void SdlWindow::fitPicture() {
    int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    const PixelRect area = portraitArea(outputW, outputH);
    device_->setDrawArea(area);
    events_.setMapping({static_cast<float>(windowW), static_cast<float>(windowH)},
                       {static_cast<float>(outputW), static_cast<float>(outputH)}, area);
}

void SdlWindow::pollEvents(PointerInput& pointer, bool& quit) {
    pointer.beginFrame();
    WindowSignals signals;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        events_.handle(event, pointer, signals);
        // Refitted at once, so the pointer events after a resize land in the new picture.
        if (signals.resized) {
            fitPicture();
            signals.resized = false;
        }
    }
    if (signals.focused && *signals.focused != focused_) {
        focused_ = *signals.focused;
        focusChanged(focused_);
    }
    if (signals.paused && *signals.paused != paused_) {
        paused_ = *signals.paused;
        pauseChanged(paused_);
    }
    if (signals.back) backPressed();
    for (const std::string& key : signals.keys) keyPressed(key);
    if (signals.quit) quit = true;
}

}  // namespace territory
