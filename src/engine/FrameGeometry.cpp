/*
 * Turns each kind of renderer into coloured triangles appended to the sink's vertex and index
 * buffers. Indices count from the start of the whole vertex buffer, so the base is read before
 * corners are pushed. Meshes and sprite shapes whose texture repeats go through emitTiledTriangle,
 * which cuts them along the tile borders with clipPolygon, so that a piece reads one copy of the
 * texture. Lines and sprite shapes take the world and camera maps apart, because line width and
 * the shapes' texture are measured in world units; meshes, sprites and texts get one combined map.
 */
#include "engine/FrameGeometry.h"

#include <algorithm>
#include <cmath>

namespace territory {

namespace {

// How far texture coordinates may stray past a tile border and still count as inside it.
constexpr float tileSlack = 1e-4f;
// A triangle spread over more tiles than this is drawn without cutting, its texture stretched, so a
// wild texture scale cannot stall the frame.
constexpr int maxTilesPerTriangle = 1024;

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// Texture coordinates (v down) of a point at tile coordinates t inside the tile whose corner is cell.
float2 uvInTile(float2 t, float2 cell) { return {clamp01(t.x - cell.x), clamp01(1.0f - (t.y - cell.y))}; }

// The index the next pushed vertex will have.
int vertexBase(const GeometrySink& sink) { return static_cast<int>(sink.vertices.size()); }

// A corner carrying both positions, so a cut made in tile space moves the screen point by the same
// fraction.
struct ClipVertex {
    float2 screen;
    float2 tile;
};

// Keeps the part of a convex polygon where side * (tile[axis] - bound) >= 0; returns the new count.
int clipPolygon(const ClipVertex* in, int n, ClipVertex* out, int axis, float bound, float side) {
    // Positive on the side that is kept: side 1 keeps what lies above the bound, -1 what lies
    // below. in and out must be different arrays, and an empty polygon stays empty.
    const auto distance = [&](const ClipVertex& v) { return side * ((axis == 0 ? v.tile.x : v.tile.y) - bound); };
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const float da = distance(a);
        const float db = distance(b);
        // A corner exactly on the bound counts as inside for both sides of it.
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) {
            // The crossing is worked out from the edge's lower end (in tile order), so the two tiles on
            // either side of a border get the very same point and no hairline crack opens between them.
            const bool flip = b.tile.x < a.tile.x || (b.tile.x == a.tile.x && b.tile.y < a.tile.y);
            const ClipVertex& p = flip ? b : a;
            const ClipVertex& q = flip ? a : b;
            const float dp = flip ? db : da;
            const float dq = flip ? da : db;
            // The two distances lie on different sides of zero, so the divisor is not 0. Changing
            // side negates both and leaves s alone. With tile x 0.5 and 1.5 and the bound at 1, s
            // is 0.5 and the cut falls at 1.
            const float s = dp / (dp - dq);
            out[m++] = {p.screen + (q.screen - p.screen) * s, p.tile + (q.tile - p.tile) * s};
        }
    }
    return m;
}

}  // namespace

void emitTiledTriangle(GeometrySink& sink, const float2 (&screen)[3], const float2 (&tiles)[3], Color color) {
    const float2 lo{std::min({tiles[0].x, tiles[1].x, tiles[2].x}), std::min({tiles[0].y, tiles[1].y, tiles[2].y})};
    const float2 hi{std::max({tiles[0].x, tiles[1].x, tiles[2].x}), std::max({tiles[0].y, tiles[1].y, tiles[2].y})};
    // The slack keeps rounding noise from opening another tile: a range of 0 to 1.00005 still ends
    // at 1. A triangle with no extent along an axis is given one tile there by the max below.
    const float x0 = std::floor(lo.x + tileSlack);
    const float y0 = std::floor(lo.y + tileSlack);
    const float x1 = std::max(std::ceil(hi.x - tileSlack), x0 + 1.0f);
    const float y1 = std::max(std::ceil(hi.y - tileSlack), y0 + 1.0f);
    const float tileCount = (x1 - x0) * (y1 - y0);
    // Written as a negation so that a NaN count also takes the uncut path. A spread of 40 by 30
    // tiles makes 1200 and is not cut; coordinates outside the first tile are then clamped to its
    // border.
    if (tileCount <= 1.0f || !(tileCount <= static_cast<float>(maxTilesPerTriangle))) {
        const int base = vertexBase(sink);
        for (int k = 0; k < 3; ++k) sink.vertices.push_back({screen[k], color, uvInTile(tiles[k], {x0, y0})});
        sink.indices.insert(sink.indices.end(), {base, base + 1, base + 2});
        return;
    }
    // Each clip plane adds at most one corner: a triangle cut by four planes has at most seven.
    ClipVertex a[8], b[8];
    for (float cy = y0; cy < y1; cy += 1.0f) {
        for (float cx = x0; cx < x1; cx += 1.0f) {
            // Each tile starts again from the whole triangle. The four clips swap a and b as
            // source and target, and the last one leaves its result in a.
            for (int k = 0; k < 3; ++k) a[k] = {screen[k], tiles[k]};
            int n = clipPolygon(a, 3, b, 0, cx, 1.0f);
            n = clipPolygon(b, n, a, 0, cx + 1.0f, -1.0f);
            n = clipPolygon(a, n, b, 1, cy, 1.0f);
            n = clipPolygon(b, n, a, 1, cy + 1.0f, -1.0f);
            // The tiles come from the bounding box, so some may miss the triangle: with corners
            // (0,0), (3,0) and (0,3) there are nine tiles, and the one at (2,2) ends up empty.
            if (n < 3) continue;
            const int base = vertexBase(sink);
            for (int k = 0; k < n; ++k) sink.vertices.push_back({a[k].screen, color, uvInTile(a[k].tile, {cx, cy})});
            // A clipped triangle is convex, so a fan from its first corner covers it: five corners
            // give 0-1-2, 0-2-3 and 0-3-4.
            for (int k = 1; k + 1 < n; ++k) sink.indices.insert(sink.indices.end(), {base, base + k, base + k + 1});
        }
    }
}

void emitMesh(GeometrySink& sink, const MeshRenderer& renderer, const Affine2D& toScreen) {
    const Mesh& mesh = renderer.mesh;
    const Material* material = renderer.material.get();
    const Color color = material != nullptr ? tint(material->color, renderer.color) : renderer.color;
    const bool textured = material != nullptr && material->texture != nullptr;
    const float2 scale = material != nullptr ? material->textureScale : float2{1, 1};
    const float2 offset = material != nullptr ? material->textureOffset : float2{0, 0};
    const std::size_t n = mesh.vertices.size();
    // A vertex without a texture coordinate counts as (0,0) and lands on the material's offset.
    const auto tileOf = [&](std::size_t i) { return (i < mesh.uv.size() ? mesh.uv[i] : float2{}) * scale + offset; };
    const auto valid = [n](int i) { return i >= 0 && static_cast<std::size_t>(i) < n; };

    // Most meshes read one copy of their texture: their vertices are shared by their triangles.
    float2 cell{0, 0};
    // Stays true without a texture, as there is then nothing to repeat.
    bool oneTile = true;
    if (textured && n > 0) {
        float2 lo = tileOf(0), hi = lo;
        for (std::size_t i = 1; i < n; ++i) {
            const float2 t = tileOf(i);
            lo = {std::min(lo.x, t.x), std::min(lo.y, t.y)};
            hi = {std::max(hi.x, t.x), std::max(hi.y, t.y)};
        }
        cell = {std::floor(lo.x + tileSlack), std::floor(lo.y + tileSlack)};
        // Coordinates 3.2 to 3.8 fit in cell 3 and read the texture from 0.2 to 0.8. Coordinates 0
        // to 2, from a texture scale of 2, do not fit, and the mesh is cut triangle by triangle.
        oneTile = hi.x <= cell.x + 1.0f + tileSlack && hi.y <= cell.y + 1.0f + tileSlack;
    }
    // Rounds down to whole triangles: of 8 indices, 6 are used.
    const std::size_t triangleIndices = mesh.triangles.size() / 3 * 3;
    if (oneTile) {
        const int base = vertexBase(sink);
        for (std::size_t i = 0; i < n; ++i) {
            // Every vertex is pushed, used or not, so that the mesh's own indices stay right once
            // base is added.
            sink.vertices.push_back({toScreen.apply(mesh.vertices[i].xy()), color, uvInTile(tileOf(i), cell)});
        }
        for (std::size_t t = 0; t < triangleIndices; t += 3) {
            const int* tri = &mesh.triangles[t];
            // One bad index drops its own triangle and leaves the others in place.
            if (!valid(tri[0]) || !valid(tri[1]) || !valid(tri[2])) continue;
            sink.indices.insert(sink.indices.end(), {base + tri[0], base + tri[1], base + tri[2]});
        }
        return;
    }
    for (std::size_t t = 0; t < triangleIndices; t += 3) {
        const int* tri = &mesh.triangles[t];
        if (!valid(tri[0]) || !valid(tri[1]) || !valid(tri[2])) continue;
        float2 screen[3], tiles[3];
        for (int k = 0; k < 3; ++k) {
            const auto v = static_cast<std::size_t>(tri[k]);
            screen[k] = toScreen.apply(mesh.vertices[v].xy());
            tiles[k] = tileOf(v);
        }
        emitTiledTriangle(sink, screen, tiles, color);
    }
}

void emitSprite(GeometrySink& sink, const SpriteRenderer& sprite, const Affine2D& toScreen) {
    const TextureRect rect = sprite.drawnRect();
    // The negated test also turns away a NaN scale.
    if (rect.width <= 0 || rect.height <= 0 || !(sprite.pixelsPerUnit > 0)) return;
    const float2 size = sprite.localSize();
    // The pivot is a fraction of the size and sits at the local origin: size (2,1) with pivot
    // (0.5,0) spans x from -1 to 1 and y from 0 to 1.
    const float x0 = -sprite.pivot.x * size.x;
    const float y0 = -sprite.pivot.y * size.y;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (sprite.texture != nullptr) {
        const auto w = static_cast<float>(sprite.texture->width());
        const auto h = static_cast<float>(sprite.texture->height());
        // The rectangle is in texture pixels with y growing downward, so rect.y is the top edge.
        u0 = rect.x / w;
        u1 = (rect.x + rect.width) / w;
        vTop = rect.y / h;
        vBottom = (rect.y + rect.height) / h;
    }
    // Flipping swaps texture coordinates only; the quad keeps its place.
    if (sprite.flipX) std::swap(u0, u1);
    if (sprite.flipY) std::swap(vTop, vBottom);
    const Color c = sprite.color;
    const int base = vertexBase(sink);
    sink.vertices.push_back({toScreen.apply({x0, y0}), c, {u0, vBottom}});
    sink.vertices.push_back({toScreen.apply({x1, y0}), c, {u1, vBottom}});
    sink.vertices.push_back({toScreen.apply({x1, y1}), c, {u1, vTop}});
    sink.vertices.push_back({toScreen.apply({x0, y1}), c, {u0, vTop}});
    sink.indices.insert(sink.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

float textPixelHeight(const TextRenderer& text, const Affine2D& toScreen) {
    // The length of the mapped y axis is the number of pixels per local unit of height, whatever
    // the rotation.
    const float h = text.size * length(toScreen.axisY);
    // Under half a pixel, or NaN, gives 0, which FrameBuilder takes as not drawable. Otherwise the
    // height is rounded to whole pixels: 23.6 gives 24, and emitText scales the glyphs back to
    // 23.6.
    if (!(h >= 0.5f)) return 0.0f;
    return std::max(1.0f, std::round(h));
}

void emitText(GeometrySink& sink, const TextRenderer& text, const ITextLayout::Run& run, float unitsPerPixel,
              const Affine2D& toScreen) {
    // Shifts the run so that its anchor falls on the local origin: a run 100 pixels wide starts at
    // 0, -50 or -100 for left, centre and right.
    const float ax = text.horizontal == HorizontalAnchor::Left     ? 0.0f
                     : text.horizontal == HorizontalAnchor::Center ? -0.5f * run.size.x
                                                                   : -run.size.x;
    const float ay = text.vertical == VerticalAnchor::Top      ? 0.0f
                     : text.vertical == VerticalAnchor::Middle ? -0.5f * run.size.y
                                                               : -run.size.y;
    // Run pixels grow downward, local units upward.
    const auto local = [&](float px, float py) { return toScreen.apply(float2{px, -py} * unitsPerPixel); };
    const Color c = text.color;
    for (const ITextLayout::Glyph& g : run.glyphs) {
        const float px0 = ax + g.offset.x, py0 = ay + g.offset.y;
        const float px1 = px0 + g.size.x, py1 = py0 + g.size.y;
        const int base = vertexBase(sink);
        // Corners go from the top left, where uv0 belongs, to the top right, bottom right and
        // bottom left.
        sink.vertices.push_back({local(px0, py0), c, g.uv0});
        sink.vertices.push_back({local(px1, py0), c, {g.uv1.x, g.uv0.y}});
        sink.vertices.push_back({local(px1, py1), c, g.uv1});
        sink.vertices.push_back({local(px0, py1), c, {g.uv0.x, g.uv1.y}});
        sink.indices.insert(sink.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void emitLine(GeometrySink& sink, const LineRenderer& line, const Affine2D& world, const Affine2D& camera,
              std::vector<float2>& points, std::vector<float2>& normals) {
    const float halfWidth = 0.5f * line.width * line.widthMultiplier;
    if (!(halfWidth > 0)) return;
    // Repeated points have no direction to build a join from.
    constexpr float samePoint = 1e-12f;
    points.clear();
    for (const float3& p : line.positions) {
        // Points go to world space before the width is applied, so the object's own scale does not
        // thicken the line.
        const float2 w = world.apply(p.xy());
        if (points.empty() || distancesq(w, points.back()) > samePoint) points.push_back(w);
    }
    // A loop whose last point repeats the first would get a closing segment of no length. The loop
    // A, B, A shrinks to two points here and is drawn as one open segment.
    if (line.loop && points.size() > 2 && distancesq(points.front(), points.back()) <= samePoint) points.pop_back();
    const std::size_t n = points.size();
    if (n < 2) return;
    const bool closed = line.loop && n > 2;
    const std::size_t segments = closed ? n : n - 1;

    // Segment k runs from point k to point k + 1 (the first again, closing a loop).
    normals.resize(segments);
    float total = 0;
    for (std::size_t k = 0; k < segments; ++k) {
        const float2 d = points[(k + 1) % n] - points[k];
        const float len = length(d);
        // Unit normal to the left of the direction: (1,0) gives (0,1). Dropping repeated points
        // above is what keeps len from being zero.
        normals[k] = float2{-d.y, d.x} / len;
        total += len;
    }

    const int base = vertexBase(sink);
    float along = 0;
    // A closed line ends on a second copy of its first corner, carrying the end colour.
    for (std::size_t i = 0; i <= segments; ++i) {
        const std::size_t at = i % n;
        // An open line has no neighbour beyond its ends, so the end segment's normal serves for
        // both sides and the ends are cut square. A loop wraps round to the segment at the other
        // end.
        const float2 nIn = i > 0 ? normals[i - 1] : closed ? normals[segments - 1] : normals[0];
        const float2 nOut = i < segments ? normals[i] : closed ? normals[0] : nIn;
        // Mitred join: the offset along the bisector that keeps both edges halfWidth away, limited
        // at sharp corners (beyond about 150 degrees of turn) so spikes stay short.
        float2 miter = nIn + nOut;
        float reach = halfWidth;
        const float miterLength = length(miter);
        if (miterLength > 1e-6f) {
            miter = miter / miterLength;
            // A right-angle turn has a dot of about 0.707 and reaches 1.41 half widths; the floor
            // of 0.25 stops it at 4.
            reach = halfWidth / std::max(dot(miter, nIn), 0.25f);
        } else {
            // The line turns straight back, the normals cancel out and there is no bisector.
            miter = nIn;
        }
        // at wraps to 0 on a loop's last step, which adds the closing segment. A square loop gets
        // t of 0, 0.25, 0.5, 0.75 and 1.
        if (i > 0) along += distance(points[i - 1], points[at]);
        const float t = total > 0 ? along / total : 0.0f;
        const Color c = tint(line.startColor + (line.endColor - line.startColor) * t, line.color);
        const float2 p = points[at];
        // Left corner first, then right; the index pattern below relies on these pairs.
        sink.vertices.push_back({camera.apply(p + miter * reach), c, {}});
        sink.vertices.push_back({camera.apply(p - miter * reach), c, {}});
    }
    for (std::size_t k = 0; k < segments; ++k) {
        const int a = base + static_cast<int>(2 * k);
        // Joins pair k to the next with two triangles of the same winding.
        sink.indices.insert(sink.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

void emitSpriteShape(GeometrySink& sink, const SpriteShapeRenderer& shape, const Affine2D& world,
                     const Affine2D& camera) {
    const auto outline = shape.outline();
    const auto triangles = shape.triangles();
    if (triangles.empty()) return;
    const Color c = shape.color;
    if (shape.texture == nullptr || !(shape.pixelsPerUnit > 0)) {
        const Affine2D toScreen = camera * world;
        const int base = vertexBase(sink);
        // Without a texture the outline's corners are shared, and the shape's indices only need
        // base added.
        for (const float2 p : outline) sink.vertices.push_back({toScreen.apply(p), c, {}});
        for (const int i : triangles) sink.indices.push_back(base + i);
        return;
    }
    // The texture is pinned to the world, so neighbouring shapes continue each other's pattern.
    const float2 textureSize{static_cast<float>(shape.texture->width()), static_cast<float>(shape.texture->height())};
    // World units covered by one copy of the texture: 256 pixels at 128 per unit make 2, so world
    // x 5 becomes tile coordinate 2.5, the middle of the third copy.
    const float2 tile = textureSize / shape.pixelsPerUnit;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        float2 screen[3], tiles[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const float2 w = world.apply(outline[static_cast<std::size_t>(triangles[t + k])]);
            screen[k] = camera.apply(w);
            tiles[k] = w / tile;
        }
        emitTiledTriangle(sink, screen, tiles, c);
    }
}

}  // namespace territory
