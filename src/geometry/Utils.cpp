/*
 * Small stateless helpers for angles, rounding, box scaling, colours, barycentric coordinates and
 * timers. Most compute a result directly from their arguments. The rounder makers and
 * DelayedCaller() instead return a function that carries its settings with it, and the point
 * rounder is built from the number rounder.
 */
#include "geometry/Utils.h"

#include <bit>
#include <cmath>
#include <stdexcept>

namespace territory::Utils {

namespace {

// Truncation toward zero as the x86 conversion does it: values outside the 32-bit range (and NaN)
// give the "integer indefinite" value instead of undefined behaviour.
std::int32_t truncateToInt(float f) {
    // The upper test is strict because 2147483648 is one more than the largest 32-bit integer,
    // while the lower limit itself fits.
    if (f >= -2147483648.0f && f < 2147483648.0f) return static_cast<std::int32_t>(f);
    return std::numeric_limits<std::int32_t>::min();
}

}  // namespace

float calcAzimuth(float x, float y) { return std::atan2(y, x); }

float calcAzimuth(float2 vec) { return std::atan2(vec.y, vec.x); }

std::int32_t floatToIntBits(float f) { return std::bit_cast<std::int32_t>(f); }

float intToFloatBits(std::int32_t i) { return std::bit_cast<float>(i); }

// The point (3.7, 5.2) gives 3 ^ 5 = 6. Swapped coordinates collide, and equal truncated ones give
// 0.
std::int32_t hash(float2 v) { return truncateToInt(v.x) ^ truncateToInt(v.y); }

std::function<float(float)> makeFloatRounder(float precision) {
    static const std::function<float(float)> identity = [](float f) { return f; };
    // Written as a negation so that a NaN precision also gets the identity.
    if (!(precision > EPSILON)) return identity;
    // nearbyint rounds halves to even under the default rounding mode, which the game never changes.
    return [precision](float f) { return precision * std::nearbyint(f / precision); };
}

std::function<float2(float2)> makeFloat2Rounder(float precision) {
    return [round = makeFloatRounder(precision)](float2 v) { return float2(round(v.x), round(v.y)); };
}

float inscribeScale(float2 this_size, float2 target_size) {
    // The relatively wider box is limited by width, otherwise by height: 4 x 2 into 8 x 2 gives 1,
    // where circumscribeScale() gives 2.
    if (this_size.x / this_size.y > target_size.x / target_size.y) return target_size.x / this_size.x;
    return target_size.y / this_size.y;
}

float circumscribeScale(float2 this_size, float2 target_size) {
    if (this_size.x / this_size.y < target_size.x / target_size.y) return target_size.x / this_size.x;
    return target_size.y / this_size.y;
}

Color ToColor(float3 v) { return Color(v.x, v.y, v.z, 1.0f); }

Color ToColor(float4 v) { return Color(v.x, v.y, v.z, v.w); }

Color ToColor(std::span<const float> values) {
    if (values.size() == 3) return Color(values[0], values[1], values[2], 1.0f);
    if (values.size() == 4) return Color(values[0], values[1], values[2], values[3]);
    throw std::invalid_argument("Incorrect float arrey length!");
}

float3 toBaricentric(float2 p, float2 A, float2 B, float2 C) {
    // Twice the signed area of the triangle. Its sign cancels in the divisions, so either vertex
    // order works, but the corners must not be collinear.
    const float det = (A.x - C.x) * (B.y - C.y) - (A.y - C.y) * (B.x - C.x);
    const float l1 = ((p.x - C.x) * (B.y - C.y) - (p.y - C.y) * (B.x - C.x)) / det;
    const float l2 = -((p.x - C.x) * (A.y - C.y) - (p.y - C.y) * (A.x - C.x)) / det;
    return float3(l1, l2, 1.0f - l1 - l2);
}

float2 fromBaricentric(float3 l, float2 A, float2 B, float2 C) { return l.x * A + l.y * B + l.z * C; }

float3 applyWeight(float3 l, float3 w) {
    const float3 weighted(l.x * w.x, l.y * w.y, l.z * w.z);
    // Must not be zero. For l = (0.5, 0.5, 0) and w = (1, 3, 1) the sum is 2 and the result (0.25,
    // 0.75, 0).
    const float sum = weighted.x + weighted.y + weighted.z;
    return float3(weighted.x / sum, weighted.y / sum, weighted.z / sum);
}

Timers::Handle DelayedCall(Timers& timers, float delay, std::function<void()> callback) {
    return timers.delayedCall(delay, std::move(callback));
}

std::function<void()> DelayedCaller(Timers& timers, float delay, std::function<void()> callback) {
    // The stored callback is passed on without being moved, so the returned function can run
    // repeatedly.
    return [&timers, delay, callback = std::move(callback)] { timers.delayedCall(delay, callback); };
}

}  // namespace territory::Utils
