/*
 * Sets up the drawn world once, then reshapes one scene between menu map and battle. Init has to
 * come first: it creates the views, the map and the scene that SetLevel and UpdateProgressVisuals
 * go on to modify. SetLevel builds a battle without a match, and WatchLevel adds one and lets it
 * run. Replacing a scene goes through dropScene, with destroyShown as the hook that removes the
 * drawn objects. Per frame, update steps the match and input, lateUpdate syncs sprites and flushes
 * destroyed objects, and render draws.
 */
#include "scene/GameMain.h"

#include <optional>

#include "ai/PlayerControllerManager.h"
#include "battle/InputProcessor.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "engine/FrameBuilder.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "geometry/Utils.h"
#include "meta/UserDataManager.h"
#include "presentation/BoostViews.h"
#include "presentation/ColorSelector.h"
#include "presentation/ContentAssets.h"
#include "presentation/LabelObject.h"
#include "presentation/RegionLockUI.h"
#include "presentation/TownViewMaker.h"
#include "presentation/UnitSprites.h"
#include "presentation/VFXManager.h"
#include "services/AnalyticsManager.h"
#include "world/MapDataManager.h"
#include "world/MapPreset.h"
#include "world/PresetLoader.h"
#include "world/WorldRecords.h"
#include "scene/Configurator.h"

namespace territory {

// Members are initialised in the order the class declares them, so ownContent_ must stay declared
// before content, and random before game: the content reference binds to the object ownContent_
// holds, and the battle context is built from random.
GameMain::GameMain(FrameLoop& frameLoop, float2 screen, ContentManager* sharedContent)
    : loop(frameLoop),
      cameraScript(camera, frameLoop.clock(), screen),
      ui(screen),
      ownContent_(sharedContent ? nullptr : std::make_unique<ContentManager>()),
      content(sharedContent ? *sharedContent : *ownContent_),
      views(mainScene, frameLoop.tweens()),
      random(SeededRandom::unseeded()),
      game(frameLoop.clock(), random) {
    game.controllers = &PlayerControllerManager::Instance();
    // The context keeps plain pointers back to this driver, which the destructor clears. The class
    // cannot be copied, so they cannot end up naming another instance.
    game.driver = this;
    game.pointer = this;
    // A new skin or colour repaints the progress map, also under the results card (a level-up item
    // bought there), but never a battle, which the repaint would end.
    customisationListener_ = UserDataManager::OnCustomizationChange.connect([this] {
        // Both match and battleBuilt_ are tested because SetLevel leaves a finished battle in the
        // scene while match is still empty. Before Init there is no scene to repaint.
        if (scene && !match && !battleBuilt_) UpdateProgressVisuals();
    });
    boostsManager.parachuteStartWorld = [this] { return parachuteStartWorld(); };
    boostsManager.onBoostUsed = [] {
        UserDataManager* users = UserDataManager::Instance;
        if (!users) return;
        // The level, coins and boost count are read after this call, so the event reports the
        // state after the boost was used.
        users->UseBoost();
        AnalyticsManager::UseBoost(std::to_string(users->GetUserLevel()), std::to_string(users->GetCoinsCount()),
                                   std::to_string(users->GetBoostUsedCount()));
    };
}

// The listener goes first because the event is static and its handler captures this driver. The
// scene is then cleaned in the body, while the roster, effects and view makers that destroyShown
// may touch still exist.
GameMain::~GameMain() {
    UserDataManager::OnCustomizationChange.disconnect(customisationListener_);
    boostsManager.StopCleanBoosts();
    if (scene) scene->ForceClean();
    // The makers and effects are declared after game and so are destroyed before it; clearing
    // these pointers keeps the context from referring to freed objects.
    game.factory.townViews = nullptr;
    game.factory.boostViews = nullptr;
    game.vfx = nullptr;
    game.driver = nullptr;
    game.pointer = nullptr;
    // Another driver may have registered itself since, and its registration must stay.
    if (Configurator::Instance().display == this) Configurator::Instance().display = nullptr;
}

// May be called again: the view makers, the water and the backdrop are created the first time and
// kept, while the map's fitting and the scene are redone.
void GameMain::Init(const EntirePreset* preset, bool generate) {
    views.init(nullptr, &content, &cameraScript);
    // Needs views.init to have run, since the makers are handed views.parent.
    if (!townViews_) {
        townViews_ = std::make_unique<TownViewMaker>(mainScene, views.parent, loop.tweens(), &cameraScript, &content);
        vfx_ = std::make_unique<VFXManager>(mainScene, loop.timers(), loop.tweens(), views.parent, &content);
        unitSprites_ = std::make_unique<UnitSprites>(mainScene, views.parent, &content);
        boostViews_ = std::make_unique<BoostViewMaker>(mainScene, views.parent, loop.tweens(), &content);
        game.factory.townViews = townViews_.get();
        game.factory.boostViews = boostViews_.get();
        game.vfx = vfx_.get();
    }

    // Passing false for generate is not enough to skip generation: if no world exists yet, the
    // branches below still make one.
    if (!generate && MapDataManager::getEntireMap()) {
        // The run generated the world while the splash showed.
    } else if (preset) {
        MapDataManager::Generate(preset);
    } else {
        const auto shipped = PresetLoader::LoadMapPresets();
        // Holds the built-in defaults when no shipped preset was loaded; otherwise it is an unused
        // empty preset.
        const EntirePreset fallback = shipped ? EntirePreset() : PresetLoader::DefaultMapPresets();
        MapDataManager::Generate(shipped ? &*shipped : &fallback);
    }
    map = MapDataManager::getEntireMap();

    // The sea reaches well past the world on every side.
    if (!water) {
        water = &mainScene.create<Water2DScript>("Water", views.backgroundParent);
        water->mat->texture = views.texture(ContentID("Water-01", "terrain"));
        water->setLocalScale(float3(1, 1, 1));
    }
    const Domain2d world = Domain2dExt::makeBox(map->poly.verts);
    water->Circumscribe(world * 2.0f);
    // For a world of 40 by 24 the doubled sea is 80 by 48, which gives 10 by 6 tiles.
    const float2 tiles = world.size * 2.0f / 8.0f;  // a wave tile every eight world units
    water->mat->textureScale = tiles;

    // The backdrop that dims the map behind highlighted towns while a boost is aimed; hidden until then.
    if (!backdrop) {
        backdrop = &views.createSimpleSprite(whiteTexture()->texture());
        backdrop->sorting(SortID(SortingLayers::Highlight, -1));
        backdrop->color(Color(0, 0, 0, 0.6f));
        backdrop->setActive(false);
    }
    Configurator::setBackGround(*backdrop, *map);

    // The old scene goes before the new one is built, because buildBasicScene clears the groups
    // its regions draw with.
    dropScene();
    scene = Configurator::Instance().buildBasicScene(*this, *map);
    adoptScene(*scene);
    Configurator::Instance().display = this;
}

// Ties the driver to s: the cleanup hook, a fresh roster and the context's scene pointer. The old
// match ends before its roster is replaced. Nothing here owns s, so the caller must keep it alive
// until dropScene.
void GameMain::adoptScene(GameScene& s) {
    s.destroyShown = [this](GameScene& shown) { destroyShown(shown); };
    match.reset();
    roster = std::make_unique<BattleRoster>(game, s);
    game.scene = &s;
}

// Appends, so a builder may call it several times for one scene; destroyShown lets the materials
// go.
void GameMain::keepMaterials(std::vector<std::shared_ptr<Material>> materials) {
    keptMaterials.insert(keptMaterials.end(), materials.begin(), materials.end());
}

void GameMain::dropScene() {
    // The battle goes while its scene is still there: the roster points into it.
    dropBoosts();
    if (scene) scene->ForceClean();
    match.reset();
    roster.reset();
    game.scene = nullptr;
    scene.reset();
}

void GameMain::ShowPreview(Preview kind, int i_level) {
    dropScene();
    Configurator& c = Configurator::Instance();
    switch (kind) {  // each builder makes its scene the driver's own as it starts
        case Preview::Full: scene = c.buildScene_FullPreview(*this, *map); break;
        // Wraps the index: with 10 levels, 23 shows level 3. The map needs at least one level.
        case Preview::Level: scene = c.buildScene_Preset(*this, *map, i_level % MapDataManager::levelsCount()); break;
        case Preview::Regions: scene = c.buildScene_preview(*this, *map); break;
    }
    for (Town* town : scene->activeTowns) town->setVisible(true);
}

void GameMain::FrameWorld() {
    if (!map || map->poly.verts.empty()) return;
    // A move of zero duration followed by an update of zero time applies the view at once instead
    // of during the next frame. PrepositionCamera and FrameBattle do the same.
    cameraScript.moveTo(cameraScript.circumscribe(Domain2dExt::makeBox(map->poly.verts)), 0);
    cameraScript.update(0);
}

// Stops what acts on the scene first (match, effects, roster), then destroys the views, and last
// releases the materials they drew with. The lists in s still hold the old pointers afterwards, so
// s must not be shown again.
void GameMain::destroyShown(GameScene& s) {
    match.reset();
    if (vfx_) vfx_->StopAllEffects();
    if (roster) roster->clear();
    for (RegionView* v : s.packsRegions) v->destroy();
    for (RegionView* v : s.levelsRegions) v->destroy();
    for (RegionLockUI* l : s.packLabelsUI) l->destroy();
    for (LabelObject* l : s.levelLabels) l->destroy();
    for (MeshObject* m : s.regions) m->destroy();
    for (MeshObject* m : s.region_masks) m->destroy();
    if (s.currentLabel) s.currentLabel->destroy();
    groups.clear();
    playerFrontMaterial.reset();
    keptMaterials.clear();
    // Flushed here rather than left to lateUpdate, so a scene built right after this does not
    // share mainScene with objects awaiting removal.
    mainScene.flushDestroyed();
}

void GameMain::UpdateProgressVisuals() {
    if (!scene) return;
    // The address of groups serves as the key of those tweens. They must end before prepareForMenu
    // sets the front colours' alpha back to 0.
    loop.tweens().killAll(&groups);  // a battle's fade of the other levels must not outlive it
    Configurator::Instance().prepareForMenu(*this, *scene);
    battleBuilt_ = false;
}

void GameMain::PrepositionCamera() {
    if (!map || map->poly.verts.empty()) return;
    const int L = MapDataManager::levelsCount();
    UserDataManager* users = UserDataManager::Instance;
    const int userLevel = users ? users->GetUserLevel() : 0;
    // Wraps the user's level, so 23 of 10 levels looks at level 3. With no levels the test below
    // fails and the camera keeps the reduced world box.
    const int i = L > 0 ? userLevel % L : userLevel;
    Domain2d box = Domain2dExt::makeBox(map->poly.verts) * 0.3f;
    if (i < L) {
        const LevelPack& pack = *MapDataManager::getPack(MapDataManager::levelPackIndex(i));
        const float2 cPack = pack.poly.center;
        const float2 cLevel = MapDataManager::getLevel(i).poly.center;
        // Weighs the level four times as much as its pack: with the pack's centre at x = 0 and the
        // level's at x = 10, the camera looks at x = 8.
        box.setCenter((cPack + cLevel * 4.0f) / 5.0f);
    }
    cameraScript.moveTo(cameraScript.circumscribe(box), 0);
    cameraScript.update(0);
}

// Expects Init to have run, as scene, roster and map are used unchecked. On return the battle
// stands in the scene but match is empty; the caller creates it.
void GameMain::SetLevel(int i_level, bool everyoneComputer) {
    dropBoosts();
    match.reset();
    // The new number and the cleared flag cut off what the previous battle still had pending, so
    // its late steps and result do not reach this one.
    ++battleSerial_;
    resultPending_ = false;
    roster->clear();
    {
        // The override lasts as long as this object, and the braces end it right after the battle
        // is built, so later battles give the user the seat again.
        std::optional<PlayerControllerManager::ComputerAtUserSeat> computer;
        if (everyoneComputer) computer.emplace(PlayerType::AI_DEFAULT);
        Configurator::Instance().prepareForBattle(game, *scene, *roster, *map, i_level);
    }
    battleBuilt_ = true;
    // Stays null when no player has the USER type.
    currentPlayer = nullptr;
    for (Player* p : scene->players) {
        if (p->type() == PlayerType::USER) {
            currentPlayer = p;
            break;
        }
    }
    game.physics.cleanRoutes();
    const auto pick = [this](BoostType type) { PickBoost(type); };
    // The same action serves click and press, and release gets none.
    if (screens.battle) screens.battle->Init(LoadBoostDatas(i_level, pick, pick, nullptr), [this] { battleCloseCallback(); });
    boostsManager.boostDatas = boosts;
    if (scene->level) {
        boostsManager.SetMapScale(scene->level->town_size);
        vfx_->SetScales(scene->level->town_size);
    }
}

void GameMain::WatchLevel(int i_level) {
    SetLevel(i_level, true);
    for (Town* town : scene->activeTowns) town->setVisible(true);
    for (Town* town : scene->inactiveTowns) town->setVisible(true);
    match = std::make_unique<MatchController>(game, *scene);
    match->Start();
    // The driver starts out paused, and update skips the match until this is cleared.
    paused = false;
}

void GameMain::FrameBattle() {
    // A box without width means no towns to frame, and the camera stays where it is.
    if (scene && scene->townsDomain.size.x > 0) {
        cameraScript.moveTo(cameraScript.circumscribe(scene->townsDomain), 0);
        cameraScript.update(0);
    }
}

// The match, boosts and highlights come before input, so a tap is judged against this frame's
// towns. Pausing stops the match and the battle timer, while boosts, input, scene and interface
// keep stepping.
void GameMain::update(float dt) {
    if (!paused && match) match->Update();
    boostsManager.update(dt);
    if (battleTimerOn_ && !paused) battleTimer += dt;
    // Many marks in one frame cost a single refresh; a mark made by the input below waits for the
    // next frame.
    if (townsDirty) {
        UpdateHighlites();
        UpdateHand();
        townsDirty = false;
    }
    InputProcessor::Instance().ProcessGameInputs(pointer(), *this);
    mainScene.update(dt);
    ui.update(dt);
    cameraScript.update(dt);
}

void GameMain::lateUpdate(float dt) {
    if (!paused && match) match->LateUpdate();
    // Sprites are synced after the match's late step, so they follow the units' state of this
    // frame.
    if (unitSprites_ && scene) unitSprites_->sync(*scene);
    mainScene.lateUpdate(dt);
    mainScene.flushDestroyed();
    ui.lateUpdate(dt);
}

void GameMain::render(IRenderDevice& device, ITextLayout* text, UiCanvas* overlay) {
    drawFrame(mapFrame_, mainScene, camera, ui, device, text, clearColor, overlay);
}

void GameMain::resize(float2 screen) {
    cameraScript.setScreenSize(screen);
    ui.setScreenSize(screen);
}

// Returns the pack's normal back material first and its bw one second, or two nulls when the index
// has no group. The pointers last as long as the groups do.
std::pair<const Material*, const Material*> GameMain::townMaterials(const GameScene& s, const LevelPack&,
                                                                    int packIndex) {
    if (packIndex < 0 || packIndex >= static_cast<int>(s.packGroups.size())) return {nullptr, nullptr};
    const RegionViewGroup& g = *s.packGroups[packIndex];
    return {g.backMat.get(), g.backMat_bw.get()};
}

// Undoes the menu's progress colours: pack fronts and labels are hidden, and levels that have a
// group return to their pack's materials, including those painted for the user.
void GameMain::showBattleMap(GameScene& s) {
    for (RegionView* v : s.packsRegions) v->EnableFront(false);
    for (RegionLockUI* l : s.packLabelsUI) l->SetState(RegionLockUI::State::HIDDEN);
    for (std::size_t j = 0; j < s.levelsRegions.size(); ++j) {
        RegionView& view = *s.levelsRegions[j];
        const int packIndex = MapDataManager::levelPackIndex(static_cast<int>(j));
        if (packIndex >= static_cast<int>(s.packGroups.size())) continue;
        const RegionViewGroup& g = *s.packGroups[packIndex];
        const LevelPack& pack = *MapDataManager::getPack(packIndex);
        view.EnableBack();
        view.EnableFront();
        view.EnableContour();
        view.backMesh->material(g.backMat);
        view.frontMesh->material(g.frontMat);
        view.SetContourColor(ColorAdapter(pack.color));
    }
    if (s.currentLabel) {
        s.currentLabel->destroy();
        // prepareForMenu and destroyShown destroy currentLabel whenever it is set, so a stale
        // pointer here would be destroyed twice.
        s.currentLabel = nullptr;
    }
}

}  // namespace territory
