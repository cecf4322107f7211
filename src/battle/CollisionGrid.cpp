#include "battle/CollisionGrid.h"

#include <algorithm>
#include <cmath>

#include "battle/Unit.h"

namespace territory {
namespace {

constexpr std::int64_t cellLimit = std::int64_t{1} << 40;

bool finite(float2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

std::int64_t CollisionGrid::cellOf(float v) const {
    const double c = std::floor(static_cast<double>(v) * invCell_);
    return static_cast<std::int64_t>(std::clamp(c, -static_cast<double>(cellLimit), static_cast<double>(cellLimit)));
}

std::size_t CollisionGrid::bucketOf(std::int64_t cx, std::int64_t cy) const {
    std::uint64_t h = static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(cy) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & mask_;
}

bool CollisionGrid::build(const std::vector<Unit*>& units) {
    maxRadius_ = 0;
    bool any = false;
    for (const Unit* u : units) {
        if (!u->isCollide || u->isDead || !finite(u->position)) continue;
        any = true;
        maxRadius_ = std::max(maxRadius_, u->radius);
    }
    if (!any) return false;

    // Queries cover a unit's whole reach, so any cell size finds the same pairs; sizes that would
    // make the cell arithmetic meaningless (no, huge or infinite radii) fall back to 1.
    cell_ = 2 * maxRadius_;
    invCell_ = 1.0f / cell_;
    if (!(cell_ > 0) || !std::isfinite(cell_) || !std::isfinite(invCell_)) cell_ = invCell_ = 1.0f;
    std::size_t buckets = 16;
    while (buckets < 2 * units.size()) buckets <<= 1;
    mask_ = buckets - 1;

    constexpr std::uint32_t none = UINT32_MAX;
    bucketOfUnit_.assign(units.size(), none);
    bucketStart_.assign(buckets + 1, 0);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Unit* u = units[i];
        if (!u->isCollide || u->isDead || !finite(u->position)) continue;
        const auto b = static_cast<std::uint32_t>(bucketOf(cellOf(u->position.x), cellOf(u->position.y)));
        bucketOfUnit_[i] = b;
        ++bucketStart_[b + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    entries_.resize(bucketStart_[buckets]);
    std::vector<std::uint32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (bucketOfUnit_[i] != none) entries_[fill[bucketOfUnit_[i]]++] = static_cast<std::uint32_t>(i);
    }
    return true;
}

void CollisionGrid::query(float2 pos, float radius, std::vector<std::size_t>& out) const {
    const float reach = radius + maxRadius_;
    // An infinite reach still meets every unit (the whole set is returned below); a NaN one meets none.
    if (!finite(pos) || std::isnan(reach)) return;
    const std::int64_t x0 = cellOf(pos.x - reach), x1 = cellOf(pos.x + reach);
    const std::int64_t y0 = cellOf(pos.y - reach), y1 = cellOf(pos.y + reach);
    const std::size_t begin = out.size();
    const double cells = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
    if (cells > static_cast<double>(entries_.size())) {
        // A unit that spans more cells than there are units: every unit is a candidate.
        out.insert(out.end(), entries_.begin(), entries_.end());
    } else {
        for (std::int64_t cx = x0; cx <= x1; ++cx) {
            for (std::int64_t cy = y0; cy <= y1; ++cy) {
                const std::size_t b = bucketOf(cx, cy);
                out.insert(out.end(), entries_.begin() + bucketStart_[b], entries_.begin() + bucketStart_[b + 1]);
            }
        }
    }
    // Contacts are handled in the order of the set, and two cells may share a bucket.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
    out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end()), out.end());
}

}  // namespace territory
