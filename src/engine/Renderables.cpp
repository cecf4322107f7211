#include "engine/Renderables.h"

#include <algorithm>
#include <cmath>

#include "engine/RenderDevice.h"

namespace territory {

TextureRect SpriteRenderer::drawnRect() const {
    if (sourceRect.width > 0 && sourceRect.height > 0) return sourceRect;
    if (texture == nullptr) return {};
    return {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

float2 SpriteRenderer::localSize() const {
    const TextureRect r = drawnRect();
    return float2{r.width, r.height} / pixelsPerUnit;
}

const ITextLayout::Run& TextRenderer::run(ITextLayout& layout, float pixelHeight) const {
    const bool atlasChanged = cache_.run.atlas != nullptr && cache_.run.atlas->version() != cache_.atlasVersion;
    if (cache_.layout != &layout || cache_.pixelHeight != pixelHeight || cache_.text != text || atlasChanged) {
        cache_.run = layout.layout(text, pixelHeight);
        cache_.text = text;
        cache_.pixelHeight = pixelHeight;
        cache_.layout = &layout;
        cache_.atlasVersion = cache_.run.atlas != nullptr ? cache_.run.atlas->version() : 0;
    }
    return cache_.run;
}

void SpriteShapeRenderer::setOutline(std::vector<float2> outline) {
    outline_ = std::move(outline);
    triangulated_ = false;
}

std::span<const int> SpriteShapeRenderer::triangles() const {
    if (!triangulated_) {
        triangles_.clear();
        triangulatePolygon(outline_, triangles_);
        triangulated_ = true;
    }
    return triangles_;
}

namespace {

// Twice the signed area of a, b, c in double precision, so nearly collinear corners still get a sign.
double turn(float2 a, float2 b, float2 c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

}  // namespace

void triangulatePolygon(std::span<const float2> outline, std::vector<int>& out) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) area += turn({0, 0}, outline[i], outline[(i + 1) % n]);
    // Clip ears as if the outline ran counter-clockwise.
    const double sign = area < 0 ? -1.0 : 1.0;
    float extent = 0;
    for (const float2 p : outline) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
    // Corners flatter than this relative to the outline's size count as straight.
    const double flat = static_cast<double>(extent) * extent * 1e-9;

    std::vector<int> left(n);
    for (std::size_t i = 0; i < n; ++i) left[i] = static_cast<int>(i);
    const auto at = [&](std::size_t k) { return outline[static_cast<std::size_t>(left[k])]; };

    std::size_t i = 0;
    std::size_t misses = 0;  // corners tried in a row without clipping one
    while (left.size() > 3) {
        const std::size_t m = left.size();
        if (misses > m) {
            // No clean ear (a self-crossing outline): take any convex corner so the rest still fills.
            bool cut = false;
            for (std::size_t k = 0; k < m && !cut; ++k) {
                const std::size_t p = (k + m - 1) % m, q = (k + 1) % m;
                if (sign * turn(at(p), at(k), at(q)) > flat) {
                    out.insert(out.end(), {left[p], left[k], left[q]});
                    left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
                    cut = true;
                }
            }
            if (!cut) return;
            misses = 0;
            continue;
        }
        i %= m;
        const std::size_t p = (i + m - 1) % m, q = (i + 1) % m;
        const float2 a = at(p), b = at(i), c = at(q);
        const double t = sign * turn(a, b, c);
        if (std::abs(t) <= flat) {
            // A straight (or doubled-back) corner adds no area: drop it.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            misses = 0;
            continue;
        }
        bool ear = t > 0;
        for (std::size_t k = 0; k < m && ear; ++k) {
            if (k == p || k == i || k == q) continue;
            const float2 v = at(k);
            if (v == a || v == b || v == c) continue;  // a vertex visited twice does not block
            ear = !(sign * turn(a, b, v) >= 0 && sign * turn(b, c, v) >= 0 && sign * turn(c, a, v) >= 0);
        }
        if (ear) {
            out.insert(out.end(), {left[p], left[i], left[q]});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            misses = 0;
        } else {
            ++i;
            ++misses;
        }
    }
    if (std::abs(turn(at(0), at(1), at(2))) > flat) out.insert(out.end(), {left[0], left[1], left[2]});
}

}  // namespace territory
