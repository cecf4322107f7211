// Dragging the world map on the menu screen: the grabbed point stays under the finger, and after
// release the map glides on for a second, carrying the last motion on; the view's centre never
// leaves the world's bounds.
#pragma once

#include <functional>
#include <optional>

#include "engine/Vec.h"
#include "geometry/Domain2d.h"

namespace territory {

class CameraScript;
struct EntireMap;
struct PointerInput;

class MapMovement {
public:
    // Moves mainCam over the world whose outline map gives (read once it exists).
    MapMovement(CameraScript& mainCam, std::function<const EntireMap*()> map);

    CameraScript& mainCam;
    std::function<const EntireMap*()> map;
    // Whether a popup covers the map: touches then do nothing and a glide waits.
    std::function<bool()> anyPopupOpen = [] { return false; };

    Domain2d bounds;          // the world's bounding box: where the camera centre may go
    float3 startPos;          // the world point grabbed at touch-down
    float3 camStartPos;       // the glide's ends
    float3 camEndPos;
    bool canMove = true;
    bool isMoving = false;
    bool firstClickComplete = false;
    float lerpTime = 1;       // glide progress in seconds; a glide lasts one
    std::optional<Domain2d> mapDomain;

    // Allows or stops dragging (the menu stops it while a panel covers the map).
    void ChangeState(bool state);
    // Once per frame, after the frame's updates.
    void LateUpdate(const PointerInput& pointer, float dt);

private:
    float3 pointerInWorld(const PointerInput& pointer) const;
    float2 clampToBounds(float2 p) const;
};

}  // namespace territory
