/*
 * Computes and applies views of an orthographic camera. The framing methods only return a
 * CameraPos2D; setPos applies one at once, while moveTo creates a CameraMoveAction that update
 * ticks and that calls setPos with blended views. The unit conversions rest on screenInWorldUnits,
 * and so on the current view and screen size.
 */
#include "presentation/CameraScript.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera2D.h"
#include "geometry/Utils.h"

namespace territory {

CameraScript* CameraScript::currentMain = nullptr;

CameraScript::CameraScript(Camera2D& camera, const Clock& clock, float2 screen)
    : main_camera(camera), clock_(clock), screen_(screen) {
    if (!currentMain) currentMain = this;
}

CameraScript::~CameraScript() {
    // A move in progress must not keep pointing at an owner that is going away.
    if (activeAction) activeAction->owner = nullptr;
    if (currentMain == this) currentMain = nullptr;
}

CameraPos2D CameraScript::getPos() const {
    const float aspect = main_camera.aspect != 0 ? main_camera.aspect : screen_.x / screen_.y;
    return {aspect, main_camera.osize, main_camera.pos};
}

void CameraScript::setPos(const CameraPos2D& pos) {
    main_camera.aspect = pos.aspect;  // 0: follow the screen's aspect
    main_camera.osize = pos.osize;
    main_camera.pos = pos.pos;
}

void CameraScript::moveTo(const CameraPos2D& pos, float duration) {
    auto move = std::make_shared<CameraMoveAction>(*this, clock_, pos, duration);
    move->owner = this;
    move->init();
}

void CameraScript::moveTo(float2 pos, float duration) {
    CameraPos2D target = getPos();
    target.pos = pos;
    moveTo(target, duration);
}

CameraPos2D CameraScript::circumscribe(const Domain2d& domain) const {
    const float w = screen_.x;
    const float h = screen_.y;
    CameraPos2D view;
    view.aspect = w / h;
    // Picks the side that limits the view. On a 1000 by 2000 screen a 10 by 10 box has 0.5 < 1, so
    // the width decides: 10 * 2000 / 1000 * 0.5 = 10, and the visible width is 2 * 10 * 0.5 = 10.
    view.osize = w / h < domain.size.x / domain.size.y ? domain.size.x * h / w * 0.5f : domain.size.y * 0.5f;
    view.pos = domain.center();
    return view;
}

CameraPos2D CameraScript::circumscribe(float2 center, float radius) const {
    CameraPos2D view;
    view.aspect = 0;
    // On a portrait screen the width is the tight side, so radius 5 on 1000 by 2000 needs size 10.
    view.osize = screen_.x < screen_.y ? radius * screen_.y / screen_.x : radius;
    view.pos = center;
    return view;
}

float2 CameraScript::screenInWorldUnits() const {
    const CameraPos2D view = getPos();
    // Size and aspect must not be zero. At size 10 and aspect 0.5, a 1000 by 2000 screen gives 100
    // pixels per unit both ways; the two differ when the view's aspect is not the screen's.
    return {screen_.x / (2 * view.osize * view.aspect), screen_.y / (2 * view.osize)};
}

Domain2d CameraScript::worldToScreen(const Domain2d& dom) const {
    const float2 s = screenInWorldUnits();
    Domain2d out(float2(0, 0), s * dom.size);
    out.setCenter(s * (dom.center() - main_camera.pos));
    return out;
}

Domain2d CameraScript::screenToWorld(const Domain2d& dom) const {
    const float2 s = screenInWorldUnits();
    Domain2d out(float2(0, 0), dom.size / s);
    out.setCenter(main_camera.pos + dom.center() / s);
    return out;
}

CameraPos2D CameraScript::circumscribeWithRect(const Domain2d& domain, const Domain2d& screenSubRect) const {
    const float2 s = screenInWorldUnits();
    const float k = Utils::circumscribeScale(screenSubRect.size / s, domain.size);
    CameraPos2D view = getPos();
    view.osize = k * view.osize;
    // Scaling the view by k also scales the rectangle's offset from the centre. At 100 pixels per
    // unit, a rectangle 100 pixels above centre with k = 2 puts the camera 2 units below the box's
    // centre.
    view.pos = domain.center() - (screenSubRect.center() / s) * k;
    return view;
}

float2 CameraScript::pixelToWorld(float2 pixel) const {
    const float2 s = screenInWorldUnits();
    // Pixel y grows downwards and world y upwards, hence the minus sign.
    return {main_camera.pos.x + (pixel.x - screen_.x / 2) / s.x, main_camera.pos.y - (pixel.y - screen_.y / 2) / s.y};
}

void CameraScript::update(float dt) { IActionHolderExt::TickAction(*this, dt); }

CameraMoveAction::CameraMoveAction(CameraScript& camera, const Clock& clock, const CameraPos2D& target,
                                   float duration)
    : ILastingGameAction(clock), from(camera.getPos()), to(target), camera_(camera), duration_(duration) {}

void CameraMoveAction::tick(float dt) {
    float t = 1;
    // A zero duration skips the division and applies the target view on the first tick.
    if (duration_ != 0) {
        t = std::clamp(curr_time / duration_, 0.0f, 1.0f);
        if (std::isnan(t)) t = 1;
    }
    // A target that follows the screen's aspect (0) is approached from the screen's aspect, not from
    // a squashed view on the way to zero.
    const float2 screen = camera_.screenSize();
    const float toAspect = to.aspect != 0 ? to.aspect : screen.x / screen.y;
    CameraPos2D view;
    // Moving from aspect 1 towards a screen aspect of 0.5 gives 0.75 halfway; the stored 0, which
    // makes the camera follow the screen, is set only once t is 1.
    view.aspect = t >= 1 && to.aspect == 0 ? 0 : from.aspect + (toAspect - from.aspect) * t;
    view.osize = from.osize + (to.osize - from.osize) * t;
    view.pos = from.pos + (to.pos - from.pos) * t;
    camera_.setPos(view);
    curr_time += dt;
    if (curr_time > duration_) finish();
}

}  // namespace territory
