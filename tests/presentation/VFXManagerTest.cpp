/*
 * Tests the bursts shown for captured towns and dying units. Both kinds come from pools filled at
 * construction: playing one takes a splash out, shows it and sets a timer, and the timer hides it
 * and puts it back. Tweens move and fade the particles meanwhile, so the fixture advances the
 * clock, timers and tweens together. The tests watch pool sizes, pending timers and visible nodes,
 * which must agree after normal endings, an early stop, a cleared scene or the end of the manager.
 */
#include "presentation/VFXManager.h"

#include <gtest/gtest.h>

#include <deque>

#include "battle/BattleContext.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "presentation/ContentManager.h"
#include "world/GameNums.h"

namespace territory {
namespace {

constexpr float eps = 1e-4f;

std::shared_ptr<const Texture2D> picture(const char* name, int size) {
    return std::make_shared<const Texture2D>(Texture2D{name, size, size, std::make_shared<Texture>(Image(size, size))});
}

// An effect manager on a clock the test moves, with towns of one owner and units to kill.
class VFXManagerTest : public ::testing::Test {
protected:
    VFXManagerTest() {
        content.textures = {picture("particle_soft", 64), picture("particle_ring", 128)};
        content.Init();
        owl.color_main = Color(0.2f, 0.4f, 0.9f, 1);
    }

    Town& addTown(float2 center) {
        Town& t = towns.emplace_back(game);
        // The effect needs only a centre and an owner here, so the town is filled in directly and
        // not started with init.
        t.center = center;
        t.player = &owl;
        return t;
    }
    Unit& addUnit(float2 at, Color color = Color(1, 0.5f, 0, 1)) {
        // Deques keep earlier towns and units in place as more are added, so references returned
        // by these helpers remain valid.
        Unit& u = units.emplace_back();
        u.position = at;
        u.nodePosition = float3(at, -1);
        u.color = color;
        return u;
    }
    // Moves game time on by `seconds` in frames, running the timers and tweens as the frame loop does.
    void run(float seconds, float dt = 1.0f / 64) {
        // A step of 1/64 is exact in binary, so adding it up causes no drift. The loop runs whole
        // frames and may go slightly past the target: 0.3 s takes 20 frames, or 0.3125 s.
        for (float t = 0; t < seconds; t += dt) {
            // The clock moves first, because the timers compare their due times with it.
            clock.advance(dt);
            timers.update();
            tweens.update(dt);
        }
    }
    std::size_t visibleSplashes() const {
        std::size_t n = 0;
        // Splashes stay under the root whether playing or pooled, so being active is what marks
        // one as playing.
        for (const SceneObject* node : root().children()) n += node->activeSelf() ? 1 : 0;
        return n;
    }
    const SceneObject& root() const { return *scene.find("VFXManager"); }

    ContentManager content;
    Clock clock;
    Timers timers{clock};
    TweenRunner tweens;
    SeededRandom random{1};
    BattleContext game{clock, random};
    Player owl{PlayerData{PlayerType::AI_DEFAULT, "owl", "icon_owl", "unit_owl", {-1, 0}}};
    std::deque<Town> towns;
    std::deque<Unit> units;
    Scene scene{"MainScene"};
    // Declared last and therefore destroyed first, while the scene, timers and tweens it was given
    // still exist.
    VFXManager vfx{scene, timers, tweens, nullptr, &content};
};

TEST_F(VFXManagerTest, BothPoolsAreMadeUpFrontAndHidden) {
    EXPECT_EQ(vfx.unitSplashPool.size(), 100u);
    EXPECT_EQ(vfx.townSplashPool.size(), 10u);
    // 100 unit splashes and 10 town splashes make 110 children. Later tests compare with this
    // number to show that nothing new is created.
    EXPECT_EQ(root().children().size(), 110u);
    EXPECT_EQ(visibleSplashes(), 0u);
    EXPECT_EQ(VFXManager::Instance(), &vfx);
    EXPECT_EQ(vfx.unitScale, 1);
    EXPECT_EQ(vfx.townScale, 1);
}

TEST_F(VFXManagerTest, SetScalesSizesBothEffectsByTheTownSize) {
    const GameNums& k = GameNums::Instance();
    vfx.SetScales(2.5f);
    EXPECT_NEAR(vfx.townScale, k.town_splash_scale * 2.5f, eps);
    EXPECT_NEAR(vfx.unitScale, k.unit_splash_scale * 2.5f, eps);
}

TEST_F(VFXManagerTest, ACaptureBurstsOverTheTownInTheNewOwnersColour) {
    vfx.SetScales(2);
    // A town's centre is two-dimensional, so its burst takes its depth from this value. A unit's
    // burst uses the unit's own depth instead.
    vfx.ZPosition = -3;
    Town& town = addTown({4, 5});
    vfx.PlayTownCapture(town);
    ASSERT_EQ(vfx.townSplashPool.size(), 9u);
    // Playing town effects are filed under their town, which is how a second capture of the same
    // town is recognised.
    ASSERT_EQ(vfx.activeTownSplashes.count(&town), 1u);
    const VFXManager::Splash& s = *vfx.activeTownSplashes.at(&town);
    EXPECT_TRUE(s.node->activeSelf());
    EXPECT_EQ(s.node->position(), float3(4, 5, -3));
    EXPECT_NEAR(s.node->localScale().x, vfx.townScale, eps);
    EXPECT_EQ(s.startColor, owl.color_main);
    EXPECT_NEAR(s.duration, VFXManager::townSplashDuration, eps);
    // At least one particle has to use the ring picture. Its place among the particles is left
    // open.
    bool ring = false;
    for (const SpriteObject* p : s.particles) {
        EXPECT_EQ(p->color().r, owl.color_main.r);
        EXPECT_EQ(p->color().b, owl.color_main.b);
        EXPECT_EQ(p->sorting(), VFXManager::townSplashSort);
        ring = ring || p->renderer().texture == content.GetTex2D("particle_ring")->texture();
    }
    EXPECT_TRUE(ring) << "a capture rolls a ring out";
}

TEST_F(VFXManagerTest, ATownCapturedTwiceWhileItsEffectPlaysShowsOneEffect) {
    Town& a = addTown({0, 0});
    Town& b = addTown({10, 0});
    vfx.PlayTownCapture(a);
    // Well short of the full effect, so the next capture arrives while the first burst is still
    // playing.
    run(0.3f);
    vfx.PlayTownCapture(a);
    EXPECT_EQ(vfx.townSplashPool.size(), 9u);
    vfx.PlayTownCapture(b);
    EXPECT_EQ(vfx.townSplashPool.size(), 8u) << "another town gets its own";
    EXPECT_EQ(visibleSplashes(), 2u);

    // A full duration counted from the second capture is enough for both towns. The pool returning
    // to exactly 10 also shows that the twice-captured town gave back one splash, not two.
    run(VFXManager::townSplashDuration);
    EXPECT_EQ(vfx.townSplashPool.size(), 10u) << "returned after its duration in game time";
    EXPECT_TRUE(vfx.activeTownSplashes.empty());
    EXPECT_EQ(visibleSplashes(), 0u);
    vfx.PlayTownCapture(a);
    EXPECT_EQ(vfx.activeTownSplashes.count(&a), 1u) << "over: the town can show one again";
}

TEST_F(VFXManagerTest, CapturesBeyondThePoolAreSkipped) {
    // Twelve different towns ask for 10 splashes, so the last two get none and leave no entry in
    // the map.
    for (int i = 0; i < 12; ++i) vfx.PlayTownCapture(addTown({static_cast<float>(i), 0}));
    EXPECT_TRUE(vfx.townSplashPool.empty());
    EXPECT_EQ(vfx.activeTownSplashes.size(), 10u);
    EXPECT_EQ(root().children().size(), 110u) << "no effect is made during a battle";
}

TEST_F(VFXManagerTest, TheHundredAndFirstSimultaneousDeathShowsNone) {
    vfx.SetScales(1.5f);
    // The last call finds the pool empty and has to return quietly, without stealing a splash that
    // is still playing.
    for (int i = 0; i < 101; ++i) vfx.PlayUnitDeath(addUnit({static_cast<float>(i), 1}));
    EXPECT_TRUE(vfx.unitSplashPool.empty());
    EXPECT_EQ(vfx.playingCount(), 100u);
    EXPECT_EQ(visibleSplashes(), 100u);
    EXPECT_EQ(root().children().size(), 110u);

    // All the deaths happened at the same game time, so one duration brings every splash back.
    run(VFXManager::unitSplashDuration);
    EXPECT_EQ(vfx.unitSplashPool.size(), 100u);
    EXPECT_EQ(vfx.playingCount(), 0u);
    EXPECT_EQ(visibleSplashes(), 0u);
}

TEST_F(VFXManagerTest, ADeathBurstsAtTheUnitInItsColourAndFadesOut) {
    vfx.SetScales(2);
    // Green at 1.4 and alpha at 2 separate the two rules: colour may exceed 1, but opacity is cut
    // to 1 so that the fade starts from a proper value.
    Unit& unit = addUnit({3, -2}, Color(0.6f, 1.4f, 0.2f, 2));
    vfx.PlayUnitDeath(unit);
    ASSERT_EQ(vfx.playingCount(), 1u);
    const SceneObject* node = nullptr;
    for (const SceneObject* n : root().children()) {
        if (n->activeSelf()) node = n;
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->position(), float3(3, -2, -1)) << "at the unit, at its depth";
    EXPECT_NEAR(node->localScale().x, vfx.unitScale, eps);
    // The last child is one of the flying sparks, and the checks on movement and fading follow
    // this one.
    const auto* spark = static_cast<const SpriteObject*>(node->children().back());
    EXPECT_EQ(spark->color().g, 1.4f) << "the unit's colour, as drawn";
    EXPECT_EQ(spark->color().a, 1) << "opacity stays within 0..1";
    EXPECT_EQ(spark->renderer().texture, content.GetTex2D("particle_soft")->texture());
    const float2 start = spark->localPosition().xy();
    const float startAlpha = spark->color().a;
    // Halfway through, the splash is still out of the pool, so the particle can be compared with
    // its own start.
    run(VFXManager::unitSplashDuration / 2);
    EXPECT_GT(length(spark->localPosition().xy()), length(start)) << "sparks fly outward";
    EXPECT_LT(spark->color().a, startAlpha) << "and fade";
}

TEST_F(VFXManagerTest, StopAllEffectsEndsEveryEffectAndCancelsItsReturn) {
    Town& town = addTown({0, 0});
    vfx.PlayTownCapture(town);
    for (int i = 0; i < 5; ++i) vfx.PlayUnitDeath(addUnit({0, 0}));
    // One capture and five deaths each wait on a timer of their own, 1 + 5 = 6.
    EXPECT_EQ(timers.pending(), 6u);
    vfx.StopAllEffects();
    EXPECT_EQ(timers.pending(), 0u);
    EXPECT_EQ(vfx.playingCount(), 0u);
    EXPECT_EQ(visibleSplashes(), 0u);
    EXPECT_EQ(vfx.unitSplashPool.size(), 100u);
    EXPECT_EQ(vfx.townSplashPool.size(), 10u);
    EXPECT_TRUE(vfx.activeTownSplashes.empty());
    // Time goes on after the stop to catch a return that was not cancelled. Five such returns
    // would bring the unit pool to 105.
    run(1);
    EXPECT_EQ(vfx.unitSplashPool.size(), 100u) << "no effect comes back twice";
    // The town's entry was dropped by the stop, so a new capture isn't mistaken for one still
    // playing.
    vfx.PlayTownCapture(town);
    EXPECT_EQ(vfx.activeTownSplashes.count(&town), 1u);
}

TEST(VFXManagerLifetime, ASecondManagerIsNotTheInstanceAndGoingAwayCancelsItsReturns) {
    Clock clock;
    Timers timers(clock);
    TweenRunner tweens;
    Scene scene("MainScene");
    Unit unit;
    {
        VFXManager first(scene, timers, tweens);
        {
            // Small pools of 3 and 1 are requested, and a second manager works normally even
            // though the first remains the instance.
            VFXManager second(scene, timers, tweens, nullptr, nullptr, 3, 1);
            EXPECT_EQ(VFXManager::Instance(), &first);
            EXPECT_EQ(second.unitSplashPool.size(), 3u);
            second.PlayUnitDeath(unit);
            EXPECT_EQ(timers.pending(), 1u);
        }
        // The inner manager has gone, and its timer must go with it. Left pending, it would call
        // into a destroyed object.
        EXPECT_EQ(timers.pending(), 0u);
        first.PlayUnitDeath(unit);  // no content: plain particles still play
        EXPECT_EQ(first.playingCount(), 1u);
        // The splash nodes are destroyed while the manager lives on, so it has to cancel the
        // waiting return and forget its pooled splashes.
        scene.clear();  // the scene goes first
        EXPECT_EQ(timers.pending(), 0u);
        EXPECT_TRUE(first.unitSplashPool.empty());
        // With no splashes left this does nothing, just as it does when a pool runs dry.
        first.PlayUnitDeath(unit);
        EXPECT_EQ(first.playingCount(), 0u);
    }
    // The instance pointer is cleared when its owner ends, so a later manager can take its place.
    EXPECT_EQ(VFXManager::Instance(), nullptr);
}

}  // namespace
}  // namespace territory
