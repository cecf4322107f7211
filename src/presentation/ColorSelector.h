// The colours sides are drawn in: the twelve fixed schemes handed out by palette id, the grey
// scheme of the neutral side, and the one colour value that converts to every form the drawing
// code passes colours around in.
#pragma once

#include <array>
#include <optional>
#include <tuple>

#include "engine/Vec.h"
#include "world/GameTypes.h"

namespace territory {

// An RGBA colour (0..1 each) that also reads and writes as a vector x, y, z, w.
struct ColorAdapter {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr ColorAdapter() = default;
    constexpr ColorAdapter(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr ColorAdapter(Color c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
    // An opaque colour unless told otherwise.
    constexpr ColorAdapter(float3 v, float alpha = 1.0f) : r(v.x), g(v.y), b(v.z), a(alpha) {}
    constexpr ColorAdapter(float4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr ColorAdapter(std::tuple<float, float, float> v, float alpha = 1.0f)
        : r(std::get<0>(v)), g(std::get<1>(v)), b(std::get<2>(v)), a(alpha) {}
    constexpr ColorAdapter(std::tuple<float, float, float, float> v)
        : r(std::get<0>(v)), g(std::get<1>(v)), b(std::get<2>(v)), a(std::get<3>(v)) {}

    // The vector names of the four channels.
    constexpr float& x() { return r; }
    constexpr float& y() { return g; }
    constexpr float& z() { return b; }
    constexpr float& w() { return a; }
    constexpr float x() const { return r; }
    constexpr float y() const { return g; }
    constexpr float z() const { return b; }
    constexpr float w() const { return a; }

    constexpr operator Color() const { return {r, g, b, a}; }
    // The three-component forms drop the alpha.
    constexpr operator float3() const { return {r, g, b}; }
    constexpr operator float4() const { return {r, g, b, a}; }
    constexpr operator std::tuple<float, float, float>() const { return {r, g, b}; }
    constexpr operator std::tuple<float, float, float, float>() const { return {r, g, b, a}; }

    friend constexpr bool operator==(const ColorAdapter&, const ColorAdapter&) = default;
};

// A scheme from its main colour; a shade not given is the main colour itself.
constexpr ColorPack makeColorPack(ColorAdapter main_color, std::optional<ColorAdapter> faint_color = {},
                                  std::optional<ColorAdapter> details_color = {}) {
    return ColorPack{main_color, faint_color.value_or(main_color), details_color.value_or(main_color)};
}

struct ColorSelector {
    // The twelve schemes by palette id 0..11: the user's by map customisation, the computer
    // sides' by their pack's palette ids.
    static const std::array<ColorPack, 12>& palete();
    // The neutral side's scheme: mid grey in all three shades, not one of the twelve.
    static ColorPack defaultColorPack();
};

}  // namespace territory
