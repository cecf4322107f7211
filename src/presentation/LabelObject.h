// A small marker standing on a level of the map: a pin whose head shows an icon (the user's skin on
// the level to play next) and a short text (the level's name in the world previews).
#pragma once

#include <optional>
#include <string>

#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"
#include "presentation/GraphicObjects.h"

namespace territory {

class CameraScript;

class LabelObject : public SceneObject {
public:
    // The label's size on the map for a scale of 1: the canvas is laid out in units of 1/333 world unit.
    float canvasScale = 0.003f;
    // The camera the label is seen through (the main one unless Init is given another).
    CameraScript* camera = nullptr;

    // Everything drawn; its origin is the pin's point, which Init puts on the marked spot.
    SceneObject* canvas = nullptr;
    // The pin behind the icons: a dark frame with a point below and a light plate inside it.
    SpriteObject* pinFrame = nullptr;
    SpriteObject* pinPoint = nullptr;
    SpriteObject* pinPlate = nullptr;
    SpriteObject* mainIcon = nullptr;
    SpriteObject* secondaryIcon = nullptr;
    TextObject* labelText = nullptr;

    // Scales the canvas to canvasScale times mainScale and stands it on pos, keeping its depth.
    void Init(float2 pos, float mainScale, CameraScript* mainCam = nullptr);
    void EnableLabel(bool enabled = true);
    // 1: the secondary icon in place of the main one; anything else: the main icon, opaque.
    void SwitchState(int iconIndex);
    // Shows icon on the pin's head, or hides the main icon when there is none (or it names no texture).
    void SetMainIcon(const std::optional<Sprite>& icon);
    void SetLabelText(const std::string& text);
    const std::string& GetLabelText() const;

protected:
    // Builds the label as its template has it, on the "UI" layer above the map: the pin, then the
    // main icon hidden until one is set, the secondary icon hidden, and an empty text on the head.
    void onCreate() override;
};

}  // namespace territory
