// The story scene of the first start: the illustrated story with its dialogs, the skin choice, the
// tutorial battle on the world map, the closing dialog; then the main scene.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/SceneRun.h"

namespace territory {

class ContentManager;
class IAudioManager;
class IVibrator;
struct EntirePreset;

class StorySceneRun final : public SceneRun {
public:
    struct Needs {
        float2 screen;
        ContentManager* content = nullptr;  // the run's pictures, the story's among them
        const EntirePreset* preset = nullptr;
        IAudioManager* audio = nullptr;
        IVibrator* vibration = nullptr;
        std::optional<std::uint32_t> seed;
        int frameRate = 60;
    };
    explicit StorySceneRun(Needs needs);
    ~StorySceneRun() override;

    const char* name() const override;
    void step(const PointerInput& pointer) override;
    void render(IRenderDevice& device, ITextLayout* text, UiCanvas* overlay) override;
    void resize(float2 screen) override;
    UiCanvas& ui() override;
    void back() override;
    void focusChanged(bool focused) override;
    GameMain* game() override;
    std::vector<std::string> openPanels() const override;
    std::string openPopup() const override;
    bool hintShown() const override;

    // Where the story stands: its state's name and the dialog on screen.
    std::string storyState() const;
    int dialogIndex() const;
    // Where the tutorial battle stands: "idle", "zoom", "running", "paused" or "finished".
    std::string tutorialPhase() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace territory
