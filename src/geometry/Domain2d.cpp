/*
 * Box arithmetic in which the middle stays fixed whenever the size changes. The scaling operators
 * all end in the per-axis one, and resized and extend both end in resize, so a change to either of
 * those two reaches its callers.
 */
#include "geometry/Domain2d.h"

#include <stdexcept>

namespace territory {

Domain2d operator*(const Domain2d& box, float2 factor) {
    const float2 scaled = box.size * factor;
    // Middle minus half the new size: on one axis, position 0, size 4 and factor 0.5 give size 2
    // at position 1.
    return Domain2d(box.position + box.size / 2.0f - scaled / 2.0f, scaled);
}

Domain2d operator*(float2 factor, const Domain2d& box) { return box * factor; }

Domain2d operator*(const Domain2d& box, float factor) { return box * float2(factor, factor); }

Domain2d operator*(float factor, const Domain2d& box) { return box * float2(factor, factor); }

namespace Domain2dExt {

bool Contains(const Domain2d& self, float2 pos) {
    // A negative width or height makes the paired comparisons contradict each other, so such a box
    // contains nothing.
    return self.x() <= pos.x && pos.x <= self.x() + self.width() && self.y() <= pos.y &&
           pos.y <= self.y() + self.height();
}

bool Contains(const Domain2d& self, float2 pos, float gap) {
    return self.x() - gap <= pos.x && pos.x <= self.x() + self.width() + gap && self.y() - gap <= pos.y &&
           pos.y <= self.y() + self.height() + gap;
}

Domain2d& resize(Domain2d& self, float scale, float shift) {
    const float2 newSize = self.size * scale + float2(shift, shift);
    // Must run before size is overwritten, as it needs the old size.
    self.position += (self.size - newSize) / 2.0f;
    self.size = newSize;
    return self;
}

Domain2d resized(const Domain2d& self, float scale, float shift) {
    Domain2d copy = self;
    return resize(copy, scale, shift);
}

// Doubled because resize splits shift between opposite sides: extending 0..4 by 1 gives -1..5.
Domain2d& extend(Domain2d& self, float shift) { return resize(self, 1.0f, 2.0f * shift); }

std::vector<float2> toContour(const Domain2d& self) {
    const float left = self.x();
    const float bottom = self.y();
    const float right = left + self.width();
    const float top = bottom + self.height();
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

Domain2d makeBox(std::span<const float2> points, float2 gap) {
    if (points.empty()) throw std::invalid_argument("makeBox needs at least one point");
    // Starting from a real point keeps the origin out of the bounds; a single point gives zero
    // size before gap.
    float2 lo = points[0];
    float2 hi = points[0];
    for (const float2 p : points.subspan(1)) {
        if (p.x < lo.x) lo.x = p.x;
        if (p.y < lo.y) lo.y = p.y;
        if (p.x > hi.x) hi.x = p.x;
        if (p.y > hi.y) hi.y = p.y;
    }
    // The corner moves back by gap, so the size needs it twice: 1..5 with gap 1 becomes 0..6.
    return Domain2d(lo - gap, (hi - lo) + gap * 2.0f);
}

}  // namespace Domain2dExt

}  // namespace territory
