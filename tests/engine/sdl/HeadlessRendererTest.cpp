/*
 * Draws simple frames with an off-screen renderer and reads them back as images, checking the
 * renderer's name, the frame size, colours, saved PNG files and independence of two instances.
 * Drawing goes through device() between beginFrame() and endFrame(), and pixels are read after the
 * frame has ended.
 */
#include "engine/sdl/HeadlessRenderer.h"

#include <gtest/gtest.h>

#include "engine/sdl/DrawingSupport.h"
#include "engine/sdl/Png.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

using test::Rgba;

TEST(HeadlessRendererTest, SaysWhichRendererItGot) {
    const HeadlessRenderer software(40, 30, HeadlessRenderer::Prefer::Software);
    EXPECT_EQ(software.rendererName(), "software");
    // Without a stated preference the result depends on the machine, so either name passes.
    const HeadlessRenderer preferred(40, 30);
    EXPECT_TRUE(preferred.rendererName() == "opengl" || preferred.rendererName() == "software")
        << preferred.rendererName();
}

TEST(HeadlessRendererTest, TheFrameIsReadAndSavedAtTheRequestedSize) {
    test::TempDataFolder folder;
    for (auto prefer : {HeadlessRenderer::Prefer::OpenGL, HeadlessRenderer::Prefer::Software}) {
        HeadlessRenderer renderer(54, 96, prefer);
        EXPECT_EQ(renderer.device().width(), 54);
        EXPECT_EQ(renderer.device().height(), 96);
        // Covers rows 0 to 47 of 96, so row 10 shows the quad and row 90 the clear colour, which
        // also catches an upside-down read-back.
        const test::Quad top({0, 0}, {54, 48}, {1, 1, 0, 1});
        renderer.device().beginFrame({0, 0.5f, 0, 1});
        renderer.device().draw(top.batch(nullptr));
        renderer.device().endFrame();

        const Image frame = renderer.readPixels();
        ASSERT_EQ(frame.width, 54) << renderer.rendererName();
        ASSERT_EQ(frame.height, 96) << renderer.rendererName();
        EXPECT_EQ(test::rgb(frame, 27, 10), (Rgba{255, 255, 0, 255})) << renderer.rendererName();
        // The clear green of 0.5 is 127.5 out of 255, expected as 128.
        EXPECT_EQ(test::rgb(frame, 27, 90), (Rgba{0, 128, 0, 255})) << renderer.rendererName();

        const auto file = folder.path() / (renderer.rendererName() + ".png");
        ASSERT_TRUE(renderer.saveScreenshot(file));
        EXPECT_EQ(loadPng(file).rgba, frame.rgba) << renderer.rendererName();
    }
}

TEST(HeadlessRendererTest, TwoRenderersDrawApart) {
    HeadlessRenderer first(20, 20);
    HeadlessRenderer second(30, 10, HeadlessRenderer::Prefer::Software);
    first.device().beginFrame({1, 0, 0, 1});
    first.device().endFrame();
    second.device().beginFrame({0, 0, 1, 1});
    second.device().endFrame();
    // Read after both have drawn, so a shared target would show up as a wrong colour or size here.
    EXPECT_EQ(test::rgb(first.readPixels(), 10, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(test::rgb(second.readPixels(), 10, 5), (Rgba{0, 0, 255, 255}));
}

}  // namespace
}  // namespace territory
