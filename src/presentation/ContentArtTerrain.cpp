// Terrain of the biomes: each land is a height field and a colour field painted from wrap-around noise,
// lit from the upper left, so the 256x256 tile repeats across the map without a seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "presentation/ContentArt.h"

namespace territory::ContentArt {
namespace {

using namespace ArtKit;

constexpr int kSize = 256;
constexpr float kTau = 6.28318530718f;

// The kinds of land; a biome is one of them with its own colours and proportions.
enum class Land { Grass, Sand, Snow, Ember, Marsh, Rock };

struct Biome {
    Land land = Land::Grass;
    std::array<Rgb, 6> c{};  // the land's colours, darkest first, meaning set by the land painter
    Rgb shadow{1, 1, 1};     // the hue shaded slopes take on
    float detail = 1;        // how much small detail (flowers, pebbles, embers, lily pads) the land shows
    float feature = 1;       // the strength of the land's big feature (bushes, dunes, ice, cracks, pools, crags)
    std::uint32_t seed = 1;
};

// The painted tile before lighting: colour and height per pixel, and how much of the colour keeps its
// own brightness whatever the light (embers glow, water is flat).
struct Field {
    std::vector<Rgb> colour = std::vector<Rgb>(kSize * kSize);
    std::vector<float> height = std::vector<float>(kSize * kSize, 0.0f);
    std::vector<float> glow = std::vector<float>(kSize * kSize, 0.0f);
};

template <class PerPixel>
void forEachPixel(Field& f, const PerPixel& paint) {
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize;
            const float v = (static_cast<float>(y) + 0.5f) / kSize;
            const std::size_t i = static_cast<std::size_t>(y) * kSize + x;
            paint(u, v, f.colour[i], f.height[i], f.glow[i]);
        }
    }
}

// A three-stop ramp: a at 0, b at 0.5, c at 1.
Rgb ramp(Rgb a, Rgb b, Rgb c, float t) {
    t = clamp01(t);
    return t < 0.5f ? mix(a, b, t * 2.0f) : mix(b, c, t * 2.0f - 1.0f);
}

// A round flower of five petals, `radius` cells across, seen from above: 1 on a petal, 0 off it.
float flowerAt(const CellSample& cell, float radius) {
    const float angle = std::atan2(cell.dy, cell.dx);
    const float edge = radius * (0.72f + 0.28f * std::cos(5.0f * angle));
    return 1.0f - smoothstep(edge - 0.03f, edge + 0.02f, cell.f1);
}

// Meadow: broad patches of lush and sun-dried grass, streaks of blades, dark clumps, round bushes and
// scattered flowers. c: deep shade, grass, lush, sunlit, dry, flower.
void paintGrass(Field& f, const Biome& b) {
    const TileFbm patches(3, 4, b.seed);
    const TileFbm dryness(2, 3, b.seed + 11);
    const TileFbm clumps(8, 3, b.seed + 3);
    const TileFbm blades(32, 3, b.seed + 5, 0.6f);
    const TileFbm grain(128, 1, b.seed + 9);
    const TileCells flowers(16, b.seed + 13);
    const TileCells bushes(6, b.seed + 17, 0.7f);
    forEachPixel(f, [&](float u, float v, Rgb& col, float& h, float&) {
        const float patch = patches.unit(u, v);
        const float dry = smoothstep(0.56f, 0.78f, dryness.unit(u, v));
        const float clump = smoothstep(0.5f, 0.75f, clumps.unit(u, v));
        const float blade = blades(u, v);
        const float fine = grain(u, v);

        Rgb base = ramp(b.c[0], b.c[1], b.c[2], 0.2f + patch * 0.75f + blade * 0.18f);
        base = mix(base, b.c[3], clamp01(0.25f * patch + 0.3f * blade + 0.15f * fine) * (1.0f - clump));
        base = mix(base, b.c[4], dry * 0.6f);
        base = mix(base, b.c[0], clump * 0.35f);
        base = scale(base, 0.95f + 0.08f * fine);
        h = patch * 0.4f + blade * 0.25f + fine * 0.1f - clump * 0.2f;

        const CellSample bush = bushes(u, v);
        if (hash01(bush.id, 1, b.seed) < 0.3f * b.feature) {
            // A round bush with a lobed, leafy rim, casting its shadow down to the right.
            const float size = 0.17f + 0.08f * hash01(bush.id, 2, b.seed);
            const float turn = 7.0f * hash01(bush.id, 6, b.seed);
            const float lobes = 1.0f + 0.1f * std::sin(6.0f * std::atan2(bush.dy, bush.dx) + turn);
            const float rim = size * lobes + 0.02f * blades(u * 2.0f, v * 2.0f);
            const float inside = 1.0f - smoothstep(rim - 0.015f, rim + 0.01f, bush.f1);
            const float cast = 1.0f - smoothstep(rim * 0.8f, rim * 1.25f, std::hypot(bush.dx - 0.06f, bush.dy - 0.07f));
            base = mix(base, scale(b.c[0], 0.8f), cast * (1.0f - inside) * 0.6f);
            const float leaf = blades(u * 3.0f, v * 3.0f);
            const Rgb leaves = ramp(b.c[0], b.c[1], b.c[3], 0.45f + 0.5f * leaf + 0.35f * (-bush.dx - bush.dy) / size);
            base = mix(base, leaves, inside);
            h += inside * (std::sqrt(std::max(0.0f, rim * rim - bush.f1 * bush.f1)) * 3.0f + leaf * 0.15f);
        }

        // A flower in a few cells; its colour is the cell's own.
        const CellSample cell = flowers(u, v);
        if (hash01(cell.id, 3, b.seed) < 0.14f * b.detail) {
            const float petals = flowerAt(cell, 0.16f + 0.07f * hash01(cell.id, 4, b.seed));
            const float tint = hash01(cell.id, 5, b.seed);
            const Rgb flower = tint < 0.45f ? b.c[5] : (tint < 0.8f ? hex(0xF6F3E8) : hex(0xE9A2C2));
            base = mix(base, flower, petals);
            base = mix(base, hex(0xE8A23A), (1.0f - smoothstep(0.035f, 0.06f, cell.f1)) * petals);
            h += petals * 0.3f;
        }
        col = base;
    });
}

// Dunes: long swells crossed by wind ripples, crests catching the light, a scatter of pebbles.
// c: shadow, deep sand, sand, light sand, crest, pebble.
void paintSand(Field& f, const Biome& b) {
    const TileFbm swells(2, 3, b.seed, 0.45f);
    const TileFbm warps(3, 3, b.seed + 7);
    const TileFbm tones(4, 4, b.seed + 17);
    const TileFbm grain(128, 1, b.seed + 13);
    const TileCells stones(34, b.seed + 19);
    forEachPixel(f, [&](float u, float v, Rgb& col, float& h, float&) {
        const float swell = swells(u, v);
        const float warp = warps(u, v);
        const float dune = 0.5f + 0.5f * std::sin(kTau * (2.0f * u + 1.0f * v) + warp * 3.0f + swell * 2.0f);
        const float crest = dune * dune * dune;
        const float ripple = 0.5f + 0.5f * std::sin(kTau * (7.0f * u + 11.0f * v) + warp * 9.0f);
        const float fine = grain(u, v);
        const float tone = tones.unit(u, v);

        Rgb base = ramp(b.c[1], b.c[2], b.c[3], tone * 0.7f + dune * 0.4f * b.feature);
        base = mix(base, b.c[4], crest * 0.45f * b.feature);
        base = scale(base, 0.97f + 0.05f * fine);
        h = swell * 0.9f + dune * 1.4f * b.feature + ripple * ripple * 0.25f * (0.4f + 0.6f * (1.0f - crest)) +
            fine * 0.04f;

        const CellSample stone = stones(u, v);
        if (hash01(stone.id, 3, b.seed) < 0.16f * b.detail) {
            const float size = 0.09f + 0.11f * hash01(stone.id, 4, b.seed);
            const float inside = 1.0f - smoothstep(size - 0.03f, size, stone.f1);
            base = mix(base, scale(b.c[5], 0.85f + 0.3f * hash01(stone.id, 5, b.seed)), inside);
            h += inside * (size - stone.f1) * 4.0f;
        }
        col = base;
    });
}

// Snowfield: soft drifts carved by wind, sheets of blue ice with cracks, a few rocks breaking through,
// frost glints. c: deep shadow, shadow, snow, bright snow, ice, crack.
void paintSnow(Field& f, const Biome& b) {
    const TileFbm drifts(3, 4, b.seed);
    const TileFbm iceFields(3, 4, b.seed + 29);
    const TileFbm sheen(8, 2, b.seed + 41);
    const TileFbm grain(64, 2, b.seed + 37);
    const TileCells cracks(9, b.seed + 31);
    const TileCells rocks(8, b.seed + 47, 0.7f);
    const TileCells glints(64, b.seed + 43);
    forEachPixel(f, [&](float u, float v, Rgb& col, float& h, float&) {
        const float drift = drifts(u, v);
        const float wind = 0.5f + 0.5f * std::sin(kTau * (2.0f * u - 3.0f * v) + drift * 6.0f);
        const float iceField = iceFields.unit(u, v);
        const float iceLine = 0.66f - 0.08f * b.feature;
        const float ice = smoothstep(iceLine, iceLine + 0.03f, iceField);
        const CellSample crack = cracks(u, v);
        const float crackLine = 1.0f - smoothstep(0.0f, 0.04f, crack.f2 - crack.f1);
        const float fine = grain(u, v);

        Rgb snow = ramp(b.c[1], b.c[2], b.c[3], 0.6f + drift * 0.4f + wind * 0.1f);
        const float depth = smoothstep(iceLine + 0.03f, iceLine + 0.25f, iceField);
        Rgb frozen = mix(b.c[4], mix(b.c[4], b.c[0], 0.45f), depth);
        frozen = mix(frozen, b.c[3], 0.3f * sheen.unit(u, v));
        frozen = mix(frozen, b.c[5], crackLine * 0.8f);
        col = mix(snow, frozen, ice);
        h = (drift * 1.1f + wind * 0.2f + fine * 0.04f) * (1.0f - ice) + ice * (0.15f - crackLine * 0.05f);

        const CellSample rock = rocks(u, v);
        if (hash01(rock.id, 6, b.seed) < 0.2f * b.detail && ice < 0.1f) {
            const float size = 0.13f + 0.1f * hash01(rock.id, 7, b.seed);
            const float inside = 1.0f - smoothstep(size - 0.02f, size + 0.01f, rock.f1 + 0.02f * fine);
            const float capped = smoothstep(-0.1f, 0.3f, -rock.dy / size - 0.1f + 0.5f * fine);  // snow on top
            col = mix(col, mix(hex(0x8A90A0), b.c[3], capped), inside);
            h += inside * std::sqrt(std::max(0.0f, size * size - rock.f1 * rock.f1)) * 3.0f;
        }
        const CellSample glint = glints(u, v);
        if (hash01(glint.id, 8, b.seed) < 0.2f * b.detail && ice < 0.5f) {
            col = mix(col, hex(0xFFFFFF), 1.0f - smoothstep(0.04f, 0.1f, glint.f1));
        }
    });
}

// Scorched ground: baked plates split by glowing cracks, drifts of ash and scattered embers.
// c: soot, scorched earth, baked earth, ash, ember, white-hot.
void paintEmber(Field& f, const Biome& b) {
    const TileFbm heats(2, 4, b.seed);
    const TileFbm warpsU(4, 2, b.seed + 3);
    const TileFbm warpsV(4, 2, b.seed + 5);
    const TileFbm roughs(16, 3, b.seed + 9, 0.6f);
    const TileFbm ashes(5, 3, b.seed + 11);
    const TileCells plates(8, b.seed + 7);
    const TileCells sparks(40, b.seed + 13);
    forEachPixel(f, [&](float u, float v, Rgb& col, float& h, float& glow) {
        const float heat = heats.unit(u, v);
        float wu = u + 0.02f * warpsU(u, v);
        float wv = v + 0.02f * warpsV(u, v);
        wu -= std::floor(wu);
        wv -= std::floor(wv);
        const CellSample plate = plates(wu, wv);
        const float gap = plate.f2 - plate.f1;
        const float crack = 1.0f - smoothstep(0.0f, 0.07f, gap);
        const float rim = 1.0f - smoothstep(0.05f, 0.3f, gap);
        const float rough = roughs(u, v);
        const float ash = smoothstep(0.6f, 0.78f, ashes.unit(u, v));
        const float plateTone = hash01(plate.id, 7, b.seed);

        Rgb ground = ramp(b.c[0], b.c[1], b.c[2], 0.35f + 0.5f * plateTone * (1.0f - rim) + rough * 0.2f);
        ground = mix(ground, b.c[3], ash * 0.6f);
        ground = mix(ground, b.c[0], rim * 0.55f);
        const float hot = crack * smoothstep(0.3f - 0.15f * b.feature, 0.7f, heat);
        const Rgb lava = mix(b.c[4], b.c[5], smoothstep(0.5f, 1.0f, crack * heat * 1.3f));
        col = mix(ground, lava, hot);
        glow = hot;
        h = (1.0f - rim) * 0.9f + rough * 0.3f + ash * 0.2f - crack * 0.4f;

        const CellSample spark = sparks(u, v);
        if (hash01(spark.id, 8, b.seed) < 0.18f * b.detail) {
            const float core = 1.0f - smoothstep(0.03f, 0.07f, spark.f1);
            const float halo = (1.0f - smoothstep(0.05f, 0.3f, spark.f1)) * 0.45f;
            col = mix(col, b.c[4], halo);
            col = mix(col, b.c[5], core);
            glow = std::max(glow, std::max(core, halo));
        }
    });
}

// Marsh: dark boggy greens and moss, still pools with a muddy shore, lily pads and reed tufts.
// c: bog, dark green, moss, shore mud, pool water, water sheen.
void paintMarsh(Field& f, const Biome& b) {
    const TileFbm wets(3, 4, b.seed, 0.55f);
    const TileFbm wetsFine(7, 2, b.seed + 3);
    const TileFbm mosses(6, 3, b.seed + 5);
    const TileFbm tufts(20, 3, b.seed + 19, 0.6f);
    const TileFbm grain(128, 1, b.seed + 9);
    const TileFbm sheens(6, 3, b.seed + 11);
    const TileCells reeds(30, b.seed + 7);
    const TileCells pads(22, b.seed + 13);
    const float poolLine = 0.26f - 0.12f * b.feature;
    forEachPixel(f, [&](float u, float v, Rgb& col, float& h, float& glow) {
        const float wet = wets(u, v) + 0.35f * wetsFine(u, v);
        const float pool = smoothstep(poolLine, poolLine + 0.03f, wet);
        const float shore = smoothstep(poolLine - 0.14f, poolLine, wet) * (1.0f - pool);
        const float moss = mosses.unit(u, v);
        const float tuft = tufts(u, v);
        const float fine = grain(u, v);

        Rgb land = ramp(b.c[0], b.c[1], b.c[2], 0.15f + moss * 0.8f + tuft * 0.3f + fine * 0.08f);
        land = mix(land, b.c[3], shore * 0.75f);
        const float deep = smoothstep(poolLine + 0.03f, poolLine + 0.35f, wet);
        Rgb water = mix(b.c[4], scale(b.c[4], 0.65f), deep);
        const float sheen = smoothstep(0.45f, 0.8f, sheens.unit(u, v));
        water = mix(water, b.c[5], sheen * 0.3f + (1.0f - smoothstep(poolLine + 0.02f, poolLine + 0.07f, wet)) * 0.35f);

        // Reeds stand in tufts of three blades along the shore and in the shallows.
        const CellSample reed = reeds(u, v);
        float blades = 0;
        if (hash01(reed.id, 9, b.seed) < 0.5f && wet > poolLine - 0.2f && wet < poolLine + 0.12f) {
            for (int k = -1; k <= 1; ++k) {
                const float lean = 0.25f * static_cast<float>(k) * (reed.dy + 0.3f);
                const float across = std::abs(reed.dx - 0.13f * static_cast<float>(k) + lean);
                const float along = reed.dy + 0.05f * static_cast<float>(k * k);
                if (along > -0.36f && along < 0.12f) {
                    blades = std::max(blades, 1.0f - smoothstep(0.015f, 0.045f, across));
                }
            }
        }

        const CellSample pad = pads(u, v);
        const float padSize = 0.18f + 0.12f * hash01(pad.id, 10, b.seed);
        const float notch = std::abs(std::atan2(pad.dy, pad.dx) - 0.6f) < 0.35f ? 1.0f : 0.0f;
        const float onPad = (1.0f - smoothstep(padSize - 0.04f, padSize, pad.f1)) * (1.0f - notch) *
                            (hash01(pad.id, 11, b.seed) < 0.35f * b.detail ? 1.0f : 0.0f) *
                            smoothstep(poolLine + 0.06f, poolLine + 0.1f, wet);
        water = mix(water, mix(b.c[2], hex(0x8FB45A), 0.4f), onPad);

        col = mix(land, water, pool);
        col = mix(col, mix(hex(0x6B6A34), b.c[2], smoothstep(0.1f, -0.3f, reed.dy)), blades);
        h = (moss * 0.35f + tuft * 0.25f + fine * 0.06f - shore * 0.3f) * (1.0f - pool) + onPad * 0.2f + blades * 0.25f;
        glow = pool * (1.0f - onPad) * 0.4f;  // water keeps its tone instead of taking the land's relief
    });
}

// Highland rock: broken slabs between gullies and crags, boulders with their shadows, scree in the
// hollows and patches of lichen. c: crevice, shadow rock, rock, light rock, lichen, violet tint.
void paintRock(Field& f, const Biome& b) {
    const TileFbm ridges(3, 4, b.seed + 21, 0.45f);
    const TileFbm roughs(16, 3, b.seed + 5, 0.5f);
    const TileFbm tones(3, 3, b.seed + 7);
    const TileFbm lichens(8, 3, b.seed + 9);
    const TileFbm warpsU(4, 2, b.seed + 11);
    const TileFbm warpsV(4, 2, b.seed + 13);
    const TileCells slabs(5, b.seed, 0.9f);
    const TileCells boulders(7, b.seed + 1, 0.8f);
    const TileCells scree(48, b.seed + 3);
    forEachPixel(f, [&](float u, float v, Rgb& col, float& h, float&) {
        float wu = u + 0.03f * warpsU(u, v);
        float wv = v + 0.03f * warpsV(u, v);
        wu -= std::floor(wu);
        wv -= std::floor(wv);
        const CellSample slab = slabs(wu, wv);
        const float slabEdge = slab.f2 - slab.f1;
        const float slabTop = smoothstep(0.0f, 0.2f, slabEdge);
        const float joint = 1.0f - smoothstep(0.0f, 0.035f, slabEdge);
        const float ridge = 1.0f - std::abs(ridges(u, v));
        const float crag = ridge * ridge;
        const float rough = roughs(u, v);
        const float tone = tones.unit(u, v);
        const float shade = hash01(slab.id, 12, b.seed);

        Rgb rock = ramp(b.c[1], b.c[2], b.c[3], 0.2f + 0.35f * shade + 0.35f * crag + rough * 0.1f);
        rock = mix(rock, b.c[5], 0.3f * tone);
        const CellSample pebble = scree(u, v);
        const float stony = (1.0f - smoothstep(0.28f, 0.42f, pebble.f1)) * (1.0f - slabTop);
        rock = mix(rock, mix(b.c[1], b.c[3], 0.3f + 0.5f * hash01(pebble.id, 13, b.seed)), stony * 0.7f);
        rock = mix(rock, b.c[0], joint * (1.0f - stony) * 0.8f);
        const float lichen = smoothstep(0.66f, 0.73f, lichens.unit(u, v)) * slabTop;
        rock = mix(rock, b.c[4], lichen * 0.6f);
        h = slabTop * 0.8f + shade * 0.25f + crag * 0.7f * b.feature + rough * 0.18f + stony * 0.1f;

        const CellSample boulder = boulders(u, v);
        if (hash01(boulder.id, 14, b.seed) < 0.35f * b.detail) {
            const float size = 0.18f + 0.1f * hash01(boulder.id, 15, b.seed);
            const float rim = size * (1.0f + 0.12f * std::sin(3.0f * std::atan2(boulder.dy, boulder.dx) + 6.0f * tone));
            const float inside = 1.0f - smoothstep(rim - 0.015f, rim + 0.01f, boulder.f1 + 0.015f * rough);
            const float cast = 1.0f - smoothstep(rim * 0.85f, rim * 1.3f,
                                                 std::hypot(boulder.dx - 0.07f, boulder.dy - 0.08f));
            rock = mix(rock, b.c[0], cast * (1.0f - inside) * 0.5f);
            const Rgb stone = mix(b.c[2], b.c[3], 0.35f + 0.4f * hash01(boulder.id, 16, b.seed) + 0.15f * rough);
            rock = mix(rock, mix(stone, b.c[5], 0.15f), inside);
            h += inside * (std::sqrt(std::max(0.0f, rim * rim - boulder.f1 * boulder.f1)) * 3.0f);
        }
        col = rock;
    });
}

Biome biomeNamed(std::string_view biom) {
    // Hand-chosen lands for the shipped world and the built-in packs.
    struct Named {
        std::string_view name;
        Biome biome;
    };
    static const Named named[] = {
        {"greenvale", {Land::Grass, {hex(0x284F1E), hex(0x44802A), hex(0x62A035), hex(0x8CBF4C), hex(0x9E9E48),
                                      hex(0xF5E26A)}, hex(0x3A5A7A), 0.6f, 1.0f, 101}},
        {"meadows", {Land::Grass, {hex(0x4D7A2A), hex(0x78A83C), hex(0x98C24C), hex(0xC2DB6C), hex(0xD0BE62),
                                    hex(0xF7E36B)}, hex(0x4A6A7A), 2.2f, 0.0f, 211}},
        {"sandreach", {Land::Sand, {hex(0x8E4F22), hex(0xB96E2E), hex(0xD99246), hex(0xEDB566), hex(0xF8D692),
                                     hex(0x7A4A2E)}, hex(0xA0524A), 0.8f, 1.0f, 307}},
        {"desert", {Land::Sand, {hex(0xA07C45), hex(0xC9A464), hex(0xE2C27E), hex(0xEFD69B), hex(0xFAEBC2),
                                  hex(0x8C7058)}, hex(0xA0806A), 2.0f, 0.4f, 401}},
        {"frostmark", {Land::Snow, {hex(0x6F8FBA), hex(0xB4CAE6), hex(0xE2ECF7), hex(0xFAFCFF), hex(0x8FC6E6),
                                     hex(0xE8F6FF)}, hex(0x6A88D0), 1.0f, 1.0f, 503}},
        {"emberfield", {Land::Ember, {hex(0x1E0E0A), hex(0x4A1C12), hex(0x7A3420), hex(0x8A7A72), hex(0xF06A1A),
                                       hex(0xFFE08A)}, hex(0x60282A), 1.0f, 1.0f, 601}},
        {"marshwood", {Land::Marsh, {hex(0x1A2C19), hex(0x2E4A26), hex(0x58753C), hex(0x5E5434), hex(0x1E4A4A),
                                      hex(0x7AB0A4)}, hex(0x2A4050), 1.0f, 1.0f, 701}},
        {"highcrag", {Land::Rock, {hex(0x2A2730), hex(0x5C5866), hex(0x847E8E), hex(0xB8B2C0), hex(0x8A9460),
                                    hex(0x7C6E94)}, hex(0x6A6284), 1.0f, 1.0f, 809}},
    };
    for (const Named& n : named) {
        if (n.name == biom) return n.biome;
    }
    // Any other biome: one of the lands with its colours turned to a hue of the name's own, so a new
    // biome looks plausible and always the same.
    const std::uint32_t h = hashText(biom);
    const Named& model = named[(h >> 8) % (sizeof(named) / sizeof(named[0]))];
    Biome b = model.biome;
    // A modest turn of hue either way keeps the land natural (sand stays warm, grass stays green-ish).
    const float turn = (hash01(h, 1, 7) < 0.5f ? -1.0f : 1.0f) * (0.04f + 0.09f * hash01(h, 4, 7));
    const float cs = std::cos(turn * kTau);
    const float sn = std::sin(turn * kTau);
    const auto turnHue = [&](Rgb c) {
        // Turn the colour's chroma in the YIQ plane: brightness stays, hue moves.
        const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        const float i0 = 0.596f * c.r - 0.274f * c.g - 0.322f * c.b;
        const float q0 = 0.211f * c.r - 0.523f * c.g + 0.312f * c.b;
        const float i = i0 * cs - q0 * sn;
        const float q = i0 * sn + q0 * cs;
        return Rgb{clamp01(y + 0.956f * i + 0.621f * q), clamp01(y - 0.272f * i - 0.647f * q),
                   clamp01(y - 1.106f * i + 1.703f * q)};
    };
    const float richness = 0.75f + 0.4f * hash01(h, 5, 7);
    for (Rgb& c : b.c) c = saturate(turnHue(c), richness);
    b.shadow = turnHue(b.shadow);
    b.detail = 0.6f + 0.8f * hash01(h, 2, 7);
    b.feature = 0.4f + 0.6f * hash01(h, 3, 7);
    b.seed = h;
    return b;
}

Field paintLand(const Biome& b) {
    Field f;
    switch (b.land) {
    case Land::Grass: paintGrass(f, b); break;
    case Land::Sand: paintSand(f, b); break;
    case Land::Snow: paintSnow(f, b); break;
    case Land::Ember: paintEmber(f, b); break;
    case Land::Marsh: paintMarsh(f, b); break;
    case Land::Rock: paintRock(f, b); break;
    }
    return f;
}

float reliefOf(Land land) {
    switch (land) {
    case Land::Grass: return 6.0f;
    case Land::Sand: return 8.0f;
    case Land::Snow: return 9.0f;
    case Land::Ember: return 9.0f;
    case Land::Marsh: return 6.0f;
    case Land::Rock: return 10.0f;
    }
    return 8.0f;
}

// Relief from the height field, the light falling from the upper left; slopes turned from the light
// take on the biome's shadow hue. Differences wrap around, so the lighting has no seam either.
std::vector<Rgb> light(const Field& f, const Biome& b) {
    const float relief = reliefOf(b.land);
    const float l = std::max(luma(b.shadow), 1e-3f);
    const Rgb tint{b.shadow.r / l, b.shadow.g / l, b.shadow.b / l};
    const float lx = -0.55f;
    const float ly = -0.65f;
    const float lz = 0.52f;
    const auto heightAt = [&](int x, int y) {
        return f.height[static_cast<std::size_t>((y + kSize) % kSize) * kSize + (x + kSize) % kSize];
    };
    std::vector<Rgb> lit(f.colour.size());
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (heightAt(x + 1, y) - heightAt(x - 1, y)) * relief;
            const float dy = (heightAt(x, y + 1) - heightAt(x, y - 1)) * relief;
            const float len = std::sqrt(dx * dx + dy * dy + 1.0f);
            const float lambert = (-dx * lx - dy * ly + lz) / len;
            float shade = std::clamp(0.35f + 0.65f * lambert / lz, 0.5f, 1.3f);
            const std::size_t i = static_cast<std::size_t>(y) * kSize + x;
            shade = lerp(shade, 1.0f, f.glow[i]);
            Rgb c = scale(f.colour[i], shade);
            if (shade < 1.0f) {
                const float k = std::min(1.0f, (1.0f - shade) * 1.6f);
                c = {c.r * lerp(1.0f, tint.r, k), c.g * lerp(1.0f, tint.g, k), c.b * lerp(1.0f, tint.b, k)};
            }
            lit[i] = c;
        }
    }
    return lit;
}

// The lit land of a biome. A biome's three terrains are asked for one after another, so the last one
// painted on this thread is kept rather than painted three times.
const std::vector<Rgb>& litLand(std::string_view biom) {
    thread_local std::string lastBiom;
    thread_local std::vector<Rgb> lastLand;
    if (lastLand.empty() || lastBiom != biom) {
        const Biome b = biomeNamed(biom);
        lastLand = light(paintLand(b), b);
        lastBiom = std::string(biom);
    }
    return lastLand;
}

enum class Variant { Main, Taken, Under };

Image finish(const std::vector<Rgb>& lit, Variant variant) {
    // The taken land is shown under an owner's colour multiply: keep it light and even so every colour
    // reads, with the land's pattern in its brightness and only a trace of its own hue.
    float meanLuma = 0;
    for (const Rgb& c : lit) meanLuma += luma(c);
    meanLuma /= static_cast<float>(lit.size());

    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Rgb c = lit[static_cast<std::size_t>(y) * kSize + x];
            if (variant == Variant::Taken) {
                const float l = clamp01(0.8f + (luma(c) - meanLuma) * 0.9f);
                const Rgb grey = saturate(c, 0.04f);
                c = scale(grey, l / std::max(luma(grey), 1e-3f));
            } else if (variant == Variant::Under) {
                c = mix(scale(c, 0.5f), hex(0x141822), 0.18f);
            }
            std::uint8_t* out = image.at(x, y);
            out[0] = static_cast<std::uint8_t>(clamp01(c.r) * 255.0f + 0.5f);
            out[1] = static_cast<std::uint8_t>(clamp01(c.g) * 255.0f + 0.5f);
            out[2] = static_cast<std::uint8_t>(clamp01(c.b) * 255.0f + 0.5f);
            out[3] = 255;
        }
    }
    return image;
}

// Plain land for regions without a biome: parchment with soft stains, fibres and a faint grain.
Image paintParchment() {
    const TileFbm stains(3, 4, 9001);
    const TileFbm blotches(7, 3, 9003);
    const TileFbm fibres(24, 3, 9005, 0.6f);
    const TileFbm grain(128, 1, 9007);
    Field f;
    forEachPixel(f, [&](float u, float v, Rgb& col, float& h, float&) {
        const float stain = stains.unit(u, v);
        const float blotch = smoothstep(0.6f, 0.8f, blotches.unit(u, v));
        const float fibre = fibres(u, v);
        const float fine = grain(u, v);
        col = ramp(hex(0xCDB88E), hex(0xE0CFA6), hex(0xF0E5C6), 0.2f + stain * 0.85f + fibre * 0.06f);
        col = mix(col, hex(0xC2A474), blotch * 0.4f);
        col = scale(col, 0.98f + 0.03f * fine + 0.02f * fibre);
        h = stain * 0.12f + fibre * 0.02f;
    });
    Biome paper;
    paper.land = Land::Grass;
    paper.shadow = hex(0x8A7A60);
    return finish(light(f, paper), Variant::Main);
}

// The sea: deep and shallower blues, gentle rows of small waves that catch the light, flecks of foam.
Image paintSea() {
    const TileFbm depths(2, 4, 9101);
    const TileFbm warps(3, 3, 9103);
    const TileFbm chops(6, 3, 9109);
    const TileFbm foams(16, 2, 9105);
    Field f;
    struct Wave {
        float ku, kv, amplitude;
    };
    // Whole numbers of waves across the tile, so the rows meet themselves at the edges.
    const Wave waves[] = {{4, 9, 0.5f}, {-3, 11, 0.35f}, {7, 13, 0.25f}, {-9, 16, 0.15f}, {12, 7, 0.1f}};
    forEachPixel(f, [&](float u, float v, Rgb& col, float& h, float& flat) {
        const float warp = warps(u, v);
        const float chop = chops.unit(u, v);
        float wave = 0;
        float total = 0;
        for (const Wave& w : waves) {
            const float phase = kTau * (w.ku * u + w.kv * v) + warp * 4.0f + w.ku;
            wave += w.amplitude * (1.0f - std::abs(std::sin(phase)));  // sharp crests, round troughs
            total += w.amplitude;
        }
        wave = wave / total * (0.6f + 0.6f * chop);
        const float depth = depths.unit(u, v);
        const float crest = smoothstep(0.62f, 0.85f, wave);
        const float foam = crest * smoothstep(0.62f, 0.8f, foams.unit(u, v));
        col = ramp(hex(0x17507A), hex(0x216892), hex(0x3286AE), depth * 0.8f + wave * 0.25f);
        col = mix(col, hex(0x6AB2D4), crest * 0.35f);
        col = mix(col, hex(0xE6F4FA), foam * 0.7f);
        h = wave * 0.3f;
        flat = 0.2f;
    });
    Biome sea;
    sea.land = Land::Marsh;
    sea.shadow = hex(0x1A3A8A);
    return finish(light(f, sea), Variant::Main);
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() > tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

std::optional<Image> paintTerrain(std::string_view name) {
    Variant variant;
    std::string_view biom;
    if (endsWith(name, "_main")) {
        variant = Variant::Main;
        biom = name.substr(0, name.size() - 5);
    } else if (endsWith(name, "_bw")) {
        variant = Variant::Taken;
        biom = name.substr(0, name.size() - 3);
    } else if (endsWith(name, "_bottom")) {
        variant = Variant::Under;
        biom = name.substr(0, name.size() - 7);
    } else {
        return std::nullopt;
    }
    return finish(litLand(biom), variant);
}

std::optional<Image> paintGround(std::string_view name) {
    if (name != "TerrainDefault" && name != "Water-01") return std::nullopt;
    // Both are booked in two groups, so they are asked for twice in a row; keep the last one.
    thread_local std::string lastName;
    thread_local Image last;
    if (last.empty() || lastName != name) {
        last = name == "TerrainDefault" ? paintParchment() : paintSea();
        lastName = std::string(name);
    }
    return last;
}

}  // namespace territory::ContentArt
