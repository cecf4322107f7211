/*
 * Builds boost views in a bare scene and checks their pictures, drawing order, timer ring and hit
 * pulse. Most cases ask the maker for a view directly; a later one hands the same maker to a
 * BoostsManager, so the views come from activating boosts on the towns of a small battle. Time
 * moves only when a test steps it: the tween runner for animation, the manager for boost
 * durations. A removed view is looked up again only after the scene has flushed its destroyed
 * objects.
 */
#include "presentation/BoostViews.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/BoostSO.h"
#include "battle/BoostsManager.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "presentation/ContentManager.h"
#include "support/BattleFixture.h"

namespace territory {
namespace {

constexpr float eps = 1e-4f;

// The tests compare which texture a renderer holds and never read its pixels, so an unpainted
// image is enough.
std::shared_ptr<const Texture2D> picture(const char* name) {
    return std::make_shared<const Texture2D>(Texture2D{name, 128, 128, std::make_shared<Texture>(Image(128, 128))});
}

// The manager test computes with these numbers: a duration of 4 makes one second a quarter of the
// timer, and the offset of 0.5 is multiplied by the map scale.
BoostSO description(BoostType type, const char* icon) {
    BoostSO data;
    data.boostType = type;
    data.duration = 4;
    data.icon = Sprite{icon, "", 0};
    data.visualOffset = {0, 0.5f};
    return data;
}

// A scene with the boost pictures, a tween runner and a maker of boost views.
class BoostViewsTest : public ::testing::Test {
protected:
    BoostViewsTest() {
        // Views find their textures by name, so the list needs the badge icons as well as the
        // large dome and bars.
        content.textures = {picture("boost_shield"), picture("boost_cage"), picture("boost_shield_dome"),
                            picture("boost_cage_bars")};
        content.Init();
    }

    // Splits the time into four updates, so a tween also passes through intermediate frames
    // instead of jumping to its end.
    void play(float seconds) {
        for (int i = 0; i < 4; ++i) tweens.update(seconds / 4);
    }

    ContentManager content;
    TweenRunner tweens;
    Scene scene{"MainScene"};
    SceneObject& map = scene.create("Game");
    // The maker is given the scene, the map, the tweens and the content, so it is declared after
    // them: members are built in this order and destroyed in reverse.
    BoostViewMaker maker{scene, &map, tweens, &content};
    const BoostSO shield = description(BoostType::Shield, "boost_shield");
    const BoostSO cage = description(BoostType::Cage, "boost_cage");
};

TEST_F(BoostViewsTest, TheBubbleAndTheBarsStandWhereTheyAreToldAtTheTownsScale) {
    const struct {
        const BoostSO* data;
        const char* picture;
        float size;
        int order;  // the bubble over the town's label, the bars under it
    } cases[] = {{&shield, "boost_shield_dome", BoostView::domeSize, 9}, {&cage, "boost_cage_bars", BoostView::cageSize, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        BoostView& view = maker.createBoostView(c.data->boostType, *c.data, float3(3, 4, 0), 2.5f);
        EXPECT_EQ(view.position(), float3(3, 4, 0));
        EXPECT_NEAR(view.localScale().x, 2.5f, eps);
        EXPECT_EQ(view.picture->renderer().texture, content.GetTex2D(c.picture)->texture());
        // The local size leaves out the 2.5 scale of the view, so it must equal the constant
        // itself.
        EXPECT_NEAR(view.picture->renderer().localSize().x, c.size, eps);
        EXPECT_EQ(view.picture->sortingOrder(), c.order);
        EXPECT_EQ(view.iconObject->renderer().texture, content.GetTex2D(c.data->icon.texture)->texture());
        EXPECT_GT(view.iconObject->sortingOrder(), view.timerFill->sortingOrder());
        // With its town above the aiming backdrop, and back.
        view.Highlight(true);
        // The casts give the braced list one element type; the four members point to different
        // classes.
        for (const IGraphicObject* part : {static_cast<IGraphicObject*>(view.picture), static_cast<IGraphicObject*>(view.badgeBack),
                                           static_cast<IGraphicObject*>(view.timerFill), static_cast<IGraphicObject*>(view.iconObject)}) {
            EXPECT_EQ(part->sortingLayerID(), SortingLayers::Highlight);
        }
        // Highlighting changes the layer only; the order within the layer has to survive it.
        EXPECT_EQ(view.picture->sortingOrder(), c.order);
        view.Highlight(false);
        EXPECT_EQ(view.iconObject->sortingLayerID(), SortingLayers::Town);
    }
}

TEST_F(BoostViewsTest, TheTimerRingEmptiesClockwiseWithTheTimeLeft) {
    BoostView& view = maker.createBoostView(BoostType::Cage, cage, float3(0, 0, 0), 1);
    // Held by reference, so the checks below see the mesh as each SetTimer call leaves it.
    const Mesh& ring = view.timerFill->renderer().mesh;
    // Two triangles, that is six indices, for each segment of the ring.
    ASSERT_EQ(ring.triangles.size(), 6u * BoostView::ringSegments);
    // Full: the ring starts straight up and comes back to it.
    EXPECT_NEAR(ring.vertices.front().x, 0, eps);
    EXPECT_GT(ring.vertices.front().y, 0);

    view.SetTimer(0.25f);
    EXPECT_EQ(ring.triangles.size(), 6u * BoostView::ringSegments / 4);
    // A quarter left ends at three o'clock (clockwise from the top).
    const float3 end = ring.vertices.back();
    EXPECT_GT(end.x, 0);
    EXPECT_NEAR(end.y, 0, eps);

    view.SetTimer(0);
    EXPECT_TRUE(ring.triangles.empty());
    view.SetTimer(-3);  // never below empty
    EXPECT_FLOAT_EQ(view.timer, 0);
}

TEST_F(BoostViewsTest, TheHitPulseSwellsAndSettlesAndIsNotRestartedWhilePlaying) {
    BoostView& view = maker.createBoostView(BoostType::Shield, shield, float3(0, 0, 0), 1);
    view.PlayHitAnimation();
    play(0.05f);
    view.PlayHitAnimation();  // mid-pulse: ignored
    // The two steps add up to 0.1 s, the peak of the pulse. Had the second call restarted it, the
    // badge would be only 0.05 s in and short of 1.2.
    play(0.05f);
    EXPECT_NEAR(view.badge->localScale().x, 1.2f, eps);
    play(0.1f);
    EXPECT_NEAR(view.badge->localScale().x, 1, eps);
    view.PlayHitAnimation();  // over: plays again
    play(0.1f);
    EXPECT_NEAR(view.badge->localScale().x, 1.2f, eps);
}

TEST_F(BoostViewsTest, TheManagersBoostsShowOverTheirTownUntilTheyEnd) {
    test::BattleFixture battle;
    Player& user = battle.addPlayer("U", PlayerType::USER);
    Player& enemy = battle.addPlayer("E", PlayerType::AI_PASSIVE);
    Town& own = battle.addTown({10, 20}, &user, 5);
    Town& foe = battle.addTown({60, 20}, &enemy, 5);
    // Set before any boost is activated, since the views looked up below are made by this maker.
    battle.game.factory.boostViews = &maker;
    BoostsManager boosts(battle.game);
    boosts.boostDatas = {shield, cage};
    boosts.SetMapScale(2);
    boosts.Pause(false);

    boosts.ActiveBoost(user, BoostType::Shield, own);
    boosts.ActiveBoost(user, BoostType::Cage, foe);
    auto* dome = dynamic_cast<BoostView*>(scene.find("ShieldBoost"));
    auto* bars = dynamic_cast<BoostView*>(scene.find("CageBoost"));
    // The cast also yields null when an object of that name is not a BoostView, so these checks
    // cover both a missing view and a wrong type.
    ASSERT_NE(dome, nullptr);
    ASSERT_NE(bars, nullptr);
    // The offset of 0.5 at map scale 2 lifts the view by 1, from 20 to 21.
    EXPECT_EQ(dome->position(), float3(10, 21, 0));  // the town's centre, offset at the map's scale
    EXPECT_NEAR(dome->localScale().x, 2, eps);

    // A hit on the shielded town pulses the badge.
    own.inputUnits(enemy, 1);
    play(0.1f);
    EXPECT_NEAR(dome->badge->localScale().x, 1.2f, eps);

    boosts.update(1);
    // One of four seconds is gone: 1 - 1/4 = 0.75.
    EXPECT_NEAR(dome->timer, 0.75f, eps);
    // A capture takes the cage off at once; the shield goes when its time is up.
    foe.changePlayer(user, 5);
    scene.flushDestroyed();
    EXPECT_EQ(scene.find("CageBoost"), nullptr);
    // With the second already spent this makes exactly 4, so a boost ends on reaching its
    // duration, not after passing it.
    boosts.update(3);
    scene.flushDestroyed();
    EXPECT_EQ(scene.find("ShieldBoost"), nullptr);
    EXPECT_TRUE(boosts.activeBoosts.empty());
}

TEST_F(BoostViewsTest, AnOwnedViewForgetsAViewItsSceneRemovedFirst) {
    BoostView& view = maker.createBoostView(BoostType::Shield, shield, float3(0, 0, 0), 1);
    OwnedBoostView owned(view);
    // Destroys the view behind the handle's back; the handle must then report null instead of
    // keeping a dangling pointer.
    scene.clear();
    EXPECT_EQ(owned.view(), nullptr);
    owned.SetTimer(0.5f);  // nothing to reach: no harm
    owned.PlayHitAnimation();
    owned.Destroy();
}

}  // namespace
}  // namespace territory
