// The splash scene: the game's crest and the loading bar while the online services start and the
// next scene (the story at the first start, else the main scene) loads in the background.
#pragma once

#include <functional>
#include <memory>

#include "app/SceneRun.h"

namespace territory {

class ContentManager;
class IAudioManager;
class IOnlineStart;
class IVibrator;

class SplashSceneRun final : public SceneRun {
public:
    struct Needs {
        float2 screen;
        IOnlineStart* online = nullptr;
        IAudioManager* audio = nullptr;
        IVibrator* vibration = nullptr;
        ContentManager* content = nullptr;
        // The display's refresh rate (0: not known), the frame rate the run steps at now, and what
        // sets a new one.
        int refreshRate = 0;
        int frameRate = 60;
        std::function<void(int)> setFrameRate;
    };
    explicit SplashSceneRun(Needs needs);
    ~SplashSceneRun() override;

    const char* name() const override;
    void step(const PointerInput& pointer) override;
    void render(IRenderDevice& device, ITextLayout* text, UiCanvas* overlay) override;
    void resize(float2 screen) override;
    UiCanvas& ui() override;
    void back() override {}
    void focusChanged(bool) override {}
    GameMain* game() override { return nullptr; }

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace territory
