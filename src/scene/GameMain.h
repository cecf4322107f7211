// The main scene's driver: it owns the drawn world (scene objects, camera, content, region groups),
// generates the world from the map preset at start-up, builds the menu map, turns a level into a
// battle and back, and steps and draws the frame. The window, the headless screenshots and the
// battle-watching command all run the game through it.
#pragma once

#include <memory>
#include <vector>

#include "battle/BattleContext.h"
#include "battle/BattleRoster.h"
#include "battle/MatchController.h"
#include "engine/Camera2D.h"
#include "engine/FrameBuilder.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/UiCanvas.h"
#include "presentation/CameraScript.h"
#include "presentation/ContentManager.h"
#include "presentation/RegionView.h"
#include "presentation/ViewFactory.h"
#include "world/GameScene.h"
#include "scene/IBattleMapDisplay.h"

namespace territory {

class FrameLoop;
class IRenderDevice;
class ITextLayout;
class TownViewMaker;
class UnitSprites;
class VFXManager;
struct EntireMap;
struct EntirePreset;

class GameMain final : public IBattleMapDisplay {
public:
    // A driver stepping with loop's clock, timers and tweens, drawing on a screen of that size.
    GameMain(FrameLoop& loop, float2 screen);
    ~GameMain() override;
    GameMain(const GameMain&) = delete;
    GameMain& operator=(const GameMain&) = delete;

    FrameLoop& loop;
    Scene mainScene{"MainScene"};
    Camera2D camera;
    CameraScript cameraScript;
    UiCanvas ui;             // the screen-space layer over the map (menus, battle controls)
    ContentManager content;  // filled by the caller before Init
    ViewFactory views;
    SeededRandom random;
    BattleContext game;

    std::shared_ptr<const EntireMap> map;
    std::unique_ptr<GameScene> scene;
    std::unique_ptr<BattleRoster> roster;
    std::unique_ptr<MatchController> match;
    std::vector<std::unique_ptr<RegionViewGroup>> groups;  // one per pack
    std::shared_ptr<Material> playerFrontMaterial;
    std::vector<std::shared_ptr<Material>> keptMaterials;
    Water2DScript* water = nullptr;
    SpriteObject* backdrop = nullptr;
    Color clearColor{0.09f, 0.27f, 0.42f, 1};

    // Generates the world (the given preset, else the shipped one, else the built-in default) and
    // builds the menu map.
    void Init(const EntirePreset* preset = nullptr);
    // Rebuilds the menu map for the user's progress, removing any battle.
    void UpdateProgressVisuals();
    // Puts the camera on the user's current level at once.
    void PrepositionCamera();
    // Builds the battle of user level i_level and starts its match; with everyoneComputer the
    // user's seat is played by the default computer strategy too.
    void SetLevel(int i_level, bool everyoneComputer = false);
    // Frames the battle's towns.
    void FrameBattle();

    // The designers' previews, shown instead of the menu map.
    enum class Preview { Full, Level, Regions };
    void ShowPreview(Preview kind, int i_level = 0);
    // Frames the whole world.
    void FrameWorld();
    // Makes s the scene the driver's players, towns and views belong to (the preview builders).
    void adoptScene(GameScene& s);
    // Keeps materials that a scene's objects draw with for as long as the scene is shown.
    void keepMaterials(std::vector<std::shared_ptr<Material>> materials);

    // One frame's steps around the loop's own: the match and the scene before the timers, the
    // late steps after; returns false when a battle has just ended.
    void update(float dt);
    void lateUpdate(float dt);
    // Draws the frame.
    void render(IRenderDevice& device, ITextLayout* text);
    // Screen size changed.
    void resize(float2 screen);

    // The display half of turning a level into a battle.
    std::pair<const Material*, const Material*> townMaterials(const GameScene& s, const LevelPack& pack,
                                                              int packIndex) override;
    void showBattleMap(GameScene& s) override;

private:
    void destroyShown(GameScene& s);
    // Ends the current scene: its battle, its views and the scene itself.
    void dropScene();

    std::uint64_t customisationListener_ = 0;
    FrameBuilder mapFrame_;
    std::unique_ptr<TownViewMaker> townViews_;
    std::unique_ptr<VFXManager> vfx_;
    std::unique_ptr<UnitSprites> unitSprites_;
};

}  // namespace territory
