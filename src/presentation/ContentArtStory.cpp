// The story's illustrations, painted for the first start only: the valley at dusk and the same valley
// after the comet, the night sky above it, the comet, its flash and its explosion, the two armies over
// the coins, the long battlefield with the two fighters and the looping flames, and the player's banner
// over a conquered town. The backgrounds are painted a column or a pixel at a time from height lines
// and coarse noise, the figures from shapes, so the whole set stays cheap to paint while the splash shows.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "presentation/ContentArt.h"

namespace territory::ContentArt {
namespace {

using namespace ArtKit;

constexpr float kPi = 3.14159265f;

// The colour where the night sky meets the valley's sky: the last row of the space and the first of both
// valleys, so the camera rises from one into the other without a seam.
const Rgb kSeam = hex(0x2a2c5a);
const Rgb kInk = hex(0x17121e);
const Rgb kGold = hex(0xf3c236);
const Rgb kGoldDeep = hex(0xb27514);
const Rgb kBlue = hex(0x3f7fe0);
const Rgb kBlueDeep = hex(0x1f4390);
const Rgb kRed = hex(0xd8443a);
const Rgb kRedDeep = hex(0x82201e);

float sq(float x) { return x * x; }

Rgb add(Rgb a, Rgb b, float k) { return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k}; }

// A colour ramp through evenly spaced stops, t in 0..1.
Rgb ramp(std::initializer_list<Rgb> stops, float t) {
    const int n = static_cast<int>(stops.size());
    const float s = clamp01(t) * static_cast<float>(n - 1);
    const int i = std::min(static_cast<int>(s), n - 2);
    return mix(stops.begin()[i], stops.begin()[i + 1], s - static_cast<float>(i));
}

// Fractal noise worked out on a coarse grid and read back smoothly: soft texture for big pictures at a
// fraction of the price of noise at every pixel.
class CoarseNoise {
public:
    CoarseNoise(int width, int height, int step, int period, int octaves, std::uint32_t seed)
        : step_(step), cols_(width / step + 2), rows_(height / step + 2) {
        const TileFbm fbm(period, octaves, seed);
        const float span = static_cast<float>(std::max(width, height));
        values_.resize(static_cast<std::size_t>(cols_) * rows_);
        for (int j = 0; j < rows_; ++j) {
            for (int i = 0; i < cols_; ++i) {
                values_[static_cast<std::size_t>(j) * cols_ + i] =
                    fbm(static_cast<float>(i * step) / span, static_cast<float>(j * step) / span);
            }
        }
    }
    // About -1..1 at pixel (x, y).
    float operator()(float x, float y) const {
        const float fx = std::clamp(x / static_cast<float>(step_), 0.0f, static_cast<float>(cols_) - 1.001f);
        const float fy = std::clamp(y / static_cast<float>(step_), 0.0f, static_cast<float>(rows_) - 1.001f);
        const int i = static_cast<int>(fx);
        const int j = static_cast<int>(fy);
        const float tx = fx - static_cast<float>(i);
        const float ty = fy - static_cast<float>(j);
        const float* row = values_.data() + static_cast<std::size_t>(j) * cols_ + i;
        const float top = lerp(row[0], row[1], tx);
        const float bottom = lerp(row[cols_], row[cols_ + 1], tx);
        return lerp(top, bottom, ty);
    }

private:
    int step_;
    int cols_;
    int rows_;
    std::vector<float> values_;
};

// A shape painted in pixel units: tiles of 32 pixels, then of 8, are skipped when their centre lies
// far enough outside the shape that nothing in them could be painted, so a small shape on a big
// picture costs little more than its own pixels.
void fill(Canvas& canvas, const Sdf& shape, Rgb c, float a = 1, float soft = 0,
          const std::function<float(P)>& shade = nullptr) {
    const float edge = 1.0f + soft;
    const int w = canvas.width();
    const int h = canvas.height();
    const auto reach = [edge](int block) { return 1.3f * 0.7072f * static_cast<float>(block) + edge; };
    const auto centre = [](int from, int block) { return static_cast<float>(from) + static_cast<float>(block) * 0.5f; };
    for (int ty = 0; ty < h; ty += 32) {
        for (int tx = 0; tx < w; tx += 32) {
            if (shape({centre(tx, 32), centre(ty, 32)}) > reach(32)) continue;
            for (int by = ty; by < std::min(ty + 32, h); by += 8) {
                for (int bx = tx; bx < std::min(tx + 32, w); bx += 8) {
                    if (shape({centre(bx, 8), centre(by, 8)}) > reach(8)) continue;
                    for (int y = by; y < std::min(by + 8, h); ++y) {
                        for (int x = bx; x < std::min(bx + 8, w); ++x) {
                            const P p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                            float t = clamp01(0.5f - shape(p) / edge);
                            if (soft > 0) t = t * t * (3.0f - 2.0f * t);
                            if (t <= 0) continue;
                            canvas.blend(x, y, shade ? scale(c, shade(p)) : c, a * t);
                        }
                    }
                }
            }
        }
    }
}

// Light from the upper left: a part is darker where it turns away toward the lower right.
std::function<float(P)> litShape(Sdf shape, float reach, float strength) {
    return [shape = std::move(shape), reach, strength](P p) {
        const float towardLight = coverage(shape, {p.x + reach * 0.6f, p.y + reach}, reach * 1.6f);
        return 1.0f - strength * (1.0f - towardLight);
    };
}

// A painted part: a dark outline, then the part lit from the upper left.
void part(Canvas& canvas, const Sdf& shape, Rgb c, float ink = 3.0f, float lit = 0.35f) {
    if (ink > 0) fill(canvas, grown(shape, ink), kInk);
    fill(canvas, shape, c, 1, 0, litShape(shape, 6.0f, lit));
}

// A soft round glow laid over the canvas; `add` brightens instead of covering.
void glow(Canvas& canvas, P centre, float radius, Rgb c, float a, float power = 2.0f) {
    const int x0 = std::max(0, static_cast<int>(centre.x - radius));
    const int x1 = std::min(canvas.width() - 1, static_cast<int>(centre.x + radius));
    const int y0 = std::max(0, static_cast<int>(centre.y - radius));
    const int y1 = std::min(canvas.height() - 1, static_cast<int>(centre.y + radius));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float d = std::sqrt(sq(static_cast<float>(x) + 0.5f - centre.x) + sq(static_cast<float>(y) + 0.5f - centre.y));
            if (d >= radius) continue;
            const float k = 1.0f - d / radius;
            const float t = power == 1.0f   ? k
                            : power == 2.0f ? k * k
                            : power == 1.5f ? k * std::sqrt(k)
                                            : std::pow(k, power);
            canvas.blend(x, y, c, t * a);
        }
    }
}

// A picture laid onto the canvas, centred at `centre`, `scale` times its size, tinted (multiplied) by
// `tint`, flipped left to right when asked; read back smoothly between its pixels.
void stamp(Canvas& canvas, const Image& image, P centre, float scale, Rgb tint = {1, 1, 1}, bool flip = false,
           float opacity = 1) {
    const float hw = static_cast<float>(image.width) * scale * 0.5f;
    const float hh = static_cast<float>(image.height) * scale * 0.5f;
    const int x0 = std::max(0, static_cast<int>(centre.x - hw));
    const int x1 = std::min(canvas.width() - 1, static_cast<int>(centre.x + hw) + 1);
    const int y0 = std::max(0, static_cast<int>(centre.y - hh));
    const int y1 = std::min(canvas.height() - 1, static_cast<int>(centre.y + hh) + 1);
    const auto texel = [&image](int x, int y, int c) {
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
        return static_cast<float>(image.at(x, y)[c]) / 255.0f;
    };
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float u = (static_cast<float>(x) + 0.5f - (centre.x - hw)) / scale - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f - (centre.y - hh)) / scale - 0.5f;
            if (flip) u = static_cast<float>(image.width) - 1.0f - u;
            if (u < -1 || v < -1 || u > static_cast<float>(image.width) || v > static_cast<float>(image.height)) continue;
            const int i = static_cast<int>(std::floor(u));
            const int j = static_cast<int>(std::floor(v));
            const float tx = u - static_cast<float>(i);
            const float ty = v - static_cast<float>(j);
            float px[4];
            for (int c = 0; c < 4; ++c) {
                // Premultiplied, so transparent texels add no fringe.
                const auto pre = [&](int xx, int yy) { return c == 3 ? texel(xx, yy, 3) : texel(xx, yy, c) * texel(xx, yy, 3); };
                px[c] = lerp(lerp(pre(i, j), pre(i + 1, j), tx), lerp(pre(i, j + 1), pre(i + 1, j + 1), tx), ty);
            }
            const float a = px[3] * opacity;
            if (a <= 0.002f) continue;
            canvas.blend(x, y, {px[0] / px[3] * tint.r, px[1] / px[3] * tint.g, px[2] / px[3] * tint.b}, a);
        }
    }
}

Image flipped(const Image& image) {
    Image out(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) std::copy_n(image.at(image.width - 1 - x, y), 4, out.at(x, y));
    }
    return out;
}

// ---- Land: height lines and the layers of hills and forest they bound ----

// A line of land at half-pixel steps (two samples a column, for smooth edges): its top as y in pixels.
struct Ridge {
    std::vector<float> top;
    float at(int sample) const { return top[static_cast<std::size_t>(sample)]; }
};

// Rolling land round `base`: a few long waves of random phase, `amp` pixels high.
Ridge rolling(int width, float base, float amp, float waves, std::uint32_t seed) {
    Ridge ridge;
    ridge.top.resize(static_cast<std::size_t>(width) * 2);
    const float p1 = hash01(1, 0, seed) * 2 * kPi;
    const float p2 = hash01(2, 0, seed) * 2 * kPi;
    const float p3 = hash01(3, 0, seed) * 2 * kPi;
    for (std::size_t i = 0; i < ridge.top.size(); ++i) {
        const float u = static_cast<float>(i) * 0.5f / static_cast<float>(width) * waves * 2 * kPi;
        ridge.top[i] = base - amp * (0.55f * std::sin(u + p1) + 0.3f * std::sin(2.3f * u + p2) +
                                     0.15f * std::sin(5.1f * u + p3));
    }
    return ridge;
}

// Pines along the ridge: tiered cones `height` pixels tall on average, about `spacing` apart.
void addPines(Ridge& ridge, float height, float spacing, std::uint32_t seed, float from = 0, float to = 1e9f) {
    const int samples = static_cast<int>(ridge.top.size());
    const std::vector<float> ground = ridge.top;
    int n = 0;
    for (float cx = -spacing; cx < static_cast<float>(samples) * 0.5f + spacing; ++n) {
        const float h = height * (0.65f + 0.6f * hash01(static_cast<std::uint32_t>(n), 1, seed));
        const float hw = h * (0.26f + 0.08f * hash01(static_cast<std::uint32_t>(n), 2, seed));
        const bool keep = cx >= from && cx <= to && hash01(static_cast<std::uint32_t>(n), 4, seed) > 0.08f;
        if (keep) {
            const int s0 = std::max(0, static_cast<int>((cx - hw) * 2));
            const int s1 = std::min(samples - 1, static_cast<int>((cx + hw) * 2));
            const int base = std::clamp(static_cast<int>(cx * 2), 0, samples - 1);
            for (int s = s0; s <= s1; ++s) {
                const float d = std::abs(static_cast<float>(s) * 0.5f - cx) / hw;
                // Three tiers: the cone steps in a little at each.
                const float tier = 0.13f * (std::fmod((1.0f - d) * 3.0f, 1.0f));
                const float y = ground[static_cast<std::size_t>(base)] + h * 0.08f - h * (1.0f - d) * (1.0f - tier);
                ridge.top[static_cast<std::size_t>(s)] = std::min(ridge.top[static_cast<std::size_t>(s)], y);
            }
        }
        cx += spacing * (0.6f + 0.8f * hash01(static_cast<std::uint32_t>(n), 3, seed));
    }
}

// Round-topped trees (oaks, bushes) along the ridge.
void addCrowns(Ridge& ridge, float radius, float spacing, std::uint32_t seed) {
    const int samples = static_cast<int>(ridge.top.size());
    const std::vector<float> ground = ridge.top;
    int n = 0;
    for (float cx = -spacing; cx < static_cast<float>(samples) * 0.5f + spacing; ++n) {
        const float r = radius * (0.6f + 0.7f * hash01(static_cast<std::uint32_t>(n), 5, seed));
        const int base = std::clamp(static_cast<int>(cx * 2), 0, samples - 1);
        const float cy = ground[static_cast<std::size_t>(base)] - r * 0.5f;
        for (int s = std::max(0, static_cast<int>((cx - r) * 2)); s <= std::min(samples - 1, static_cast<int>((cx + r) * 2));
             ++s) {
            const float dx = static_cast<float>(s) * 0.5f - cx;
            const float y = cy - std::sqrt(std::max(0.0f, r * r - dx * dx));
            ridge.top[static_cast<std::size_t>(s)] = std::min(ridge.top[static_cast<std::size_t>(s)], y);
        }
        cx += spacing * (0.6f + 0.8f * hash01(static_cast<std::uint32_t>(n), 6, seed));
    }
}

// A layer of land below its ridge: a lit rim along the top, the body darkening with depth, a little
// painted texture from the noise.
struct LandStyle {
    Rgb body;
    Rgb rim;
    Rgb deep;
    float rimWidth = 5;
    float depth = 300;  // pixels below the top at which the body reaches `deep`
    float grain = 0.06f;
};
// `over`, the layer that will be painted in front, lets the painting stop where that layer hides it.
void paintLand(Canvas& canvas, const Ridge& ridge, const LandStyle& style, const CoarseNoise& noise,
               const Ridge* over = nullptr) {
    const int w = canvas.width();
    const int h = canvas.height();
    for (int x = 0; x < w; ++x) {
        const float t0 = ridge.at(2 * x);
        const float t1 = ridge.at(2 * x + 1);
        const float top = std::min(t0, t1);
        const int end = over ? std::min(h, static_cast<int>(std::max(over->at(2 * x), over->at(2 * x + 1))) + 2) : h;
        for (int y = std::max(0, static_cast<int>(top) - 1); y < end; ++y) {
            const float fy = static_cast<float>(y);
            const float cover = 0.5f * (clamp01(fy + 1.0f - t0) + clamp01(fy + 1.0f - t1));
            if (cover <= 0) continue;
            const float below = fy - 0.5f * (t0 + t1);
            Rgb c = mix(style.body, style.deep, clamp01(below / style.depth));
            c = mix(style.rim, c, smoothstep(0.0f, style.rimWidth, below));
            c = scale(c, 1.0f + style.grain * noise(static_cast<float>(x), fy));
            canvas.blend(x, y, c, cover);
        }
    }
}

// A sky from `stops` top to `horizon`, the last stop below it.
// `until`: the row below which the land hides the sky everywhere, where painting may stop.
void paintSky(Canvas& canvas, std::initializer_list<Rgb> stops, float horizon, const CoarseNoise& noise, float grain,
              float until = 1e9f) {
    for (int y = 0; y < std::min(canvas.height(), static_cast<int>(until)); ++y) {
        const float t = static_cast<float>(y) / horizon;
        const Rgb row = ramp(stops, t);
        if (grain <= 0) {
            for (int x = 0; x < canvas.width(); ++x) canvas.set(x, y, row, 1);
            continue;
        }
        for (int x = 0; x < canvas.width(); ++x) {
            canvas.set(x, y, scale(row, 1.0f + grain * noise(static_cast<float>(x), static_cast<float>(y))), 1);
        }
    }
}

// Long soft cloud bands across the sky.
void paintClouds(Canvas& canvas, float y0, float y1, Rgb c, float a, const CoarseNoise& noise) {
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(canvas.height(), static_cast<int>(y1)); ++y) {
        const float band = std::sin(kPi * (static_cast<float>(y) - y0) / (y1 - y0));
        for (int x = 0; x < canvas.width(); ++x) {
            const float n = noise(static_cast<float>(x) * 0.35f, static_cast<float>(y) * 2.2f);
            const float k = smoothstep(0.05f, 0.45f, n) * band;
            if (k > 0) canvas.blend(x, y, c, a * k);
        }
    }
}

// A house: walls, a pitched roof, a lit window or two; `ruined` leaves a broken roof and dark windows.
void house(Canvas& canvas, P foot, float size, Rgb wall, Rgb roof, bool lit, bool ruined, std::uint32_t seed) {
    const float w = size * (0.8f + 0.5f * hash01(seed, 1, 77));
    const float h = size * 0.7f;
    const Sdf walls = box({foot.x, foot.y - h * 0.5f}, w * 0.5f, h * 0.5f, 1);
    const float peak = ruined ? h * 0.25f : h * 0.75f;
    const Sdf roofShape =
        ruined ? polygon({{foot.x - w * 0.62f, foot.y - h}, {foot.x - w * 0.1f, foot.y - h - peak},
                          {foot.x + w * 0.05f, foot.y - h - peak * 0.3f}, {foot.x + w * 0.3f, foot.y - h - peak * 0.9f},
                          {foot.x + w * 0.62f, foot.y - h}})
               : polygon({{foot.x - w * 0.66f, foot.y - h + 1}, {foot.x, foot.y - h - peak}, {foot.x + w * 0.66f, foot.y - h + 1}});
    const float ink = std::max(1.0f, size * 0.06f);
    part(canvas, walls, wall, ink, 0.3f);
    part(canvas, roofShape, roof, ink, 0.3f);
    const Rgb window = lit ? hex(0xffd36b) : hex(0x2a1c18);
    fill(canvas, box({foot.x - w * 0.18f, foot.y - h * 0.5f}, size * 0.09f, size * 0.11f, 1), window);
    if (!ruined) {
        fill(canvas, box({foot.x + w * 0.2f, foot.y - h * 0.32f}, size * 0.1f, h * 0.32f, 1),
             scale(wall, 0.45f));
    }
    if (lit) glow(canvas, {foot.x - w * 0.18f, foot.y - h * 0.5f}, size * 0.5f, hex(0xffc060), 0.25f);
}

// A gold coin lying on the ground, seen at a slant.
void coin(Canvas& canvas, P c, float r, float tilt) {
    fill(canvas, ellipse({c.x + r * 0.15f, c.y + r * 0.35f}, r * 1.05f, r * tilt * 1.05f), kInk, 0.35f, 1.5f);
    fill(canvas, ellipse(c, r + 1.2f, r * tilt + 1.2f), hex(0x5a3608));
    fill(canvas, ellipse(c, r, r * tilt), kGoldDeep);
    fill(canvas, ellipse({c.x - r * 0.06f, c.y - r * tilt * 0.12f}, r * 0.82f, r * tilt * 0.8f), kGold);
    fill(canvas, ellipse({c.x - r * 0.3f, c.y - r * tilt * 0.35f}, r * 0.28f, r * tilt * 0.2f), hex(0xfff3b0), 0.9f);
}

// A smoke plume rising from `foot`, drifting right as it climbs.
void smoke(Canvas& canvas, P foot, float height, float width, Rgb c, float a, std::uint32_t seed) {
    // Puffs close enough to run together into one plume.
    const int puffs = std::clamp(static_cast<int>(height / (width * 0.7f)), 5, 12);
    for (int i = puffs - 1; i >= 0; --i) {
        const float t = static_cast<float>(i) / static_cast<float>(puffs - 1);
        const float r = width * (0.45f + 1.1f * t) * (0.8f + 0.4f * hash01(static_cast<std::uint32_t>(i), 9, seed));
        const P at{foot.x + height * 0.35f * t * t + width * 0.3f * (hash01(static_cast<std::uint32_t>(i), 8, seed) - 0.5f),
                   foot.y - height * t};
        glow(canvas, at, r, c, a * (1.0f - 0.6f * t), 1.0f);
    }
}

// Flames on a burning roof or field, painted in place (the looping flames are pictures of their own).
void blaze(Canvas& canvas, P foot, float size, std::uint32_t seed) {
    glow(canvas, {foot.x, foot.y - size * 0.4f}, size * 2.2f, hex(0xff7a26), 0.35f);
    for (int i = 0; i < 3; ++i) {
        const float dx = (hash01(static_cast<std::uint32_t>(i), 1, seed) - 0.5f) * size;
        const float h = size * (0.8f + 0.7f * hash01(static_cast<std::uint32_t>(i), 2, seed));
        const Sdf flame = taperedCapsule({foot.x + dx, foot.y - size * 0.2f}, {foot.x + dx * 1.3f, foot.y - h}, size * 0.32f, 0.5f);
        fill(canvas, flame, hex(0xe0401c));
        fill(canvas, grown(flame, -size * 0.1f), hex(0xff9a2a));
        fill(canvas, grown(flame, -size * 0.2f), hex(0xffe27a));
    }
}

// ---- The valley, before and after the comet ----

Image paintValley(bool burnt) {
    constexpr int W = 720;
    constexpr int H = 1280;
    Canvas canvas(W, H);
    const std::uint32_t seed = 0x5a11e7u;
    const CoarseNoise noise(W, H, 8, 6, 3, seed);
    const float horizon = 0.64f * H;
    if (!burnt) {
        paintSky(canvas, {kSeam, hex(0x4b3a76), hex(0x9a5a8a), hex(0xee8f6a), hex(0xffcf8e)}, horizon, noise, 0.02f, 0.67f * H);
        glow(canvas, {0.66f * W, 0.6f * H}, 300, hex(0xffc27a), 0.45f, 1.5f);
        glow(canvas, {0.66f * W, 0.6f * H}, 70, hex(0xfff1c8), 0.9f, 1.5f);
        paintClouds(canvas, 0.3f * H, 0.42f * H, hex(0xf4a3a0), 0.45f, noise);
        paintClouds(canvas, 0.47f * H, 0.55f * H, hex(0xffc9a0), 0.5f, noise);
    } else {
        paintSky(canvas, {kSeam, hex(0x4a2a52), hex(0x873a48), hex(0xd2553a), hex(0xff9450)}, horizon, noise, 0.03f, 0.67f * H);
        paintClouds(canvas, 0.26f * H, 0.4f * H, hex(0x3a2a34), 0.6f, noise);
        paintClouds(canvas, 0.44f * H, 0.56f * H, hex(0x5a3a3a), 0.55f, noise);
    }
    // The forest before the viewer, darkest at the bottom, tallest at the sides; worked out first so
    // the layers behind stop where it hides them.
    Ridge near = rolling(W, 0.86f * H, 14, 1.7f, seed + 5);
    addCrowns(near, 28, 30, seed + 6);
    Ridge front = rolling(W, 0.965f * H, 10, 1.1f, seed + 7);
    for (std::size_t i = 0; i < front.top.size(); ++i) {
        const float u = static_cast<float>(i) * 0.5f / W;
        front.top[i] -= 160.0f * smoothstep(0.25f, 0.0f, u) + 120.0f * smoothstep(0.72f, 1.0f, u);
    }
    addPines(front, 220, 46, seed + 8, -1e9f, 0.3f * W);
    addPines(front, 200, 44, seed + 9, 0.74f * W, 1e9f);
    Ridge hills = rolling(W, 0.665f * H, 22, 3.1f, seed + 2);
    addPines(hills, 36, 16, seed + 3);
    Ridge floor = rolling(W, 0.72f * H, 8, 1.3f, seed + 4);
    // Far mountains, hazy with the light behind them.
    Ridge mountains = rolling(W, 0.6f * H, 70, 2.2f, seed + 1);
    for (std::size_t i = 0; i < mountains.top.size(); ++i) {
        const float u = static_cast<float>(i) * 0.5f;
        mountains.top[i] -= 90.0f * std::max(0.0f, 1.0f - std::abs(u - 0.3f * W) / 190.0f);  // one tall peak
    }
    const Rgb haze = burnt ? hex(0x7a3a48) : hex(0x8a6a9a);
    paintLand(canvas, mountains, {haze, burnt ? hex(0xb0604a) : hex(0xd7a0a8), scale(haze, 0.8f), 3, 200, 0.03f}, noise, &hills);
    const Rgb hillBody = burnt ? hex(0x4a2c34) : hex(0x3f4f78);
    paintLand(canvas, hills, {hillBody, burnt ? hex(0x8a4a3a) : hex(0x7a78a0), scale(hillBody, 0.8f), 2, 120, 0.04f}, noise, &floor);
    // The valley floor: meadow (ash after the comet) with a river catching the sky.
    const Rgb meadow = burnt ? hex(0x4a3a34) : hex(0x5f8a4a);
    paintLand(canvas, floor, {meadow, burnt ? hex(0x8a5a3a) : hex(0xa8b86a), scale(meadow, 0.62f), 4, 260, 0.09f}, noise, &near);
    for (int y = static_cast<int>(0.73f * H); y < static_cast<int>(0.86f * H); ++y) {
        const float t = (static_cast<float>(y) - 0.73f * H) / (0.13f * H);
        const float cx = 0.22f * W + 120.0f * std::sin(t * 3.2f + 0.4f) + t * 80.0f;
        const float half = 6.0f + 34.0f * t;
        const Rgb water = burnt ? mix(hex(0xc05a38), hex(0x5a2a2a), t) : mix(hex(0xf3b88a), hex(0x4a6a9a), t);
        for (int x = std::max(0, static_cast<int>(cx - half - 2)); x < std::min(W, static_cast<int>(cx + half + 2)); ++x) {
            const float k = clamp01(half + 0.5f - std::abs(static_cast<float>(x) + 0.5f - cx));
            canvas.blend(x, y, scale(water, 1.0f + 0.12f * noise(static_cast<float>(x) * 3, static_cast<float>(y))), k * 0.9f);
        }
    }
    // The village in the middle of the valley.
    struct Home {
        float x, y, size;
    };
    constexpr Home homes[] = {{0.47f, 0.752f, 34}, {0.55f, 0.748f, 28}, {0.62f, 0.756f, 38}, {0.7f, 0.75f, 26},
                              {0.52f, 0.772f, 40}, {0.6f, 0.78f, 44},   {0.69f, 0.776f, 36}, {0.78f, 0.768f, 30}};
    const Rgb wall = burnt ? hex(0x6a544a) : hex(0xe9d3a8);
    const Rgb roof = burnt ? hex(0x3a2624) : hex(0xc2503a);
    int n = 0;
    for (const Home& home : homes) {
        const P foot{home.x * W, home.y * H};
        house(canvas, foot, home.size, wall, n % 3 == 1 ? (burnt ? hex(0x2e2222) : hex(0x9a3e30)) : roof, !burnt && n % 2 == 0,
              burnt, static_cast<std::uint32_t>(n));
        if (burnt && n % 3 == 0) blaze(canvas, {foot.x + 4, foot.y - home.size * 0.7f}, home.size * 0.45f, static_cast<std::uint32_t>(n));
        if (!burnt && n % 3 == 2) smoke(canvas, {foot.x + home.size * 0.25f, foot.y - home.size * 1.2f}, 60, 7, hex(0xd8c8d0), 0.25f, 31u + n);
        ++n;
    }
    if (burnt) {
        // The crater, still glowing, and the coins the comet scattered round it.
        const P crater{0.37f * W, 0.782f * H};
        glow(canvas, crater, 260, hex(0xff7a2a), 0.45f, 1.5f);
        fill(canvas, ellipse({crater.x, crater.y - 3}, 140, 42), hex(0x6a3a2a), 1, 3);  // the thrown-up rim
        fill(canvas, ellipse(crater, 130, 37), hex(0x2a1a18), 1, 3);
        fill(canvas, ellipse({crater.x, crater.y + 4}, 108, 27), hex(0x8a2a14), 1, 3);
        fill(canvas, ellipse({crater.x, crater.y + 6}, 84, 19), hex(0xff7424), 1, 8);
        fill(canvas, ellipse({crater.x, crater.y + 7}, 50, 10), hex(0xffe69a), 1, 8);
        for (int i = 0; i < 7; ++i) {
            const float a = static_cast<float>(i) / 7.0f * 2 * kPi + 0.4f;
            const P from{crater.x + 136 * std::cos(a), crater.y + 40 * std::sin(a)};
            const P to{crater.x + 220 * std::cos(a), crater.y + 64 * std::sin(a)};
            fill(canvas, taperedCapsule(from, to, 4, 0.5f), hex(0xff9a3a), 0.8f, 1.5f);  // cracks of fire
        }
        smoke(canvas, {crater.x - 20, crater.y - 30}, 560, 70, hex(0x2a2026), 0.55f, 91);
        for (int i = 0; i < 26; ++i) {
            const float a = hash01(static_cast<std::uint32_t>(i), 1, 404) * 2 * kPi;
            const float d = 1.05f + 1.3f * hash01(static_cast<std::uint32_t>(i), 2, 404);
            const P at{crater.x + 150 * d * std::cos(a), crater.y + 20 + 50 * d * std::sin(a)};
            if (at.y < 0.74f * H || at.x < 8 || at.x > W - 8) continue;
            coin(canvas, at, 7.0f + 5.0f * hash01(static_cast<std::uint32_t>(i), 3, 404), 0.55f);
        }
    }
    // The forest before the viewer, darkest at the bottom, tallest at the sides.
    const Rgb wood = burnt ? hex(0x2c1e20) : hex(0x2f5a44);
    paintLand(canvas, near, {wood, burnt ? hex(0x9a4a30) : hex(0x8ab86a), scale(wood, 0.55f), 4, 160, 0.12f}, noise, &front);
    const Rgb deepWood = burnt ? hex(0x1a1216) : hex(0x1d3a34);
    paintLand(canvas, front, {deepWood, burnt ? hex(0x7a3020) : hex(0x4f7a5a), scale(deepWood, 0.5f), 5, 200, 0.12f}, noise);
    if (burnt) {
        blaze(canvas, {0.12f * W, 0.9f * H}, 18, 5);
        blaze(canvas, {0.86f * W, 0.88f * H}, 16, 6);
    } else {
        for (int i = 0; i < 30; ++i) {  // fireflies over the near trees
            const P at{hash01(static_cast<std::uint32_t>(i), 1, 55) * W, (0.8f + 0.15f * hash01(static_cast<std::uint32_t>(i), 2, 55)) * H};
            glow(canvas, at, 7, hex(0xfff0a0), 0.7f, 1.5f);
        }
    }
    return canvas.toImage();
}

// ---- The night sky over the valley ----

Image paintSpace() {
    constexpr int W = 720;
    constexpr int H = 1280;
    Canvas canvas(W, H);
    const std::uint32_t seed = 0x57a125u;
    const CoarseNoise noise(W, H, 8, 5, 4, seed);
    for (int y = 0; y < H; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(H - 1);
        const Rgb row = ramp({hex(0x05061a), hex(0x0a0d2a), hex(0x141a42), kSeam}, t * t);
        for (int x = 0; x < W; ++x) {
            // The milky way: a soft band across the sky, patchy with the noise.
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const float across = (fy - 0.45f * H + (fx - 0.5f * W) * 0.9f) / 230.0f;
            const float band = std::exp(-across * across) * smoothstep(-0.1f, 0.5f, noise(fx, fy)) * (1.0f - t);
            Rgb c = add(row, hex(0x6a5aa8), 0.5f * band);
            c = add(c, hex(0xa0c0ff), 0.18f * band * clamp01(noise(fx * 2.5f, fy * 2.5f) + 0.2f));
            canvas.set(x, y, c, 1);
        }
    }
    // A ringed planet's curve in the upper left, a moon to the right.
    const P planet{-0.05f * W, 0.2f * H};
    const float pr = 0.44f * W;
    glow(canvas, planet, pr * 1.25f, hex(0x6ab0ff), 0.35f, 2.0f);
    const Sdf body = circle(planet, pr);
    // Two bands of the ring, tilted; the far half passes behind the planet, the near half before it.
    const Sdf bands = unite(outline(ellipse(planet, pr * 1.42f, pr * 0.26f), 9), outline(ellipse(planet, pr * 1.68f, pr * 0.31f), 5));
    const float tilt = -0.32f;
    const Sdf ringBehind = rotated(intersect(bands, [planet](P p) { return p.y - planet.y; }), tilt, planet);
    const Sdf ringBefore = rotated(intersect(bands, [planet](P p) { return planet.y - p.y; }), tilt, planet);
    fill(canvas, ringBehind, hex(0xc9a8e8), 0.55f);
    const int bx1 = static_cast<int>(planet.x + pr) + 2;
    const int by0 = std::max(0, static_cast<int>(planet.y - pr) - 2);
    const int by1 = static_cast<int>(planet.y + pr) + 2;
    for (int y = by0; y < std::min(H, by1); ++y) {
        for (int x = 0; x < std::min(W, bx1); ++x) {
            const P p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = body(p);
            const float cover = clamp01(0.5f - d);
            if (cover <= 0) continue;
            const float lat = (p.y - planet.y) / pr;
            const float stripes = 0.5f + 0.5f * std::sin(lat * 15.0f + 2.0f * noise(p.x, p.y * 0.3f));
            Rgb c = mix(hex(0x3a5aa8), hex(0x7ab0d8), stripes);
            c = mix(c, hex(0xe0b890), 0.25f * smoothstep(0.3f, 0.9f, stripes));
            // Lit from the lower right (the sun below the valley's horizon), the limb glowing with air.
            const float lx = (p.x - planet.x) / pr;
            const float light = clamp01(0.25f + 0.9f * (lx * 0.7f + lat * 0.5f));
            c = scale(c, 0.25f + 0.85f * light);
            c = mix(c, hex(0x9ad8ff), smoothstep(-18.0f, 0.0f, d) * 0.8f);
            canvas.blend(x, y, c, cover);
        }
    }
    fill(canvas, ringBefore, hex(0xe8d4fa), 0.85f, 0, [planet, pr](P p) { return 0.75f + 0.35f * clamp01((p.x - planet.x) / (pr * 1.7f)); });
    const P moon{0.8f * W, 0.34f * H};
    glow(canvas, moon, 90, hex(0xfff2d0), 0.25f);
    fill(canvas, circle(moon, 34), hex(0xf4ecd8), 1, 0, litShape(circle(moon, 34), 10, 0.45f));
    for (int i = 0; i < 5; ++i) {
        const P c{moon.x - 16 + 30 * hash01(static_cast<std::uint32_t>(i), 1, 9), moon.y - 16 + 30 * hash01(static_cast<std::uint32_t>(i), 2, 9)};
        fill(canvas, intersect(circle(c, 3.0f + 5 * hash01(static_cast<std::uint32_t>(i), 3, 9)), circle(moon, 33)), hex(0xcfc4b0));
    }
    // Stars: many faint, a few bright ones with a glint, thinning toward the valley's glow below.
    for (int i = 0; i < 520; ++i) {
        const float x = hash01(static_cast<std::uint32_t>(i), 1, seed) * W;
        const float y = std::pow(hash01(static_cast<std::uint32_t>(i), 2, seed), 1.3f) * H;
        if (body({x, y}) < 4 || circle(moon, 40)({x, y}) < 0) continue;
        const float bright = std::pow(hash01(static_cast<std::uint32_t>(i), 3, seed), 3.0f) * (1.0f - 0.7f * y / H);
        const Rgb c = ramp({hex(0xa8c8ff), hex(0xffffff), hex(0xffe0a8)}, hash01(static_cast<std::uint32_t>(i), 4, seed));
        glow(canvas, {x, y}, 2.0f + 5.0f * bright, c, 0.35f + 0.65f * bright, 1.5f);
        if (bright > 0.6f) {
            // A glint: a thin cross fading along its arms.
            const float len = 10 + 22 * bright;
            const int reach = static_cast<int>(len);
            for (int d = -reach; d <= reach; ++d) {
                const float k = sq(1.0f - std::abs(static_cast<float>(d)) / len) * 0.7f * bright;
                const int gx = static_cast<int>(x) + d;
                const int gy = static_cast<int>(y) + d;
                if (gx >= 0 && gx < W) canvas.blend(gx, static_cast<int>(y), c, k);
                if (gy >= 0 && gy < H && d != 0) canvas.blend(static_cast<int>(x), gy, c, k);
            }
            glow(canvas, {x, y}, len * 0.6f, c, 0.2f);
        }
    }
    return canvas.toImage();
}

// ---- The comet, its flash and its explosion ----

Image paintComet() {
    constexpr int S = 256;
    Canvas canvas(S, S);
    const P head{92, 168};
    const P dir{0.707f, -0.707f};  // the tail streams up and to the right
    constexpr float kLength = 175;
    const TileFbm streaks(8, 2, 0xc0e7u);
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - head.x;
            const float dy = static_cast<float>(y) + 0.5f - head.y;
            const float along = dx * dir.x + dy * dir.y;
            const float side = -dx * dir.y + dy * dir.x;
            float a = 0;
            Rgb c{1, 1, 1};
            if (along > -20) {
                const float t = clamp01(along / kLength);
                const float width = 14 + along * 0.22f;
                const float s = side / width;
                const float fade = std::pow(1.0f - t, 1.6f) * smoothstep(-20.0f, 6.0f, along);
                const float streak = 0.75f + 0.5f * streaks(t * 0.5f, 0.5f + s * 0.12f);
                const float ion = std::exp(-s * s * 3.0f) * fade * streak;
                const float dust = std::exp(-(s + 0.55f * t) * (s + 0.55f * t) * 5.0f) * fade * 0.6f;  // curved, golden
                a = clamp01(ion * 1.25f + dust);
                c = mix(ramp({hex(0xffffff), hex(0x9ae0ff), hex(0x6a6aff)}, t * 1.3f), hex(0xffd080), dust / (ion + dust + 1e-4f) * 0.8f);
            }
            const float r = std::sqrt(sq(dx) + sq(dy));
            const float halo = std::pow(clamp01(1.0f - r / 46.0f), 2.2f);
            const float core = clamp01(15.0f - r);
            const float ha = clamp01(halo + core);
            if (ha > 0) {
                c = mix(c, mix(hex(0xbfefff), hex(0xffffff), core), ha / clamp01(a + ha + 1e-4f) * (a > 0 ? 0.8f : 1.0f));
                a = clamp01(a + ha);
            }
            if (a > 0) canvas.set(x, y, c, a);
        }
    }
    // The glowing rock itself.
    fill(canvas, circle({head.x - 1, head.y + 1}, 10), hex(0xfff6d8), 1, 1.5f);
    return canvas.toImage();
}

Image paintBoom() {
    constexpr int S = 512;
    Canvas canvas(S, S);
    constexpr float kC = S * 0.5f;
    constexpr int kRays = 14;
    float rayWidth[kRays];
    float rayLength[kRays];
    for (int i = 0; i < kRays; ++i) {
        rayWidth[i] = 0.05f + 0.08f * hash01(static_cast<std::uint32_t>(i), 1, 0xb00u);
        rayLength[i] = 0.65f + 0.35f * hash01(static_cast<std::uint32_t>(i), 2, 0xb00u);
    }
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kC;
            const float dy = static_cast<float>(y) + 0.5f - kC;
            const float r = std::sqrt(sq(dx) + sq(dy)) / kC;  // 1 at the middle of an edge
            if (r >= 1.0f) continue;
            const float angle = std::atan2(dy, dx) / (2 * kPi) + 0.5f;  // 0..1
            const float slot = angle * kRays;
            const int i = std::min(kRays - 1, static_cast<int>(slot));
            const float off = std::abs(slot - static_cast<float>(i) - 0.5f);
            const float ray = smoothstep(rayWidth[i], 0.0f, off * (0.4f + r)) * clamp01(1.0f - r / rayLength[i]);
            const float flash = std::exp(-r * r * 9.0f);
            const float core = smoothstep(0.16f, 0.08f, r);
            const float a = clamp01(core + 0.95f * flash + 0.8f * ray) * smoothstep(1.0f, 0.85f, r);
            if (a <= 0) continue;
            const Rgb c = mix(ramp({hex(0xfff1c0), hex(0xffd76a), hex(0xff9a30)}, r * 1.3f), hex(0xffffff), core);
            canvas.set(x, y, c, a);
        }
    }
    return canvas.toImage();
}

Image paintExplosion() {
    constexpr int S = 512;
    Canvas canvas(S, S);
    constexpr float kC = S * 0.5f;
    constexpr float kRing = 150;
    const std::uint32_t seed = 0xe8b105u;
    // What depends on the angle alone, worked out once round the circle: the ring's and the smoke's reach.
    constexpr int kBins = 1024;
    std::vector<float> wobbles(kBins);
    std::vector<float> smokeReach(kBins);
    for (int i = 0; i < kBins; ++i) {
        const float angle = (static_cast<float>(i) + 0.5f) / kBins;
        wobbles[static_cast<std::size_t>(i)] = tileNoise(angle * 12.0f, 1.5f, 12, seed);
        smokeReach[static_cast<std::size_t>(i)] = 48 + 20 * tileNoise(angle * 20.0f, 3.5f, 20, seed + 2);
    }
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kC;
            const float dy = static_cast<float>(y) + 0.5f - kC;
            const float r = std::sqrt(sq(dx) + sq(dy));
            if (r > kC) continue;
            const float angle = std::atan2(dy, dx) / (2 * kPi) + 0.5f;
            // Smoke billows outside the ring, tongues of fire on it, a hot haze within.
            const std::size_t bin = std::min<std::size_t>(kBins - 1, static_cast<std::size_t>(angle * kBins));
            const float wobble = wobbles[bin];
            const float tongues = tileNoise(angle * 32.0f, r / 30.0f, 32, seed + 1);
            const float ringR = kRing + 16 * wobble;
            const float band = (r - ringR) / (30 + 10 * tongues);
            const float fire = std::exp(-band * band * 2.2f) * (0.8f + 0.4f * tongues) +
                               0.6f * smoothstep(0.0f, 1.0f, tongues) * std::exp(-std::max(0.0f, band) * 1.5f) *
                                   smoothstep(-1.5f, 0.0f, band);
            const float smokeR = ringR + smokeReach[bin];
            const float billow = 0.5f + 0.5f * tileNoise(angle * 24.0f, r / 22.0f, 24, seed + 3);
            const float smokeA = smoothstep(smokeR + 30, smokeR - 20, r) * smoothstep(ringR - 40, ringR + 10, r) * (0.55f + 0.45f * billow);
            const float haze = 0.45f - 0.2f * smoothstep(ringR, 0.0f, r);
            const float inner = smoothstep(ringR + 5, ringR - 60, r) * haze;
            Rgb c = mix(hex(0x241c22), hex(0x5a4a4e), billow);
            float a = 0.9f * smokeA * smoothstep(kC, kC - 30, r);
            c = mix(c, mix(hex(0xff7a2a), hex(0xd0401a), smoothstep(ringR, 0.0f, r)), inner / clamp01(a + inner + 1e-4f));
            a = clamp01(a + inner * (1 - a));
            const float f = clamp01(fire * 1.4f);
            if (f > 0) {
                // Hottest along the middle of the ring, deep red where the flames thin into the smoke.
                const float heat = std::exp(-band * band * 4.0f) * (0.75f + 0.35f * tongues);
                const Rgb flame = ramp({hex(0x9a1e0e), hex(0xe8441a), hex(0xff8a24), hex(0xffd04a), hex(0xfff6cc)}, clamp01(0.15f + heat));
                c = mix(c, flame, f);
                a = clamp01(a + f * (1 - a));
            }
            if (a > 0.002f) canvas.set(x, y, c, a);
        }
    }
    return canvas.toImage();
}

// ---- Warriors: the fighters of the panorama and the soldiers of the clash ----

struct Team {
    Rgb cloth;
    Rgb clothDeep;
    bool horned;  // the red side wears horned helmets and swings axes; the blue side, plumes and swords
};
const Team kBlueTeam{kBlue, kBlueDeep, false};
const Team kRedTeam{kRed, kRedDeep, true};

// A warrior facing right, drawn on a canvas of 384x512 units scaled by k, the feet at the bottom.
void paintWarrior(Canvas& canvas, const Team& team, float k, bool raised) {
    const auto at = [k](float x, float y) { return P{x * k, y * k}; };
    const Rgb skin = hex(0xf0c49a);
    const Rgb steel = hex(0xc8d0dc);
    const Rgb leather = hex(0x6a4428);
    const float ink = 4.0f * k;
    fill(canvas, ellipse(at(192, 488), 120 * k, 18 * k), kInk, 0.35f, 6 * k);
    // The cape behind, flowing back to the left.
    part(canvas, polygon({at(168, 190), at(212, 196), at(176, 430), at(92, 452), at(70, 420)}), team.clothDeep, ink);
    // Legs and boots, in a wide stance.
    part(canvas, taperedCapsule(at(170, 330), at(128, 440), 26 * k, 20 * k), hex(0x4a3a40), ink);
    part(canvas, taperedCapsule(at(216, 330), at(262, 440), 26 * k, 20 * k), hex(0x4a3a40), ink);
    part(canvas, box(at(124, 456), 30 * k, 22 * k, 10 * k), leather, ink);
    part(canvas, box(at(274, 456), 32 * k, 22 * k, 10 * k), leather, ink);
    // Body: a tunic over mail, a belt with a gold buckle.
    part(canvas, polygon({at(144, 190), at(244, 190), at(262, 352), at(126, 352)}), team.cloth, ink);
    part(canvas, box(at(194, 300), 66 * k, 13 * k, 4 * k), leather, ink);
    part(canvas, box(at(194, 300), 14 * k, 11 * k, 3 * k), kGold, 2 * k);
    fill(canvas, box(at(194, 240), 8 * k, 44 * k), scale(team.cloth, 1.25f));  // a stripe down the chest
    // The back arm holds the weapon, raised over the head or held forward.
    const P hand = raised ? at(296, 112) : at(300, 232);
    part(canvas, taperedCapsule(at(236, 206), hand, 24 * k, 19 * k), team.cloth, ink);
    if (team.horned) {
        const P tip = raised ? at(322, 10) : at(360, 150);
        part(canvas, capsule(hand, tip, 8 * k), leather, ink);
        const P dir{(tip.x - hand.x), (tip.y - hand.y)};
        const float len = std::sqrt(sq(dir.x) + sq(dir.y));
        const P n{dir.y / len, -dir.x / len};
        const P head{tip.x - dir.x / len * 26 * k, tip.y - dir.y / len * 26 * k};
        part(canvas, polygon({{head.x - dir.x / len * 30 * k, head.y - dir.y / len * 30 * k},
                              {head.x + n.x * 58 * k - dir.x / len * 44 * k, head.y + n.y * 58 * k - dir.y / len * 44 * k},
                              {head.x + n.x * 62 * k + dir.x / len * 28 * k, head.y + n.y * 62 * k + dir.y / len * 28 * k},
                              {head.x + dir.x / len * 14 * k, head.y + dir.y / len * 14 * k}}),
             steel, ink);
    } else {
        const P tip = raised ? at(342, 20) : at(376, 168);
        const P dir{(tip.x - hand.x), (tip.y - hand.y)};
        const float len = std::sqrt(sq(dir.x) + sq(dir.y));
        const P n{dir.y / len, -dir.x / len};
        const P guard{hand.x + dir.x / len * 16 * k, hand.y + dir.y / len * 16 * k};
        part(canvas, polygon({{guard.x + n.x * 10 * k, guard.y + n.y * 10 * k}, {tip.x + n.x * 2 * k, tip.y + n.y * 2 * k},
                              {tip.x + dir.x / len * 14 * k, tip.y + dir.y / len * 14 * k}, {tip.x - n.x * 2 * k, tip.y - n.y * 2 * k},
                              {guard.x - n.x * 10 * k, guard.y - n.y * 10 * k}}),
             hex(0xe4eaf4), ink);
        part(canvas, capsule({guard.x + n.x * 26 * k, guard.y + n.y * 26 * k}, {guard.x - n.x * 26 * k, guard.y - n.y * 26 * k}, 7 * k),
             kGold, ink);
    }
    part(canvas, circle(hand, 17 * k), skin, ink);
    // Head and helmet.
    part(canvas, circle(at(200, 150), 46 * k), skin, ink);
    fill(canvas, circle(at(224, 160), 6 * k), kInk);  // the eye, looking ahead
    fill(canvas, capsule(at(212, 146), at(236, 150), 3 * k), kInk);  // a fierce brow
    fill(canvas, capsule(at(222, 184), at(240, 180), 2.5f * k), hex(0x8a4a3a));  // the set mouth
    if (team.horned) {
        part(canvas, taperedCapsule(at(160, 120), at(128, 56), 14 * k, 4 * k), hex(0xf4ead0), ink);
        part(canvas, taperedCapsule(at(236, 118), at(262, 52), 14 * k, 4 * k), hex(0xf4ead0), ink);
        part(canvas, polygon({at(176, 176), at(200, 190), at(248, 178), at(228, 222), at(196, 232), at(170, 206)}), hex(0xc0662a), 2 * k);  // a beard
    } else {
        // The plume, rising from the crest and falling back behind.
        part(canvas, unite(taperedCapsule(at(196, 100), at(154, 56), 15 * k, 11 * k),
                           taperedCapsule(at(154, 56), at(104, 70), 11 * k, 4 * k)),
             scale(team.cloth, 1.2f), ink);
    }
    part(canvas, intersect(circle(at(200, 146), 52 * k), box(at(200, 102), 70 * k, 36 * k)), steel, ink);
    part(canvas, box(at(200, 136), 56 * k, 8 * k, 4 * k), hex(0x8a96a8), 2 * k);
    if (!team.horned) part(canvas, box(at(214, 158), 5 * k, 20 * k, 2 * k), hex(0x8a96a8), 2 * k);  // the nose guard
    // The front arm bears the shield, the team's colour in a gold rim.
    part(canvas, taperedCapsule(at(160, 214), at(206, 272), 22 * k, 18 * k), team.cloth, ink);
    const P shield = at(232, 284);
    part(canvas, circle(shield, 64 * k), kGold, ink);
    part(canvas, circle(shield, 53 * k), team.cloth, 2 * k, 0.4f);
    const Sdf emblem = team.horned ? star(shield, 6, 30 * k, 14 * k)
                                   : unite(box(shield, 8 * k, 36 * k, 3 * k), box({shield.x, shield.y - 8 * k}, 28 * k, 8 * k, 3 * k));
    part(canvas, emblem, hex(0xfff0c0), 2 * k, 0.2f);
    fill(canvas, circle({shield.x - 26 * k, shield.y - 28 * k}, 12 * k), hex(0xffffff), 0.35f, 6 * k);
}

Image warrior(const Team& team, int width, int height, bool raised, bool faceLeft) {
    Canvas canvas(width, height);
    paintWarrior(canvas, team, static_cast<float>(width) / 384.0f, raised);
    const Image image = canvas.toImage(kInk);
    return faceLeft ? flipped(image) : image;
}

// A banner on a pole, the cloth waving; the pole's foot at `foot`.
void banner(Canvas& canvas, P foot, float height, Rgb cloth, bool towardLeft) {
    const float dir = towardLeft ? -1.0f : 1.0f;
    const float ink = std::max(1.5f, height * 0.02f);
    part(canvas, capsule(foot, {foot.x, foot.y - height}, std::max(1.2f, height * 0.018f)), hex(0x5a3a22), ink);
    const float top = foot.y - height;
    const float w = height * 0.5f;
    std::vector<P> cloth1;
    for (int i = 0; i <= 4; ++i) {
        const float f = static_cast<float>(i);
        cloth1.push_back({foot.x + dir * w * f / 4.0f, top + height * 0.04f + std::sin(f * 1.8f) * height * 0.03f});
    }
    cloth1.push_back({foot.x + dir * w * 0.85f, top + height * 0.22f});  // the swallowtail's notch
    for (int i = 4; i >= 0; --i) {
        const float f = static_cast<float>(i);
        cloth1.push_back({foot.x + dir * w * f / 4.0f, top + height * 0.34f + std::sin(f * 1.8f) * height * 0.03f});
    }
    part(canvas, polygon(cloth1), cloth, ink);
    fill(canvas, circle({foot.x, top}, height * 0.03f), kGold);
}

Image paintFight() {
    constexpr int W = 720;
    constexpr int H = 560;
    Canvas canvas(W, H);
    // The hillock they fight on, soft at its edge so the picture sits on any background.
    const CoarseNoise noise(W, H, 8, 4, 3, 0xf1647u);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float u = (static_cast<float>(x) - 360) / 340;
            const float v = (static_cast<float>(y) - 420) / 120;
            const float d = u * u + v * v;
            if (d >= 1) continue;
            const float a = smoothstep(1.0f, 0.9f, d);
            const Rgb grass = mix(hex(0x8ab85a), hex(0x3f6a3a), clamp01(v * 0.5f + 0.5f));
            canvas.blend(x, y, scale(grass, 1.0f + 0.1f * noise(static_cast<float>(x), static_cast<float>(y))), a);
        }
    }
    // Dust kicked up by the clash.
    for (int i = 0; i < 14; ++i) {
        const P at{180 + 360 * hash01(static_cast<std::uint32_t>(i), 1, 3), 250 + 120 * hash01(static_cast<std::uint32_t>(i), 2, 3)};
        glow(canvas, at, 60 + 40 * hash01(static_cast<std::uint32_t>(i), 3, 3), hex(0xe8d8b0), 0.4f, 1.0f);
    }
    banner(canvas, {150, 320}, 190, kBlue, true);
    banner(canvas, {570, 320}, 190, kRed, false);
    // The coins they fight over, heaped and glowing in the middle.
    glow(canvas, {360, 372}, 120, hex(0xffd860), 0.55f, 1.5f);
    for (int i = 0; i < 22; ++i) {
        const float row = static_cast<float>(i / 6);
        const float spread = 78 - row * 16;
        const P at{360 + spread * (hash01(static_cast<std::uint32_t>(i), 1, 7) * 2 - 1), 392 - row * 9 + 4 * hash01(static_cast<std::uint32_t>(i), 2, 7)};
        coin(canvas, at, 14, 0.5f);
    }
    // Two armies, the back ranks smaller; soldiers painted once a side and stamped.
    const Image blue = warrior(kBlueTeam, 120, 160, false, false);
    const Image blueUp = warrior(kBlueTeam, 120, 160, true, false);
    const Image red = warrior(kRedTeam, 120, 160, false, true);
    const Image redUp = warrior(kRedTeam, 120, 160, true, true);
    struct Spot {
        float x, y, s;
        bool raised;
    };
    constexpr Spot spots[] = {{150, 300, 0.62f, true},  {222, 296, 0.64f, false}, {92, 350, 0.78f, false},
                              {190, 372, 0.86f, true},  {262, 360, 0.9f, false},  {140, 440, 1.05f, false},
                              {232, 456, 1.12f, true}};
    for (const Spot& s : spots) {
        stamp(canvas, s.raised ? blueUp : blue, {s.x, s.y}, s.s);
        stamp(canvas, s.raised ? redUp : red, {W - s.x, s.y + 4}, s.s * 0.98f);
    }
    // Sparks where the front ranks meet.
    for (int i = 0; i < 7; ++i) {
        const P at{330 + 60 * hash01(static_cast<std::uint32_t>(i), 1, 12), 320 + 110 * hash01(static_cast<std::uint32_t>(i), 2, 12)};
        const float r = 9 + 9 * hash01(static_cast<std::uint32_t>(i), 3, 12);
        glow(canvas, at, r * 2.4f, hex(0xffe080), 0.6f);
        fill(canvas, star(at, 4, r, r * 0.3f, 0.3f * static_cast<float>(i)), hex(0xfffbe0));
    }
    return canvas.toImage(hex(0x3f6a3a));
}

// ---- The battlefield panorama ----

Image paintPanorama() {
    constexpr int W = 2560;
    constexpr int H = 1280;
    Canvas canvas(W, H);
    const std::uint32_t seed = 0xba771eu;
    const CoarseNoise noise(W, H, 16, 8, 3, seed);
    paintSky(canvas, {hex(0x2a2240), hex(0x5a2e4a), hex(0xa8443e), hex(0xf08a4a), hex(0xffc07a)}, 0.6f * H, noise, 0.0f, 0.67f * H);
    paintClouds(canvas, 0.18f * H, 0.34f * H, hex(0x3a2636), 0.55f, noise);
    paintClouds(canvas, 0.4f * H, 0.5f * H, hex(0xff9a70), 0.35f, noise);
    Ridge mountains = rolling(W, 0.58f * H, 90, 5.5f, seed + 1);
    Ridge far = rolling(W, 0.66f * H, 40, 7.0f, seed + 2);
    addPines(far, 34, 22, seed + 3);
    Ridge mid = rolling(W, 0.76f * H, 36, 4.0f, seed + 4);
    paintLand(canvas, mountains, {hex(0x7a4a64), hex(0xc8787a), hex(0x6a3e5a), 3, 240, 0.04f}, noise, &far);
    paintLand(canvas, far, {hex(0x4a3454), hex(0x9a5a62), hex(0x3a2a48), 2, 160, 0.05f}, noise, &mid);
    // Villages burning on the middle hills, smoke leaning with the wind.
    const float villages[] = {0.12f, 0.36f, 0.6f, 0.8f};
    for (const float vx : villages) {
        smoke(canvas, {vx * W, mid.at(static_cast<int>(vx * W) * 2) - 40}, 420, 60, hex(0x2a2030), 0.45f, static_cast<std::uint32_t>(vx * 100));
    }
    Ridge near = rolling(W, 0.86f * H, 24, 3.0f, seed + 5);
    paintLand(canvas, mid, {hex(0x5a5a3a), hex(0xc09a5a), hex(0x3a3a2a), 4, 220, 0.1f}, noise, &near);
    int n = 0;
    for (const float vx : villages) {
        for (int i = 0; i < 5; ++i, ++n) {
            const float x = vx * W + (static_cast<float>(i) - 2) * 46 + 10 * hash01(static_cast<std::uint32_t>(n), 1, seed);
            const float y = mid.at(std::clamp(static_cast<int>(x) * 2, 0, 2 * W - 1)) + 8 + 6 * static_cast<float>(i % 2);
            const float size = 34 + 10 * hash01(static_cast<std::uint32_t>(n), 2, seed);
            house(canvas, {x, y}, size, hex(0x8a6a56), hex(0x4a2a26), false, i % 2 == 0, static_cast<std::uint32_t>(n));
            if (i % 2 == 0 || i == 3) blaze(canvas, {x, y - size * 0.7f}, size * 0.5f, static_cast<std::uint32_t>(n));
        }
    }
    // Banners of both sides along the hills: blue to the west, red to the east.
    for (int i = 0; i < 12; ++i) {
        const float x = (0.04f + 0.08f * static_cast<float>(i) + 0.02f * hash01(static_cast<std::uint32_t>(i), 1, 21)) * W;
        const float y = mid.at(std::clamp(static_cast<int>(x) * 2, 0, 2 * W - 1)) + 16;
        banner(canvas, {x, y}, 90 + 30 * hash01(static_cast<std::uint32_t>(i), 2, 21), x < 0.5f * W ? kBlue : kRed, x >= 0.5f * W);
    }
    // The armies massed on the near slopes: rows of spears.
    Ridge spears = near;
    for (int s = 0; s < 2 * W; ++s) {
        const int column = s / 2;
        if (column > static_cast<int>(0.72f * W)) break;
        const int phase = column % 19;
        if (phase < 3) spears.top[static_cast<std::size_t>(s)] -= 70 + 20 * hash01(static_cast<std::uint32_t>(column / 19), 1, seed);
        else if (phase < 13) spears.top[static_cast<std::size_t>(s)] -= 24 + 6 * std::sin(static_cast<float>(phase) * 0.5f);
    }
    paintLand(canvas, spears, {hex(0x2e2430), hex(0x7a4a40), hex(0x241c26), 2, 80, 0.03f}, noise, &near);
    // The foreground, opening at the east end onto the flat ground where the two fighters meet.
    Ridge front = rolling(W, 0.95f * H, 16, 2.0f, seed + 6);
    for (std::size_t i = 0; i < front.top.size(); ++i) {
        const float u = static_cast<float>(i) * 0.5f / W;
        front.top[i] -= 90.0f * std::sin(u * 9.0f) * smoothstep(0.78f, 0.62f, u);
    }
    addCrowns(front, 40, 70, seed + 7);
    for (std::size_t i = 0; i < front.top.size(); ++i) {
        const float u = static_cast<float>(i) * 0.5f / W;
        front.top[i] = lerp(front.top[i], 0.9f * H, smoothstep(0.68f, 0.75f, u));
    }
    addPines(front, 16, 7, seed + 8, 0.7f * W, 1e9f);  // tufts of grass along the duel's ground
    paintLand(canvas, near, {hex(0x4a5a34), hex(0xb0a060), hex(0x2a3424), 5, 200, 0.12f}, noise, &front);
    paintLand(canvas, front, {hex(0x3a3026), hex(0x9a6a3a), hex(0x1e1814), 5, 130, 0.12f}, noise);
    glow(canvas, {0.86f * W, 0.9f * H}, 380, hex(0xffa050), 0.28f, 1.5f);  // the duel's ground, lit by the fires
    return canvas.toImage();
}

// ---- The looping flame ----

Image paintFire(int frame) {
    constexpr int W = 128;
    constexpr int H = 192;
    constexpr int kPeriod = 8;
    Canvas canvas(W, H);
    // The noise scrolls up by a quarter of its period each frame, so frame 4 would be frame 0 again.
    const float phase = static_cast<float>(frame) * kPeriod / 4.0f;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float v = (182.0f - static_cast<float>(y)) / 170.0f;  // 0 at the base, 1 at the tip
            if (v < -0.1f || v > 1.05f) continue;
            const float nx = static_cast<float>(x) / 32.0f;
            const float ny = static_cast<float>(y) / 32.0f + phase;
            const float n1 = tileNoise(nx, ny, kPeriod, 0xf1aeu);
            const float n2 = tileNoise(nx * 2.0f, ny * 2.0f, kPeriod, 0xf1afu);
            const float sway = 0.22f * v * v * std::sin(2 * kPi * (static_cast<float>(frame) / 4.0f) + v * 3.0f);
            const float u = (static_cast<float>(x) + 0.5f - 64.0f) / 54.0f - sway - 0.3f * v * n1;
            // A teardrop, round at the base and drawn out into a tip, its edge licked into tongues.
            const float body = std::sqrt(clamp01(v / 0.16f + 0.1f)) * std::pow(clamp01(1.0f - v), 1.35f);
            const float width = body * (0.9f + 0.3f * n2);
            const float heat = width > 0 ? 1.0f - std::abs(u) / width : -1.0f;
            const float tongues = heat + 0.55f * n2 * v - 0.1f * v;
            const float a = smoothstep(0.0f, 0.12f, tongues);
            const float halo = 0.35f * smoothstep(-0.6f, 0.0f, heat) * (1.0f - v) * clamp01(v * 6 + 0.6f);
            if (a <= 0 && halo <= 0) continue;
            const float t = clamp01(heat * 1.45f - 0.45f * v + 0.12f * n1);
            const Rgb c = a > 0 ? ramp({hex(0xb8201a), hex(0xf2541c), hex(0xff9a26), hex(0xffd44a), hex(0xfff6c8)}, t) : hex(0xff7a2a);
            canvas.set(x, y, c, clamp01(std::max(a, halo)));
        }
    }
    return canvas.toImage(hex(0xff7a2a));
}

// ---- The closing picture: the player's banner over the town they took ----

// The skin's emblem as the player icons draw it, in gold with a dark outline, `size` pixels square.
Image emblemOf(const std::string& skin, int size) {
    const std::string_view subject = std::string_view(skin).substr(skin.rfind('_') + 1);
    const Figure figure = figureFor(skin).value_or(figureFor(subject).value_or(emblemFor(hashText(skin))));
    Canvas canvas(size, size);
    const Frame frame{-1.0f / 0.9f, -1.0f / 0.9f, 2.0f / 0.9f};
    std::vector<Sdf> bodies;
    for (const Layer& layer : figure.layers) {
        if (layer.body) bodies.push_back(layer.shape);
    }
    const Sdf silhouette = unite(bodies);
    ArtKit::fill(canvas, frame, moved(grown(silhouette, 0.06f), {0.04f, 0.06f}), kInk, 0.35f, 0.08f);
    ArtKit::fill(canvas, frame, grown(silhouette, 0.06f), hex(0x4a2a08));
    for (const Layer& layer : figure.layers) {
        const Rgb c = mix(kGoldDeep, hex(0xffe9a0), layer.grey);
        if (!layer.body) {
            ArtKit::fill(canvas, frame, layer.shape, mix(hex(0x7a4a10), kGold, layer.grey * 0.6f));
            continue;
        }
        const Sdf& shape = layer.shape;
        ArtKit::fill(canvas, frame, shape, c, 1, 0, [&shape](P p) {
            return 1.0f - 0.3f * (1.0f - coverage(shape, {p.x + 0.07f, p.y + 0.09f}, 0.16f));
        });
    }
    return canvas.toImage(hex(0x4a2a08));
}

Image paintFinal(const std::string& skin) {
    constexpr int S = 720;
    Canvas canvas(S, S);
    const std::uint32_t seed = hashText(skin);
    const CoarseNoise noise(S, S, 8, 5, 3, 0xf17a1u);
    paintSky(canvas, {hex(0x4a6ab8), hex(0x8ab0e0), hex(0xf8d8a0), hex(0xffe8b8)}, 0.72f * S, noise, 0.02f);
    // Rays of the morning behind the banner.
    const P sun{360, 300};
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            const float dx = static_cast<float>(x) - sun.x;
            const float dy = static_cast<float>(y) - sun.y;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r >= 420.0f || r < 1.0f) continue;
            // cos(12 a) as the real part of (cos a + i sin a)^12, by squaring: twelve rays without a
            // trigonometric call.
            float re = dx / r;
            float im = dy / r;
            const auto square = [](float& a, float& b) {
                const float t = a * a - b * b;
                b = 2 * a * b;
                a = t;
            };
            square(re, im);  // ^2
            square(re, im);  // ^4
            const float re4 = re;
            const float im4 = im;
            square(re, im);  // ^8
            const float cur = re * re4 - im * im4;  // the real part of ^8 times ^4
            const float ray = smoothstep(0.55f, 1.0f, cur) * smoothstep(420.0f, 60.0f, r);
            if (ray > 0) canvas.blend(x, y, hex(0xfff4d0), ray * 0.3f);
            if (r < 300.0f) canvas.blend(x, y, hex(0xfff0c0), 0.55f * (1 - r / 300) * std::sqrt(1 - r / 300));  // the sun's glow
        }
    }
    paintClouds(canvas, 0.14f * S, 0.26f * S, hex(0xffffff), 0.5f, noise);
    Ridge hills = rolling(S, 0.68f * S, 20, 2.0f, seed + 1);
    addPines(hills, 30, 20, 0x77u);
    paintLand(canvas, hills, {hex(0x5a8a6a), hex(0xb8d89a), hex(0x4a7a5a), 3, 120, 0.05f}, noise);
    // The town: a wall with towers round roofs, on its hill.
    Ridge hill = rolling(S, 0.8f * S, 10, 1.0f, seed + 2);
    paintLand(canvas, hill, {hex(0x7aa85a), hex(0xd0e08a), hex(0x4a7a3a), 5, 200, 0.1f}, noise);
    const Rgb stone = hex(0xd8c8b0);
    constexpr float kHomes[][3] = {{200, 560, 52}, {270, 548, 46}, {450, 548, 46}, {520, 560, 52}, {330, 570, 40}, {400, 574, 42}};
    for (std::uint32_t i = 0; i < std::size(kHomes); ++i) {
        const float* h = kHomes[i];
        house(canvas, {h[0], h[1]}, h[2], hex(0xf0e0c0), i % 2 ? hex(0x3f7fe0) : hex(0xd05a3a), true, false, i + 1);
    }
    const float wallTop = 590;
    // The battlements: one merlon repeated every 36 pixels along the wall's top.
    const Sdf merlon = box({0, wallTop - 10}, 11, 12, 2);
    const Sdf merlons = [merlon](P p) {
        const float x = std::clamp(p.x, 110.0f, 614.0f) - 110.0f;
        const float slot = std::round(x / 36.0f) * 36.0f + 110.0f;
        return merlon({p.x - slot, p.y});
    };
    const Sdf wall = unite(box({360, wallTop + 50}, 260, 52, 3), merlons);
    part(canvas, wall, stone, 4, 0.3f);
    for (const float tx : {110.0f, 610.0f}) {
        const Sdf tower = box({tx, wallTop + 10}, 46, 100, 3);
        part(canvas, tower, hex(0xe4d6c0), 4, 0.35f);
        part(canvas, polygon({{tx - 60, wallTop - 86}, {tx, wallTop - 170}, {tx + 60, wallTop - 86}}), kBlue, 4, 0.35f);
        fill(canvas, box({tx, wallTop - 20}, 10, 18, 8), hex(0x2a2030));
    }
    part(canvas, box({360, wallTop + 70}, 44, 32, 3), hex(0x5a3a26), 4);  // the gate
    fill(canvas, intersect(box({360, wallTop + 70}, 40, 28), [](P p) { return std::fmod(std::abs(p.x - 360) + 1000, 16) < 3 ? -1.0f : 1.0f; }), hex(0x2a1a14));
    // The banner: a tall pole, the cloth waving, the skin's emblem on it.
    constexpr float poleX = 360;
    part(canvas, capsule({poleX, 620}, {poleX, 70}, 8), hex(0x6a4428), 4);
    part(canvas, circle({poleX, 64}, 16), kGold, 4);
    constexpr float kTop = 92;
    constexpr float kBottom = 420;
    constexpr float kWidth = 300;
    constexpr float kLeft = poleX - kWidth * 0.5f;
    // The cloth's edges waving along its length, the fly end cut into a swallowtail; written out
    // directly (the largest of the distances to each edge) since the cloth covers a sixth of the picture.
    const Sdf clothShape = [](P p) {
        const float wave = 14 * std::sin((p.x - kLeft) * 0.024f);
        const float t = clamp01((p.y - kTop) / (kBottom - kTop));
        const float fly = kLeft + kWidth + 14 * std::sin(kWidth * 0.024f) - 44 * (1 - std::abs(t * 2 - 1));
        return std::max(std::max(kTop + wave - p.y, p.y - kBottom - wave), std::max(p.x - fly, kLeft - p.x));
    };
    // The cloth hangs from a crossbar, centred on the pole, and falls in soft folds.
    part(canvas, capsule({poleX - kWidth * 0.55f, kTop - 4}, {poleX + kWidth * 0.55f, kTop - 4}, 7), hex(0x6a4428), 4);
    fill(canvas, grown(clothShape, 5), kInk);
    const auto lit = litShape(clothShape, 6, 0.3f);
    fill(canvas, clothShape, kBlue, 1, 0, [&lit, poleX](P p) {
        return lit(p) * (1.0f - 0.14f * (0.5f + 0.5f * std::sin((p.x - poleX) * 0.105f + 0.6f * std::sin(p.y * 0.02f))));
    });
    fill(canvas, outline(grown(clothShape, -16), 4), kGold);
    stamp(canvas, emblemOf(skin, 256), {poleX - 8, 252}, 0.92f);
    return canvas.toImage();
}

}  // namespace

std::optional<Image> paintStory(std::string_view name) {
    if (name == "story_forest") return paintValley(false);
    if (name == "story_forest_burnt") return paintValley(true);
    if (name == "story_space") return paintSpace();
    if (name == "story_comet") return paintComet();
    if (name == "story_boom") return paintBoom();
    if (name == "story_explosion") return paintExplosion();
    if (name == "story_fight") return paintFight();
    if (name == "story_panorama") return paintPanorama();
    if (name == "story_fighter_left") return warrior(kBlueTeam, 384, 512, true, false);
    if (name == "story_fighter_right") return warrior(kRedTeam, 384, 512, true, true);
    constexpr std::string_view kFire = "story_fire_";
    if (name.substr(0, kFire.size()) == kFire && name.size() == kFire.size() + 1) {
        const int frame = name.back() - '0';
        if (frame >= 0 && frame < 4) return paintFire(frame);
    }
    constexpr std::string_view kFinal = "story_final_";
    if (name.substr(0, kFinal.size()) == kFinal && name.size() > kFinal.size()) {
        const std::string skin(name.substr(kFinal.size()));
        if (skin == "skin_classic" || skin == "skin_crown") return paintFinal(skin);
    }
    return std::nullopt;
}

std::vector<ArtName> storyArtNames() {
    std::vector<ArtName> names;
    for (const char* name : {"story_forest", "story_forest_burnt", "story_space", "story_comet", "story_boom",
                             "story_explosion", "story_fight", "story_panorama", "story_fighter_left",
                             "story_fighter_right", "story_fire_0", "story_fire_1", "story_fire_2", "story_fire_3",
                             "story_final_skin_classic", "story_final_skin_crown"}) {
        names.push_back({name, ""});
    }
    return names;
}

}  // namespace territory::ContentArt
