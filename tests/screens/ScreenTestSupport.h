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

namespace territory::test {

// Remembers every sound asked for: the sounds played in order, and every call as a line such as
// "Play 9" (the verb and the sound's number).
class RecordingAudio final : public IAudioManager {
public:
    std::vector<SoundType> played;
    std::vector<std::string> calls;
    void PlaySound(SoundType t) override {
        played.push_back(t);
        note("Play", t);
    }
    bool IsPlaying(SoundType) const override { return false; }
    void StopSound(SoundType t) override { note("Stop", t); }
    void PauseSound(SoundType t) override { note("Pause", t); }
    void UnpauseSound(SoundType t) override { note("Unpause", t); }
    void LowVolume(SoundType t) override { note("Low", t); }
    void ResetVolume(SoundType t) override { note("Reset", t); }
    void StartBattle() override {}
    void StopBattle() override {}
    void PauseBattle(bool) override {}
    // The settings' switches as they were passed on, in order.
    std::vector<bool> soundSwitches;
    std::vector<bool> musicSwitches;
    void ChangeSound(bool active) override { soundSwitches.push_back(active); }
    void ChangeMusic(bool active) override { musicSwitches.push_back(active); }
    // How many times that call was made for that sound.
    int count(const std::string& verb, SoundType t) const {
        const std::string line = verb + " " + std::to_string(static_cast<int>(t));
        int n = 0;
        for (const std::string& c : calls) n += c == line ? 1 : 0;
        return n;
    }

private:
    void note(const char* verb, SoundType t) {
        calls.push_back(std::string(verb) + " " + std::to_string(static_cast<int>(t)));
    }
};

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
