/*
 * Pins down the scene graph: how transforms combine, how objects change parent, and when the
 * life-cycle hooks run. Probe objects append their hooks to one log in the fixture, and tests
 * compare that log with the exact order expected. A frame is update, then late update, then the
 * flush that removes destroyed objects, so destruction has two stages: marked at once, gone at the
 * flush.
 */
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace territory {
namespace {

constexpr float quarterTurn = std::numbers::pi_v<float> / 2;

// Writes every hook it gets to a shared log as "name:hook".
class Probe : public SceneObject {
public:
    explicit Probe(std::vector<std::string>& log) : log_(log) {}

    std::function<void()> onUpdate;  // extra work inside update
    std::function<void()> whenDestroyed;

protected:
    void onCreate() override { note("create"); }
    void start() override { note("start"); }
    void update(float) override {
        note("update");
        if (onUpdate) onUpdate();
    }
    void lateUpdate(float) override { note("late"); }
    void onDestroy() override {
        // Logged before the extra work, so whatever that work destroys shows up later in the log
        // than this object.
        note("destroy");
        if (whenDestroyed) whenDestroyed();
    }

private:
    void note(const char* hook) { log_.push_back(name() + ":" + hook); }
    std::vector<std::string>& log_;
};

class SceneTest : public ::testing::Test {
protected:
    Probe& probe(const char* name, SceneObject* parent = nullptr) { return scene.create<Probe>(name, parent, log); }
    // Tests that look at the state between destroy and the flush make these calls one by one
    // instead.
    void frame() {
        scene.update(0.1f);
        scene.lateUpdate(0.1f);
        scene.flushDestroyed();
    }
    // Declared before the scene and so destroyed after it: probes still alive when the scene goes
    // write their destroy hook through a reference to this vector.
    std::vector<std::string> log;
    Scene scene{"MainScene"};
};

void expectNear(float3 actual, float3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(SceneTest, ChildTransformsComposeWithTheirParents) {
    struct Case {
        float3 parentPosition;
        float parentRotation;
        float3 parentScale;
        float3 childPosition;
        float3 expectedWorld;
    };
    // The order is scale, turn, move. In the fourth case local (1, 1) scales to (2, 3), a quarter
    // turn makes it (-3, 2), and adding (10, 0) gives (7, 2); z is 1 + 2 * 0.5 = 2, scaled but not
    // turned.
    const Case cases[] = {
        {{0, 0, 0}, 0, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
        {{10, 0, 1}, 0, {1, 1, 1}, {1, 2, 3}, {11, 2, 4}},
        {{10, 0, 1}, quarterTurn, {1, 1, 1}, {1, 0, 0.5f}, {10, 1, 1.5f}},
        {{10, 0, 1}, quarterTurn, {2, 3, 2}, {1, 1, 0.5f}, {7, 2, 2}},  // local x doubled, y tripled, then turned
        {{0, 0, 0}, 0, {-1, 1, 1}, {2, 1, 0}, {-2, 1, 0}},
    };
    for (const Case& c : cases) {
        Scene s("Test");
        SceneObject& parent = s.create("parent");
        parent.setLocalPosition(c.parentPosition);
        parent.setLocalRotation(c.parentRotation);
        parent.setLocalScale(c.parentScale);
        SceneObject& child = s.create("child", &parent);
        child.setLocalPosition(c.childPosition);
        // The child's own turn and scale must not shift its own position, only points given in its
        // space, such as the one sent there and back below.
        child.setLocalRotation(0.25f);
        child.setLocalScale({0.5f, 0.5f, 1});
        expectNear(child.position(), c.expectedWorld);
        EXPECT_NEAR(child.rotation(), c.parentRotation + 0.25f, 1e-6f);
        expectNear(child.lossyScale(), {c.parentScale.x * 0.5f, c.parentScale.y * 0.5f, c.parentScale.z});

        // World back to local, and a world move landing where asked.
        const float2 local = child.inverseTransformPoint(child.transformPoint({0.3f, -0.7f}));
        EXPECT_NEAR(local.x, 0.3f, 1e-5f);
        EXPECT_NEAR(local.y, -0.7f, 1e-5f);
        // Takes a world position, so the parent's move, turn and scale have to be undone to find
        // the local one, also under the mirrored parent of the last case.
        child.setPosition({5, -4, 2});
        expectNear(child.position(), {5, -4, 2});
    }
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPlaceOrTheLocalOneAndRefusesLoops) {
    SceneObject& a = scene.create("a");
    a.setLocalPosition({10, 0, 0});
    a.setLocalRotation(quarterTurn);
    a.setLocalScale({2, 2, 1});
    SceneObject& b = scene.create("b");
    b.setLocalPosition({1, 1, 0});

    // By default the world place is kept and the local values are worked out anew. From a at (10,
    // 0), b lies at (-9, 1); turned back that is (1, 9), and halved by the scale it is (0.5, 4.5).
    ASSERT_TRUE(b.setParent(&a));
    expectNear(b.position(), {1, 1, 0});
    EXPECT_NEAR(b.rotation(), 0, 1e-6f);
    expectNear(b.lossyScale(), {1, 1, 1});
    EXPECT_EQ(a.children(), std::vector<SceneObject*>{&b});
    EXPECT_EQ(scene.roots(), std::vector<SceneObject*>{&a});

    const float3 localUnderA = b.localPosition();
    // With false the local numbers stay as they are, so b jumps in the world to what was its local
    // position under a.
    ASSERT_TRUE(b.setParent(nullptr, false));
    expectNear(b.position(), localUnderA);
    EXPECT_TRUE(a.children().empty());

    SceneObject& c = scene.create("c", &b);
    // A child of b, b itself and an object of another scene are all refused as parent, and the
    // refusal leaves b a root.
    EXPECT_FALSE(b.setParent(&c));
    EXPECT_FALSE(b.setParent(&b));
    Scene other("Other");
    EXPECT_FALSE(b.setParent(&other.create("elsewhere")));
    EXPECT_EQ(b.parent(), nullptr);
}

TEST_F(SceneTest, ObjectsUpdateInCreationOrderStartingOnceAndOnlyWhileActive) {
    Probe& a = probe("a");
    Probe& b = probe("b");
    probe("c", &b);
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "b:create", "c:create"}));
    log.clear();
    // Made during an update: it waits for the next frame, late update included.
    a.onUpdate = [&] { if (scene.find("d") == nullptr) probe("d"); };

    frame();
    // Start comes right before an object's own first update, not in a pass of its own, so a has
    // updated before b starts. The create hook of d runs at once, inside the update of a.
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:update", "d:create", "b:start", "b:update", "c:start",
                                             "c:update", "a:late", "b:late", "c:late"}));
    log.clear();
    b.setActive(false);  // hides c with it
    frame();
    // While b is inactive, c gets no hooks either, although its own flag stays set; d now has its
    // start, one frame after it was made.
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "d:start", "d:update", "a:late", "d:late"}));
    EXPECT_FALSE(scene.find("c")->activeInHierarchy());
    EXPECT_TRUE(scene.find("c")->activeSelf());
    log.clear();
    b.setActive(true);
    frame();
    // Coming back to active does not start b and c a second time, and they take their old places
    // in creation order.
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update", "c:update", "d:update", "a:late", "b:late",
                                             "c:late", "d:late"}));
}

TEST_F(SceneTest, DestroyedSubtreesLeaveAtTheFlushTellingEachObjectOnce) {
    Probe& root = probe("root");
    Probe& child = probe("child", &root);
    Probe& grandchild = probe("grandchild", &child);
    probe("other");
    frame();
    log.clear();

    child.destroy();
    // Destroying marks the whole subtree at once: find skips it and its hooks stop, while the
    // references stay usable until the flush.
    EXPECT_TRUE(grandchild.isDestroyed());
    EXPECT_EQ(scene.find("grandchild"), nullptr);
    EXPECT_EQ(scene.find("child"), nullptr);
    EXPECT_EQ(scene.size(), 4u);  // still there until the end of the frame
    scene.update(0.1f);
    scene.lateUpdate(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"root:update", "other:update", "root:late", "other:late"}));
    log.clear();

    scene.flushDestroyed();
    // The parent is told before its child. Two of the four objects remain, and root no longer
    // lists the child that went.
    EXPECT_EQ(log, (std::vector<std::string>{"child:destroy", "grandchild:destroy"}));
    EXPECT_EQ(scene.size(), 2u);
    EXPECT_TRUE(root.children().empty());
    log.clear();
    scene.flushDestroyed();
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneTest, DestructionFromADestroyHookJoinsTheSameFlush) {
    Probe& a = probe("a");
    probe("b");
    a.whenDestroyed = [&] { scene.find("b")->destroy(); };
    a.destroy();
    scene.flushDestroyed();
    // The hook of a destroys b while the flush is already running; b must still be told and
    // removed by that one call, not left for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "b:create", "a:destroy", "b:destroy"}));
    EXPECT_EQ(scene.size(), 0u);
}

TEST_F(SceneTest, DestroyingTheSceneTellsEveryObjectLeft) {
    {
        Scene s("SplashScene");
        EXPECT_EQ(s.name(), "SplashScene");
        Probe& p = s.create<Probe>("p", nullptr, log);
        s.create<Probe>("q", &p, log);
    }
    // Neither object was destroyed by hand and no flush was made: the end of the scene itself
    // tells them, parent first.
    EXPECT_EQ(log, (std::vector<std::string>{"p:create", "q:create", "p:destroy", "q:destroy"}));
}

TEST_F(SceneTest, FindGivesTheFirstLiveObjectOfThatName) {
    SceneObject& first = scene.create("twin");
    SceneObject& second = scene.create("twin");
    EXPECT_EQ(scene.find("twin"), &first);
    // No flush follows, so the first twin still exists; being marked is enough for find to pass on
    // to the second.
    first.destroy();
    EXPECT_EQ(scene.find("twin"), &second);
    EXPECT_EQ(scene.find("nobody"), nullptr);
}

}  // namespace
}  // namespace territory
