// Axis-aligned boxes on the map: the bounds of regions, of the camera's view and of touch areas.
#pragma once

#include <span>
#include <vector>

#include "engine/Vec.h"

namespace territory {

// An axis-aligned box given by its minimum corner and its size.
struct Domain2d {
    float2 position{0.0f, 0.0f};
    float2 size{1.0f, 1.0f};

    // The unit box at the origin.
    constexpr Domain2d() = default;
    // The box with minimum corner (x, y), width w and height h.
    constexpr Domain2d(float x_, float y_, float w, float h) : position(x_, y_), size(w, h) {}
    // The box with minimum corner position_ and the given size.
    constexpr Domain2d(float2 position_, float2 size_) : position(position_), size(size_) {}

    // Left edge.
    constexpr float x() const { return position.x; }
    // Bottom edge.
    constexpr float y() const { return position.y; }
    constexpr float width() const { return size.x; }
    constexpr float height() const { return size.y; }
    // The middle of the box.
    constexpr float2 center() const { return position + size / 2.0f; }

    // Moves the box horizontally; the size stays.
    constexpr void setX(float value) { position.x = value; }
    // Moves the box vertically; the size stays.
    constexpr void setY(float value) { position.y = value; }
    // Changes the width keeping the left edge.
    constexpr void setWidth(float value) { size.x = value; }
    // Changes the height keeping the bottom edge.
    constexpr void setHeight(float value) { size.y = value; }
    // Moves the box so its middle lands on value; the size stays.
    constexpr void setCenter(float2 value) { position = value - size / 2.0f; }

    friend constexpr bool operator==(const Domain2d&, const Domain2d&) = default;
};

// The box with the same middle and its size multiplied by factor.
Domain2d operator*(const Domain2d& box, float factor);
// The box with the same middle and its size multiplied by factor.
Domain2d operator*(float factor, const Domain2d& box);
// The box with the same middle and its size multiplied per axis by factor.
Domain2d operator*(const Domain2d& box, float2 factor);
// The box with the same middle and its size multiplied per axis by factor.
Domain2d operator*(float2 factor, const Domain2d& box);

// Tests and edits of boxes: containment, growing about the middle, outlines and bounding boxes.
namespace Domain2dExt {

// True when pos lies in the box, its edges included.
bool Contains(const Domain2d& self, float2 pos);
// True when pos lies in the box grown outward by gap on every side, edges included.
bool Contains(const Domain2d& self, float2 pos, float gap);
// Sets the size to size * scale + shift about the unchanged middle; returns self.
Domain2d& resize(Domain2d& self, float scale = 1.0f, float shift = 0.0f);
// A copy of self resized as resize() does it.
Domain2d resized(const Domain2d& self, float scale = 1.0f, float shift = 0.0f);
// Moves every side outward by shift (inward when negative); returns self.
Domain2d& extend(Domain2d& self, float shift);
// The four corners as a counter-clockwise outline, starting at the minimum corner.
std::vector<float2> toContour(const Domain2d& self);
// The bounding box of a non-empty point set, grown by gap on each side.
// Throws std::invalid_argument for an empty set, which has no bounds.
Domain2d makeBox(std::span<const float2> points, float2 gap = {0.0f, 0.0f});

}  // namespace Domain2dExt

}  // namespace territory
