// One scene of a run, as the run steps and draws it: the splash, the story or the main scene. Each
// has its own frame loop (its timers and tweens end with it) and its own screen-space canvas.
#pragma once

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Vec.h"

namespace territory {

class GameMain;
class IRenderDevice;
class ITextLayout;
class UiCanvas;

class SceneRun {
public:
    virtual ~SceneRun() = default;
    // The scene's name ("SplashScene", "StorytellingScene", "MainScene").
    virtual const char* name() const = 0;
    // One frame with the pointer as the player left it.
    virtual void step(const PointerInput& pointer) = 0;
    // Draws the frame, with overlay (the device's own dialogs) over everything when given.
    virtual void render(IRenderDevice& device, ITextLayout* text, UiCanvas* overlay) = 0;
    virtual void resize(float2 screen) = 0;
    virtual UiCanvas& ui() = 0;
    // The back key: what is open closes, or a running battle asks whether to leave.
    virtual void back() = 0;
    virtual void focusChanged(bool focused) = 0;
    // A key other than the back key, by name; false when nothing took it.
    virtual bool key(const std::string&) { return false; }
    // The scene's battle driver, when it has one (the main scene's, the story's tutorial).
    virtual GameMain* game() = 0;
    // What the screens show, for the control interface.
    virtual std::vector<std::string> openPanels() const { return {}; }
    virtual std::string openPopup() const { return "None"; }
    virtual bool hintShown() const { return false; }
    virtual std::string currentAd() const { return ""; }
};

}  // namespace territory
