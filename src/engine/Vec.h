// Plane and space vectors of 32-bit floats, and the RGBA colour: the value types every layer shares.
#pragma once

#include <cmath>

namespace territory {

// A point or direction on the map, in world units, y pointing up.
struct float2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr float2() = default;
    constexpr float2(float x_, float y_) : x(x_), y(y_) {}

    constexpr float2& operator+=(float2 o) { x += o.x; y += o.y; return *this; }
    constexpr float2& operator-=(float2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr float2& operator*=(float k) { x *= k; y *= k; return *this; }
    constexpr float2& operator/=(float k) { x /= k; y /= k; return *this; }
    friend constexpr float2 operator+(float2 a, float2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr float2 operator-(float2 a, float2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr float2 operator-(float2 a) { return {-a.x, -a.y}; }
    friend constexpr float2 operator*(float2 a, float k) { return {a.x * k, a.y * k}; }
    friend constexpr float2 operator*(float k, float2 a) { return {a.x * k, a.y * k}; }
    friend constexpr float2 operator*(float2 a, float2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr float2 operator/(float2 a, float k) { return {a.x / k, a.y / k}; }
    friend constexpr float2 operator/(float2 a, float2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr bool operator==(float2 a, float2 b) = default;
};

// A position with depth, or a scale in three axes.
struct float3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr float3() = default;
    constexpr float3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr float3(float2 xy, float z_) : x(xy.x), y(xy.y), z(z_) {}

    constexpr float2 xy() const { return {x, y}; }
    friend constexpr float3 operator+(float3 a, float3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr float3 operator-(float3 a, float3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr float3 operator*(float3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend constexpr float3 operator*(float k, float3 a) { return {a.x * k, a.y * k, a.z * k}; }
    friend constexpr bool operator==(float3 a, float3 b) = default;
};

// Four plain floats (x, y, z, w), as colours and shader parameters are handed around.
struct float4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr float4() = default;
    constexpr float4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    friend constexpr bool operator==(float4 a, float4 b) = default;
};

// An RGBA colour, each channel in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    friend constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
    friend constexpr Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
    friend constexpr Color operator*(Color p, float k) { return {p.r * k, p.g * k, p.b * k, p.a * k}; }
    friend constexpr bool operator==(Color p, Color q) = default;
};

inline float dot(float2 a, float2 b) { return a.x * b.x + a.y * b.y; }
inline float lengthsq(float2 v) { return dot(v, v); }
inline float length(float2 v) { return std::sqrt(lengthsq(v)); }
inline float distance(float2 a, float2 b) { return length(b - a); }
inline float distancesq(float2 a, float2 b) { return lengthsq(b - a); }
// The unit vector along v; the zero vector gives NaNs, as a division by zero length does.
inline float2 normalize(float2 v) { return v / length(v); }

}  // namespace territory
