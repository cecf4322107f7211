// What the results, unlock, coin-flight, battle, hint and intro tests share: a 540x960 canvas driven
// by a fixed-step frame loop, a sound service that records what it is asked, and taps on named
// elements the way a player makes them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Feedback.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/UiCanvas.h"
#include "screens/PanelsController.h"
#include "screens/UiKit.h"
#include "services/Audio.h"
#include "screens/ScreenTestSupport.h"

namespace territory::test {

// The results screens' fixture: no double-tap guard, so a test can press one button after another.
class ScreenFixture {
public:
    ScreenFixture() {
        PanelsController::Reset();
        canvas.inputBlock = &block;
        loop.onUpdate([this](float dt) { canvas.update(dt); });
        loop.onLateUpdate([this](float dt) { canvas.lateUpdate(dt); });
    }
    ~ScreenFixture() { PanelsController::Reset(); }

    // Runs frames of 1/60 s for about that long.
    void seconds(float s) {
        const int frames = static_cast<int>(std::ceil(s * 60.0f - 1e-3f));
        for (int i = 0; i < frames; ++i) loop.runFrame();
    }

    std::vector<ui::NamedElement> shown() { return ui::shownNamedElements(canvas); }
    bool isShown(std::string_view name) {
        const auto all = shown();
        return ui::findShown(all, name) != nullptr;
    }
    // The shown element's text ("" and a failure when it is not shown).
    std::string textOf(std::string_view name) {
        const auto all = shown();
        const ui::NamedElement* e = ui::findShown(all, name);
        EXPECT_NE(e, nullptr) << name << " is not shown";
        return e ? e->text : std::string();
    }
    // The shown buttons among the names, in the order given.
    std::vector<std::string> shownOf(const std::vector<std::string>& names) {
        const auto all = shown();
        std::vector<std::string> out;
        for (const std::string& n : names) {
            if (ui::findShown(all, n)) out.push_back(n);
        }
        return out;
    }
    // Presses and releases at the centre of the shown element, then lets the press effect play out.
    void tap(std::string_view name) {
        const auto all = shown();
        const ui::NamedElement* e = ui::findShown(all, name);
        ASSERT_NE(e, nullptr) << name << " is not shown";
        EXPECT_TRUE(e->interactable) << name << " does not take a tap now";
        tapAt({e->rect.x + e->rect.z * 0.5f, e->rect.y + e->rect.w * 0.5f});
    }
    // Presses and releases at a screen pixel, then lets the press effect play out.
    void tapAt(float2 at) { holdAt(at, 0); }
    // Presses at a screen pixel, keeps the finger down for about that long, releases, then lets the
    // press effect play out.
    void holdAt(float2 at, float heldSeconds) {
        pointer.beginFrame();
        pointer.press(at);
        canvas.processPointer(pointer);
        seconds(heldSeconds);
        pointer.beginFrame();
        pointer.release(at);
        canvas.processPointer(pointer);
        seconds(0.3f);
    }
    // The centre of the shown element, in screen pixels (a failure when it is not shown).
    float2 centreOf(std::string_view name) {
        const auto all = shown();
        const ui::NamedElement* e = ui::findShown(all, name);
        EXPECT_NE(e, nullptr) << name << " is not shown";
        return e ? float2{e->rect.x + e->rect.z * 0.5f, e->rect.y + e->rect.w * 0.5f} : float2{};
    }

    FrameLoop loop{1.0f / 60.0f};
    UiInputBlock block;
    UiCanvas canvas{{540, 960}};
    RecordingAudio audio;
    QuietVibrator vibration;
    ui::ScreenContext ctx{canvas, loop.tweens(), loop.timers(), audio, vibration, nullptr};
    PointerInput pointer;
};

}  // namespace territory::test
