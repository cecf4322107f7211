/*
 * Builds the pictures' raw material: hashes, tiling noise, colours, shapes and the canvas they are
 * painted on. A shape is a function giving the signed distance from a point to its outline,
 * negative inside, and the combining functions wrap such functions in new ones. Filling samples a
 * shape at pixel centres, turns distance into coverage and blends the colour over what is already
 * there, so the order of fills is the order of the layers. A frame ties pixels to shape units. The
 * canvas keeps colour multiplied by alpha in floats until toImage divides it out and rounds to
 * bytes.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "presentation/ContentArt.h"

namespace territory::ArtKit {
namespace {

constexpr float kPi = 3.14159265358979f;

// The remainder takes the sign of the dividend in C++, so -1 with a period of 8 gives -1 first and
// then 7. The period must be positive.
int wrapIndex(int i, int period) {
    const int m = i % period;
    return m < 0 ? m + period : m;
}

// floor() as an int without the library call; the painters' coordinates stay far inside int range.
int floorInt(float x) {
    // The cast cuts toward zero: -0.25 becomes 0, which lies above x, so the result steps down to
    // -1, while -2.0 stays -2.
    const int i = static_cast<int>(x);
    return x < static_cast<float>(i) ? i - 1 : i;
}

// An index at most one period outside 0..period-1, brought back inside.
int wrapNear(int i, int period) { return i < 0 ? i + period : (i >= period ? i - period : i); }

// Slope and curvature are both zero at 0 and 1, so neighbouring lattice cells meet without a
// visible crease.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Sixteen evenly spread unit directions, the gradients a lattice point may take.
constexpr P kGradients[16] = {
    P{1.0000000f, 0.0000000f},
    P{0.9238795f, 0.3826834f},
    P{0.7071068f, 0.7071068f},
    P{0.3826834f, 0.9238795f},
    P{0.0000000f, 1.0000000f},
    P{-0.3826834f, 0.9238795f},
    P{-0.7071068f, 0.7071068f},
    P{-0.9238795f, 0.3826834f},
    P{-1.0000000f, 0.0000000f},
    P{-0.9238795f, -0.3826834f},
    P{-0.7071068f, -0.7071068f},
    P{-0.3826834f, -0.9238795f},
    P{-0.0000000f, -1.0000000f},
    P{0.3826834f, -0.9238795f},
    P{0.7071068f, -0.7071068f},
    P{0.9238795f, -0.3826834f},
};

// The indices must already be wrapped, so that cells on opposite edges of the tile ask for the
// same gradient and the noise joins up.
P gradientAt(int ix, int iy, std::uint32_t seed) {
    const std::uint32_t h =
        mix32(static_cast<std::uint32_t>(ix) * 0x9E3779B1u + static_cast<std::uint32_t>(iy) * 0x85EBCA77u + seed);
    // The top four bits give 0..15, exactly the size of the table; the two have to change
    // together.
    return kGradients[h >> 28];
}

}  // namespace

// Each step can be undone (a shift-xor or a product with an odd number), so different inputs never
// collide here. Zero stays zero.
std::uint32_t mix32(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    v ^= v >> 16;
    return v;
}

// FNV-1a with a final mix to spread the last characters over all the bits. Emblems are picked by
// this value, so a change here gives names without a figure of their own a different picture.
std::uint32_t hashText(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char ch : text) {
        // Plain char may be signed; without the cast, characters above 127 would hash differently
        // from platform to platform.
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;
    }
    return mix32(h);
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 itself is
// never reached.
float hash01(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
    const std::uint32_t h = mix32(a * 0x9E3779B1u ^ mix32(b * 0xC2B2AE35u + seed * 0x27D4EB2Fu));
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// x and y count lattice cells, and the pattern repeats after period cells. Each corner's gradient
// is dotted with the offset from that corner and the four results are blended, so the value at a
// lattice point itself is zero.
float tileNoise(float x, float y, int period, std::uint32_t seed) {
    const int ix = floorInt(x);
    const int iy = floorInt(y);
    const float tx = x - static_cast<float>(ix);
    const float ty = y - static_cast<float>(iy);
    const int x0 = wrapIndex(ix, period);
    const int x1 = x0 + 1 == period ? 0 : x0 + 1;
    const int y0 = wrapIndex(iy, period);
    const int y1 = y0 + 1 == period ? 0 : y0 + 1;
    const auto corner = [&](int cx, int cy, float ox, float oy) {
        const P g = gradientAt(cx, cy, seed);
        return g.x * ox + g.y * oy;
    };
    const float n00 = corner(x0, y0, tx, ty);
    const float n10 = corner(x1, y0, tx - 1.0f, ty);
    const float n01 = corner(x0, y1, tx, ty - 1.0f);
    const float n11 = corner(x1, y1, tx - 1.0f, ty - 1.0f);
    const float u = fade(tx);
    const float v = fade(ty);
    // Plain gradient noise peaks near +-0.7; stretch it to fill about [-1, 1].
    return 1.4f * lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
}

// Works out all gradients ahead, since the noise is read per pixel. Cell counts double per octave
// and stay whole, so every octave closes at the tile's edge; memory grows fourfold with each one.
TileFbm::TileFbm(int period, int octaves, std::uint32_t seed, float gain) {
    float weight = 1;
    float total = 0;
    int cells = period;
    for (int o = 0; o < octaves; ++o) {
        Octave octave{cells, weight, {}};
        octave.gradients.resize(static_cast<std::size_t>(cells) * cells);
        for (int y = 0; y < cells; ++y) {
            for (int x = 0; x < cells; ++x) {
                // A separate seed per octave, or the same lattice index would carry the same
                // gradient in all of them and the layers would echo each other near the origin.
                octave.gradients[static_cast<std::size_t>(y) * cells + x] =
                    gradientAt(x, y, seed + static_cast<std::uint32_t>(o) * 1013u);
            }
        }
        octaves_.push_back(std::move(octave));
        total += weight;
        weight *= gain;
        cells *= 2;
    }
    // Weights are scaled to sum to 1.4, the stretch tileNoise uses. With a gain of 0.5 and three
    // octaves, 1, 0.5 and 0.25 total 1.75 and become 0.8, 0.4 and 0.2.
    for (Octave& octave : octaves_) octave.weight *= 1.4f / total;
}

// u and v run 0..1 across the tile, unlike tileNoise, which takes lattice cells.
float TileFbm::operator()(float u, float v) const {
    float sum = 0;
    for (const Octave& o : octaves_) {
        const float x = u * static_cast<float>(o.cells);
        const float y = v * static_cast<float>(o.cells);
        const int ix = floorInt(x);
        const int iy = floorInt(y);
        const float tx = x - static_cast<float>(ix);
        const float ty = y - static_cast<float>(iy);
        // Positions stay within a cell or two of the tile, so one step of wrapping is enough.
        const int x0 = ix >= 0 && ix < o.cells ? ix : wrapIndex(ix, o.cells);
        // Inside the tile the index is used as it stands; the slower remainder runs only for
        // points outside.
        const int y0 = iy >= 0 && iy < o.cells ? iy : wrapIndex(iy, o.cells);
        const int x1 = x0 + 1 == o.cells ? 0 : x0 + 1;
        const int y1 = y0 + 1 == o.cells ? 0 : y0 + 1;
        const P* row0 = o.gradients.data() + static_cast<std::size_t>(y0) * o.cells;
        const P* row1 = o.gradients.data() + static_cast<std::size_t>(y1) * o.cells;
        const float n00 = row0[x0].x * tx + row0[x0].y * ty;
        const float n10 = row0[x1].x * (tx - 1.0f) + row0[x1].y * ty;
        const float n01 = row1[x0].x * tx + row1[x0].y * (ty - 1.0f);
        const float n11 = row1[x1].x * (tx - 1.0f) + row1[x1].y * (ty - 1.0f);
        const float fu = fade(tx);
        sum += o.weight * lerp(lerp(n00, n10, fu), lerp(n01, n11, fu), fade(ty));
    }
    return sum;
}

// Moves the signed noise to 0..1: 0 becomes 0.5 and -0.4 becomes 0.3.
float TileFbm::unit(float u, float v) const { return clamp01(0.5f + 0.5f * (*this)(u, v)); }

// Puts one point in each cell, stored relative to that cell's corner. A jitter of 0 leaves it at
// the centre, 1 lets it fall anywhere in the cell; more would push points out of their cells,
// while the lookup searches just the adjoining ones.
TileCells::TileCells(int period, std::uint32_t seed, float jitter) : period_(period) {
    const auto count = static_cast<std::size_t>(period) * period;
    px_.resize(count);
    py_.resize(count);
    id_.resize(count);
    for (int y = 0; y < period; ++y) {
        for (int x = 0; x < period; ++x) {
            const std::uint32_t h =
                mix32(static_cast<std::uint32_t>(x) * 0x9E3779B1u + static_cast<std::uint32_t>(y) * 0x85EBCA77u + seed);
            const std::size_t i = static_cast<std::size_t>(y) * period + x;
            // The low half of the hash places x and the high half y, so the two are not tied to
            // each other.
            px_[i] = 0.5f + jitter * (static_cast<float>(h & 0xFFFF) / 65536.0f - 0.5f);
            py_[i] = 0.5f + jitter * (static_cast<float>(h >> 16) / 65536.0f - 0.5f);
            // Mixed again so that a cell's id does not follow from where its point lies.
            id_[i] = mix32(h + 0x68E31DA4u);
        }
    }
}

// Finds the nearest and second nearest points among the 3x3 cells around the sample. Distances are
// in cells, not tile units: with a period of 8, an f1 of 0.5 is a sixteenth of the tile.
CellSample TileCells::operator()(float u, float v) const {
    const float x = u * static_cast<float>(period_);
    const float y = v * static_cast<float>(period_);
    const int ix = floorInt(x);
    const int iy = floorInt(y);
    const float fx = x - static_cast<float>(ix);
    const float fy = y - static_cast<float>(iy);
    const int wx = wrapIndex(ix, period_);
    const int wy = wrapIndex(iy, period_);
    float best1 = 1e9f;
    float best2 = 1e9f;
    CellSample out;
    for (int oy = -1; oy <= 1; ++oy) {
        const int row = wrapNear(wy + oy, period_) * period_;
        for (int ox = -1; ox <= 1; ++ox) {
            const auto i = static_cast<std::size_t>(row + wrapNear(wx + ox, period_));
            // The point comes from the wrapped cell but its position uses the unwrapped offset, so
            // distances run on smoothly across the tile's edge.
            const float dx = fx - (static_cast<float>(ox) + px_[i]);
            const float dy = fy - (static_cast<float>(oy) + py_[i]);
            const float d2 = dx * dx + dy * dy;
            if (d2 < best1) {
                // The old nearest has to move down to second before it is overwritten, which keeps
                // f1 <= f2.
                best2 = best1;
                best1 = d2;
                out.id = id_[i];
                out.dx = dx;
                out.dy = dy;
            } else if (d2 < best2) {
                best2 = d2;
            }
        }
    }
    out.f1 = std::sqrt(best1);
    out.f2 = std::sqrt(best2);
    return out;
}

Rgb hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}

// Hue is in turns and wraps: 1.25 becomes 0.25, which is sector 1 at its midpoint, giving {0.5, 1,
// 0} at full saturation and value.
Rgb hsv(float h, float s, float v) {
    h = h - std::floor(h);
    const float f = h * 6.0f;
    // A tiny negative hue can round to exactly 1 after wrapping; the remainder sends sector 6 back
    // to 0, red.
    const int sector = static_cast<int>(f) % 6;
    const float t = f - std::floor(f);
    const float p = v * (1 - s);
    const float q = v * (1 - s * t);
    const float r = v * (1 - s * (1 - t));
    switch (sector) {
    case 0: return {v, r, p};
    case 1: return {q, v, p};
    case 2: return {p, v, r};
    case 3: return {p, q, v};
    case 4: return {r, p, v};
    default: return {v, p, q};
    }
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

// Source-over on premultiplied colour: white at 0.5 on an empty pixel stores 0.5 in all four
// channels, and a second time gives 0.75. There is no bounds check, so x and y must lie on the
// canvas.
void Canvas::blend(int x, int y, Rgb c, float a) {
    float* p = px_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    const float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

// Replaces the pixel instead of blending, but still multiplies by alpha, as colour() and blend()
// expect.
void Canvas::set(int x, int y, Rgb c, float a) {
    float* p = px_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = c.r * a;
    p[1] = c.g * a;
    p[2] = c.b * a;
    p[3] = a;
}

float Canvas::alpha(int x, int y) const { return px_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3]; }

Rgb Canvas::colour(int x, int y) const {
    const float* p = px_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    // An empty pixel has no colour to recover, and dividing by its alpha would fail.
    if (p[3] <= 0.0f) return {};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
}

// Writes straight, not premultiplied, alpha. Pixels whose alpha would round to zero take the matte
// colour, so that filtering a scaled picture does not draw a foreign colour in from its clear
// surroundings.
Image Canvas::toImage(Rgb matte) const {
    Image image(width_, height_);
    const auto byte = [](float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float a = alpha(x, y);
            const Rgb c = a > 0.5f / 255.0f ? colour(x, y) : matte;
            std::uint8_t* out = image.at(x, y);
            out[0] = byte(c.r);
            out[1] = byte(c.g);
            out[2] = byte(c.b);
            out[3] = byte(a);
        }
    }
    return image;
}

Sdf circle(P centre, float radius) {
    return [=](P p) { return std::hypot(p.x - centre.x, p.y - centre.y) - radius; };
}

Sdf ellipse(P centre, float rx, float ry) {
    // Distance scaled by the local gradient: exact on the outline, close enough around it for edges.
    return [=](P p) {
        const float qx = (p.x - centre.x) / rx;
        const float qy = (p.y - centre.y) / ry;
        const float k1 = std::hypot(qx, qy);
        const float k2 = std::hypot(qx / rx, qy / ry);
        // The gradient vanishes at the centre, so the division below is avoided there and the
        // depth to the nearest side returned.
        if (k2 < 1e-6f) return -std::min(rx, ry);
        return k1 * (k1 - 1.0f) / k2;
    };
}

// hx and hy are half sizes that include the rounding: a larger round cuts into the corners and
// leaves the sides where they are. It should not exceed either half size.
Sdf box(P centre, float hx, float hy, float round) {
    return [=](P p) {
        const float dx = std::abs(p.x - centre.x) - hx + round;
        const float dy = std::abs(p.y - centre.y) - hy + round;
        const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
        // Outside, the first term measures to the inner, unrounded box; inside it is zero and the
        // larger of dx and dy gives the depth to the nearest side.
        return outside + std::min(std::max(dx, dy), 0.0f) - round;
    };
}

Sdf capsule(P a, P b, float radius) { return taperedCapsule(a, b, radius, radius); }

Sdf taperedCapsule(P a, P b, float ra, float rb) {
    return [=](P p) {
        const float ex = b.x - a.x;
        const float ey = b.y - a.y;
        const float wx = p.x - a.x;
        const float wy = p.y - a.y;
        // The floor keeps a capsule with both ends at one point from dividing by zero; t is then 0
        // and the shape is a circle of radius ra.
        const float len2 = std::max(ex * ex + ey * ey, 1e-12f);
        // Clamping to the segment is what makes the ends round.
        const float t = std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f);
        return std::hypot(wx - ex * t, wy - ey * t) - lerp(ra, rb, t);
    };
}

// Takes the least squared distance to any edge and flips the sign at each edge crossed by a
// sideways ray, so winding order does not matter. The last point joins the first by itself; the
// list must not be empty.
Sdf polygon(std::vector<P> points) {
    return [pts = std::move(points)](P p) {
        const std::size_t n = pts.size();
        float d = (p.x - pts[0].x) * (p.x - pts[0].x) + (p.y - pts[0].y) * (p.y - pts[0].y);
        float sign = 1.0f;
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const float ex = pts[j].x - pts[i].x;
            const float ey = pts[j].y - pts[i].y;
            const float wx = p.x - pts[i].x;
            const float wy = p.y - pts[i].y;
            const float t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-12f), 0.0f, 1.0f);
            const float bx = wx - ex * t;
            const float by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            // One end of an edge counts and the other does not, so a ray through a shared corner
            // is not counted twice and the sign does not flip back by mistake.
            const bool c1 = p.y >= pts[i].y;
            const bool c2 = p.y < pts[j].y;
            const bool c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

// Angles start at up and grow clockwise, with y pointing down. w is half the stroke's width and
// the ends are round: a middle angle of 0 with a half span of pi/2 is the arch of the padlock's
// shackle.
Sdf arc(P centre, float radius, float w, float midAngle, float halfSpan) {
    const P endA{centre.x + radius * std::sin(midAngle - halfSpan), centre.y - radius * std::cos(midAngle - halfSpan)};
    const P endB{centre.x + radius * std::sin(midAngle + halfSpan), centre.y - radius * std::cos(midAngle + halfSpan)};
    return [=](P p) {
        const float qx = p.x - centre.x;
        const float qy = p.y - centre.y;
        float diff = std::atan2(qx, -qy) - midAngle;
        // Brings the difference into -pi..pi, so an arc may cross the seam of atan2: middle angle
        // 3 and point angle -3 differ by -6, which becomes about 0.28.
        diff -= 2.0f * kPi * std::floor((diff + kPi) / (2.0f * kPi));
        if (std::abs(diff) <= halfSpan) return std::abs(std::hypot(qx, qy) - radius) - w;
        return std::min(std::hypot(p.x - endA.x, p.y - endA.y), std::hypot(p.x - endB.x, p.y - endB.y)) - w;
    };
}

// Outer and inner corners alternate, so five points make ten corners 36 degrees apart; with no
// turn the first tip points up.
Sdf star(P centre, int points, float outer, float inner, float turn) {
    std::vector<P> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = turn + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back({centre.x + r * std::sin(angle), centre.y - r * std::cos(angle)});
    }
    return polygon(std::move(corners));
}

Sdf unite(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](P p) { return std::min(a(p), b(p)); };
}

Sdf unite(std::vector<Sdf> shapes) {
    return [list = std::move(shapes)](P p) {
        // An empty list leaves a shape that is far from everywhere and so paints nothing.
        float d = 1e9f;
        for (const Sdf& s : list) d = std::min(d, s(p));
        return d;
    };
}

Sdf subtract(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](P p) { return std::max(a(p), -b(p)); };
}

Sdf intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](P p) { return std::max(a(p), b(p)); };
}

// Where the distances differ by k or more this is the plain union. Nearer the joint it fills in
// the crease, by k/4 where both are equal. k must not be zero.
Sdf blendUnite(Sdf a, Sdf b, float k) {
    return [a = std::move(a), b = std::move(b), k](P p) {
        const float da = a(p);
        const float db = b(p);
        const float h = clamp01(0.5f + 0.5f * (db - da) / k);
        return lerp(db, da, h) - k * h * (1.0f - h);
    };
}

// A negative r shrinks the shape, as the radar shield uses to keep its rings off the rim.
Sdf grown(Sdf a, float r) {
    return [a = std::move(a), r](P p) { return a(p) - r; };
}

// The band reaches w to each side of the old outline, so the line is 2w wide.
Sdf outline(Sdf a, float w) {
    return [a = std::move(a), w](P p) { return std::abs(a(p)) - w; };
}

// Only the half with x >= 0 is ever asked for; anything the shape has at negative x is lost.
Sdf mirrored(Sdf a) {
    return [a = std::move(a)](P p) { return a({std::abs(p.x), p.y}); };
}

Sdf moved(Sdf a, P by) {
    return [a = std::move(a), by](P p) { return a({p.x - by.x, p.y - by.y}); };
}

// Turns the asked point backwards, which turns the shape forwards: clockwise for a positive angle,
// since y points down.
Sdf rotated(Sdf a, float angle, P pivot) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return [a = std::move(a), c, s, pivot](P p) {
        const float dx = p.x - pivot.x;
        const float dy = p.y - pivot.y;
        return a({pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c});
    };
}

Sdf scaled(Sdf a, float k, P pivot) {
    return [a = std::move(a), k, pivot](P p) {
        // Multiplying by k turns the result back into outer units; without it edges would come out
        // k times too wide or narrow.
        return a({pivot.x + (p.x - pivot.x) / k, pivot.y + (p.y - pivot.y) / k}) * k;
    };
}

// Half on the outline, full at edge/2 inside and zero at edge/2 outside.
float coverage(const Sdf& shape, P p, float edge) { return clamp01(0.5f - shape(p) / edge); }

namespace {

// Walks the canvas in blocks and skips a block whose centre lies well outside the shape: the distance
// bounds how near the outline can come, so nothing in the block would be painted.
template <class Distance>
void paintBlocks(Canvas& canvas, const Frame& frame, const Distance& distance, Rgb c, float a, float soft,
                 const std::function<float(P)>& shade) {
    constexpr int kBlock = 8;
    // The frame's size spans the longer side, so pixels are square: a 64x256 canvas with size 2
    // covers 0.5 across.
    const float pixel = frame.size / static_cast<float>(std::max(canvas.width(), canvas.height()));
    const float edge = pixel + soft;
    // Half the diagonal of a block plus the width of the edge, with 30% to spare because ellipses,
    // blends and sampled shapes give only approximate distances. A shape that overstates its
    // distance by more would lose whole blocks.
    const float reach = 1.3f * 0.7072f * kBlock * pixel + edge;
    const auto at = [&](float x, float y) {
        return P{frame.x0 + (x + 0.5f) * pixel, frame.y0 + (y + 0.5f) * pixel};
    };
    for (int by = 0; by < canvas.height(); by += kBlock) {
        for (int bx = 0; bx < canvas.width(); bx += kBlock) {
            const float centre = distance(at(static_cast<float>(bx) + kBlock * 0.5f - 0.5f,
                                             static_cast<float>(by) + kBlock * 0.5f - 0.5f));
            if (centre > reach) continue;
            const int yEnd = std::min(by + kBlock, canvas.height());
            const int xEnd = std::min(bx + kBlock, canvas.width());
            for (int y = by; y < yEnd; ++y) {
                for (int x = bx; x < xEnd; ++x) {
                    const P p = at(static_cast<float>(x), static_cast<float>(y));
                    float t = clamp01(0.5f - distance(p) / edge);
                    // Soft edges ease in and out; crisp ones keep the linear ramp, which matches
                    // pixel coverage.
                    if (soft > 0) t = t * t * (3.0f - 2.0f * t);
                    if (t <= 0) continue;
                    canvas.blend(x, y, shade ? scale(c, shade(p)) : c, a * t);
                }
            }
        }
    }
}

}  // namespace

void fill(Canvas& canvas, const Frame& frame, const Sdf& shape, Rgb c, float a, float soft,
          const std::function<float(P)>& shade) {
    paintBlocks(canvas, frame, shape, c, a, soft, shade);
}

// The shape is drawn around its own origin and placed at centre, with the parts that cross an edge
// coming back in on the opposite one.
void fillTiled(Canvas& canvas, const Frame& frame, P centre, float reach, const Sdf& shape, Rgb c, float a,
               float soft) {
    const float half = frame.size * 0.5f;
    // Picks the nearest repeat of the symbol: in a frame of size 1 an offset of 0.9 becomes -0.1.
    const auto wrap = [&](float d) { return d - frame.size * std::floor((d + half) / frame.size); };
    const auto distance = [&](P p) {
        const P q{wrap(p.x - centre.x), wrap(p.y - centre.y)};
        // Far from the symbol, the distance to its reach is a cheap lower bound of the distance to it.
        const float bound = std::hypot(q.x, q.y) - reach;
        return bound > 0.1f * frame.size ? bound : shape(q);
    };
    paintBlocks(canvas, frame, distance, c, a, soft, nullptr);
}

// Pays for the shape once per grid point, then answers by blending four stored values, which is
// worthwhile for deeply nested shapes read many times. Details finer than a grid step are lost.
// Width and height must be at least 2.
Sdf sampled(const Sdf& shape, const Frame& frame, int width, int height) {
    const float pixel = frame.size / static_cast<float>(std::max(width, height));
    // Shared, because shapes are copied freely into other shapes; each copy would otherwise carry
    // the whole grid.
    auto grid = std::make_shared<std::vector<float>>(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            (*grid)[static_cast<std::size_t>(y) * width + x] =
                shape({frame.x0 + (static_cast<float>(x) + 0.5f) * pixel,
                       frame.y0 + (static_cast<float>(y) + 0.5f) * pixel});
        }
    }
    return [grid, frame, pixel, width, height](P p) {
        // Samples sit at pixel centres, hence the half: reading with the same frame and size lands
        // on stored values.
        const float gx = (p.x - frame.x0) / pixel - 0.5f;
        const float gy = (p.y - frame.y0) / pixel - 0.5f;
        const float cx = std::clamp(gx, 0.0f, static_cast<float>(width - 1));
        const float cy = std::clamp(gy, 0.0f, static_cast<float>(height - 1));
        // Stops one short of the last column, so a point on the right edge reads it with tx = 1
        // and not a value beyond the row.
        const int x0 = std::min(static_cast<int>(cx), width - 2);
        const int y0 = std::min(static_cast<int>(cy), height - 2);
        const float tx = cx - static_cast<float>(x0);
        const float ty = cy - static_cast<float>(y0);
        const float* row0 = grid->data() + static_cast<std::size_t>(y0) * width;
        const float* row1 = row0 + width;
        const float inside = lerp(lerp(row0[x0], row0[x0 + 1], tx), lerp(row1[x0], row1[x0 + 1], tx), ty);
        // Beyond the canvas the shape is at least as far as the canvas edge.
        return inside + std::hypot(gx - cx, gy - cy) * pixel;
    };
}

}  // namespace territory::ArtKit
