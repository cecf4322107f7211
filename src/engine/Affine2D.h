// A plane affine map (rotation, scale, shear and translation): how a scene object's local space lands
// in the world, and how the world lands on the screen. Composed and inverted without a matrix library.
#pragma once

#include <cmath>

#include "engine/Vec.h"

namespace territory {

struct Affine2D {
    float2 axisX{1.0f, 0.0f};  // image of the local unit x vector
    float2 axisY{0.0f, 1.0f};  // image of the local unit y vector
    float2 origin{0.0f, 0.0f};  // image of the local origin

    // Scale first, then rotate by radians counter-clockwise, then translate.
    static Affine2D trs(float2 translation, float radians, float2 scale) {
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {float2{c, s} * scale.x, float2{-s, c} * scale.y, translation};
    }

    float2 apply(float2 p) const { return origin + axisX * p.x + axisY * p.y; }
    // A direction or offset: the translation does not apply.
    float2 applyVector(float2 v) const { return axisX * v.x + axisY * v.y; }
    float determinant() const { return axisX.x * axisY.y - axisX.y * axisY.x; }

    // The map that undoes this one; a map that flattens the plane (determinant 0) gives NaNs.
    Affine2D inverse() const {
        const float k = 1.0f / determinant();
        const float2 ix{axisY.y * k, -axisX.y * k};
        const float2 iy{-axisY.x * k, axisX.x * k};
        return {ix, iy, -(ix * origin.x + iy * origin.y)};
    }

    // outer * inner applies inner first.
    friend Affine2D operator*(const Affine2D& outer, const Affine2D& inner) {
        return {outer.applyVector(inner.axisX), outer.applyVector(inner.axisY), outer.apply(inner.origin)};
    }
};

}  // namespace territory
