/*
 * Checks the renderers' data without drawing a frame: cutting polygons into triangles, named
 * material vectors, the cached text run and the sprite's size. The polygon test compares triangle
 * areas and turning direction with those of the outline, so it does not depend on which cuts were
 * chosen. The text test counts calls to the layout double to see when the cached run was used.
 */
#include "engine/Renderables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/DrawingTestSupport.h"

namespace territory {
namespace {

// Adds up the cross products of neighbouring corners, the last one joined to the first. The result
// is positive for counterclockwise order with y up and negative for clockwise.
double signedArea(std::span<const float2> poly) {
    double a = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const float2 p = poly[i], q = poly[(i + 1) % poly.size()];
        a += (static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y) / 2;
    }
    return a;
}

TEST(TriangulatePolygonTest, TrianglesCoverConcaveAndConvexOutlinesOfEitherWinding) {
    struct Case {
        const char* name;
        std::vector<float2> outline;
    };
    std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"straight corners", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}},
        {"arrow", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}},
    };
    // A star: its inner corners are reflex.
    std::vector<float2> star;
    // Ten steps of a tenth of a full turn, with radius 3 and 1 by turns, give five points.
    for (int k = 0; k < 10; ++k) {
        const float angle = static_cast<float>(k) * 0.6283185f;
        const float radius = k % 2 == 0 ? 3.0f : 1.0f;
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    cases.push_back({"star", star});
    // n is fixed before the loop because each pass appends to cases. The outline is copied into
    // clockwise first, since push_back can move the elements.
    for (std::size_t i = 0, n = cases.size(); i < n; ++i) {
        Case clockwise{"clockwise", cases[i].outline};
        std::reverse(clockwise.outline.begin(), clockwise.outline.end());
        cases.push_back(clockwise);
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> triangles;
        triangulatePolygon(c.outline, triangles);
        ASSERT_EQ(triangles.size() % 3, 0u);
        // An upper bound and not an equality, so corners on a straight edge may yield fewer
        // triangles.
        EXPECT_LE(triangles.size(), 3 * (c.outline.size() - 2));
        const double outlineArea = signedArea(c.outline);
        double covered = 0;
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
            const float2 tri[] = {c.outline[static_cast<std::size_t>(triangles[t])],
                                  c.outline[static_cast<std::size_t>(triangles[t + 1])],
                                  c.outline[static_cast<std::size_t>(triangles[t + 2])]};
            const double a = signedArea(tri);
            // The product is positive only if both areas have the same sign, and a flat triangle
            // fails too because its area is 0.
            EXPECT_GT(a * outlineArea, 0) << "triangle " << t / 3 << " turns against the outline";
            covered += std::abs(a);
        }
        // Equal areas with every triangle turning the outline's way: no overlap, no gap.
        EXPECT_NEAR(covered, std::abs(outlineArea), 1e-5);
    }
}

TEST(TriangulatePolygonTest, FewerThanThreePointsGiveNothing) {
    std::vector<int> triangles;
    const std::vector<float2> segment = {{0, 0}, {1, 1}};
    triangulatePolygon(segment, triangles);
    EXPECT_TRUE(triangles.empty());
}

TEST(MaterialTest, NamedVectorsAreKeptAndOverwritten) {
    Material m;
    EXPECT_FALSE(m.hasVector("_ScaleShift"));
    // An unknown name reads as zeros, so only hasVector can tell it from a stored zero vector.
    EXPECT_EQ(m.getVector("_ScaleShift"), float4{});
    m.setVector("_ScaleShift", {1, 1, 0, 0});
    m.setVector("_Other", {2, 2, 2, 2});
    m.setVector("_ScaleShift", {3, 4, 0.5f, 0});
    EXPECT_TRUE(m.hasVector("_ScaleShift"));
    EXPECT_EQ(m.getVector("_ScaleShift"), (float4{3, 4, 0.5f, 0}));
    EXPECT_EQ(m.getVector("_Other"), (float4{2, 2, 2, 2}));
}

TEST(TextRendererTest, TheRunIsLaidOutAgainOnlyWhenSomethingItDependsOnChanged) {
    testing::BoxTextLayout layout;
    TextRenderer text;
    text.text = "12";
    EXPECT_EQ(text.run(layout, 20).glyphs.size(), 2u);
    text.run(layout, 20);
    EXPECT_EQ(layout.calls, 1);

    text.text = "123";
    EXPECT_EQ(text.run(layout, 20).glyphs.size(), 3u);
    EXPECT_EQ(layout.calls, 2);
    text.run(layout, 24);
    EXPECT_EQ(layout.calls, 3);
    layout.atlas.setImage(Image(8, 8));  // the atlas was rebuilt: uv may have moved
    text.run(layout, 24);
    EXPECT_EQ(layout.calls, 4);
    testing::BoxTextLayout another;
    // A run points to one layout's atlas, so another layout cannot reuse it even for the same text
    // and height.
    text.run(another, 24);
    EXPECT_EQ(another.calls, 1);
}

TEST(SpriteRendererTest, AnEmptySourceRectShowsTheWholeTexture) {
    Texture texture(Image(64, 32));
    SpriteRenderer sprite;
    sprite.texture = &texture;
    sprite.pixelsPerUnit = 32;
    EXPECT_EQ(sprite.localSize(), (float2{2, 1}));
    sprite.sourceRect = {16, 0, 16, 16};
    // With a rect the size comes from it and not from the texture: 16 / 32 = 0.5 each way.
    EXPECT_EQ(sprite.localSize(), (float2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace territory
