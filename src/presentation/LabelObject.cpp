#include "presentation/LabelObject.h"

#include <algorithm>
#include <numbers>

#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "presentation/CameraScript.h"
#include "presentation/ContentManager.h"

namespace territory {

namespace {

// At a map scale of 1 the pin's head is 2.4 world units across, about 65 pixels on a 540-pixel-wide
// phone showing a third of the world, and its point stands on the spot it marks.
constexpr float kHeadY = 620;
constexpr float kFrameSize = 800;
constexpr float kPlateSize = 720;
constexpr float kIconSize = 720;
constexpr float kPointSide = 300;  // a square turned on its corner; only its lower tip shows below the head
constexpr float kTextSize = 170;

constexpr Color kFrameColor{0.12f, 0.13f, 0.18f, 0.95f};
constexpr Color kPlateColor{0.98f, 0.96f, 0.9f, 1};
constexpr Color kTextColor{0.12f, 0.12f, 0.16f, 1};

// Draws tex with its longer side `size` canvas units across; with no texture, a plain square that size.
void fitTexture(SpriteObject& sprite, const Texture* tex, float size) {
    SpriteRenderer& r = sprite.renderer();
    if (tex && tex->width() > 0 && tex->height() > 0) {
        r.texture = tex;
        r.sourceRect = {};
        r.pixelsPerUnit = static_cast<float>(std::max(tex->width(), tex->height())) / size;
    } else {
        r.texture = nullptr;
        r.sourceRect = {0, 0, size, size};
        r.pixelsPerUnit = 1;
    }
}

// The content texture of (name, group); a name the books lack gives their fallback texture, and no
// books give none.
const Texture* contentTexture(const std::string& name, const std::string& group) {
    const ContentManager* books = ContentManager::Instance();
    if (!books) return nullptr;
    const auto booked = books->GetTex2D(ContentID(name, group), books->defaultTexture());
    return booked ? booked->texture() : nullptr;
}

SpriteObject& makeSprite(Scene& scene, SceneObject& parent, const char* name, float y, int order) {
    SpriteObject& sprite = scene.create<SpriteObject>(name, &parent);
    sprite.setLocalPosition(float3(0, y, 0));
    sprite.sorting(SortID(SortingLayers::UI, order));
    return sprite;
}

}  // namespace

void LabelObject::onCreate() {
    Scene& s = scene();
    canvas = &s.create("canvas", this);
    canvas->setLocalScale(float3(canvasScale, canvasScale, canvasScale));

    const float pointHalfDiagonal = kPointSide * std::numbers::sqrt2_v<float> / 2;
    pinPoint = &makeSprite(s, *canvas, "pinPoint", pointHalfDiagonal, 0);
    pinPoint->setLocalRotation(std::numbers::pi_v<float> / 4);
    fitTexture(*pinPoint, nullptr, kPointSide);
    pinPoint->color(kFrameColor);
    pinFrame = &makeSprite(s, *canvas, "pinFrame", kHeadY, 0);
    fitTexture(*pinFrame, nullptr, kFrameSize);
    pinFrame->color(kFrameColor);
    pinPlate = &makeSprite(s, *canvas, "pinPlate", kHeadY, 1);
    fitTexture(*pinPlate, nullptr, kPlateSize);
    pinPlate->color(kPlateColor);

    mainIcon = &makeSprite(s, *canvas, "mainIcon", kHeadY, 2);
    fitTexture(*mainIcon, nullptr, kIconSize);
    mainIcon->setActive(false);
    secondaryIcon = &makeSprite(s, *canvas, "secondaryIcon", kHeadY, 3);
    fitTexture(*secondaryIcon, contentTexture("icon_complete", ""), kIconSize);
    secondaryIcon->setActive(false);

    labelText = &s.create<TextObject>("labelText", canvas);
    labelText->setLocalPosition(float3(0, kHeadY, 0));
    labelText->sorting(SortID(SortingLayers::UI, 4));
    labelText->renderer().size = kTextSize;
    labelText->color(kTextColor);
}

void LabelObject::Init(float2 pos, float mainScale, CameraScript* mainCam) {
    camera = mainCam ? mainCam : CameraScript::Instance();
    const float s = canvasScale * mainScale;
    canvas->setLocalScale(float3(s, s, s));
    const float3 at = canvas->position();
    canvas->setPosition(float3(pos.x, pos.y, at.z));
}

void LabelObject::EnableLabel(bool enabled) { canvas->setActive(enabled); }

void LabelObject::SwitchState(int iconIndex) {
    if (iconIndex == 1) {
        secondaryIcon->color(Color(1, 1, 1, 1));
        secondaryIcon->setActive(true);
        mainIcon->setActive(false);
        return;
    }
    mainIcon->color(Color(1, 1, 1, 1));
    mainIcon->setActive(true);
    secondaryIcon->color(Color(1, 1, 1, 0));
    secondaryIcon->setActive(false);
}

void LabelObject::SetMainIcon(const std::optional<Sprite>& icon) {
    if (!icon || icon->texture.empty()) {
        mainIcon->setActive(false);
        return;
    }
    fitTexture(*mainIcon, contentTexture(icon->texture, icon->group), kIconSize);
    mainIcon->setActive(true);
}

void LabelObject::SetLabelText(const std::string& text) { labelText->renderer().text = text; }

const std::string& LabelObject::GetLabelText() const { return labelText->renderer().text; }

}  // namespace territory
