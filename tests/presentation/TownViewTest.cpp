/*
 * Exercises a town's view in a real scene with small blank pictures: which parts show for each
 * kind of owner, how they are sized, layered and coloured, and how icons, arrow and overlay react
 * to calls. One fixture builds the scene, the tween runner and the maker; its tests ask the maker
 * for a view, call it, and read the state of the scene objects back. Animations move only when a
 * test advances the runner, so the state halfway and at the end can be checked without waiting. A
 * second fixture puts a real Town in front of the view, to check the values the town sends and who
 * lets go of the view first. One test stands outside both and runs a view with neither pictures
 * nor tweens.
 */
#include "presentation/TownView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "battle/BattleContext.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "geometry/Polygon.h"
#include "geometry/Utils.h"
#include "presentation/ContentManager.h"
#include "presentation/TownViewMaker.h"
#include "world/GameNums.h"

namespace territory {
namespace {

// Tolerance for values that went through float arithmetic. Arrow lengths, which go up to 40 here,
// get the looser 1e-3f instead.
constexpr float eps = 1e-4f;

// Each call makes its own Texture, so the tests can tell pictures apart by comparing textures,
// though the images are all blank.
std::shared_ptr<const Texture2D> picture(const char* name, int w, int h) {
    return std::make_shared<const Texture2D>(Texture2D{name, w, h, std::make_shared<Texture>(Image(w, h))});
}

// A scene with the pictures a town view asks for, a tween runner and a maker of town views.
class TownViewTest : public ::testing::Test {
protected:
    TownViewTest() {
        content.textures = {picture("icon_empty", 128, 128), picture("icon_fox", 128, 128),
                            picture("arrow", 64, 256), picture("IncProd", 256, 256)};
        // The picture list is filled before Init, and the lookups below come after it.
        content.Init();
        terrain.name = "meadows_main";
        terrain.texture = content.GetTex2D("icon_empty")->texture();  // any picture marks the terrain
        taken.name = "meadows_bw";
        // A texture other than the terrain's, so that the back mesh reveals which of the two
        // materials it was given.
        taken.texture = content.GetTex2D("IncProd")->texture();
        fox.icon_image = Sprite{"icon_fox", "", 0};
        // The main and faint colours share red = 1 and differ only in green and blue, so a blend
        // of the two shows in those channels alone.
        fox.color_main = Color(1, 0, 0, 1);
        fox.color_faint = Color(1, 0.8f, 0.8f, 1);
        fox.color_detail = Color(0.4f, 0, 0, 1);
    }

    // Each call adds another view to the same scene, so a test can loop over owners and get a
    // fresh view for each.
    TownView& make(const Player* owner, float scale = 2) {
        return maker.createTownView(owner, square, scale, &box, &terrain, &taken);
    }
    // Plays the tweens for `seconds` in four frames (quarters add up exactly).
    void play(float seconds) {
        // play(0.1f) makes four updates of 0.025 s, so a tween is stepped through its middle
        // rather than jumped to its end.
        for (int i = 0; i < 4; ++i) tweens.update(seconds / 4);
    }

    ContentManager content;
    TweenRunner tweens;  // outlives the scene, whose views let go of their tweens when removed
    // Members are built in the order they are declared, so the scene must come before the map
    // object it creates, and both before the maker that receives them.
    Scene scene{"MainScene"};
    SceneObject& map = scene.create("Game");
    TownViewMaker maker{scene, &map, tweens, nullptr, &content};
    Material terrain;
    Material taken;
    Player fox{PlayerData{PlayerType::USER, "fox", "icon_fox", "unit_fox", {-1, 0}}};
    // Four units wide and centred on (6, 6), away from the origin, so a view that stayed at the
    // origin would be noticed. It lies well inside the box below.
    const Polygon square{std::vector<float2>{{4, 4}, {8, 4}, {8, 8}, {4, 8}}};
    const Domain2d box{0, 0, 20, 20};
};

TEST_F(TownViewTest, InitGivesEmptyNeutralAndOwnedTownsTheirLook) {
    // One row per kind of owner: the flags say which parts must be active, and the last field
    // which material lies behind the region.
    struct Case {
        const char* what;
        const Player* owner;
        bool canvas, emptyIcon, catIcon, front, contour;
        const Material* back;
    };
    const Case cases[] = {
        {"empty", nullptr, false, false, false, false, false, &terrain},
        {"neutral", &Player::defaultPlayer(), true, true, false, false, false, &terrain},
        {"owned", &fox, true, false, true, true, true, &taken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TownView& view = make(c.owner);
        EXPECT_EQ(view.canvas->activeSelf(), c.canvas);
        EXPECT_EQ(view.emptyIcon->activeInHierarchy(), c.emptyIcon);
        EXPECT_EQ(view.catIcon->activeInHierarchy(), c.catIcon);
        EXPECT_TRUE(view.backMesh->activeSelf());
        EXPECT_FALSE(view.teritoryEffect->activeSelf());
        EXPECT_EQ(view.frontMesh->activeSelf(), c.front);
        EXPECT_EQ(view.contourLine->activeSelf(), c.contour);
        EXPECT_EQ(view.backMesh->texture(), c.back->texture);
        EXPECT_EQ(view.isEmpty, c.owner == nullptr);
        // The kind of town follows from the owner pointer alone: null means empty, the address of
        // the default player means neutral, and fox is neither.
        EXPECT_EQ(view.isNeutral, c.owner == &Player::defaultPlayer());
        EXPECT_EQ(view.position(), float3(6, 6, 0)) << "the view stands on the region's centre";
    }
}

// Grey is set on the mesh object, while the terrain material and the view's own back_mat both stay
// white. The same terrain material is handed to the other views too, so tinting it would tint them
// as well.
TEST_F(TownViewTest, AnEmptyTownIsGreyTerrainAtOrderOneAndLeavesTheSharedMaterialAlone) {
    TownView& view = make(nullptr);
    EXPECT_EQ(view.backMesh->sortingOrder(), 1);
    EXPECT_EQ(view.backMesh->color(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(terrain.color, Color(1, 1, 1, 1));
    EXPECT_EQ(view.back_mat->color, Color(1, 1, 1, 1));
}

// With scale 2.5 the canvas must be 0.02 * 2.5 = 0.05 on both axes. The colours are still the
// starting ones even though an owner is passed in; the owner's colours arrive through later calls,
// as the capture test shows.
TEST_F(TownViewTest, InitSizesTheLabelCanvasAndTheArrowByTheTownScale) {
    TownView& view = make(&fox, 2.5f);
    EXPECT_EQ(view.labelText(), "0");
    EXPECT_EQ(view.frontMesh->color(), Color(1, 1, 1, 1)) << "a new town is filled white";
    EXPECT_EQ(view.contourLine->color(), Color(1, 0, 0, 1)) << "and outlined red until its owner is known";
    EXPECT_NEAR(view.canvas->localScale().x, 0.02f * 2.5f, eps);
    EXPECT_NEAR(view.canvas->localScale().y, 0.02f * 2.5f, eps);
    EXPECT_NEAR(view.arrow_scale, GameNums::Instance().level_arrow_size_k * 2.5f, eps);
    EXPECT_NEAR(view.arrow_->localScale().x, view.arrow_scale, eps);
    EXPECT_EQ(view.teritoryEffect->color(), Color(1, 1, 1, 0.8f));
    EXPECT_EQ(view.catIcon->renderer().texture, content.GetTex2D("icon_fox")->texture());
    EXPECT_EQ(view.emptyIcon->renderer().texture, content.GetTex2D("icon_empty")->texture());
    EXPECT_FALSE(view.IsArrowEnabled()) << "the arrow waits for a drag";
}

TEST_F(TownViewTest, TheViewShowsWhatItIsTold) {
    TownView& view = make(&fox);
    // The view prints the number as it is, without clamping: -3 reads "-3". The outline copies
    // must change together with the label, or old digits would show around the new ones.
    for (const long long n : {0LL, 7LL, 12LL, 1000LL, -3LL}) {
        view.ChangeUnitsCount(n);
        EXPECT_EQ(view.labelText(), std::to_string(n));
        for (const TextObject* copy : view.unitCountOutline) EXPECT_EQ(copy->renderer().text, std::to_string(n));
    }
    view.SetFillColor(Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(view.frontMesh->color(), Color(0.2f, 0.3f, 0.4f, 1));
    view.SetOutlineColor(Color(0, 1, 0, 1));
    EXPECT_EQ(view.contourLine->color(), Color(0, 1, 0, 1));
}

// Checks the whole stack from bottom to top: contour, neutral icon, owner icon, outline copies,
// label.
TEST_F(TownViewTest, TheLabelDrawsOverTheIconsAndItsDarkOutlineOverTheRegion) {
    TownView& view = make(&fox);
    EXPECT_GT(view.emptyIcon->sortingOrder(), view.contourLine->sortingOrder());
    EXPECT_GT(view.catIcon->sortingOrder(), view.emptyIcon->sortingOrder());
    // An assertion rather than an expectation, because with no copies the loop below would pass
    // without checking anything.
    ASSERT_EQ(view.unitCountOutline.size(), 4u);
    for (const TextObject* copy : view.unitCountOutline) {
        EXPECT_LT(copy->sortingOrder(), view.unitCountTxt->sortingOrder());
        EXPECT_GT(copy->sortingOrder(), view.catIcon->sortingOrder());
        EXPECT_LT(copy->color().r + copy->color().g + copy->color().b, 0.5f) << "dark behind white";
        // A copy at the label's own position would be covered by it and give no outline.
        EXPECT_NE(copy->localPosition(), view.unitCountTxt->localPosition());
    }
    EXPECT_EQ(view.unitCountTxt->color(), Color(1, 1, 1, 1));
}

TEST_F(TownViewTest, TheGarrisonReadsOnAPhoneWhenALevelFillsTheScreen) {
    // The shipped world's levels of 20 towns are about 40 town sizes across; one fills a 540-pixel-wide screen.
    const float townSize = 2;
    // 540 / (40 * 2) = 6.75 pixels per world unit, so the 20 to 40 pixels allowed below mean
    // digits about 3 to 6 units high.
    const float pixelsPerWorldUnit = 540.0f / (40 * townSize);
    TownView& view = make(&fox, townSize);
    // The text size is in the label's local units; its accumulated scale turns that into world
    // units before the pixels are worked out.
    const float digitPixels = view.unitCountTxt->renderer().size * view.unitCountTxt->lossyScale().y * pixelsPerWorldUnit;
    EXPECT_GE(digitPixels, 20);
    EXPECT_LE(digitPixels, 40) << "the label stays inside its town";
}

TEST_F(TownViewTest, HighlightMovesTheRegionAndTheLabelCanvasButNotTheArrow) {
    TownView& view = make(&fox);
    // Switching on, off and on again shows that the move can be undone and repeated.
    for (const bool on : {true, false, true}) {
        view.Highlight(on);
        const int layer = on ? SortingLayers::Highlight : SortingLayers::Town;
        EXPECT_EQ(view.backMesh->sortingLayerID(), layer);
        EXPECT_EQ(view.teritoryEffect->sortingLayerID(), layer);
        EXPECT_EQ(view.frontMesh->sortingLayerID(), layer);
        EXPECT_EQ(view.contourLine->sortingLayerID(), layer);
        EXPECT_EQ(view.emptyIcon->sortingLayerID(), layer);
        EXPECT_EQ(view.catIcon->sortingLayerID(), layer);
        EXPECT_EQ(view.unitCountTxt->sortingLayerID(), layer);
        for (const TextObject* copy : view.unitCountOutline) EXPECT_EQ(copy->sortingLayerID(), layer);
        // The arrow is expected in the Highlight layer in both states, so it does not drop back
        // when the town does.
        EXPECT_EQ(view.arrow_->sortingLayerID(), SortingLayers::Highlight);
        EXPECT_EQ(view.catIcon->sortingOrder(), TownView::catIconOrder) << "orders stay";
    }
}

TEST_F(TownViewTest, TheArrowPointsAlongItsVectorAndReachesItsEnd) {
    TownView& view = make(&fox, 1);
    const float width = TownView::arrowWidth * view.arrow_scale;
    struct Case {
        float2 v;
        float rotation;
    };
    const float pi = std::numbers::pi_v<float>;
    // Rotation is measured from the up axis and grows counterclockwise, that is atan2(-x, y): (10,
    // 0) gives -pi/2, and (-3, -4) gives atan2(3, -4), about 2.5 radians.
    const Case cases[] = {
        {{0, 10}, 0}, {{-10, 0}, pi / 2}, {{10, 0}, -pi / 2}, {{-3, -4}, std::atan2(3.0f, -4.0f)},
        {{0.2f, 0}, -pi / 2},  // shorter than the head
        {{0, 40}, 0},
    };
    // Must come before SetArrow, which is ignored while the arrow is hidden.
    view.EnableArrow(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y);
        view.SetArrow(c.v);
        ASSERT_TRUE(view.IsArrowEnabled());
        EXPECT_NEAR(view.arrow_->localRotation(), c.rotation, eps);
        const float2 size = view.arrowWorldSize();
        EXPECT_NEAR(size.x, width, eps) << "the width never changes";
        EXPECT_NEAR(size.y, length(c.v), 1e-3f);
        // The arrow's up axis, in world space, runs along v.
        const float2 tip = view.arrow_->transformPoint(float2(0, 1)) - view.arrow_->transformPoint(float2(0, 0));
        // A zero cross product only proves the two are parallel, which an arrow pointing backwards
        // would also satisfy; the positive dot product below rules that out.
        EXPECT_NEAR(tip.x * c.v.y - tip.y * c.v.x, 0, 1e-3f);
        EXPECT_GT(dot(tip, c.v), 0);
    }
}

// Showing and aiming are separate steps. BAD_FLOAT2 stands for "no value" and switches the arrow
// off, after which EnableArrow(true) is needed to bring it back.
TEST_F(TownViewTest, AHiddenArrowIgnoresSetArrowAndNoValueHidesIt) {
    TownView& view = make(&fox);
    view.SetArrow(float2(5, 5));
    EXPECT_FALSE(view.IsArrowEnabled());
    EXPECT_EQ(view.arrow_->localRotation(), 0) << "nothing while hidden";
    view.EnableArrow(true);
    view.SetArrow(float2(5, 5));
    EXPECT_TRUE(view.IsArrowEnabled());
    view.SetArrow(Utils::BAD_FLOAT2);
    EXPECT_FALSE(view.IsArrowEnabled());
    view.EnableArrow(true);
    EXPECT_TRUE(view.IsArrowEnabled());
    view.EnableArrow(false);
    EXPECT_FALSE(view.arrow_->activeInHierarchy());
}

TEST_F(TownViewTest, BecomingOwnedFadesTheOwnerIconInThenDropsTheNeutralOne) {
    TownView& view = make(&Player::defaultPlayer());
    // The argument says whether the town is neutral: false makes it owned, true turns it back.
    view.ChangeState(false);
    EXPECT_TRUE(view.frontMesh->activeSelf());
    EXPECT_TRUE(view.contourLine->activeSelf());
    EXPECT_EQ(view.backMesh->texture(), taken.texture);
    EXPECT_TRUE(view.catIcon->activeSelf());
    // The owner icon is active at once but fully transparent, so the neutral icon stays on until
    // the fade ends 0.2 s later.
    EXPECT_EQ(view.catIcon->color().a, 0);
    EXPECT_TRUE(view.emptyIcon->activeSelf());
    play(0.1f);
    // Wide bounds, so the test asks only that the fade is under way at half time and does not
    // depend on its exact curve.
    EXPECT_GT(view.catIcon->color().a, 0.2f);
    EXPECT_LT(view.catIcon->color().a, 0.8f);
    EXPECT_NEAR(view.catIcon->localScale().x, view.emptyIconScalePercent, eps) << "the pop peaks after scaleTime";
    EXPECT_TRUE(view.emptyIcon->activeSelf());
    play(0.1f);
    EXPECT_EQ(view.catIcon->color().a, 1);
    EXPECT_FALSE(view.emptyIcon->activeSelf());
    EXPECT_NEAR(view.catIcon->localScale().x, 1, eps);

    // A repeated state must return early; starting the fade again would put the alpha back to 0.
    view.ChangeState(false);
    EXPECT_EQ(view.catIcon->color().a, 1) << "unchanged state: nothing happens";
    // The way back has no fade: the checks below hold without any play call in between.
    view.ChangeState(true);
    EXPECT_FALSE(view.frontMesh->activeSelf());
    EXPECT_FALSE(view.contourLine->activeSelf());
    EXPECT_EQ(view.backMesh->texture(), terrain.texture);
    EXPECT_TRUE(view.emptyIcon->activeSelf());
    EXPECT_FALSE(view.catIcon->activeSelf());
}

TEST_F(TownViewTest, TheIconPulseRestartsOnlyWhenItIsNotPlaying) {
    struct Case {
        const Player* owner;
        float peak;
    };
    for (const Case c : {Case{&Player::defaultPlayer(), 1.2f}, Case{&fox, 1.1f}}) {
        TownView& view = make(c.owner);
        // The pulse plays on the icon that is showing: the owner's for fox, the neutral one for
        // the default player.
        SpriteObject& icon = c.owner == &fox ? *view.catIcon : *view.emptyIcon;
        view.PlayIconScaleAnimation();
        play(0.05f);
        // The pulse rises for 0.1 s and falls for 0.1 s. A restart here, at 0.05 s, would leave
        // the icon only partly grown at the 0.1 s check below, short of its peak.
        view.PlayIconScaleAnimation();  // mid-pulse: ignored
        play(0.05f);
        EXPECT_NEAR(icon.localScale().x, c.peak, eps);
        play(0.1f);
        EXPECT_NEAR(icon.localScale().x, 1, eps);
        view.PlayIconScaleAnimation();  // over: plays again from the start
        play(0.1f);
        EXPECT_NEAR(icon.localScale().x, c.peak, eps);
        play(0.1f);
        EXPECT_NEAR(icon.localScale().x, 1, eps);
    }
}

TEST_F(TownViewTest, TheEffectLayerShowsItsOverlayTiledInWorldUnits) {
    TownView& view = make(&fox, 2);
    view.SetEffectLayer(true, std::string("IncProd"));
    EXPECT_TRUE(view.teritoryEffect->activeSelf());
    EXPECT_EQ(view.teritoryEffect->texture(), content.GetTex2D("IncProd")->texture());
    const std::shared_ptr<Material> m = view.teritoryEffect->material();
    // The tile size grows with the town scale, which is 2 here.
    const float tile = view.effectTileTownSizes * 2;
    // A vertex's texture coordinate, tiled, is its world position over the tile size.
    const Mesh& mesh = view.teritoryEffect->renderer().mesh;
    // Because the pattern is anchored to the world origin and not to the region, towns of equal
    // scale share one grid. The region's corners lie at 4 and 8, so a missing offset would show.
    for (std::size_t i = 0; i < mesh.uv.size(); ++i) {
        const float2 tiled = mesh.uv[i] * m->textureScale + m->textureOffset;
        const float2 world = view.teritoryEffect->transformPoint(mesh.vertices[i].xy());
        EXPECT_NEAR(tiled.x, world.x / tile, eps);
        EXPECT_NEAR(tiled.y, world.y / tile, eps);
    }
    EXPECT_EQ(view.teritoryEffect->color(), Color(1, 1, 1, 0.8f));
    view.SetEffectLayer(false, std::nullopt);
    EXPECT_FALSE(view.teritoryEffect->activeSelf());
    // Without a name the layer keeps its last picture, whereas the unknown name further down hides
    // it even though true is passed.
    view.SetEffectLayer(true, std::nullopt);
    EXPECT_TRUE(view.teritoryEffect->activeSelf()) << "shown again with the picture it had";
    view.SetEffectLayer(true, std::string("NoSuchOverlay"));
    EXPECT_FALSE(view.teritoryEffect->activeSelf()) << "no white veil for a missing picture";
}

TEST(TownViewWithoutContent, IconsAndArrowArePlainQuadsOfTheirSize) {
    // This test uses no fixture; with a content manager alive, the view could find pictures and
    // the checks for null textures would mean nothing.
    ASSERT_EQ(ContentManager::Instance(), nullptr);
    Scene scene("MainScene");
    TownView& view = scene.create<TownView>("Town");
    const Polygon square(std::vector<float2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    view.Init(3, 1, false, false, square, Color(1, 1, 1, 1), Color(1, 0, 0, 1), Sprite{"icon_fox", "", 0}, nullptr,
              nullptr);
    for (const SpriteObject* icon : {view.emptyIcon, view.catIcon}) {
        EXPECT_EQ(icon->renderer().texture, nullptr);
        EXPECT_NEAR(icon->renderer().localSize().x, TownView::iconSize, eps);
        EXPECT_NEAR(icon->renderer().localSize().y, TownView::iconSize, eps);
    }
    EXPECT_EQ(view.labelText(), "3");
    view.EnableArrow(true);
    view.SetArrow(float2(0, 12));
    EXPECT_NEAR(view.arrowWorldSize().y, 12, 1e-3f);
    EXPECT_NEAR(view.arrowWorldSize().x, TownView::arrowWidth * view.arrow_scale, eps);
    // No tweens: the new owner's icon shows at once.
    view.ChangeState(true);
    // The call before it made the town neutral, so this is a real change of state and not the
    // repeated one that does nothing.
    view.ChangeState(false);
    EXPECT_EQ(view.catIcon->color().a, 1);
    EXPECT_FALSE(view.emptyIcon->activeSelf());
    view.PlayIconScaleAnimation();
    // With no runner to bring the scale back, the pulse must leave it at exactly 1.
    EXPECT_EQ(view.catIcon->localScale(), float3(1, 1, 1));
}

// The fill colour and the label as a real town drives them, through the view the maker hands it.
class TownThroughItsViewTest : public TownViewTest {
protected:
    // The clock and the random source are declared before the game built from them. The fixed seed
    // keeps runs repeatable.
    Clock clock;
    SeededRandom random{1};
    BattleContext game{clock, random};
};

TEST_F(TownThroughItsViewTest, ACaptureRecoloursRelabelsAndFadesTheNewOwnersIconIn) {
    Town town(game);
    // Gives the fill its range: the colour depends on units divided by maxUnits.
    town.maxUnits = 20;
    town.init(square, Player::defaultPlayer(), 2,
              maker.makeTownView(&Player::defaultPlayer(), square, 2, &box, &terrain, &taken));
    // The town knows its view through a base type; the cast reaches the holder, and view() the
    // scene object inside it.
    auto* held = dynamic_cast<OwnedTownView*>(town.view.get());
    ASSERT_NE(held, nullptr);
    TownView& view = *held->view();
    EXPECT_TRUE(view.emptyIcon->activeSelf());

    // The label drops the fraction, so 12.9 reads "12", while the fill uses the full value: 12.9 /
    // 20 = 0.645, and green becomes 0.8 - 0.8 * 0.645 = 0.284.
    town.changePlayer(fox, 12.9f);
    EXPECT_EQ(view.labelText(), "12");
    const float t = 12.9f / 20;
    const Color expected = fox.color_faint + (fox.color_main - fox.color_faint) * t;
    EXPECT_NEAR(view.frontMesh->color().g, expected.g, eps);
    EXPECT_NEAR(view.frontMesh->color().b, expected.b, eps);
    EXPECT_EQ(view.frontMesh->color().a, 1);
    EXPECT_EQ(view.contourLine->color(), fox.color_detail);
    EXPECT_EQ(view.catIcon->renderer().texture, content.GetTex2D("icon_fox")->texture());
    EXPECT_EQ(view.catIcon->color().a, 0) << "the new icon arrives unseen and fades in";
    play(0.1f);
    EXPECT_TRUE(view.emptyIcon->activeSelf());
    play(0.1f);
    EXPECT_EQ(view.catIcon->color().a, 1);
    EXPECT_FALSE(view.emptyIcon->activeSelf());

    // Twice the maximum: the blend stops at the main colour instead of running past it, but the
    // label still shows all 40. Units are written directly here, so the view has to be told by
    // hand.
    town.units = 40;
    town.SetUnits_visual(town.units);
    EXPECT_EQ(view.frontMesh->color(), Color(fox.color_main.r, fox.color_main.g, fox.color_main.b, 1));
    EXPECT_EQ(view.labelText(), "40");
}

TEST_F(TownThroughItsViewTest, SelectingATownSwellsItsRegionAndLettingGoSettlesIt) {
    Town town(game);
    town.init(square, fox, 2, maker.makeTownView(&fox, square, 2, &box, &terrain, &taken));
    TownView& view = *dynamic_cast<OwnedTownView&>(*town.view).view();
    town.PlayPressAnimation();
    // Runs for exactly scaleTime, so the check falls on the fully swollen size; the town then
    // stays there until it is released.
    play(view.scaleTime);
    EXPECT_NEAR(view.commonTransform->localScale().x, view.townScalePercent, eps);
    EXPECT_NEAR(view.commonTransform->localScale().y, view.townScalePercent, eps);
    town.PlayReleaseAnimation();
    play(view.scaleTime);
    EXPECT_NEAR(view.commonTransform->localScale().x, 1, eps);
    EXPECT_NEAR(view.commonTransform->localScale().y, 1, eps);
}

TEST_F(TownThroughItsViewTest, RemovingTheTownRemovesItsViewOnce) {
    // Taken before a town exists, so returning to this count proves that none of the view's
    // objects were left behind.
    const std::size_t before = scene.size();
    {
        Town town(game);
        town.init(square, fox, 1, maker.makeTownView(&fox, square, 1, &box, &terrain, &taken));
        EXPECT_GT(scene.size(), before);
        town.remove();
        auto* held = dynamic_cast<OwnedTownView*>(town.view.get());
        // The holder lets go of the view as soon as the town is removed, before the scene has
        // flushed the destroyed objects.
        EXPECT_EQ(held->view(), nullptr);
        town.SetArrow(float2(1, 1));  // a removed view ignores further calls
        scene.flushDestroyed();
        EXPECT_EQ(scene.size(), before);
    }
    // A view the scene removes first is forgotten by its town.
    Town town(game);
    town.init(square, fox, 1, maker.makeTownView(&fox, square, 1, &box, &terrain, &taken));
    auto* held = dynamic_cast<OwnedTownView*>(town.view.get());
    // The opposite order: the scene object goes first, and the holder must notice, or its pointer
    // would dangle.
    held->view()->destroy();
    scene.flushDestroyed();
    EXPECT_EQ(held->view(), nullptr);
    // With its view gone the holder still answers, and reports no arrow.
    EXPECT_FALSE(town.view->IsArrowEnabled());
    // Dropping the holder now must not remove the view a second time, so the count stays as it
    // was.
    town.view.reset();
    EXPECT_EQ(scene.size(), before);
}

}  // namespace
}  // namespace territory
