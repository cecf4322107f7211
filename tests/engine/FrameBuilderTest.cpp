/*
 * Builds small scenes into vertex batches and checks what reaches the device: drawing order,
 * batching, culling, geometry, colours and texture coordinates. A test fills the fixture's scene,
 * calls draw() and reads the batches the recording device copied, which the start of the next
 * frame discards. The camera maps one world unit to ten pixels, with y up in the world and down on
 * the screen, so expected boxes and areas can be worked out by hand. Order tests number their
 * sprites through the red channel and translate the numbers back to object names.
 */
#include "engine/FrameBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera2D.h"
#include "engine/DrawingTestSupport.h"
#include "engine/Scene.h"

namespace territory {
namespace {

using testing::batchArea;
using testing::RecordingDevice;

constexpr float quarterTurn = std::numbers::pi_v<float> / 2;

// A 10 x 10 world-unit view on 100 x 100 pixels: 10 pixels per unit, the world origin at (50, 50).
class FrameBuilderTest : public ::testing::Test {
protected:
    void draw() { builder.build(scene, camera, device, &text); }
    // The view size here repeats the size given to the device below. Both must change together, or
    // checks that map vertices back to world units go wrong.
    float2 toWorld(float2 pixel) const { return camera.screenToWorld(pixel, {100, 100}); }

    // A sprite whose red channel carries its number, so the drawing order can be read back.
    SpriteRenderer& sprite(SceneObject& object, const Texture* texture, int layer, int order) {
        auto& s = object.addRenderer<SpriteRenderer>();
        s.texture = texture;
        s.pixelsPerUnit = 8;
        s.sortingLayerID = layer;
        s.sortingOrder = order;
        // Division by 64 is exact in binary floating point: the third sprite gets 0.046875, and 64
        // times that is 3 again. The counter runs on when a test clears the scene, so numbers stay
        // unique within a test; beyond 64 sprites red would exceed 1.
        s.color = {static_cast<float>(++numbered_) / 64, 1, 1, 1};
        names_[numbered_] = object.name();
        return s;
    }
    // The names of the numbered sprites in the order they reach the device.
    std::vector<std::string> drawnSprites() const {
        std::vector<std::string> names;
        for (const auto& b : device.batches) {
            // A sprite is a quad of four vertices in one colour, so the first of each four names
            // it. This holds only for frames made of numbered sprites; at() throws on a number
            // that was never given out.
            for (std::size_t v = 0; v < b.vertices.size(); v += 4) {
                names.push_back(names_.at(static_cast<int>(std::lround(b.vertices[v].color.r * 64))));
            }
        }
        return names;
    }

    // The 5 is half the height of the view in world units: 10 units over 100 pixels gives the 10
    // pixels per unit that the expected numbers rely on.
    Camera2D camera{0, 5, {0, 0}};
    RecordingDevice device{100, 100};
    Scene scene{"MainScene"};
    FrameBuilder builder;
    Texture texA{Image(8, 8)};
    Texture texB{Image(8, 8)};
    testing::BoxTextLayout text;

private:
    int numbered_ = 0;
    std::map<int, std::string> names_;
};

// Layer decides before order: in the first case B, on Town at 10, still comes before A, on Unit at
// -5. Inside a group the members' keys count only among themselves, so g-ui is drawn before S
// although its own layer is UI, because its group stands at Town 0 and S at Town 1.
TEST_F(FrameBuilderTest, DrawOrderFollowsLayersOrdersAndSortingGroups) {
    struct Node {
        const char* name;
        int parent;  // index of an earlier node, -1 for a root
        std::optional<SortingGroup> group;
        bool drawn;  // carries a sprite
        int layer = SortingLayers::Default;
        int order = 0;
        int texture = 0;  // 0: texA, 1: texB
    };
    struct Case {
        const char* what;
        std::vector<Node> nodes;
        std::vector<std::string> expected;
    };
    using L = SortingLayers;
    const SortingGroup town0{L::Town, 0};
    // Two cases show what grouping prevents. With G1 and G2 the orders are x 0, y 2 and z 1, so a
    // flat sort would give x, z, y. In the nested case n1 is on UI, yet it lands between n3 at 4
    // and n2 at 6 because its inner group stands at 5.
    const Case cases[] = {
        {"layers first, then orders",
         {{"A", -1, {}, true, L::Unit, -5},
          {"B", -1, {}, true, L::Town, 10},
          {"C", -1, {}, true, L::Background, 0},
          {"D", -1, {}, true, L::UI, -100},
          {"E", -1, {}, true, L::Default, 3},
          {"F", -1, {}, true, L::Town, 2}},
         {"C", "E", "F", "B", "A", "D"}},
        {"a group sorts as one at its key, its members by their own keys inside",
         {{"G", -1, town0, false},
          {"g-ui", 0, {}, true, L::UI, 100},
          {"g-back", 0, {}, true, L::Background, 0},
          {"S", -1, {}, true, L::Town, 1},
          {"T", -1, {}, true, L::Town, -1}},
         {"T", "g-back", "g-ui", "S"}},
        {"the group's own renderer belongs to the group",
         {{"G", -1, town0, true, L::UI, 0}, {"S", -1, {}, true, L::Town, 1}},
         {"G", "S"}},
        {"equal keys gather by texture, then keep scene order",
         {{"a1", -1, {}, true, L::Unit, 0, 0},
          {"b1", -1, {}, true, L::Unit, 0, 1},
          {"a2", -1, {}, true, L::Unit, 0, 0},
          {"b2", -1, {}, true, L::Unit, 0, 1}},
         {"a1", "a2", "b1", "b2"}},
        {"groups with equal keys never interleave",
         {{"G1", -1, town0, false},
          {"x", 0, {}, true, L::Town, 0, 0},
          {"y", 0, {}, true, L::Town, 2, 1},
          {"G2", -1, town0, false},
          {"z", 3, {}, true, L::Town, 1, 0}},
         {"x", "y", "z"}},
        {"ungrouped renderers come before groups of the same key",
         {{"G", -1, town0, false}, {"in-group", 0, {}, true, L::Unit, 0}, {"P", -1, {}, true, L::Town, 0}},
         {"P", "in-group"}},
        {"a nested group sorts as one inside its group",
         {{"outer", -1, town0, false},
          {"inner", 0, SortingGroup{L::Default, 5}, false},
          {"n1", 1, {}, true, L::UI, 0},
          {"n2", 0, {}, true, L::Default, 6},
          {"n3", 0, {}, true, L::Default, 4}},
         {"n3", "n1", "n2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.clear();
        // Parents are looked up by index in this list, so a node must come after its parent in the
        // table. Every node is added, drawn or not, to keep the indices in step. The pointers are
        // good only until the next case clears the scene.
        std::vector<SceneObject*> made;
        for (const Node& n : c.nodes) {
            SceneObject& o = scene.create(n.name, n.parent >= 0 ? made[static_cast<std::size_t>(n.parent)] : nullptr);
            if (n.group) o.setSortingGroup(*n.group);
            if (n.drawn) sprite(o, n.texture == 0 ? &texA : &texB, n.layer, n.order);
            made.push_back(&o);
        }
        draw();
        EXPECT_EQ(drawnSprites(), c.expected);
    }
}

TEST_F(FrameBuilderTest, NeighboursWithOneTextureShareABatchButOrderIsNeverBrokenForIt) {
    // Orders rise with the index, so the fourth sprite cannot join the first two although it has
    // their texture: the texB sprite lies between them. The runs are 2, 1, 1 and 2 quads long, and
    // sprites without a texture form a run as well.
    const Texture* textures[] = {&texA, &texA, &texB, &texA, nullptr, nullptr};
    for (int i = 0; i < 6; ++i) {
        // The explicit rectangle gives the two sprites without a texture a size, since there is no
        // image to take one from.
        sprite(scene.create("s" + std::to_string(i)), textures[i], SortingLayers::Unit, i).sourceRect = {0, 0, 8, 8};
    }
    draw();
    ASSERT_EQ(device.batches.size(), 4u);
    const Texture* batchTextures[] = {&texA, &texB, &texA, nullptr};
    const std::size_t quads[] = {2, 1, 1, 2};
    for (std::size_t b = 0; b < 4; ++b) {
        EXPECT_EQ(device.batches[b].texture, batchTextures[b]);
        EXPECT_EQ(device.batches[b].vertices.size(), 4 * quads[b]);
        EXPECT_EQ(device.batches[b].indices.size(), 6 * quads[b]);
        // Indices count from the start of their own batch, so each must stay below that batch's
        // vertex count and not run on from the batch before.
        for (const int i : device.batches[b].indices) EXPECT_LT(static_cast<std::size_t>(i), 4 * quads[b]);
    }
    EXPECT_EQ(drawnSprites(), (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4", "s5"}));
    EXPECT_EQ(builder.stats().drawCalls, 4u);
    EXPECT_EQ(builder.stats().vertices, 24u);
    EXPECT_EQ(builder.stats().triangles, 12u);
    EXPECT_EQ(device.frames, 1);
}

// Every sprite but the last has a different reason to stay away: inactive parent, disabled
// renderer, zero alpha, destroyed parent, position outside the view. The statistics tell them
// apart, as only the one outside the view counts as culled.
TEST_F(FrameBuilderTest, HiddenObjectsAndRenderersAreLeftOut) {
    SceneObject& parent = scene.create("inactive parent");
    sprite(scene.create("hidden child", &parent), &texA, SortingLayers::Unit, 0);
    parent.setActive(false);
    sprite(scene.create("disabled"), &texA, SortingLayers::Unit, 0).enabled = false;
    sprite(scene.create("faded out"), &texA, SortingLayers::Unit, 0).color.a = 0;
    SceneObject& doomed = scene.create("destroyed");
    sprite(scene.create("under destroyed", &doomed), &texA, SortingLayers::Unit, 0);
    doomed.destroy();
    sprite(scene.create("far away"), &texA, SortingLayers::Unit, 0);
    // The view spans -5 to 5 on both axes, so x = 100 is far outside it.
    scene.find("far away")->setLocalPosition({100, 0, 0});
    sprite(scene.create("visible"), &texA, SortingLayers::Unit, 0);
    draw();
    EXPECT_EQ(drawnSprites(), std::vector<std::string>{"visible"});
    EXPECT_EQ(builder.stats().items, 1u);
    EXPECT_EQ(builder.stats().culled, 1u);

    // Activating the parent is enough to bring the child back. It is drawn first because both
    // sprites have the same key and texture, and it was created earlier.
    parent.setActive(true);
    draw();
    EXPECT_EQ(drawnSprites(), (std::vector<std::string>{"hidden child", "visible"}));
}

// Screen box of a batch's vertices.
struct Box {
    float2 lo, hi;
};
Box boxOf(const RecordingDevice::Batch& b) {
    // Starting from the first vertex instead of zeros keeps the screen origin from stretching the
    // box. at() throws if the batch is empty.
    Box box{b.vertices.at(0).position, b.vertices.at(0).position};
    for (const auto& v : b.vertices) {
        box.lo = {std::min(box.lo.x, v.position.x), std::min(box.lo.y, v.position.y)};
        box.hi = {std::max(box.hi.x, v.position.x), std::max(box.hi.y, v.position.y)};
    }
    return box;
}
void expectBox(const Box& actual, Box expected) {
    EXPECT_NEAR(actual.lo.x, expected.lo.x, 1e-3f);
    EXPECT_NEAR(actual.lo.y, expected.lo.y, 1e-3f);
    EXPECT_NEAR(actual.hi.x, expected.hi.x, 1e-3f);
    EXPECT_NEAR(actual.hi.y, expected.hi.y, 1e-3f);
}

// First case: 64 x 32 texels at 32 per unit make 2 x 1 units, or 20 x 10 pixels, centred on (60,
// 40), which gives (50, 35) to (70, 45). An empty rectangle means the whole texture. Pivot (0, 0)
// is the sprite's bottom-left corner and (1, 1) its top-right one.
TEST_F(FrameBuilderTest, SpriteQuadsTakeTheirSizeFromPixelsPerUnitAndSitOnTheirPivot) {
    Texture texture(Image(64, 32));
    struct Case {
        float pixelsPerUnit;
        TextureRect rect;
        float2 pivot;
        float scale;
        bool flipX;
        Box screen;    // the object stands at world (1, 1), pixel (60, 40)
        float2 uvTopLeft;  // of the vertex at the screen box's top-left corner
    };
    // The third and fourth cases differ only in flipX and expect the same box, so flipping mirrors
    // the picture and leaves the pivot alone. The left edge then shows the right side of the
    // rectangle: u is 32 / 64 = 0.5 instead of 16 / 64 = 0.25.
    const Case cases[] = {
        {32, {}, {0.5f, 0.5f}, 1, false, {{50, 35}, {70, 45}}, {0, 0}},
        {64, {}, {0, 0}, 1, false, {{60, 35}, {70, 40}}, {0, 0}},
        {16, {16, 0, 16, 16}, {1, 1}, 1, false, {{50, 40}, {60, 50}}, {0.25f, 0}},
        {16, {16, 0, 16, 16}, {1, 1}, 1, true, {{50, 40}, {60, 50}}, {0.5f, 0}},
        {64, {}, {0.5f, 0.5f}, 2, false, {{50, 35}, {70, 45}}, {0, 0}},
    };
    for (const Case& c : cases) {
        scene.clear();
        SceneObject& o = scene.create("sprite");
        o.setLocalPosition({1, 1, 0});
        o.setLocalScale({c.scale, c.scale, 1});
        auto& s = o.addRenderer<SpriteRenderer>();
        s.texture = &texture;
        s.pixelsPerUnit = c.pixelsPerUnit;
        s.sourceRect = c.rect;
        s.pivot = c.pivot;
        s.flipX = c.flipX;
        draw();
        ASSERT_EQ(device.batches.size(), 1u);
        const Box box = boxOf(device.batches[0]);
        expectBox(box, c.screen);
        // Vertex order within the quad is left open, so the corner is searched for by position.
        // Without this flag the test would pass even if no vertex stood there.
        bool found = false;
        for (const auto& v : device.batches[0].vertices) {
            if (std::abs(v.position.x - box.lo.x) < 1e-3f && std::abs(v.position.y - box.lo.y) < 1e-3f) {
                EXPECT_NEAR(v.uv.x, c.uvTopLeft.x, 1e-6f);
                EXPECT_NEAR(v.uv.y, c.uvTopLeft.y, 1e-6f);
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(FrameBuilderTest, AClosedLineIsAContinuousMitredOutline) {
    SceneObject& o = scene.create("outline");
    auto& line = o.addRenderer<LineRenderer>();
    line.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    line.widthMultiplier = 0.2f;
    line.loop = true;
    line.startColor = line.endColor = {0, 1, 0, 1};
    draw();
    ASSERT_EQ(device.batches.size(), 1u);
    const auto& b = device.batches[0];
    EXPECT_EQ(b.texture, nullptr);
    // Four corners and the first again to close; two triangles per side.
    ASSERT_EQ(b.vertices.size(), 10u);
    EXPECT_EQ(b.indices.size(), 24u);
    // Each point gives two vertices, one on either side of the line. The closing pair, 8 and 9,
    // must repeat the first pair exactly, mitre included, or the outline would show a seam at its
    // start.
    EXPECT_EQ(b.vertices[0].position, b.vertices[8].position);
    EXPECT_EQ(b.vertices[1].position, b.vertices[9].position);
    for (const auto& v : b.vertices) {
        const float2 w = toWorld(v.position);
        EXPECT_NEAR(std::abs(w.x), std::abs(w.y), 1e-4f) << "a mitre corner sits on the square's diagonal";
        EXPECT_TRUE(std::abs(std::abs(w.x) - 1.1f) < 1e-4f || std::abs(std::abs(w.x) - 0.9f) < 1e-4f);
        EXPECT_EQ(v.color, (Color{0, 1, 0, 1}));
    }
    // The band between the squares of half-sides 1.1 and 0.9, in square pixels, with no overlap.
    EXPECT_NEAR(batchArea(b), (2.2 * 2.2 - 1.8 * 1.8) * 100, 1e-2);

    line.loop = false;
    draw();
    EXPECT_EQ(device.batches[0].vertices.size(), 8u);  // open: the fourth side is missing
}

TEST_F(FrameBuilderTest, LineColoursRunFromStartToEndAlongTheLength) {
    SceneObject& o = scene.create("line");
    o.setLocalPosition({-2, 0, 0});
    auto& line = o.addRenderer<LineRenderer>();
    line.positions = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    line.widthMultiplier = 0.5f;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    line.color = {1, 1, 1, 0.5f};
    draw();
    const auto& v = device.batches.at(0).vertices;
    ASSERT_EQ(v.size(), 6u);
    // The line is 3 units long with points at 0, 1 and 3, so the middle pair gets 1/3. Blending by
    // point number would give 1/2. The renderer's own colour multiplies the result, which is where
    // the alpha of 0.5 comes from.
    const float expectedT[] = {0, 0, 1.0f / 3, 1.0f / 3, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(v[i].color.r, 1 - expectedT[i], 1e-5f);
        EXPECT_NEAR(v[i].color.b, expectedT[i], 1e-5f);
        EXPECT_NEAR(v[i].color.a, 0.5f, 1e-6f);
        EXPECT_NEAR(std::abs(toWorld(v[i].position).y), 0.25f, 1e-4f);  // half the width each side
    }
}

// Texture coordinates in tiles (v up) and the uv a device reads (v down) differ by whole tiles.
void expectSameTilePosition(float2 uv, float2 tiles) {
    // Tiles (1.25, 0.5) match uv (0.25, 0.5): du is -1 and dv is 0, and whole steps show the same
    // texel. The range checks add that uv never leaves 0 to 1, so the drawing does not depend on
    // the device repeating textures.
    const float du = uv.x - tiles.x;
    const float dv = (1 - uv.y) - tiles.y;
    EXPECT_NEAR(du, std::round(du), 2e-3f);
    EXPECT_NEAR(dv, std::round(dv), 2e-3f);
    EXPECT_GE(uv.x, 0.0f);
    EXPECT_LE(uv.x, 1.0f);
    EXPECT_GE(uv.y, 0.0f);
    EXPECT_LE(uv.y, 1.0f);
}

TEST_F(FrameBuilderTest, MeshesAreTransformedTintedAndCutWhereTheirTextureRepeats) {
    auto material = std::make_shared<Material>();
    material->texture = &texA;
    material->color = {1, 0.5f, 0.25f, 1};
    // One repeat needs no cut, two are cut through the middle of the square, and 2.5 leaves part
    // of a tile at the far edges. The area must stay at 20 x 20 = 400 square pixels each time, so
    // cutting may neither lose nor double a piece.
    for (const float repeats : {1.0f, 2.0f, 2.5f}) {
        SCOPED_TRACE(repeats);
        scene.clear();
        SceneObject& o = scene.create("region");
        auto& r = o.addRenderer<MeshRenderer>();
        // A fan over the square of half-side 1, texture coordinates running 0..repeats across it.
        r.mesh.vertices = {{0, 0, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        for (const float3& v : r.mesh.vertices) r.mesh.uv.push_back((v.xy() + float2{1, 1}) * (0.5f * repeats));
        r.mesh.triangles = {0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4};
        r.material = material;
        r.color = {1, 1, 1, 0.5f};
        draw();
        ASSERT_EQ(device.batches.size(), 1u);
        const auto& b = device.batches[0];
        EXPECT_EQ(b.texture, &texA);
        if (repeats == 1.0f) {
            EXPECT_EQ(b.vertices.size(), 5u);  // one copy of the texture: vertices shared
        }
        EXPECT_NEAR(batchArea(b), 400, 1e-2);
        for (const auto& v : b.vertices) {
            EXPECT_EQ(v.color, (Color{1, 0.5f, 0.25f, 0.5f}));
            // The expected coordinates are worked out from where the vertex landed, so the check
            // also covers vertices that cutting added, whatever their number or order.
            expectSameTilePosition(v.uv, (toWorld(v.position) + float2{1, 1}) * (0.5f * repeats));
        }
    }

    // Moved and turned a quarter: the corner with texture (1, 1) lands at world (0, 1), screen (50, 40),
    // and shows the texture's top-right corner.
    scene.find("region")->setLocalPosition({1, 0, 0});
    // The turn takes the corner (1, 1) to (-1, 1), and the move by (1, 0) then brings it to (0,
    // 1). Moving before turning would put it elsewhere.
    scene.find("region")->setLocalRotation(quarterTurn);
    // The loop left coordinates running up to 2.5. Back within 0 to 1 nothing is cut, so the five
    // vertices keep the mesh's order and index 3 is the corner looked for. Its v of 1 arrives as 0
    // because the device reads v downwards.
    scene.find("region")->rendererAs<MeshRenderer>()->mesh.uv = {{0.5f, 0.5f}, {0, 0}, {1, 0}, {1, 1}, {0, 1}};
    draw();
    const auto& v = device.batches.at(0).vertices;
    ASSERT_EQ(v.size(), 5u);
    EXPECT_NEAR(v[3].position.x, 50, 1e-4f);
    EXPECT_NEAR(v[3].position.y, 40, 1e-4f);
    EXPECT_NEAR(v[3].uv.x, 1, 1e-6f);
    EXPECT_NEAR(v[3].uv.y, 0, 1e-6f);
}

TEST_F(FrameBuilderTest, ASpriteShapeFillsAConcaveOutlineWithATextureTiledInWorldUnits) {
    Texture tile(Image(16, 16));
    // The second position shows that the tiling is fixed to the world and not to the object: the
    // expected coordinates are the plain world position, with no offset for where the shape
    // stands.
    for (const float2 at : {float2{0, 0}, float2{0.5f, -1.25f}}) {
        scene.clear();
        SceneObject& o = scene.create("shape");
        o.setLocalPosition({at, 0});
        auto& shape = o.addRenderer<SpriteShapeRenderer>();
        shape.setOutline({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});  // an L of three unit squares
        shape.texture = &tile;
        shape.pixelsPerUnit = 16;  // one tile per world unit
        draw();
        ASSERT_EQ(device.batches.size(), 1u);
        // Six corners make four triangles, hence 12 indices. These are the shape's own triangles,
        // before any cutting at tile borders, so only the area is checked on the batch: three unit
        // squares of 100 square pixels.
        EXPECT_EQ(shape.triangles().size(), 12u);
        EXPECT_NEAR(batchArea(device.batches[0]), 300, 1e-2);
        for (const auto& v : device.batches[0].vertices) expectSameTilePosition(v.uv, toWorld(v.position));
    }
}

TEST_F(FrameBuilderTest, TextsAreLaidOutAtTheirScreenSizeAndPlacedByTheirAnchors) {
    struct Case {
        HorizontalAnchor horizontal;
        VerticalAnchor vertical;
        Box screen;
    };
    // "abc" at 10 pixels: three boxes 5 wide, 6 apart: 17 of the run's 18 pixels are inked.
    const Case cases[] = {
        {HorizontalAnchor::Center, VerticalAnchor::Middle, {{41, 45}, {58, 55}}},
        {HorizontalAnchor::Left, VerticalAnchor::Top, {{50, 50}, {67, 60}}},
        {HorizontalAnchor::Right, VerticalAnchor::Bottom, {{32, 40}, {49, 50}}},
    };
    for (const Case& c : cases) {
        scene.clear();
        auto& label = scene.create("label").addRenderer<TextRenderer>();
        label.text = "abc";
        label.size = 1;
        label.color = {1, 1, 0, 1};
        label.horizontal = c.horizontal;
        label.vertical = c.vertical;
        draw();
        EXPECT_EQ(text.lastPixelHeight, 10);
        ASSERT_EQ(device.batches.size(), 1u);
        EXPECT_EQ(device.batches[0].texture, &text.atlas);
        EXPECT_EQ(device.batches[0].vertices.size(), 12u);
        EXPECT_EQ(device.batches[0].vertices[0].color, (Color{1, 1, 0, 1}));
        expectBox(boxOf(device.batches[0]), c.screen);
    }

    // Twice the camera's zoom: laid out at 20 pixels, the same world size.
    camera.osize = 2.5f;
    draw();
    EXPECT_EQ(text.lastPixelHeight, 20);
    expectBox(boxOf(device.batches.at(0)), {{50 - 36, 50 - 20}, {50 - 2, 50}});

    // With no text layout the label is left out, but the frame is still begun, which is what
    // empties the device's list of batches.
    builder.build(scene, camera, device, nullptr);
    EXPECT_TRUE(device.batches.empty());
}

TEST_F(FrameBuilderTest, LabelsOnOneAtlasBatchTogether) {
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = scene.create("label");
        o.setLocalPosition({static_cast<float>(i) - 1, 0, 0});
        auto& label = o.addRenderer<TextRenderer>();
        label.text = std::to_string(10 * i);
        label.size = 0.5f;
        label.sortingLayerID = SortingLayers::UI;
    }
    draw();
    ASSERT_EQ(device.batches.size(), 1u);
    EXPECT_EQ(device.batches[0].vertices.size(), 4u * 5);  // "0", "10", "20"
    // Nothing changed since the first frame, so the runs laid out then are used again; laying out
    // every frame would make six calls.
    draw();
    EXPECT_EQ(text.calls, 3);  // laid out once each
}

TEST_F(FrameBuilderTest, TheFrameBuffersAreKeptFromFrameToFrame) {
    for (int i = 0; i < 50; ++i) sprite(scene.create("unit"), i % 2 == 0 ? &texA : &texB, SortingLayers::Unit, 0);
    draw();
    // The builder's own batches are read here because the device copies each batch into new
    // vectors. The pointer is only compared, never followed: the same address after a second frame
    // means that the vertex storage was reused.
    const RenderVertex* first = builder.batches()[0].vertices.data();
    draw();
    EXPECT_EQ(builder.batches()[0].vertices.data(), first);
    EXPECT_EQ(builder.stats().drawCalls, 2u);
}

}  // namespace
}  // namespace territory
