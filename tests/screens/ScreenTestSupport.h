// What the menu, popup and kit tests share: a canvas at phone size with its own input block, a frame loop that
// drives the canvas, the tweens and the timers, the double-tap guard, a sound player that remembers
// what it played, and taps delivered the way a finger gives them.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Feedback.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/UiCanvas.h"
#include "screens/BlockUIManager.h"
#include "screens/PanelsController.h"
#include "screens/UiKit.h"
#include "services/Audio.h"
#include "support/RecordingAudio.h"

namespace territory::test {

// The menus' fixture: with the double-tap guard, which holds input for half a second after a press.
class MenuFixture {
public:
    MenuFixture() {
        PanelsController::Reset();
        canvas.inputBlock = &input;
        loop.onUpdate([this](float dt) { canvas.update(dt); });
        loop.onLateUpdate([this](float dt) { canvas.lateUpdate(dt); });
    }
    ~MenuFixture() { PanelsController::Reset(); }
    MenuFixture(const MenuFixture&) = delete;
    MenuFixture& operator=(const MenuFixture&) = delete;

    FrameLoop loop;
    UiCanvas canvas{{540, 960}};
    UiInputBlock input;
    RecordingAudio audio;
    QuietVibrator vibration;
    ui::ScreenContext ctx{canvas, loop.tweens(), loop.timers(), audio, vibration, nullptr};
    BlockUIManager blocker{loop.timers(), &input};

    // Runs frames for that many seconds of game time.
    void run(float seconds) {
        const auto frames = static_cast<int>(std::ceil(seconds / loop.fixedDt() - 1e-3f));
        for (int i = 0; i < frames; ++i) loop.runFrame();
    }

    // The element of that name as the player sees it now, or null when it is not shown.
    const ui::NamedElement* shown(std::string_view name) {
        shown_ = ui::shownNamedElements(canvas);
        return ui::findShown(shown_, name);
    }

    // A finger's tap at the centre of the shown element: pressed in one frame, lifted in the next.
    // False when the element is not shown.
    bool tap(std::string_view name) {
        const ui::NamedElement* e = shown(name);
        if (e == nullptr) return false;
        const float2 centre{e->rect.x + e->rect.z * 0.5f, e->rect.y + e->rect.w * 0.5f};
        PointerInput pointer;
        pointer.press(centre);
        canvas.processPointer(pointer);
        loop.runFrame();
        pointer.beginFrame();
        pointer.release(centre);
        canvas.processPointer(pointer);
        loop.runFrame();
        return true;
    }

private:
    std::vector<ui::NamedElement> shown_;
};

}  // namespace territory::test
