#include "engine/Camera2D.h"

namespace territory {

float2 Camera2D::pixelsPerUnit(float2 screen) const {
    const float2 half = halfExtent(screen);
    return {screen.x / (2.0f * half.x), screen.y / (2.0f * half.y)};
}

Affine2D Camera2D::worldToScreenMatrix(float2 screen) const {
    const float2 s = pixelsPerUnit(screen);
    // The view centre lands on the screen centre; y flips to grow downward.
    return {{s.x, 0.0f}, {0.0f, -s.y}, {screen.x * 0.5f - pos.x * s.x, screen.y * 0.5f + pos.y * s.y}};
}

float2 Camera2D::screenToWorld(float2 pixel, float2 screen) const {
    const float2 s = pixelsPerUnit(screen);
    return {pos.x + (pixel.x - screen.x * 0.5f) / s.x, pos.y - (pixel.y - screen.y * 0.5f) / s.y};
}

}  // namespace territory
