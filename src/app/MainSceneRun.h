// The main scene: the world map with the menus, the shop and the settings, the battles and their
// results, the ads' cards; brought up as the main scene starts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/SceneRun.h"

namespace territory {

class AssetsManager;
class ContentManager;
class GameServices;
class IAudioManager;
struct EntirePreset;

class MainSceneRun final : public SceneRun {
public:
    struct Needs {
        float2 screen;
        ContentManager* content = nullptr;  // the run's pictures, painted
        const EntirePreset* preset = nullptr;
        AssetsManager* assets = nullptr;
        GameServices* services = nullptr;
        IAudioManager* audio = nullptr;  // the run's sound and music
        std::optional<std::uint32_t> seed;
        int frameRate = 60;
        bool devTools = false;
        std::function<void(const std::string&)> openUrl;
    };
    // Brings the main scene up over the world the run generated.
    explicit MainSceneRun(Needs needs);
    ~MainSceneRun() override;

    const char* name() const override;
    void step(const PointerInput& pointer) override;
    void render(IRenderDevice& device, ITextLayout* text, UiCanvas* overlay) override;
    void resize(float2 screen) override;
    UiCanvas& ui() override;
    void back() override;
    void focusChanged(bool focused) override;
    bool key(const std::string& name) override;
    GameMain* game() override;
    std::vector<std::string> openPanels() const override;
    std::string openPopup() const override;
    bool hintShown() const override;
    std::string currentAd() const override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace territory
