// The one orthographic camera the map is seen through: its view as a value, the views that frame a
// box or a circle (also within the part of the screen the battle's controls leave free), box
// conversions between world and screen units, and smooth timed moves.
#pragma once

#include <memory>

#include "battle/Actions.h"
#include "engine/Vec.h"
#include "geometry/Domain2d.h"

namespace territory {

struct Camera2D;
class Clock;

// A camera view: aspect (width / height; 0 = the screen's own), orthographic size (half the view
// height in world units) and centre.
struct CameraPos2D {
    float aspect = 0;
    float osize = 1;
    float2 pos;

    // Half the view's extent: (aspect * osize, osize).
    float2 size() const { return {aspect * osize, osize}; }
    friend bool operator==(const CameraPos2D&, const CameraPos2D&) = default;
};

class CameraScript : public IActionHolder {
public:
    // Sits on camera; screen is the drawing surface's size in pixels (updated with setScreenSize).
    CameraScript(Camera2D& camera, const Clock& clock, float2 screen);
    ~CameraScript() override;
    CameraScript(const CameraScript&) = delete;
    CameraScript& operator=(const CameraScript&) = delete;

    // The camera script of the main camera, or null.
    static CameraScript* currentMain;
    static CameraScript* Instance() { return currentMain; }

    Camera2D& Camera() { return main_camera; }
    void setScreenSize(float2 pixels) { screen_ = pixels; }
    float2 screenSize() const { return screen_; }

    // The camera's view (its aspect as drawn: the screen's when it follows the screen).
    CameraPos2D getPos() const;
    // Applies a view: aspect 0 makes the camera follow the screen's aspect.
    void setPos(const CameraPos2D& pos);
    // Moves smoothly (linearly) from the current view to pos over duration seconds, replacing any
    // move in progress.
    void moveTo(const CameraPos2D& pos, float duration = 0);
    // The same keeping the current aspect and size.
    void moveTo(float2 pos, float duration = 0);

    // The view that shows the whole box.
    CameraPos2D circumscribe(const Domain2d& domain) const;
    // The view that shows the whole circle.
    CameraPos2D circumscribe(float2 center, float radius) const;
    // Pixels per world unit, horizontally and vertically, for the current view.
    float2 screenInWorldUnits() const;
    // A world box as a screen box in pixels measured from the screen's centre (y up).
    Domain2d worldToScreen(const Domain2d& dom) const;
    // A screen box (pixels from the screen's centre, y up) as a world box.
    Domain2d screenToWorld(const Domain2d& dom) const;
    // The view, keeping the current aspect, that fits the box into screenSubRect (pixels from the
    // screen's centre) and centres it there.
    CameraPos2D circumscribeWithRect(const Domain2d& domain, const Domain2d& screenSubRect) const;
    // The world point under a pixel of the screen (y down from the top-left corner).
    float2 pixelToWorld(float2 pixel) const;

    // Steps the camera's move, unless it is paused; once per frame.
    void update(float dt);

private:
    Camera2D& main_camera;
    const Clock& clock_;
    float2 screen_;
};

// A timed, linear move of the camera from the view it had when the move was made to a target.
class CameraMoveAction final : public ILastingGameAction {
public:
    CameraMoveAction(CameraScript& camera, const Clock& clock, const CameraPos2D& to, float duration);

    CameraPos2D from;
    CameraPos2D to;

    float duration() const override { return duration_; }
    void tick(float dt) override;

private:
    CameraScript& camera_;
    float duration_;
};

}  // namespace territory
