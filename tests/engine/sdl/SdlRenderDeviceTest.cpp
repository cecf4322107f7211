/*
 * Draws small scenes through the render device on a 100x100 headless renderer and checks single
 * pixels of the picture read back. The fixture makes a new renderer for each test, and
 * drawOnBlue() runs the needed order: begin a frame, draw, end it, then read. Since the clear is
 * blue, a pixel that no triangle touched reads (0, 0, 255), and blending results can be worked out
 * by hand. Other tests count the copies of textures the device keeps, which outlive a frame.
 */
#include "engine/sdl/SdlRenderDevice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "engine/sdl/DrawingSupport.h"
#include "engine/sdl/HeadlessRenderer.h"

namespace territory {
namespace {

using test::Quad;
using test::Rgba;
using test::rgb;
using test::solid;

constexpr Color kBlue{0, 0, 1, 1};

// Every drawing test runs on both renderers a headless run may get.
class SdlRenderDeviceTest : public ::testing::TestWithParam<HeadlessRenderer::Prefer> {
protected:
    void SetUp() override {
        renderer_ = std::make_unique<HeadlessRenderer>(100, 100, GetParam());
        // The preference is a wish that may end in another renderer, so the name is checked;
        // without this the OpenGL run could silently repeat the software one. A skip in SetUp also
        // keeps the test body from running.
        if (GetParam() == HeadlessRenderer::Prefer::OpenGL && renderer_->rendererName() != "opengl") {
            GTEST_SKIP() << "no OpenGL renderer here; the software one is tested on its own";
        }
    }
    SdlRenderDevice& device() { return renderer_->device(); }

    // One frame of a single batch on a blue clear, read back.
    Image drawOnBlue(const DrawBatch& batch) {
        device().beginFrame(kBlue);
        device().draw(batch);
        device().endFrame();
        return renderer_->readPixels();
    }

    // Made anew in SetUp, so the count of cached textures starts from nothing in each test.
    std::unique_ptr<HeadlessRenderer> renderer_;
};

TEST_P(SdlRenderDeviceTest, APlainTriangleCoversExactlyItsInside) {
    const Color red{1, 0, 0, 1};
    // The slanted side runs along x + y = 100. Samples such as (45, 45), with sum 90, lie inside
    // and (56, 56), with sum 112, outside; none sits on the edge itself, where rounding could
    // decide.
    const RenderVertex vertices[] = {{{10, 10}, red, {}}, {{90, 10}, red, {}}, {{10, 90}, red, {}}};
    const int indices[] = {0, 1, 2};
    const Image frame = drawOnBlue({nullptr, vertices, indices});

    ASSERT_EQ(frame.width, 100);
    ASSERT_EQ(frame.height, 100);
    const Rgba in{255, 0, 0, 255};
    const Rgba out{0, 0, 255, 255};
    struct Case {
        int x, y;
        Rgba expected;
    } cases[] = {
        {12, 12, in},  {50, 20, in},  {20, 50, in},  {45, 45, in},  {86, 12, in}, {12, 86, in},
        {5, 5, out},   {95, 5, out},  {5, 95, out},  {60, 60, out}, {95, 95, out}, {50, 5, out},
        {5, 50, out},  {99, 99, out}, {0, 0, out},   {56, 56, out},
    };
    for (const Case& c : cases) EXPECT_EQ(rgb(frame, c.x, c.y), c.expected) << "at " << c.x << ", " << c.y;
}

TEST_P(SdlRenderDeviceTest, WithoutIndicesTheVerticesAreReadAsTriples) {
    const Color green{0, 1, 0, 1};
    const RenderVertex vertices[] = {{{0, 0}, green, {}}, {{50, 0}, green, {}}, {{0, 50}, green, {}},
                                     {{100, 100}, green, {}}, {{50, 100}, green, {}}, {{100, 50}, green, {}}};
    // An empty index list makes vertices 0 to 2 the first triangle and 3 to 5 the second. They
    // fill the corners where x + y is below 50 or above 150, so (50, 50) keeps the clear colour.
    const Image frame = drawOnBlue({nullptr, vertices, {}});
    EXPECT_EQ(rgb(frame, 10, 10), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(rgb(frame, 90, 90), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(rgb(frame, 50, 50), (Rgba{0, 0, 255, 255}));
}

TEST_P(SdlRenderDeviceTest, HalfTransparentColourBlendsOverWhatIsDrawn) {
    // White at half alpha over blue: red and green become 0.5 * 255, about 128, and blue is 127.5
    // from each side, 255 again. The tolerance of 2 leaves room for rounding.
    const Quad quad({0, 0}, {100, 100}, {1, 1, 1, 0.5f});
    const Rgba c = rgb(drawOnBlue(quad.batch(nullptr)), 50, 50);
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_NEAR(c.g, 128, 2);
    EXPECT_EQ(c.b, 255);
}

TEST_P(SdlRenderDeviceTest, ATexturedQuadShowsItsTexelsWithUpOnTop) {
    // Four texels, one per corner; each corner of the quad is well inside its texel's quarter.
    Image image(2, 2);
    const Rgba corners[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}, {255, 0, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        // Texels go row by row from the top: i = 2 lands at (0, 1), the lower left, so a flipped
        // texture would swap red with yellow.
        std::uint8_t* p = image.at(i % 2, i / 2);
        p[0] = static_cast<std::uint8_t>(corners[i].r), p[1] = static_cast<std::uint8_t>(corners[i].g);
        p[2] = static_cast<std::uint8_t>(corners[i].b), p[3] = 255;
    }
    const Texture texture(image);
    const Image frame = drawOnBlue(Quad({0, 0}, {100, 100}).batch(&texture));
    // Two texels across 100 pixels have their middles at 25 and 75. Samples at 8 and 92 lie beyond
    // those, so even a filtering renderer mixes no neighbour in and exact equality holds.
    EXPECT_EQ(rgb(frame, 8, 8), corners[0]);
    EXPECT_EQ(rgb(frame, 92, 8), corners[1]);
    EXPECT_EQ(rgb(frame, 8, 92), corners[2]);
    EXPECT_EQ(rgb(frame, 92, 92), corners[3]);
}

TEST_P(SdlRenderDeviceTest, ATilingTextureBlendsAcrossItsEdgesIntoItsOppositeSide) {
    // Red on the left, blue on the right. A tiling texture's left edge is filtered with its right
    // column (where the previous tile ends), a plain one's is clamped to red; the middles agree.
    Image image(2, 1);
    const std::uint8_t texels[2][4] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    std::copy_n(texels[0], 4, image.at(0, 0));
    std::copy_n(texels[1], 4, image.at(1, 0));
    Texture plain(image);
    Texture tiling(image);
    // Both textures hold the same pixels; this flag is the one difference between the two draws.
    tiling.tiles = true;
    const Quad quad({0, 0}, {100, 100});
    const Rgba clampedEdge = rgb(drawOnBlue(quad.batch(&plain)), 0, 50);
    const Image wrapped = drawOnBlue(quad.batch(&tiling));
    const Rgba wrappedEdge = rgb(wrapped, 0, 50);
    EXPECT_GT(clampedEdge.r, 240);
    EXPECT_LT(clampedEdge.b, 15);
    if (GetParam() == HeadlessRenderer::Prefer::Software) {
        // The software renderer samples the nearest texel: the border never shows.
        EXPECT_EQ(wrappedEdge, clampedEdge);
    } else {
        // Pixel 0 sits almost on the tile's border, so linear filtering gives red and blue about
        // half each, near 127. The limit of 60 asks for a clear share of both without fixing the
        // exact blend.
        EXPECT_GT(wrappedEdge.b, 60) << "the edge takes in the opposite side";
        EXPECT_GT(wrappedEdge.r, 60);
    }
    // Column 25 is the middle of the red texel and 75 that of the blue one, where the weight of a
    // neighbour is close to nothing.
    EXPECT_GT(rgb(wrapped, 25, 50).r, 240) << "the texel's own middle is untouched";
    EXPECT_GT(rgb(wrapped, 75, 50).b, 240);
}

TEST_P(SdlRenderDeviceTest, TheVertexColourTintsTheTexture) {
    struct Case {
        Rgba texel;
        Color tint;
        Rgba expected;
    } cases[] = {
        {{200, 100, 40, 255}, {1, 1, 1, 1}, {200, 100, 40, 255}},
        {{200, 100, 40, 255}, {0.5f, 1, 0, 1}, {100, 100, 0, 255}},
        {{255, 255, 255, 255}, {0.2f, 0.6f, 1, 1}, {51, 153, 255, 255}},
        {{255, 255, 255, 255}, {1, 0, 0, 0.5f}, {128, 0, 128, 255}},  // half red over blue
        {{255, 0, 0, 128}, {1, 1, 1, 1}, {128, 0, 128, 255}},         // the texel's own alpha blends too
    };
    for (const Case& c : cases) {
        const Texture texture(solid(4, 4, c.texel));
        const Rgba seen = rgb(drawOnBlue(Quad({20, 20}, {80, 80}, c.tint).batch(&texture)), 50, 50);
        EXPECT_NEAR(seen.r, c.expected.r, 2) << c.expected;
        EXPECT_NEAR(seen.g, c.expected.g, 2) << c.expected;
        EXPECT_NEAR(seen.b, c.expected.b, 2) << c.expected;
    }
}

TEST_P(SdlRenderDeviceTest, NewPixelsOfATextureAreDrawnTheNextTime) {
    Texture texture(solid(4, 4, {0, 255, 0, 255}));
    const Quad quad({0, 0}, {100, 100});
    EXPECT_EQ(rgb(drawOnBlue(quad.batch(&texture)), 50, 50), (Rgba{0, 255, 0, 255}));

    // Same size and same Texture object, so the device has to notice the new pixels rather than
    // draw the copy it already has.
    texture.setImage(solid(4, 4, {255, 0, 255, 255}));
    EXPECT_EQ(rgb(drawOnBlue(quad.batch(&texture)), 50, 50), (Rgba{255, 0, 255, 255}));

    texture.setImage(solid(16, 8, {255, 255, 0, 255}));  // another size: a new copy on the renderer
    EXPECT_EQ(rgb(drawOnBlue(quad.batch(&texture)), 50, 50), (Rgba{255, 255, 0, 255}));
    // Three images went through one Texture, yet one copy remains: the copy for the old size must
    // not stay behind.
    EXPECT_EQ(device().cachedTextures(), 1u);
}

TEST_P(SdlRenderDeviceTest, CopiesAreFreedOnReleaseOrWhenLongUndrawn) {
    const Quad quad({0, 0}, {10, 10});
    const Texture kept(solid(2, 2, {255, 255, 255, 255}));
    auto released = std::make_unique<Texture>(solid(2, 2, {255, 255, 255, 255}));
    auto forgotten = std::make_unique<Texture>(solid(2, 2, {255, 255, 255, 255}));
    device().beginFrame(kBlue);
    device().draw(quad.batch(&kept));
    device().draw(quad.batch(released.get()));
    device().draw(quad.batch(forgotten.get()));
    device().endFrame();
    EXPECT_EQ(device().cachedTextures(), 3u);

    // Release takes the texture by reference, so it has to come before the object is destroyed.
    device().release(*released);
    released.reset();
    EXPECT_EQ(device().cachedTextures(), 2u);

    forgotten.reset();  // gone without a word: its copy ages out while the other is still drawn
    // Drawing the kept texture in each frame keeps it from growing idle. The 120 frames beyond the
    // limit are slack, so the test does not depend on the exact frame in which an idle copy goes.
    for (std::uint64_t frame = 0; frame < SdlRenderDevice::kIdleFramesBeforeRelease + 120; ++frame) {
        device().beginFrame(kBlue);
        device().draw(quad.batch(&kept));
        device().endFrame();
    }
    EXPECT_EQ(device().cachedTextures(), 1u);
}

TEST_P(SdlRenderDeviceTest, ALetterboxedAreaIsDrawnInsideBlackBars) {
    // From here on vertices count from the area's corner, and the blue clear fills just the area.
    // The quad's (0, 0) lands on window pixel 25, so (30, 5) is red while (20, 5) is still in the
    // left bar.
    device().setDrawArea({25, 0, 50, 100});
    EXPECT_EQ(device().width(), 50);
    EXPECT_EQ(device().height(), 100);
    const Quad quad({0, 0}, {10, 10}, {1, 0, 0, 1});  // the area's own top-left corner
    const Image frame = drawOnBlue(quad.batch(nullptr));
    EXPECT_EQ(rgb(frame, 10, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(rgb(frame, 90, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(rgb(frame, 50, 50), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(rgb(frame, 30, 5), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(rgb(frame, 20, 5), (Rgba{0, 0, 0, 255}));
}

TEST_P(SdlRenderDeviceTest, ATextureWithoutPixelsDrawsThePlainColour) {
    // An image without pixels cannot be uploaded, so the batch is drawn as if it had no texture
    // and no copy is counted.
    const Texture empty{Image()};
    const Image frame = drawOnBlue(Quad({0, 0}, {100, 100}, {0, 1, 0, 1}).batch(&empty));
    EXPECT_EQ(rgb(frame, 50, 50), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(device().cachedTextures(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlRenderDeviceTest,
                         ::testing::Values(HeadlessRenderer::Prefer::OpenGL, HeadlessRenderer::Prefer::Software),
                         [](const auto& p) {
                             // GoogleTest builds the test names from this, so each value needs its
                             // own name, made of letters and digits.
                             return p.param == HeadlessRenderer::Prefer::OpenGL ? "OpenGL" : "Software";
                         });

}  // namespace
}  // namespace territory
