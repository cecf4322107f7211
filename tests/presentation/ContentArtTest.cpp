/*
 * Paints pictures by name and group and checks measurable properties of the result instead of
 * comparing with stored images. The helpers reduce an image to a few numbers: seam harshness, mean
 * colour and saturation, or a coarse thumbnail that tells whether two pictures look alike. Many
 * tests walk the list of known names or a family picked from it by prefix, so a newly listed name
 * falls under the checks of its family. Invented names such as zebra or tundra go through the same
 * checks, to hold the fallback pictures to the same rules.
 */
#include "presentation/ContentArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace territory {
namespace {

// Passed to knownNames as the requested biomes. The longer list below adds two that knownNames
// must return without being asked.
const std::vector<std::string> kShippedBioms = {"greenvale", "sandreach", "frostmark", "emberfield", "marshwood",
                                                "highcrag"};
// The order matters: the test of the lands' characters picks its biomes from this list by index.
const std::vector<std::string> kAllBioms = {"greenvale", "sandreach", "frostmark", "emberfield",
                                            "marshwood", "highcrag",  "meadows",   "desert"};

// Uses EXPECT because ASSERT needs a function returning void. On failure the caller gets an empty
// image and carries on.
Image paint(const std::string& name, const std::string& group) {
    const std::optional<Image> image = ContentArt::make(name, group);
    EXPECT_TRUE(image.has_value()) << name << " / " << group;
    return image.value_or(Image());
}

// Scales a byte to 0..1; c is 0 to 2 for red, green and blue and 3 for alpha.
float channel(const Image& image, int x, int y, int c) { return static_cast<float>(image.at(x, y)[c]) / 255.0f; }

// Mean absolute difference, over rows and colour and alpha channels, between columns a and b.
float columnDifference(const Image& image, int a, int b) {
    float sum = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int c = 0; c < 4; ++c) sum += std::abs(channel(image, a, y, c) - channel(image, b, y, c));
    }
    // Dividing by rows times channels keeps the result within 0..1 whatever the height, so one
    // tolerance suits pictures of different sizes.
    return sum / static_cast<float>(image.height * 4);
}

// The picture turned a quarter, so rows can be checked as columns.
Image transposed(const Image& image) {
    Image out(image.height, image.width);
    for (int y = 0; y < image.height; ++y) {
        // Moves whole pixels of four bytes, so the channels keep their order while x and y trade
        // places.
        for (int x = 0; x < image.width; ++x) std::copy_n(image.at(x, y), 4, out.at(y, x));
    }
    return out;
}

// Whether the step from the last column back to the first is no harsher than the steps between
// neighbouring columns inside the picture.
bool wrapsAcrossColumns(const Image& image) {
    float harshest = 0;
    for (int x = 0; x + 1 < image.width; ++x) harshest = std::max(harshest, columnDifference(image, x, x + 1));
    // The picture sets its own allowance: a busy texture may step harder at the seam than a smooth
    // one. The extra 1/255 is one colour level, to absorb rounding.
    return columnDifference(image, image.width - 1, 0) <= harshest + 1.0f / 255.0f;
}

bool tiles(const Image& image) { return wrapsAcrossColumns(image) && wrapsAcrossColumns(transposed(image)); }

// All values are in 0..1. Alpha is not considered, so the figures suit the opaque terrain pictures
// and would count the stored colour of clear pixels elsewhere.
struct Stats {
    float r = 0, g = 0, b = 0;  // mean colour
    float luma = 0;
    float saturation = 0;       // mean of (max - min) / max
};

Stats statsOf(const Image& image) {
    Stats s;
    // Each pixel adds its share already divided by n, so the sums are means when the loop ends.
    const float n = static_cast<float>(image.width * image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float r = channel(image, x, y, 0);
            const float g = channel(image, x, y, 1);
            const float b = channel(image, x, y, 2);
            s.r += r / n;
            s.g += g / n;
            s.b += b / n;
            // The Rec. 601 weights for brightness; they add up to 1, so luma stays in 0..1.
            s.luma += (0.299f * r + 0.587f * g + 0.114f * b) / n;
            const float hi = std::max({r, g, b});
            const float lo = std::min({r, g, b});
            // A black pixel has no maximum to divide by and counts as unsaturated.
            s.saturation += (hi > 0 ? (hi - lo) / hi : 0.0f) / n;
        }
    }
    return s;
}

// A small grey-and-alpha thumbnail laid over mid grey: what the eye takes in at a glance.
std::vector<float> glance(const Image& image) {
    constexpr int kCells = 16;
    std::vector<float> cells(kCells * kCells, 0.0f);
    // Pixels per cell side: 8 for an icon of 128, 4 for a unit of 64. The picture must be square
    // with a side divisible by 16. With a side of 130 the step would still be 8, and pixel 129
    // would fall into column 16, outside the grid.
    const int step = image.width / kCells;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float a = channel(image, x, y, 3);
            // Red stands for the grey value. A clear pixel reads 0.5 whatever colour it stores,
            // and a white one at half alpha reads 0.5 + 0.25 = 0.75, so shape and shade both show.
            const float seen = channel(image, x, y, 0) * a + 0.5f * (1 - a);
            cells[static_cast<std::size_t>((y / step) * kCells + x / step)] += seen / static_cast<float>(step * step);
        }
    }
    return cells;
}

// Mean difference per cell, in 0..1. A white area against a clear one differs by 0.5, so two icons
// pass the 0.05 limit if they differ that way over more than a tenth of the picture.
float glanceDifference(const Image& a, const Image& b) {
    const std::vector<float> p = glance(a);
    const std::vector<float> q = glance(b);
    float sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) sum += std::abs(p[i] - q[i]);
    return sum / static_cast<float>(p.size());
}

// Tests a 6 by 6 block in each corner for an alpha of exactly 0, so even a faint glow reaching
// into a corner is caught.
bool cornersClear(const Image& image) {
    constexpr int kCorner = 6;
    for (int y = 0; y < kCorner; ++y) {
        for (int x = 0; x < kCorner; ++x) {
            // Mirrors x and y, so one pass over a single block visits all four corners.
            const int right = image.width - 1 - x;
            const int bottom = image.height - 1 - y;
            for (const auto& [cx, cy] :
                 {std::pair{x, y}, std::pair{right, y}, std::pair{x, bottom}, std::pair{right, bottom}}) {
                if (image.at(cx, cy)[3] != 0) return false;
            }
        }
    }
    return true;
}

// Returns the known names of one group that start with one of the comma-separated prefixes, in the
// order of knownNames.
std::vector<ArtName> namesOfGroup(const std::string& group, const std::string& prefixes) {
    std::vector<ArtName> out;
    for (const ArtName& n : ContentArt::knownNames(kShippedBioms)) {
        if (n.group != group) continue;
        for (std::size_t start = 0; start < prefixes.size();) {
            // After the last prefix find returns npos, which min cuts to the string's length. For
            // "icon_,skin_,Smal=" the pieces are 0 to 5, 6 to 11 and 12 to 17, and the next start,
            // 18, ends the loop. Two commas in a row would make an empty prefix, which matches any
            // name.
            const std::size_t end = std::min(prefixes.find(',', start), prefixes.size());
            // rfind with position 0 looks only at the start of the name, so a prefix found further
            // in does not count.
            if (n.name.rfind(prefixes.substr(start, end - start), 0) == 0) {
                out.push_back(n);
                // Stops at the first match, so a name that fits two prefixes is listed once.
                break;
            }
            start = end + 1;
        }
    }
    return out;
}

// The player icons among the known names (the pack label's lock icons share the prefix but are not).
std::vector<ArtName> playerIcons() {
    std::vector<ArtName> icons = namesOfGroup("", "icon_,skin_,Smal=");
    // remove_if only moves the kept names to the front; erase then cuts off the leftovers behind
    // them.
    icons.erase(std::remove_if(icons.begin(), icons.end(),
                               [](const ArtName& n) {
                                   return n.name == "icon_lock" || n.name == "icon_unlock" || n.name == "icon_complete";
                               }),
                icons.end());
    return icons;
}

TEST(ContentArt, KnownNamesHoldEveryPictureTheGameAsksFor) {
    const std::vector<ArtName> names = ContentArt::knownNames(kShippedBioms);
    const auto has = [&](const std::string& name, const std::string& group) {
        return std::any_of(names.begin(), names.end(),
                           [&](const ArtName& n) { return n.name == name && n.group == group; });
    };
    // Walks the longer list although names was asked for the shipped biomes only, so meadows and
    // desert must come as part of the set.
    for (const std::string& biom : kAllBioms) {
        for (const char* variant : {"_main", "_bw", "_bottom"}) {
            EXPECT_TRUE(has(biom + variant, "terrain")) << biom << variant;
        }
    }
    const struct {
        const char* name;
        const char* group;
    } required[] = {
        {"TerrainDefault", ""}, {"TerrainDefault", "terrain"}, {"Water-01", ""},     {"icon_knight", ""},
        {"icon_bat", ""},       {"Smal=Knight", ""},           {"Smal=Indian", ""},  {"Smal=Mummy", ""},
        {"skin_classic", ""},   {"skin_emperor", ""},          {"icon_empty", ""},   {"map_icon", ""},
        {"unit_knight", "units"}, {"unit_lynx", "units"},      {"Property=2", "units"}, {"Property=4", "units"},
        {"unit_soldier", "units"}, {"unit_ghost", "units"},    {"IncProd", ""},      {"FastAtt", ""},
        {"NoLim", ""},          {"AADef", ""},                 {"arrow", ""},        {"hint_hand", ""},
        {"icon_lock", ""},      {"icon_unlock", ""},           {"icon_complete", ""}, {"particle_soft", ""},
        {"particle_ring", ""},  {"IncProd_icon", ""},       {"FastAtt_icon", ""}, {"NoLim_icon", ""},
        {"AADef_icon", ""},     {"boost_shield", ""},          {"boost_parachute", ""}, {"boost_cage", ""},
        {"boost_shield_outline", ""}, {"boost_parachute_outline", ""}, {"boost_cage_outline", ""},
        {"boost_shield_dome", ""}, {"boost_cage_bars", ""},
    };
    for (const auto& r : required) EXPECT_TRUE(has(r.name, r.group)) << r.name << " / " << r.group;
    // A picture is identified by name and group together: TerrainDefault is required both in the
    // empty group and in terrain, and that is no duplicate.
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_FALSE(names[i].name == names[j].name && names[i].group == names[j].group) << names[i].name;
        }
    }
    // A biome the painter has no special knowledge of still gets its terrain names when it is
    // requested.
    const std::vector<ArtName> withExtra = ContentArt::knownNames({"tundra"});
    EXPECT_TRUE(std::any_of(withExtra.begin(), withExtra.end(),
                            [](const ArtName& n) { return n.name == "tundra_bottom" && n.group == "terrain"; }));
}

TEST(ContentArt, EveryKnownNameIsPaintedAtItsSize) {
    // The group decides first, and only names outside terrain and units are looked at singly.
    // Whatever is not listed must be 128 square, so a new picture of another size needs an entry
    // here.
    const auto expectedSize = [](const ArtName& n) -> std::pair<int, int> {
        if (n.group == "terrain") return {256, 256};
        if (n.group == "units") return {64, 64};
        if (n.name == "arrow") return {64, 256};
        if (n.name == "particle_soft") return {64, 64};
        if (n.name == "TerrainDefault" || n.name == "Water-01" || n.name == "IncProd" || n.name == "FastAtt" ||
            n.name == "NoLim" || n.name == "AADef" || n.name == "IncProd_icon" || n.name == "FastAtt_icon" ||
            n.name == "NoLim_icon" || n.name == "AADef_icon") {
            return {256, 256};
        }
        return {128, 128};
    };
    for (const ArtName& n : ContentArt::knownNames(kShippedBioms)) {
        const Image image = paint(n.name, n.group);
        const auto [w, h] = expectedSize(n);
        EXPECT_EQ(image.width, w) << n.name;
        EXPECT_EQ(image.height, h) << n.name;
        // Four bytes per pixel. The cast comes first, so the whole product is computed as size_t.
        EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(w) * h * 4) << n.name;
    }
}

TEST(ContentArt, NamesOutsideTheFamiliesGetNothingAndFamilyNamesGetAFallback) {
    // A name counts only in its own group: greenvale_main is unknown without terrain, and icon_owl
    // is unknown within it. Terrain also needs one of its suffixes, so plain greenvale gets
    // nothing, while the units group accepts any name at all.
    const struct {
        const char* name;
        const char* group;
        int size;  // 0: nothing painted
    } cases[] = {
        {"no_such_picture", "", 0},   {"greenvale_main", "", 0},  {"icon_owl", "terrain", 0},
        {"icon_owl", "mystery", 0},   {"greenvale", "terrain", 0}, {"icon_zebra", "", 128},
        {"skin_dragonfly", "", 128},  {"unit_zebra", "units", 64}, {"anything at all", "units", 64},
        {"tundra_main", "terrain", 256}, {"tundra_bw", "terrain", 256}, {"tundra_bottom", "terrain", 256},
    };
    for (const auto& c : cases) {
        const std::optional<Image> image = ContentArt::make(c.name, c.group);
        if (c.size == 0) {
            EXPECT_FALSE(image.has_value()) << c.name << " / " << c.group;
        } else {
            // ASSERT, because the lines below dereference the optional.
            ASSERT_TRUE(image.has_value()) << c.name << " / " << c.group;
            EXPECT_EQ(image->width, c.size) << c.name;
            EXPECT_EQ(image->height, c.size) << c.name;
        }
    }
    // Unknown names of one family are not all painted alike.
    EXPECT_NE(paint("icon_zebra", "").rgba, paint("icon_quokka", "").rgba);
    // The fallback must depend on the name itself, so that two unknown units can be told apart.
    EXPECT_NE(paint("unit_zebra", "units").rgba, paint("unit_quokka", "units").rgba);
    EXPECT_NE(paint("tundra_main", "terrain").rgba, paint("steppe_main", "terrain").rgba);
}

TEST(ContentArt, PaintingIsTheSameEveryTimeWhateverCameBefore) {
    std::vector<Image> first;
    const std::vector<ArtName> names = ContentArt::knownNames(kShippedBioms);
    for (const ArtName& n : names) first.push_back(paint(n.name, n.group));
    // Again in reverse order, so no picture can lean on the one painted just before it.
    for (std::size_t i = names.size(); i-- > 0;) {
        // The index is tested and then lowered, so the body runs from the last name down to 0
        // without the unsigned counter wrapping. Any state kept between paintings would now meet
        // different neighbours and show up as changed bytes.
        EXPECT_EQ(paint(names[i].name, names[i].group).rgba, first[i].rgba) << names[i].name;
    }
    // Tundra was not among the requested biomes, so the loops above do not cover this fallback.
    EXPECT_EQ(paint("tundra_bw", "terrain").rgba, paint("tundra_bw", "terrain").rgba);
}

TEST(ContentArt, SeamlessPicturesWrapWithoutASeam) {
    // Only pictures laid out in repetition belong here. The two invented biomes hold the fallback
    // land to the same rule.
    std::vector<std::pair<std::string, std::string>> seamless = {
        {"TerrainDefault", ""}, {"Water-01", ""}, {"IncProd", ""}, {"FastAtt", ""}, {"NoLim", ""}, {"AADef", ""},
        {"tundra_main", "terrain"}, {"glimmerdeep_main", "terrain"},
    };
    for (const std::string& biom : kAllBioms) {
        for (const char* variant : {"_main", "_bw", "_bottom"}) seamless.emplace_back(biom + variant, "terrain");
    }
    for (const auto& [name, group] : seamless) EXPECT_TRUE(tiles(paint(name, group))) << name;

    // The check itself catches a picture that does not repeat: a plain left-to-right ramp.
    Image ramp(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            std::uint8_t* p = ramp.at(x, y);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(x);
            p[3] = 255;
        }
    }
    // Neighbouring columns differ by 1/255 in three of four channels, a mean of 0.75/255. From the
    // last column to the first the mean is 0.75, far above the allowance of 1.75/255.
    EXPECT_FALSE(tiles(ramp));
    // ... and land-like noise that is cut off rather than repeated.
    const ArtKit::TileFbm noise(4, 4, 99);
    Image cut(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // The factor 0.7 stops the sampling at about 0.697 instead of going on to 1, so the
            // last column does not lead back into the first.
            const float v = noise.unit(0.7f * static_cast<float>(x) / 256.0f, 0.7f * static_cast<float>(y) / 256.0f);
            std::uint8_t* p = cut.at(x, y);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v * 255.0f);
            p[3] = 255;
        }
    }
    EXPECT_FALSE(tiles(cut));
}

TEST(ContentArt, BiomesAreEachTheirOwnLand) {
    std::vector<Stats> lands;
    for (const std::string& biom : kAllBioms) lands.push_back(statsOf(paint(biom + "_main", "terrain")));
    for (std::size_t i = 0; i < lands.size(); ++i) {
        for (std::size_t j = i + 1; j < lands.size(); ++j) {
            // Adds the gaps of the three mean channels, each in 0..1. The limit of 0.08 is about
            // 20 colour levels in total, which may lie in one channel or be spread over all three.
            const float d = std::abs(lands[i].r - lands[j].r) + std::abs(lands[i].g - lands[j].g) +
                            std::abs(lands[i].b - lands[j].b);
            EXPECT_GT(d, 0.08f) << kAllBioms[i] << " and " << kAllBioms[j] << " look alike";
        }
    }
    // The lands' characters: grass is green, sand warm, snow bright and bluish, embers red, rock grey.
    const Stats& greenvale = lands[0];
    const Stats& sandreach = lands[1];
    const Stats& frostmark = lands[2];
    const Stats& emberfield = lands[3];
    const Stats& highcrag = lands[5];
    EXPECT_GT(greenvale.g, greenvale.r);
    EXPECT_GT(greenvale.g, greenvale.b);
    EXPECT_GT(sandreach.r, sandreach.g);
    EXPECT_GT(sandreach.g, sandreach.b);
    EXPECT_GT(frostmark.luma, 0.8f);
    EXPECT_GT(frostmark.b, frostmark.r);
    EXPECT_GT(emberfield.r, 1.5f * emberfield.g);
    EXPECT_LT(emberfield.luma, 0.35f);
    EXPECT_LT(highcrag.saturation, 0.25f);
}

TEST(ContentArt, TakenLandIsGreyAndLightAndTheUnderLayerDarker) {
    for (const std::string& biom : kAllBioms) {
        const Stats main = statsOf(paint(biom + "_main", "terrain"));
        const Stats taken = statsOf(paint(biom + "_bw", "terrain"));
        const Stats under = statsOf(paint(biom + "_bottom", "terrain"));
        EXPECT_LT(taken.saturation, 0.5f * main.saturation) << biom;
        // The two limits complement each other: half of a main saturation of 0.5 would still allow
        // a visible tint of 0.25, which this fixed cap rules out. Below a main saturation of 0.12
        // the relative limit is the stricter one.
        EXPECT_LT(taken.saturation, 0.06f) << biom;
        EXPECT_GT(taken.luma, 0.65f) << biom;  // an owner's colour multiplied over it stays that colour
        // Measured against the biome's own main picture, as a fixed limit would not suit both
        // bright snow and dark embers.
        EXPECT_LT(under.luma, 0.7f * main.luma) << biom;
    }
}

TEST(ContentArt, PlayerIconsAreGreyFiguresOnClearGroundEachItsOwn) {
    std::vector<ArtName> icons = playerIcons();
    icons.push_back({"icon_zebra", ""});
    // Guards against a prefix filter that finds too little, since the loops below would pass on an
    // empty list. The added zebra counts towards the 36.
    ASSERT_GE(icons.size(), 36u);
    std::vector<Image> images;
    for (const ArtName& n : icons) {
        const Image image = paint(n.name, n.group);
        EXPECT_TRUE(cornersClear(image)) << n.name;
        int opaque = 0;
        bool grey = true;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.at(x, y);
                if (p[3] == 255) ++opaque;
                // A difference of one level is allowed for rounding. Fully clear pixels are
                // skipped, because their stored colour is never seen.
                if (p[3] > 0 && (std::abs(p[0] - p[1]) > 1 || std::abs(p[1] - p[2]) > 1)) grey = false;
            }
        }
        EXPECT_TRUE(grey) << n.name << " has colour of its own";
        // Only fully opaque pixels were counted, so soft edges do not help. For an icon of 128 the
        // figure must cover more than 2730 of 16384 pixels.
        EXPECT_GT(opaque, image.width * image.height / 6) << n.name << " is too slight to see";
        images.push_back(image);
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        for (std::size_t j = i + 1; j < images.size(); ++j) {
            // Compares thumbnails rather than bytes: two icons that differ in a few pixels would
            // pass a byte check and still look the same to a player.
            EXPECT_GT(glanceDifference(images[i], images[j]), 0.05f) << icons[i].name << " and " << icons[j].name;
        }
    }
}

TEST(ContentArt, UnitPicturesAreLightBoldAndDistinct) {
    std::vector<ArtName> units = namesOfGroup("units", "unit_,Property=");
    units.push_back({"unit_zebra", "units"});
    ASSERT_GE(units.size(), 35u);
    std::vector<Image> images;
    for (const ArtName& n : units) {
        const Image image = paint(n.name, n.group);
        EXPECT_TRUE(cornersClear(image)) << n.name;
        float light = 0;
        int opaque = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                // Leaves faint edge pixels out of both the count and the brightness, so the mean
                // below describes the body of the figure.
                if (image.at(x, y)[3] < 128) continue;
                ++opaque;
                light += channel(image, x, y, 0);
            }
        }
        // Must come before the division by opaque on the next check.
        ASSERT_GT(opaque, 0) << n.name;
        // Multiplied by the owner's colour, a light picture shows that colour.
        EXPECT_GT(light / static_cast<float>(opaque), 0.7f) << n.name;
        // For a unit of 64 this means more than 819 of 4096 pixels, a larger share than the sixth
        // asked of the icons.
        EXPECT_GT(opaque, image.width * image.height / 5) << n.name << " is too slight for a small unit";
        images.push_back(image);
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        for (std::size_t j = i + 1; j < images.size(); ++j) {
            EXPECT_GT(glanceDifference(images[i], images[j]), 0.03f) << units[i].name << " and " << units[j].name;
        }
    }
}

TEST(ContentArt, EffectLayersAreWhiteSymbolsThatLetTheLandShowThrough) {
    for (const char* name : {"IncProd", "FastAtt", "NoLim", "AADef"}) {
        const Image image = paint(name, "");
        // Pixels with alpha from 40 to 149 fall into neither clear nor strong; shadows and soft
        // edges may lie there without affecting the shares.
        int clear = 0;
        int strong = 0;
        int whiteStrong = 0;
        int densest = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.at(x, y);
                if (p[3] < 40) ++clear;
                if (p[3] >= 150) {  // the symbols themselves, not their soft shadows
                    ++strong;
                    if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++whiteStrong;
                }
                densest = std::max<int>(densest, p[3]);
            }
        }
        const int all = image.width * image.height;
        // Applies to the densest single pixel, so nowhere may a symbol be fully opaque.
        EXPECT_LT(densest, 250) << name << " hides the land somewhere";
        EXPECT_GT(clear, all / 2) << name;
        // A twentieth of 256 by 256 is 3276 pixels. This lower bound also keeps the whiteness
        // check below from being met by a nearly empty picture.
        EXPECT_GT(strong, all / 20) << name;
        // More than 95 percent of the strong pixels must be near white, leaving a little room for
        // blended edges. The product is taken before the division, so the integer result does not
        // collapse to zero.
        EXPECT_GT(whiteStrong, strong * 19 / 20) << name;
    }
    EXPECT_NE(paint("IncProd", "").rgba, paint("FastAtt", "").rgba);
    EXPECT_NE(paint("NoLim", "").rgba, paint("AADef", "").rgba);
}

TEST(ContentArt, ParticlesFadeOutwardAndTheRingIsHollow) {
    const Image soft = paint("particle_soft", "");
    // Above any possible alpha, so the first comparison at the centre passes.
    int last = 256;
    // Walks along the middle row from the centre to the right edge. Equal neighbours are allowed,
    // so a flat core is fine, but no step outward may grow stronger.
    for (int x = 32; x < 64; ++x) {
        const int a = soft.at(x, 32)[3];
        EXPECT_LE(a, last) << "particle_soft brightens outward at " << x;
        last = a;
    }
    EXPECT_GT(soft.at(32, 32)[3], 240);
    EXPECT_EQ(soft.at(0, 32)[3], 0);
    EXPECT_EQ(soft.at(32, 32)[0], 255);

    const Image ring = paint("particle_ring", "");
    const int centre = ring.at(64, 64)[3];
    int peak = 0;
    // Takes the strongest alpha between the centre and the right edge, so the test does not depend
    // on the exact radius of the ring.
    for (int x = 64; x < 128; ++x) peak = std::max<int>(peak, ring.at(x, 64)[3]);
    EXPECT_LT(centre, 40);
    EXPECT_GT(peak, 230);
    EXPECT_EQ(ring.at(127, 64)[3], 0);
}

TEST(ContentArt, DragArrowPointsUpWithItsHeadWiderThanItsShaft) {
    const Image arrow = paint("arrow", "");
    // Counts the pixels of a row that are more than half opaque, which measures the arrow's width
    // without its soft edges.
    const auto widthOfRow = [&](int y) {
        int n = 0;
        for (int x = 0; x < arrow.width; ++x) n += arrow.at(x, y)[3] > 128 ? 1 : 0;
        return n;
    };
    int top = 0;
    while (top < arrow.height && widthOfRow(top) == 0) ++top;
    // The search stops at the height if no row is filled, so an empty picture fails here as well.
    // A tip in the first rows means the arrow points to row 0, the top.
    ASSERT_LT(top, 16);
    int head = 0;
    // Looks for the widest row in the top quarter only, from the tip down to row 63.
    for (int y = top; y < arrow.height / 4; ++y) head = std::max(head, widthOfRow(y));
    const int shaft = widthOfRow(arrow.height / 2);
    EXPECT_GT(shaft, 0);
    EXPECT_GT(head, 2 * shaft);
    // The widths at rows 128 and 192 must agree, so the shaft does not taper.
    EXPECT_EQ(widthOfRow(arrow.height / 2), widthOfRow(3 * arrow.height / 4));
    const std::uint8_t* middle = arrow.at(arrow.width / 2, arrow.height / 2);
    EXPECT_EQ(middle[0], 255);
    EXPECT_EQ(middle[3], 255);
}

}  // namespace
}  // namespace territory
