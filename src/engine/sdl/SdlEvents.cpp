/*
 * Turns SDL's event queue into one primary pointer and a set of window signals. Mouse and finger
 * positions arrive in different units, and both become pixels counted from the drawing area's
 * top-left corner before they reach the pointer. That conversion uses the mapping last given to
 * setMapping, which must be called again when the window, output or drawing area changes. The
 * finger count and primary finger persist between calls; signals are only set or appended to, so
 * each frame needs a fresh set.
 */
#include "engine/sdl/SdlEvents.h"

#include <SDL.h>

#include <algorithm>

namespace territory {

void SdlEventTranslator::setMapping(float2 windowSize, float2 outputSize, PixelRect drawArea) {
    // A window size of zero, or less, gives scale 1 instead of a division by zero.
    scale_ = {windowSize.x > 0 ? outputSize.x / windowSize.x : 1.0f,
              windowSize.y > 0 ? outputSize.y / windowSize.y : 1.0f};
    outputSize_ = outputSize;
    origin_ = {static_cast<float>(drawArea.x), static_cast<float>(drawArea.y)};
}

// With a 960x540 window, a 1920x1080 output and a drawing area starting at x 656, mouse x 400
// becomes 400 * 2 - 656 = 144. Points on the letterbox bars are not clamped, so they fall outside
// the area.
float2 SdlEventTranslator::fromWindow(float x, float y) const { return float2{x, y} * scale_ - origin_; }

float2 SdlEventTranslator::fromNormalised(float x, float y) const { return float2{x, y} * outputSize_ - origin_; }

void SdlEventTranslator::handle(const SDL_Event& event, PointerInput& pointer, WindowSignals& signals) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL repeats every touch as a mouse event; the finger events already counted it.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        const float2 at = fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            pointer.press(at);
        } else {
            pointer.release(at);
            pointer.touchCount = fingers_;
        }
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        pointer.move(fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // And the other way round, when mouse-to-touch translation is switched on.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        // Both ids must match, since finger ids from two touch devices could coincide.
        const bool primary = primaryFinger_ && *primaryFinger_ == event.tfinger.fingerId &&
                             primaryDevice_ == event.tfinger.touchId;
        const float2 at = fromNormalised(event.tfinger.x, event.tfinger.y);
        if (event.type == SDL_FINGERDOWN) {
            ++fingers_;
            // Later fingers only raise the count. When the primary lifts, none still resting takes
            // over; the next one to land does.
            if (!primaryFinger_) {
                primaryFinger_ = event.tfinger.fingerId;
                primaryDevice_ = event.tfinger.touchId;
                pointer.press(at);
            }
            pointer.touchCount = fingers_;
        } else if (event.type == SDL_FINGERUP) {
            // Stays at zero if a finger lifts whose touch was never counted.
            fingers_ = std::max(0, fingers_ - 1);
            if (primary) {
                primaryFinger_.reset();
                pointer.release(at);
            }
            pointer.touchCount = fingers_;
        } else if (primary) {
            pointer.move(at);
        }
        break;
    }
    case SDL_KEYDOWN:
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
            signals.back = true;
        } else if (const char* key = SDL_GetKeyName(event.key.keysym.sym); key && *key) {
            // Keys that SDL has no name for are dropped.
            signals.keys.emplace_back(key);
        }
        break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        signals.quit = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        signals.paused = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        signals.paused = false;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: signals.focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: signals.focused = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: signals.paused = true; break;
        case SDL_WINDOWEVENT_RESTORED: signals.paused = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: signals.resized = true; break;
        case SDL_WINDOWEVENT_CLOSE: signals.quit = true; break;
        default: break;
        }
        break;
    default:
        break;
    }
}

void SdlEventTranslator::pollAll(PointerInput& pointer, WindowSignals& signals) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, pointer, signals);
}

}  // namespace territory
