// The game's pictures painted by code at start-up: terrain per biome, sea water, player icons, unit
// pictures, territory-effect overlays and the small interface and effect pictures, each by content name.
// Painting is deterministic: the same name gives the same bytes on every run and every machine.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Image.h"

namespace territory {

// A picture's content name and group, as the content books key it.
struct ArtName {
    std::string name;
    std::string group;
};

namespace ContentArt {

// The picture painted for (name, group), or nothing when no painter knows the name.
std::optional<Image> make(const std::string& name, const std::string& group);

// Every picture the game asks for by name: the fixed set, and the three terrains ("_main", "_bw",
// "_bottom") of each biome given and of the built-in biomes "meadows" and "desert".
std::vector<ArtName> knownNames(const std::vector<std::string>& bioms);

// The story's illustrations, painted only for the first start (on a worker thread while the splash
// shows) and so kept out of knownNames(): the valley before and after the comet, the night sky, the
// comet with its flash and explosion, the clash over the coins, the battlefield panorama with its two
// fighters and four flame frames, and the closing banner of each skin a new player may choose.
std::vector<ArtName> storyArtNames();

// The painters of make(), by family; each gives nothing for a name it does not paint.
// Terrain of group "terrain": "<biom>_main", "<biom>_bw", "<biom>_bottom".
std::optional<Image> paintTerrain(std::string_view name);
// "TerrainDefault" (plain land) and "Water-01" (the sea), both 256x256 and seamless.
std::optional<Image> paintGround(std::string_view name);
// Player icons, 128x128: the shipped casts, the skins, "icon_empty", "map_icon", and emblems for other
// "icon_" and "skin_" names.
std::optional<Image> paintIcon(std::string_view name);
// Unit pictures of group "units", 64x64: any name (an unknown one gets an emblem of its own).
Image paintUnit(std::string_view name);
// Territory-effect overlays "IncProd", "FastAtt", "NoLim", "AADef", 256x256 and seamless.
std::optional<Image> paintEffectLayer(std::string_view name);
// Territory-effect icons "IncProd_icon", "FastAtt_icon", "NoLim_icon", "AADef_icon", 256x256: each
// overlay's symbol on a gold-rimmed medal in the effect's colour.
std::optional<Image> paintEffectIcon(std::string_view name);
// The boosts, 128x128: icons "boost_shield", "boost_parachute", "boost_cage", their white halos (the
// same names with "_outline"), and the pictures over a town "boost_shield_dome" and "boost_cage_bars".
std::optional<Image> paintBoost(std::string_view name);
// The drag arrow, the hint hand, the pack label icons and the particles.
std::optional<Image> paintInterface(std::string_view name);
// The story's pictures, all of group "": "story_forest" and "story_forest_burnt" (720x1280, opaque,
// their top row meeting the bottom row of "story_space", 720x1280, opaque); "story_comet" (256x256),
// "story_boom" and "story_explosion" (512x512); "story_fight" (720x560); "story_panorama" (2560x1280,
// opaque, the duel's open ground at its east end); "story_fighter_left" (blue, facing right) and
// "story_fighter_right" (red, facing left), 384x512; "story_fire_0".."story_fire_3" (128x192, a loop);
// "story_final_skin_classic" and "story_final_skin_crown" (720x720, opaque). All but the opaque ones
// are cut out on a transparent ground.
std::optional<Image> paintStory(std::string_view name);

}  // namespace ContentArt

// The painting kit the ContentArt painters share: hashing and wrap-around noise, colours, a float
// canvas, and shapes described by signed distance so their edges come out anti-aliased.
namespace ArtKit {

// A point: of a shape's own space, or a lattice direction.
struct P {
    float x = 0;
    float y = 0;
};

// A well-mixed 32-bit hash of v.
std::uint32_t mix32(std::uint32_t v);
// A stable hash of a text (the same on every platform), to seed pictures made from a name.
std::uint32_t hashText(std::string_view text);
// A number in [0, 1) fixed by the three keys.
float hash01(std::uint32_t a, std::uint32_t b, std::uint32_t seed);

// Gradient noise in about [-1, 1] at lattice position (x, y), repeating every `period` cells both ways.
float tileNoise(float x, float y, int period, std::uint32_t seed);

// Fractal wrap-around noise in about [-1, 1] at texture position (u, v) (0..1 repeats): `octaves`
// layers, the first `period` cells across, each next twice as fine and `gain` times as strong. The
// lattice is worked out once, so painting a whole picture from it is cheap.
class TileFbm {
public:
    TileFbm(int period, int octaves, std::uint32_t seed, float gain = 0.5f);
    float operator()(float u, float v) const;
    // The same mapped to 0..1.
    float unit(float u, float v) const;

private:
    struct Octave {
        int cells;
        float weight;
        std::vector<P> gradients;  // one per lattice point, row by row
    };
    std::vector<Octave> octaves_;
};

// The nearest two feature points of a wrap-around cell pattern, `period` cells across the texture.
struct CellSample {
    float f1 = 0;          // distance to the nearest point, in cells
    float f2 = 0;          // distance to the second nearest
    std::uint32_t id = 0;  // the nearest point's cell, the same wherever the pattern repeats
    float dx = 0;          // offset from the nearest point, in cells
    float dy = 0;
};
class TileCells {
public:
    TileCells(int period, std::uint32_t seed, float jitter = 0.85f);
    CellSample operator()(float u, float v) const;

private:
    int period_;
    std::vector<float> px_, py_;  // each cell's point, relative to the cell's corner
    std::vector<std::uint32_t> id_;
};

// A colour of three channels in 0..1.
struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};
Rgb hex(std::uint32_t rgb);
// A colour from hue (turns, 0..1), saturation and value.
Rgb hsv(float h, float s, float v);

// The small helpers every pixel of every picture goes through, kept inline.
inline float clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float edge0, float edge1, float x) {
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}
inline Rgb mix(Rgb a, Rgb b, float t) { return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)}; }
inline Rgb scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline float luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
// Saturation scaled by k around the colour's own luma (0 gives grey).
inline Rgb saturate(Rgb c, float k) {
    const float l = luma(c);
    return {l + (c.r - l) * k, l + (c.g - l) * k, l + (c.b - l) * k};
}

// A picture being painted: premultiplied RGBA floats, top row first.
class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Lays colour c with opacity a over the pixel.
    void blend(int x, int y, Rgb c, float a);
    // Replaces the pixel.
    void set(int x, int y, Rgb c, float a);
    float alpha(int x, int y) const;
    Rgb colour(int x, int y) const;  // un-premultiplied; black where fully transparent
    // The finished picture; fully transparent pixels carry `matte` so filtering shows no dark fringe.
    Image toImage(Rgb matte = {1, 1, 1}) const;

private:
    int width_;
    int height_;
    std::vector<float> px_;
};

// A shape: its signed distance at a point (negative inside), in the shape's own units.
using Sdf = std::function<float(P)>;

Sdf circle(P centre, float radius);
Sdf ellipse(P centre, float rx, float ry);
// A box of half-size (hx, hy) with corners rounded by `round`.
Sdf box(P centre, float hx, float hy, float round = 0);
// The points within `radius` of the segment ab.
Sdf capsule(P a, P b, float radius);
// A segment whose thickness runs from ra at a to rb at b.
Sdf taperedCapsule(P a, P b, float ra, float rb);
Sdf polygon(std::vector<P> points);
// A band of half-width w along the circle (centre, radius), kept where the angle from straight up,
// clockwise, lies within `halfSpan` of `midAngle` (radians; halfSpan >= pi keeps the whole ring).
Sdf arc(P centre, float radius, float w, float midAngle, float halfSpan);
// A star of n points between the inner and outer radius, one point straight up.
Sdf star(P centre, int points, float outer, float inner, float turn = 0);

Sdf unite(Sdf a, Sdf b);
Sdf unite(std::vector<Sdf> shapes);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
// Union with the seam filled by a fillet of size k.
Sdf blendUnite(Sdf a, Sdf b, float k);
// Grown outward by r (shrunk for negative r).
Sdf grown(Sdf a, float r);
// A band of half-width w along the outline.
Sdf outline(Sdf a, float w);
// The right half mirrored onto the left (x -> |x| about x = 0).
Sdf mirrored(Sdf a);
Sdf moved(Sdf a, P by);
// Turned by `angle` radians (clockwise on screen) about `pivot`.
Sdf rotated(Sdf a, float angle, P pivot = {});
Sdf scaled(Sdf a, float k, P pivot = {});

// Where a shape's space [x0, x0 + size] x [y0, y0 + size] falls on a canvas.
struct Frame {
    float x0 = -1;
    float y0 = -1;
    float size = 2;
};
// Paints the shape in colour c with opacity a; `soft` widens the edge (in shape units) for glows and
// shadows. `shade`, when given, scales the colour per point (1 = as given).
void fill(Canvas& canvas, const Frame& frame, const Sdf& shape, Rgb c, float a = 1, float soft = 0,
          const std::function<float(P)>& shade = nullptr);
// The same on a wrap-around canvas: the shape, placed around `centre` (its own origin) and lying within
// `reach` of it, repeats with the canvas so that copies leaving one edge come back in at the other.
void fillTiled(Canvas& canvas, const Frame& frame, P centre, float reach, const Sdf& shape, Rgb c, float a = 1,
               float soft = 0);
// The shape's distance worked out once at every pixel of a canvas of that size and read back smoothly
// between them: for a shape asked about many times over, such as a figure's whole silhouette.
Sdf sampled(const Sdf& shape, const Frame& frame, int width, int height);
// The coverage of a shape at a point for an edge `edge` wide: 1 inside, 0 outside.
float coverage(const Sdf& shape, P p, float edge);

// One step of a figure: a body part (white-ish, shaded, outlined as part of the silhouette) or a mark
// painted flat over what lies below (eyes, stripes, visors).
struct Layer {
    Sdf shape;
    float grey = 1;
    bool body = true;
};
// A subject drawn in the space [-1, 1] x [-1, 1], y down, light from the upper left.
struct Figure {
    std::vector<Layer> layers;
    Figure& part(Sdf shape, float grey = 1) { layers.push_back({std::move(shape), grey, true}); return *this; }
    Figure& mark(Sdf shape, float grey) { layers.push_back({std::move(shape), grey, false}); return *this; }
};
// The figure of a known subject ("owl", "knight", "robot", ...), or nothing.
std::optional<Figure> figureFor(std::string_view subject);
// The two books figureFor reads: the animals of the casts, and the characters and things of the
// default casts and the skins.
std::optional<Figure> animalFigure(std::string_view subject);
std::optional<Figure> characterFigure(std::string_view subject);
// A heraldic emblem chosen and composed from a hash, for names no figure is drawn for.
Figure emblemFor(std::uint32_t hash);

}  // namespace ArtKit

}  // namespace territory
