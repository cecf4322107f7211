/*
 * Checks the fixed colour table and the conversions around it with exact comparisons, which hold
 * because the values pass through as the same floats without arithmetic. A ColorAdapter stands
 * between plain colours, vectors and tuples; makeColorPack turns one to three of them into a pack
 * of main, faint and detail; the table is a sequence of such packs indexed by scheme id.
 */
#include "presentation/ColorSelector.h"

#include <gtest/gtest.h>

#include <tuple>

namespace territory {
namespace {

TEST(ColorSelector, PaleteHoldsTheTwelveSchemesInIdOrder) {
    const auto& palete = ColorSelector::palete();
    // Both calls return the same object rather than a fresh copy.
    EXPECT_EQ(&palete, &ColorSelector::palete());

    const struct {
        std::size_t id;
        Color main, faint, detail;
    } spots[] = {
        {0, {0.29f, 0.36f, 1.0f}, {0.6f, 0.68f, 1.0f}, {0.0f, 0.07f, 0.31f}},
        {3, {1.0f, 0.215f, 0.215f}, {0.94f, 0.34f, 0.34f}, {0.34f, 0.0f, 0.0f}},
        {5, {0.466f, 0.466f, 0.466f}, {0.96f, 0.96f, 0.96f}, {0.15f, 0.15f, 0.15f}},
        {8, {0.694f, 0.254f, 1.0f}, {0.894f, 0.745f, 1.0f}, {0.208f, 0.0f, 0.306f}},
        {11, {0.678f, 0.682f, 0.407f}, {0.882f, 0.882f, 0.788f}, {0.313f, 0.317f, 0.09f}},
    };
    // Sampling from index 0 to index 11 makes an entry added or removed in between show up as a
    // shifted row.
    for (const auto& s : spots) {
        EXPECT_EQ(palete[s.id].main, s.main) << s.id;
        EXPECT_EQ(palete[s.id].faint, s.faint) << s.id;
        EXPECT_EQ(palete[s.id].detail, s.detail) << s.id;
    }
    for (const ColorPack& pack : palete) {
        EXPECT_EQ(pack.main.a, 1.0f);
        EXPECT_EQ(pack.faint.a, 1.0f);
        EXPECT_EQ(pack.detail.a, 1.0f);
        EXPECT_NE(pack.main, pack.faint);
        EXPECT_NE(pack.main, pack.detail);
    }
}

TEST(ColorSelector, NeutralGreyIsAllThreeShadesAndNotInThePalete) {
    const ColorPack grey = ColorSelector::defaultColorPack();
    const Color half{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(grey.main, half);
    EXPECT_EQ(grey.faint, half);
    EXPECT_EQ(grey.detail, half);
    // A scheme with this grey as its main shade could not be told from the neutral pack by that
    // shade.
    for (const ColorPack& pack : ColorSelector::palete()) EXPECT_NE(pack.main, half);
}

TEST(ColorSelector, MissingShadesOfAPackAreTheMainColour) {
    const ColorAdapter main{0.2f, 0.4f, 0.6f};
    const ColorAdapter faint{0.8f, 0.9f, 1.0f, 0.5f};
    const ColorPack alone = makeColorPack(main);
    EXPECT_EQ(alone.main, Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(alone.faint, alone.main);
    EXPECT_EQ(alone.detail, alone.main);

    const ColorPack two = makeColorPack(main, faint);
    EXPECT_EQ(two.faint, Color(0.8f, 0.9f, 1.0f, 0.5f));
    // detail falls back to main, not to the faint shade that was given.
    EXPECT_EQ(two.detail, two.main);

    // nullopt skips faint so that detail can be given alone; its alpha of 0.5 is kept, while main,
    // built from three numbers, has alpha 1.
    const ColorPack onlyDetail = makeColorPack(main, std::nullopt, faint);
    EXPECT_EQ(onlyDetail.faint, onlyDetail.main);
    EXPECT_EQ(onlyDetail.detail, Color(0.8f, 0.9f, 1.0f, 0.5f));
}

TEST(ColorAdapter, ConvertsBothWaysWithTheAlphaRules) {
    // Three components bring no alpha, so it becomes 1 unless given separately; going back to
    // three drops it.
    const ColorAdapter fromVec3 = float3{0.1f, 0.2f, 0.3f};
    EXPECT_EQ(fromVec3, ColorAdapter(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(static_cast<float3>(fromVec3), float3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(ColorAdapter(float3{0.1f, 0.2f, 0.3f}, 0.25f).a, 0.25f);

    const ColorAdapter translucent{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(static_cast<float3>(translucent), float3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(static_cast<float4>(translucent), float4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(ColorAdapter(float4{0.1f, 0.2f, 0.3f, 0.4f}), translucent);
    EXPECT_EQ(static_cast<Color>(translucent), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(ColorAdapter(Color{0.1f, 0.2f, 0.3f, 0.4f}), translucent);

    // Tuples follow the same rule: a triple loses the 0.4, so the way back through it ends with
    // alpha 1 and not the original colour.
    const std::tuple<float, float, float> triple = translucent;
    EXPECT_EQ(triple, std::make_tuple(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(ColorAdapter(triple), ColorAdapter(0.1f, 0.2f, 0.3f, 1.0f));
    const std::tuple<float, float, float, float> quadruple = translucent;
    EXPECT_EQ(quadruple, std::make_tuple(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(ColorAdapter(quadruple), translucent);
}

TEST(ColorAdapter, VectorNamesReadAndWriteTheChannels) {
    ColorAdapter c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(c.x(), 0.1f);
    EXPECT_EQ(c.w(), 0.4f);
    // The accessors return references, so writing through x() to w() changes the channels in
    // place.
    c.x() = 0.9f;
    c.y() = 0.8f;
    c.z() = 0.7f;
    c.w() = 0.6f;
    EXPECT_EQ(c, ColorAdapter(0.9f, 0.8f, 0.7f, 0.6f));
}

}  // namespace
}  // namespace territory
