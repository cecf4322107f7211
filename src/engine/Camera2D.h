// The orthographic view of the map: which part of the world fills the screen, and the conversions
// between world units (y up) and screen pixels (origin top-left, y down).
#pragma once

#include "engine/Affine2D.h"
#include "engine/Vec.h"

namespace territory {

struct Camera2D {
    float aspect = 0.0f;  // view width / height; 0: the screen's own
    float osize = 5.0f;   // half the view height in world units
    float2 pos;           // view centre

    // The aspect the view is drawn with on a screen of that size in pixels.
    float effectiveAspect(float2 screen) const { return aspect != 0.0f ? aspect : screen.x / screen.y; }
    // Half the view's width and height in world units.
    float2 halfExtent(float2 screen) const { return {effectiveAspect(screen) * osize, osize}; }
    // Pixels per world unit along x and y (unequal when the aspect is not the screen's).
    float2 pixelsPerUnit(float2 screen) const;
    float2 worldToScreen(float2 world, float2 screen) const { return worldToScreenMatrix(screen).apply(world); }
    float2 screenToWorld(float2 pixel, float2 screen) const;
    // World to pixels as one map, for transforming many points.
    Affine2D worldToScreenMatrix(float2 screen) const;
};

}  // namespace territory
