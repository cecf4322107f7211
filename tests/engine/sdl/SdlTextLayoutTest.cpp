/*
 * Lays out strings with real fonts and checks the runs that come back: glyph boxes, total size,
 * and the atlas image the glyphs point into. Pixels are checked as well as numbers, through
 * inkUnder(), which looks up a glyph's uv box in the atlas, and through one test that draws a run
 * with the render device. The atlas is shared by the runs of one layout object and changes as new
 * glyphs come in, so some tests compare its version between calls. UTF-8 decoding is tested on its
 * own with whole and broken sequences.
 */
#include "engine/sdl/SdlTextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/sdl/DrawingSupport.h"
#include "engine/sdl/HeadlessRenderer.h"

namespace territory {
namespace {

// The largest alpha of the atlas under a glyph's uv box.
int inkUnder(const ITextLayout::Run& run, const ITextLayout::Glyph& glyph) {
    // The uv box runs from 0 to 1 and is scaled to texels, with fractions cut off. The right and
    // bottom ends are left out, so an empty box gives 0, the same as a box without ink.
    const Image& atlas = run.atlas->image();
    const int x0 = static_cast<int>(glyph.uv0.x * static_cast<float>(atlas.width));
    const int y0 = static_cast<int>(glyph.uv0.y * static_cast<float>(atlas.height));
    const int x1 = static_cast<int>(glyph.uv1.x * static_cast<float>(atlas.width));
    const int y1 = static_cast<int>(glyph.uv1.y * static_cast<float>(atlas.height));
    int most = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) most = std::max<int>(most, atlas.at(x, y)[3]);
    }
    return most;
}

TEST(SdlTextLayoutTest, EachVisibleCharacterIsOneInkedGlyphLeftToRight) {
    SdlTextLayout text;
    const ITextLayout::Run run = text.layout("Hello 12", 32);
    ASSERT_NE(run.atlas, nullptr);
    ASSERT_EQ(run.glyphs.size(), 7u);  // the space takes room but draws nothing
    EXPECT_FLOAT_EQ(run.size.y, 32);
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
        // The space has no entry, so in "Hello 12" glyph 4 is the "o" and glyph 5 already the "1".
        const auto& g = run.glyphs[i];
        if (i > 0) {
            EXPECT_GT(g.offset.x, run.glyphs[i - 1].offset.x) << i;
        }
        EXPECT_GT(g.size.x, 0) << i;
        EXPECT_GT(g.size.y, 0) << i;
        EXPECT_GE(g.offset.y, 0) << i;
        // The half unit here and the whole one below allow for glyph boxes that reach slightly
        // past the measured text through rounding or overhang.
        EXPECT_LE(g.offset.y + g.size.y, run.size.y + 0.5f) << i;
        EXPECT_LE(g.offset.x + g.size.x, run.size.x + 1.0f) << i;
        EXPECT_GE(g.uv0.x, 0) << i;
        EXPECT_LE(g.uv1.x, 1) << i;
        EXPECT_LT(g.uv0.x, g.uv1.x) << i;
        EXPECT_LT(g.uv0.y, g.uv1.y) << i;
        EXPECT_GT(inkUnder(run, g), 128) << i;
    }
    // The space between "o" and "1" is wider than the gap between two letters of a word.
    EXPECT_GT(run.glyphs[5].offset.x - run.glyphs[4].offset.x, run.glyphs[4].offset.x - run.glyphs[3].offset.x);
    // The atlas is white with coverage in alpha, so the vertex colour decides the glyph's colour.
    const Image& atlas = run.atlas->image();
    // Four bytes make a texel, and alpha at i + 3 is left out because it differs from one to the
    // next. Assertions stop at the first wrong texel instead of reporting thousands.
    for (std::size_t i = 0; i < atlas.rgba.size(); i += 4) {
        ASSERT_EQ(atlas.rgba[i], 255);
        ASSERT_EQ(atlas.rgba[i + 1], 255);
        ASSERT_EQ(atlas.rgba[i + 2], 255);
    }
}

TEST(SdlTextLayoutTest, SizesFollowTheLineHeight) {
    SdlTextLayout text;
    const ITextLayout::Run base = text.layout("Hello 12", 20);
    struct Case {
        float height;
        float tolerance;  // another rasterised size rounds its metrics in its own way
    } cases[] = {{21, 1e-5f}, {10, 0.1f}, {40, 0.06f}, {80, 0.06f}, {200, 0.06f}};
    for (const Case& c : cases) {
        const ITextLayout::Run run = text.layout("Hello 12", c.height);
        // The factor from the base height of 20: at 40 it is 2, so the run should be twice as
        // wide. At 21 the tolerance is nearly zero, which holds only when both heights scale the
        // same rasterised glyphs.
        const float k = c.height / 20;
        ASSERT_EQ(run.glyphs.size(), base.glyphs.size()) << c.height;
        EXPECT_FLOAT_EQ(run.size.y, c.height);
        EXPECT_NEAR(run.size.x / (base.size.x * k), 1.0f, c.tolerance) << c.height;
        for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
            // Heights of single glyphs get 0.1 more room than the run's width, as rounding to
            // whole pixels weighs more on one small box.
            EXPECT_NEAR(run.glyphs[i].size.y / (base.glyphs[i].size.y * k), 1.0f, c.tolerance + 0.1f) << c.height;
        }
    }
}

TEST(SdlTextLayoutTest, NewGlyphsMakeANewAtlasVersionAndKnownOnesDoNot) {
    SdlTextLayout text;
    const ITextLayout::Run first = text.layout("abc", 24);
    // The number is copied now because later layouts change this same atlas object; asking the
    // first run again afterwards would give the new version.
    const std::uint64_t version = first.atlas->version();
    EXPECT_EQ(text.layout("cab", 24).atlas->version(), version);
    const ITextLayout::Run more = text.layout("xyz", 24);
    EXPECT_EQ(more.atlas, first.atlas);
    EXPECT_GT(more.atlas->version(), version);
}

TEST(SdlTextLayoutTest, ManyGlyphsGrowTheAtlasAndEveryOneStaysReadable) {
    SdlTextLayout text;
    std::string all;
    // This adds the 94 printable ASCII characters without the space, which would have no glyph and
    // upset the count below. The end at '~', 126, lets the last step reach 127 without leaving the
    // range of a signed char.
    for (char c = '!'; c <= '~'; ++c) all += c;
    all += "ÀÉÎÕÜàéîõüçñßøåæœ€£¥";
    const ITextLayout::Run run = text.layout(all, 150);
    // Characters are counted after decoding, since the accented ones take two or three bytes each.
    ASSERT_EQ(run.glyphs.size(), decodeUtf8(all).size());
    // Glyphs placed before the atlas grew must have uv boxes that fit its final size, or these
    // lookups would hit empty or foreign texels.
    for (const auto& g : run.glyphs) EXPECT_GT(inkUnder(run, g), 128);
}

TEST(SdlTextLayoutTest, ANewLineStartsOneLineHeightDown) {
    SdlTextLayout text;
    const ITextLayout::Run run = text.layout("AB\nC", 30);
    // The line break takes no glyph, so index 1 is the "B" and index 2 the "C", which starts again
    // at the left.
    ASSERT_EQ(run.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(run.size.y, 60);
    EXPECT_LT(run.glyphs[1].offset.y + run.glyphs[1].size.y, 30.5f);
    EXPECT_GE(run.glyphs[2].offset.y, 30);
    EXPECT_LT(run.glyphs[2].offset.x, run.glyphs[1].offset.x);
}

TEST(SdlTextLayoutTest, BoldIsTheBoldFace) {
    SdlTextLayout regular(FontStyle::Regular);
    SdlTextLayout bold(FontStyle::Bold);
    // The margin of 5 percent tells a truly bold face from the regular one with some rounding.
    EXPECT_GT(bold.layout("Territory", 40).size.x, regular.layout("Territory", 40).size.x * 1.05f);
}

TEST(SdlTextLayoutTest, NothingToShowIsAnEmptyRun) {
    SdlTextLayout text;
    EXPECT_TRUE(text.layout("", 20).glyphs.empty());
    EXPECT_TRUE(text.layout("   ", 20).glyphs.empty());
    // Spaces still move the pen, so a run without glyphs can have a width.
    EXPECT_GT(text.layout("   ", 20).size.x, 0);
    EXPECT_TRUE(text.layout("abc", 0).glyphs.empty());
}

TEST(SdlTextLayoutTest, AFontThatIsNotThereIsReported) {
    // The constructor itself throws, so no layout object without a font comes into being.
    EXPECT_THROW(SdlTextLayout(std::filesystem::path("/nonexistent/font.ttf")), std::runtime_error);
}

TEST(SdlTextLayoutTest, Utf8IsDecodedAndBrokenSequencesBecomeReplacements) {
    struct Case {
        std::string utf8;
        std::u32string expected;
    } cases[] = {
        {"Az", U"Az"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC!", U"\u20AC!"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xC3", U"a\uFFFD"},              // cut short at the end
        {"\x80z", U"\uFFFDz"},              // a continuation byte without a lead
        {"\xC0\xAF", U"\uFFFD"},            // an overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},        // a surrogate half
        {"\xE2\x82x", U"\uFFFDx"},          // interrupted by an ASCII byte
        {"\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    // "\xC3\xA9" joins 3 * 64 and 0x29 to 0xE9. A sequence that is complete in form but not
    // allowed, like the overlong slash or the surrogate 0xD800, becomes one replacement as a
    // whole. A byte that can start nothing becomes one by itself, hence five for the 0xF8 case,
    // and a byte that interrupts a sequence is kept.
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.utf8), c.expected) << c.utf8;
}

TEST(SdlTextLayoutTest, GlyphsDrawnThroughTheDeviceTakeTheVertexColour) {
    SdlTextLayout text;
    const ITextLayout::Run run = text.layout("HI", 48);
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    const float2 at{10, 10};
    for (const auto& g : run.glyphs) {
        // Indices count from this glyph's first vertex: the second glyph starts at 4 and gets 4,
        // 5, 6, 4, 6, 7, two triangles sharing the diagonal from top left to bottom right.
        const int first = static_cast<int>(vertices.size());
        const float2 min = at + g.offset;
        const float2 max = min + g.size;
        const Color red{1, 0, 0, 1};
        vertices.push_back({min, red, g.uv0});
        vertices.push_back({{max.x, min.y}, red, {g.uv1.x, g.uv0.y}});
        vertices.push_back({max, red, g.uv1});
        vertices.push_back({{min.x, max.y}, red, {g.uv0.x, g.uv1.y}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
    }
    HeadlessRenderer renderer(100, 80, HeadlessRenderer::Prefer::Software);
    renderer.device().beginFrame({0, 0, 0, 1});
    // The vertices already include the offset of (10, 10). They have to be complete before this
    // call, as the batch also needs the atlas in the state the uv boxes were made for.
    renderer.device().draw({run.atlas, vertices, indices});
    renderer.device().endFrame();
    const Image frame = renderer.readPixels();

    int redInside = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const test::Rgba c = test::rgb(frame, x, y);
            // Red glyphs on black leave green and blue at 0 even on soft edges; white atlas texels
            // drawn without the tint would show here.
            EXPECT_EQ(c.g, 0);
            EXPECT_EQ(c.b, 0);
            const float2 p{static_cast<float>(x), static_cast<float>(y)};
            const bool inside = p.x >= at.x && p.x < at.x + run.size.x && p.y >= at.y && p.y < at.y + run.size.y;
            // Partly covered edge pixels are darker red and mostly fall below 200, so this counts
            // solid ink and checks that it stays within the run's box.
            if (c.r > 200) {
                EXPECT_TRUE(inside) << x << ", " << y;
                ++redInside;
            }
        }
    }
    // Two capitals of 48 px lines: a few hundred fully covered pixels at least.
    EXPECT_GT(redInside, 300);
}

}  // namespace
}  // namespace territory
