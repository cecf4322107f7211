/*
 * Runs the splash screen as a scene of its own. The constructor hangs the controller, the splash
 * screen and the canvas on the frame loop, then starts the controller with the means to change the
 * frame rate. Each step passes the pointer to the canvas and runs one loop frame; render draws the
 * canvas over an empty world.
 */
#include "app/SplashSceneRun.h"

#include "engine/Camera2D.h"
#include "engine/FrameBuilder.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"
#include "engine/UiCanvas.h"
#include "scene/SceneLoading.h"
#include "scene/SplashController.h"
#include "screens/SplashUI.h"
#include "screens/UiKit.h"

namespace territory {

// Members are built in this order and destroyed in reverse: context refers to ui and the loop,
// splash to context, and controller to the splash's progress bar.
struct SplashSceneRun::Parts {
    explicit Parts(const Needs& n)
        : ui(n.screen),
          context{ui, loop.tweens(), loop.timers(), *n.audio, *n.vibration, n.content},
          splash(context),
          controller(*n.online, &splash.progressBar()) {}

    FrameLoop loop{1.0f / 60.0f};
    UiCanvas ui;
    ui::ScreenContext context;
    SplashUI splash;
    SplashController controller;
    Scene world{SceneLoadUtills::_SplashSceneName};  // nothing behind the splash's canvas
    Camera2D camera;
    FrameBuilder frame;
};

SplashSceneRun::SplashSceneRun(Needs needs) : parts_(std::make_unique<Parts>(needs)) {
    Parts& p = *parts_;
    p.loop.onUpdate([&p](float dt) {
        p.controller.update(dt);
        p.splash.update(dt);
        p.ui.update(dt);
    });
    p.loop.onLateUpdate([&p](float dt) { p.ui.lateUpdate(dt); });
    FrameRateControl rate;
    rate.refreshRate = needs.refreshRate;
    rate.targetFrameRate = needs.frameRate;
    // set is a copy because needs ends with the constructor. A rate of 30 makes each loop step
    // 1/30 s.
    rate.setTargetFrameRate = [&p, set = needs.setFrameRate](int fps) {
        p.loop.setFixedDt(1.0f / static_cast<float>(fps));
        if (set) set(fps);
    };
    p.controller.Start(rate);
}

SplashSceneRun::~SplashSceneRun() = default;

const char* SplashSceneRun::name() const { return SceneLoadUtills::_SplashSceneName; }

void SplashSceneRun::step(const PointerInput& pointer) {
    if (pointer.down || pointer.up) parts_->ui.layout();
    parts_->ui.processPointer(pointer);
    parts_->loop.runFrame();
}

void SplashSceneRun::render(IRenderDevice& device, ITextLayout* text, UiCanvas* overlay) {
    Parts& p = *parts_;
    drawFrame(p.frame, p.world, p.camera, p.ui, device, text, {0.04f, 0.12f, 0.24f, 1}, overlay);
}

void SplashSceneRun::resize(float2 screen) { parts_->ui.setScreenSize(screen); }
UiCanvas& SplashSceneRun::ui() { return parts_->ui; }

}  // namespace territory
