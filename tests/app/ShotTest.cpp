/*
 * Checks pictures the program draws to files by loading the PNG and sampling its pixels. The
 * battle shot also writes a state file with each town's place and owner, and the test looks for
 * the user's blue at those places, so drawing and state have to agree. The other tests cover
 * refused options and the picture that replaces the window when there is no display.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/RunTerritory.h"
#include "engine/sdl/Png.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

using nlohmann::json;
using test::territory;

// The share of pixels within radius of (x, y) whose blue stands clearly above red and green: the
// user's scheme (palette 0) is a strong blue, the shipped world's first country green.
float blueShare(const Image& image, float x, float y, int radius) {
    int blue = 0, all = 0;
    // The sampled area is a square: a radius of 10 gives 21 by 21, or 441 pixels.
    for (int py = static_cast<int>(y) - radius; py <= static_cast<int>(y) + radius; ++py) {
        for (int px = static_cast<int>(x) - radius; px <= static_cast<int>(x) + radius; ++px) {
            // Pixels beyond the edge are not counted at all, so a town near the border keeps a
            // fair share.
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
            const std::uint8_t* c = image.at(px, py);
            ++all;
            // The sums are computed as int, so adding 60 to a bright channel does not wrap at 255.
            // A pixel of (40, 90, 200) counts as blue; (150, 150, 200) does not, as 200 is below
            // 210.
            if (c[2] > c[0] + 60 && c[2] > c[1] + 40) ++blue;
        }
    }
    // An area wholly outside the image has no pixels, and the share is then 0 instead of a
    // division by zero.
    return all ? static_cast<float>(blue) / static_cast<float>(all) : 0;
}

TEST(ShotCommand, ABattleShotShowsEachTownInItsOwnersColourWhereTheStateSaysItIs) {
    test::TempDataFolder data;
    const std::string png = (data.path() / "battle.png").string();
    const std::string state = (data.path() / "battle.json").string();
    const auto run = territory({"shot", "--scene", "battle", "--level", "1", "--size", "270x480", "--out", png,
                                "--state", state, "--data-dir", data.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Image image = loadPng(png);
    ASSERT_EQ(image.width, 270);
    ASSERT_EQ(image.height, 480);
    const json towns = json::parse(std::ifstream(state))["towns"];
    // Stops here on a short list, since the loop below would pass without checking anything if it
    // were empty.
    ASSERT_GE(towns.size(), 6u);
    int userTowns = 0, neutralTowns = 0;
    for (const json& t : towns) {
        const float x = t["x"], y = t["y"];
        // The state gives positions in pixels of the picture, so they can be used for sampling
        // without conversion.
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 270);
        EXPECT_GE(y, 0);
        EXPECT_LE(y, 480);
        const float share = blueShare(image, x, y, 10);
        if (t["owner"] == "USER") {
            ++userTowns;
            // Of 441 pixels at least 133 must be blue here, while a neutral town may show 44 at
            // most. The gap leaves room for whatever else is drawn over a town.
            EXPECT_GT(share, 0.3f) << "the user's town is filled with the user's blue";
        } else if (t["owner"] == "") {
            ++neutralTowns;
            EXPECT_LT(share, 0.1f) << "a neutral town shows its land";
        }
    }
    EXPECT_EQ(userTowns, 1);
    EXPECT_GT(neutralTowns, 0);
}

TEST(ShotCommand, BadOptionsAreRefused) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"shot", "--scene", "menu"}, "--out FILE.png is required"},
        {{"shot", "--size", "big", "--out", "x.png"}, "--size needs WIDTHxHEIGHT"},
        {{"shot", "--scene", "space", "--out", "x.png"}, "bad option --scene space"},
    };
    for (const auto& [args, message] : cases) {
        const auto run = territory(args);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_THAT(run.err, testing::HasSubstr(message));
    }
}

TEST(PlayCommand, WithoutADisplayTheMenuMapIsDrawnToAFileInstead) {
    // With a display the command could open a real window, so the test is skipped. A variable set
    // to an empty text counts too, as getenv then returns a non-null pointer.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is available here";
    test::TempDataFolder data;
    const auto run = territory({"play"});
    // Having no display is not an error: the status stays 0 and the output tells where the picture
    // went.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, testing::HasSubstr("cannot open"));
    EXPECT_THAT(run.out, testing::HasSubstr((data.path() / "menu.png").string()));
    const Image menu = loadPng(data.path() / "menu.png");
    EXPECT_EQ(menu.width, 540);
    EXPECT_EQ(menu.height, 960);
}

}  // namespace
}  // namespace territory
