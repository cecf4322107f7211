/*
 * Moves the menu camera by dragging and lets it coast after release. LateUpdate takes the bounds
 * once the outline has vertices, then handles the press, the release, a single-touch hold and the
 * glide in that order, so a glide takes its first step in the frame of the release. Both camera
 * moves pass through clampToBounds.
 */
#include "presentation/MapMovement.h"

#include <algorithm>

#include "engine/Camera2D.h"
#include "engine/Input.h"
#include "presentation/CameraScript.h"
#include "world/WorldRecords.h"

namespace territory {

MapMovement::MapMovement(CameraScript& cam, std::function<const EntireMap*()> worldMap)
    : mainCam(cam), map(std::move(worldMap)) {}

void MapMovement::ChangeState(bool state) {
    canMove = state;
    // Cancels a glide still running, since LateUpdate glides only after a completed press.
    firstClickComplete = false;
}

float3 MapMovement::pointerInWorld(const PointerInput& pointer) const {
    return float3(mainCam.pixelToWorld(pointer.position), 0);
}

float2 MapMovement::clampToBounds(float2 p) const {
    return {std::clamp(p.x, bounds.x(), bounds.x() + bounds.width()),
            std::clamp(p.y, bounds.y(), bounds.y() + bounds.height())};
}

void MapMovement::LateUpdate(const PointerInput& pointer, float dt) {
    if (!mapDomain && map) {
        if (const EntireMap* world = map(); world && !world->poly.verts.empty()) {
            mapDomain = Domain2dExt::makeBox(world->poly.verts);
            bounds = *mapDomain;
        }
    }
    if (!canMove || anyPopupOpen()) return;

    Camera2D& camera = mainCam.Camera();
    if (pointer.down && !isMoving) {
        startPos = pointerInWorld(pointer);
        isMoving = true;
        firstClickComplete = true;
    } else if (pointer.up) {
        isMoving = false;
        camStartPos = float3(camera.pos, 0);
        lerpTime = 0;
        // The drag has already brought startPos back under the finger each frame, so the
        // difference left is the motion since the last one: 0.2 to the right sends the camera 2
        // units left.
        camEndPos = camStartPos + (pointerInWorld(pointer) - startPos) * -10.0f;
    }

    if (pointer.held && pointer.touchCount == 1) {
        const float3 grabbed = pointerInWorld(pointer);
        camera.pos = clampToBounds(camera.pos - (grabbed - startPos).xy());
    }

    if (firstClickComplete && !isMoving && lerpTime < 1) {
        lerpTime += dt;
        const float u = std::clamp(lerpTime, 0.0f, 1.0f);
        const float3 at = camStartPos + (camEndPos - camStartPos) * u;
        camera.pos = clampToBounds(at.xy());
    }
}

}  // namespace territory
