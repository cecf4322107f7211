/*
 * Paints the story pictures by name and judges them by measurements of their pixels: size, alpha,
 * mean colour and mean difference. One table states what each picture must be and doubles as the
 * list of names that may exist. The tests take their images from a shared cache, which paints a
 * picture when it is first asked for, so they can run in any order. Only the checks on refused
 * names and on repeatable painting call the painter directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "presentation/ContentArt.h"

namespace territory {
namespace {

// What each story picture must be: its size, and whether it is a full background (opaque everywhere)
// or a cut-out laid over one (transparent corners, something solid inside).
struct StoryPicture {
    const char* name;
    int width;
    int height;
    bool opaque;
};

// A new story picture needs a row here as well as a place in storyArtNames, because the two sets
// of names are compared for equality.
constexpr StoryPicture kPictures[] = {
    {"story_forest", 720, 1280, true},          {"story_forest_burnt", 720, 1280, true},
    {"story_space", 720, 1280, true},           {"story_comet", 256, 256, false},
    {"story_boom", 512, 512, false},            {"story_explosion", 512, 512, false},
    {"story_fight", 720, 560, false},           {"story_panorama", 2560, 1280, true},
    {"story_fighter_left", 384, 512, false},    {"story_fighter_right", 384, 512, false},
    {"story_fire_0", 128, 192, false},          {"story_fire_1", 128, 192, false},
    {"story_fire_2", 128, 192, false},          {"story_fire_3", 128, 192, false},
    {"story_final_skin_classic", 720, 720, true}, {"story_final_skin_crown", 720, 720, true},
};

// Each picture painted once for the whole suite: painting the set is the slow part.
const Image& painted(const std::string& name) {
    // Inserting into a std::map leaves references to its other elements valid, so a test can hold
    // several painted pictures at once.
    static std::map<std::string, Image> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        std::optional<Image> image = ContentArt::make(name, "");
        // A name that cannot be painted is stored as an empty image, which then fails the size
        // check instead of throwing here.
        it = cache.emplace(name, image.value_or(Image())).first;
    }
    return it->second;
}

int alphaAt(const Image& image, int x, int y) { return image.at(x, y)[3]; }

// Mean absolute difference over all channels of two pictures of one size, 0..255.
float meanDifference(const Image& a, const Image& b) {
    // The loop runs over the bytes of a and uses the same index in b, so b must not be smaller.
    // Clear areas and the alpha channel count too: if one channel of four differs by 8 everywhere,
    // the result is 2.
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return static_cast<float>(sum / static_cast<double>(a.rgba.size()));
}

struct MeanColour {
    float r = 0, g = 0, b = 0;
};
// The mean colour of the solid pixels.
MeanColour meanSolidColour(const Image& image) {
    MeanColour m;
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            // Leaves out clear ground and soft edges, whose stored colour would otherwise pull the
            // mean.
            if (p[3] < 200) continue;
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
            ++n;
        }
    }
    // Without a solid pixel the mean stays black rather than dividing by zero.
    if (n > 0) {
        const float count = static_cast<float>(n);
        m = {m.r / count, m.g / count, m.b / count};
    }
    return m;
}

TEST(StoryArt, EveryPicturePaintsAtItsSizeWithTheExpectedAlpha) {
    for (const StoryPicture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const Image& image = painted(picture.name);
        // The corner coordinates below are derived from the size, so a wrong size ends the test at
        // once, leaving the remaining pictures unchecked.
        ASSERT_EQ(image.width, picture.width);
        ASSERT_EQ(image.height, picture.height);
        const int corners[4][2] = {{0, 0}, {image.width - 1, 0}, {0, image.height - 1}, {image.width - 1, image.height - 1}};
        if (picture.opaque) {
            bool allOpaque = true;
            // Starts at byte 3 and steps by 4 to visit only alpha. Folding the result into one
            // flag gives a single failure per picture instead of one per pixel.
            for (std::size_t i = 3; i < image.rgba.size(); i += 4) allOpaque = allOpaque && image.rgba[i] == 255;
            EXPECT_TRUE(allOpaque);
            continue;
        }
        for (const auto& c : corners) EXPECT_EQ(alphaAt(image, c[0], c[1]), 0) << c[0] << "," << c[1];
        // A cut-out has a solid body, if only the bright core of a glow.
        int solid = 0;
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) solid += image.rgba[i] > 230 ? 1 : 0;
        // More than one pixel in a hundred must be nearly opaque; for the 256 by 256 comet that
        // means over 655.
        EXPECT_GT(solid, image.width * image.height / 100);
    }
}

TEST(StoryArt, NamesAreUniqueListedExactlyAndKeptOutOfTheMainScene) {
    const std::vector<ArtName> names = ContentArt::storyArtNames();
    std::set<std::string> listed;
    for (const ArtName& n : names) {
        EXPECT_EQ(n.group, "");
        // insert reports false for a name already in the set, which the set comparison below could
        // not reveal.
        EXPECT_TRUE(listed.insert(n.name).second) << "twice: " << n.name;
    }
    std::set<std::string> expected;
    for (const StoryPicture& picture : kPictures) expected.insert(picture.name);
    EXPECT_EQ(listed, expected);
    for (const ArtName& n : ContentArt::knownNames({"greenvale", "sandreach"})) {
        EXPECT_EQ(listed.count(n.name), 0u) << n.name << " is painted for the main scene";
    }
}

TEST(StoryArt, NamesBesideTheSetPaintNothing) {
    // Near misses: a frame past the last, an empty suffix, an unknown skin, bare prefixes and a
    // surplus suffix. Story names get no fallback picture, and the last check shows that the right
    // name in a wrong group gets none either.
    for (const char* name : {"story_fire_4", "story_fire_", "story_final_skin_viking", "story_final_", "story_",
                             "story_forest_2"}) {
        EXPECT_FALSE(ContentArt::make(name, "").has_value()) << name;
    }
    EXPECT_FALSE(ContentArt::make("story_forest", "terrain").has_value());
}

TEST(StoryArt, TheFlameFramesDifferFromOneAnother) {
    for (int a = 0; a < 4; ++a) {
        // Starting at a + 1 compares each of the six pairs once and never a frame with itself.
        for (int b = a + 1; b < 4; ++b) {
            const Image& fa = painted("story_fire_" + std::to_string(a));
            const Image& fb = painted("story_fire_" + std::to_string(b));
            ASSERT_EQ(fa.rgba.size(), fb.rgba.size());
            EXPECT_GT(meanDifference(fa, fb), 2.0f) << a << " vs " << b;
        }
    }
}

TEST(StoryArt, TheNightSkyMeetsBothValleysWithoutASeam) {
    const Image& space = painted("story_space");
    for (const char* valley : {"story_forest", "story_forest_burnt"}) {
        const Image& forest = painted(valley);
        ASSERT_EQ(forest.width, space.width);
        double sum = 0;
        for (int x = 0; x < space.width; ++x) {
            // Compares the bottom row of the sky with the top row of the valley, column by column,
            // as the sky is placed above it. Alpha is left out, since both are opaque.
            for (int c = 0; c < 3; ++c) sum += std::abs(int(space.at(x, space.height - 1)[c]) - int(forest.at(x, 0)[c]));
        }
        EXPECT_LT(sum / (space.width * 3), 3.0) << valley;
    }
}

TEST(StoryArt, TheCometLeavesTheValleyChanged) {
    // The same valley, the same size, but visibly another picture, and darker and redder for the fire.
    const Image& before = painted("story_forest");
    const Image& after = painted("story_forest_burnt");
    EXPECT_GT(meanDifference(before, after), 12.0f);
    const MeanColour b = meanSolidColour(before);
    const MeanColour a = meanSolidColour(after);
    EXPECT_LT(a.g, b.g);
    // Darkening alone does not pass: halving (100, 120, 80) shrinks the lead of red over blue from
    // 20 to 10, while the burnt valley must widen it.
    EXPECT_GT(a.r - a.b, b.r - b.b);
}

TEST(StoryArt, TheFightersWearTheirSidesColours) {
    const MeanColour left = meanSolidColour(painted("story_fighter_left"));
    const MeanColour right = meanSolidColour(painted("story_fighter_right"));
    EXPECT_GT(left.b, left.r);
    EXPECT_GT(right.r, right.b);
}

TEST(StoryArt, EachSkinHasItsOwnClosingPictureAndPaintingRepeats) {
    // The bar is low because the mean covers the whole picture: a change of 51 levels in one value
    // out of a hundred already gives 0.51.
    EXPECT_GT(meanDifference(painted("story_final_skin_classic"), painted("story_final_skin_crown")), 0.5f);
    // Calls the painter itself, because painted would hand back the cached image and compare it
    // with itself.
    const std::optional<Image> again = ContentArt::make("story_comet", "");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->rgba, painted("story_comet").rgba);
}

}  // namespace
}  // namespace territory
