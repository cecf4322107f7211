/*
 * Saves generated images as PNG files in a temporary folder, loads them back and compares size and
 * bytes, then hands both functions input they have to refuse. Refusal shows in the result alone:
 * loadPng gives an empty image and savePng gives false, so no test here expects an exception.
 */
#include "engine/sdl/Png.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDataFolder.h"

namespace territory {
namespace {

// Every channel takes many values, alpha included, with colour under zero alpha kept as it is.
Image pattern(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.at(x, y);
            // The casts wrap at 256: x = 16 in row 0 gives 592, stored as 80.
            p[0] = static_cast<std::uint8_t>(x * 37 + y);
            p[1] = static_cast<std::uint8_t>(y * 53 + 7);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 19);
            // Pixel (0, 0) has alpha 0 and green 7, so even the 1x1 image would differ if a save
            // dropped the colour of transparent pixels.
            p[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : x * 11 + y * 5);
        }
    }
    return image;
}

TEST(PngTest, SavingThenLoadingGivesTheSamePixels) {
    test::TempDataFolder folder;
    struct Case {
        int w, h;
    } cases[] = {{1, 1}, {3, 5}, {64, 2}, {17, 33}};
    for (const Case& c : cases) {
        const Image original = pattern(c.w, c.h);
        const auto file = folder.path() / ("pattern" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png");
        ASSERT_TRUE(savePng(original, file)) << c.w << "x" << c.h;
        const Image loaded = loadPng(file);
        EXPECT_EQ(loaded.width, c.w);
        EXPECT_EQ(loaded.height, c.h);
        EXPECT_EQ(loaded.rgba, original.rgba) << c.w << "x" << c.h;
    }
}

TEST(PngTest, WhatCannotBeReadIsAnEmptyImage) {
    test::TempDataFolder folder;
    const auto notPng = folder.path() / "notes.png";
    std::ofstream(notPng) << "not a picture";
    const auto truncated = folder.path() / "truncated.png";
    ASSERT_TRUE(savePng(pattern(20, 20), truncated));
    // Forty bytes keep the 8-byte signature and the 25-byte header chunk, so the size can still be
    // read and only the pixel data is cut off.
    std::filesystem::resize_file(truncated, 40);

    for (const auto& file : {folder.path() / "missing.png", notPng, truncated, folder.path()}) {
        EXPECT_TRUE(loadPng(file).empty()) << file;
    }
}

TEST(PngTest, NothingIsWrittenForAnEmptyImageOrAMissingFolder) {
    test::TempDataFolder folder;
    EXPECT_FALSE(savePng(Image(), folder.path() / "empty.png"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "empty.png"));
    EXPECT_FALSE(savePng(pattern(2, 2), folder.path() / "no" / "such" / "folder.png"));
}

}  // namespace
}  // namespace territory
