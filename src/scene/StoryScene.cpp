#include "scene/StoryScene.h"

#include <algorithm>
#include <cmath>

#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/SortingLayers.h"
#include "presentation/ContentAssets.h"
#include "presentation/ContentManager.h"

namespace territory {

namespace {

constexpr float kW = StoryScene::kViewWidth;
constexpr float kH = StoryScene::kViewHeight;
// A little more than the view, so no edge shows while the camera settles.
constexpr float2 kScreenBox{kW * 1.04f, kH * 1.02f};

constexpr float kSpaceY = 25.2f;     // where the camera looks at the night sky
constexpr float kFightersX = 24.2f;  // where the panorama ends, the fighters face each other
constexpr float kFightersY = -1.2f;
constexpr float kFighterGap = 1.95f;  // each fighter's distance from the middle before the close-up
constexpr float kFighterScale = 0.45f;
constexpr float2 kFighterBox{5.6f, 6.4f};

// The fires burning over the panorama, where they stand.
constexpr float2 kFires[] = {{-2.2f, -4.6f}, {2.4f, 2.6f}, {6.0f, -3.2f}, {9.8f, 1.2f}, {13.2f, -5.0f},
                             {16.8f, 3.0f},  {19.6f, -3.8f}, {28.0f, -4.4f}, {27.4f, 2.4f}};
constexpr float2 kFireBox{2.0f, 2.6f};

}  // namespace

// ---- the fires ------------------------------------------------------------------------------------

void StoryFlipbook::playFrom(float fraction) {
    const float cycle = frameTime * static_cast<float>(frames.size());
    time_ = cycle * std::clamp(fraction, 0.0f, 1.0f);
    if (cycle > 0) time_ = std::fmod(time_, cycle);
    showFrame();
}

int StoryFlipbook::frame() const {
    if (frames.empty() || frameTime <= 0) return 0;
    return static_cast<int>(time_ / frameTime) % static_cast<int>(frames.size());
}

void StoryFlipbook::update(float dt) {
    const float cycle = frameTime * static_cast<float>(frames.size());
    if (cycle <= 0) return;
    time_ = std::fmod(time_ + dt, cycle);
    showFrame();
}

void StoryFlipbook::showFrame() {
    auto* sprite = rendererAs<SpriteRenderer>();
    if (sprite == nullptr || frames.empty()) return;
    sprite->texture = frames[static_cast<std::size_t>(frame())];
}

// ---- the layout -----------------------------------------------------------------------------------

const Texture* StoryScene::picture(const std::string& name) const {
    const auto booked = content_ != nullptr ? content_->GetTex2D(ContentID(name, ""), nullptr) : nullptr;
    const Texture* t = booked != nullptr ? booked->texture() : nullptr;
    return t != nullptr ? t : whiteTexture()->texture();
}

// A picture covering box (centred at `at`) at scale baseScale; drawn on the background layer at order.
SceneObject& StoryScene::sprite(const std::string& objectName, const std::string& pictureName, SceneObject* parent,
                                float2 at, float2 box, int order, float baseScale) {
    SceneObject& o = scene_.create(objectName, parent);
    auto& r = o.addRenderer<SpriteRenderer>();
    r.texture = picture(pictureName);
    r.sortingLayerID = SortingLayers::Background;
    r.sortingOrder = order;
    // The picture fills the box keeping its own shape; at baseScale it has the box's size.
    const float w = static_cast<float>(std::max(1, r.texture->width()));
    const float h = static_cast<float>(std::max(1, r.texture->height()));
    r.pixelsPerUnit = std::min(w / (box.x / baseScale), h / (box.y / baseScale));
    o.setLocalPosition({at.x, at.y, 0});
    o.setLocalScale({baseScale, baseScale, 1});
    return o;
}

StoryScene::StoryScene(Scene& scene, const ContentManager* content) : scene_(scene), content_(content) {
    root_ = &scene.create("Story");
    StoryPictures& p = pictures_;

    // Screen 1: the valley, and far above it the night sky the comet crosses.
    p.screen1 = &scene.create("screen1", root_);
    SceneObject& sky = sprite("story_sky", "", p.screen1, {0, (kH * 0.5f + kSpaceY - kH * 0.5f) * 0.5f + 0.5f},
                              {kScreenBox.x, kSpaceY - kH + 2.0f}, 0);
    // Between the valley's sky and space: the deep blue of the evening the camera climbs through.
    sky.renderer()->color = {0.10f, 0.13f, 0.30f, 1};
    sprite("story_space", "story_space", p.screen1, {0, kSpaceY}, kScreenBox, 1);
    p.comet = &sprite("story_comet", "story_comet", p.screen1, {2.1f, kSpaceY + 3.6f}, {4.6f, 4.6f}, 2);
    p.explosion = &sprite("story_explosion", "story_explosion", p.screen1, {0, kSpaceY + 1.4f}, {10.4f, 10.4f}, 3);
    p.boom = &sprite("story_boom", "story_boom", p.screen1, {0, kSpaceY + 1.8f}, {9.6f, 9.6f}, 4);
    p.background = &sprite("story_forest", "story_forest", p.screen1, {0, 0}, kScreenBox, 2);
    p.fight = &sprite("story_fight", "story_fight", p.screen1, {0, 2.0f}, {kW * 0.92f, kH * 0.62f}, 5);
    for (SceneObject* hidden : {p.boom, p.explosion, p.fight}) {
        hidden->setLocalScale({0, 0, 1});
        hidden->renderer()->color.a = 0;
    }
    p.illustration3Sprite = picture("story_forest_burnt");

    // Screen 2: the battle across the island, from the valley's x to the fighters at its right end.
    p.screen2 = &scene.create("screen2", root_);
    const float left = -kScreenBox.x * 0.5f;
    const float right = kFightersX + kScreenBox.x * 0.5f;
    const bool tiled = content != nullptr && content->GetTex2D(ContentID("story_panorama_0", ""), nullptr) != nullptr;
    if (tiled) {
        const float tileW = (right - left) / 4.0f;
        for (int i = 0; i < 4; ++i) {
            const std::string name = "story_panorama_" + std::to_string(i);
            // A hair of overlap hides the seams between the tiles.
            sprite(name, name, p.screen2, {left + tileW * (static_cast<float>(i) + 0.5f), 0},
                   {tileW + 0.04f, kScreenBox.y}, 0);
        }
    } else {
        sprite("story_panorama", "story_panorama", p.screen2, {(left + right) * 0.5f, 0},
               {right - left, kScreenBox.y}, 0);
    }
    std::vector<const Texture*> fireFrames;
    for (int i = 0; i < 4; ++i) fireFrames.push_back(picture("story_fire_" + std::to_string(i)));
    int fireIndex = 0;
    for (const float2 at : kFires) {
        auto& fire = scene.create<StoryFlipbook>("story_fire_" + std::to_string(fireIndex++), p.screen2);
        auto& r = fire.addRenderer<SpriteRenderer>();
        r.texture = fireFrames.front();
        r.sortingLayerID = SortingLayers::Background;
        r.sortingOrder = 1;
        r.pivot = {0.5f, 0.0f};  // the flames grow from the ground up
        const float w = static_cast<float>(std::max(1, r.texture->width()));
        const float h = static_cast<float>(std::max(1, r.texture->height()));
        r.pixelsPerUnit = std::min(w / kFireBox.x, h / kFireBox.y);
        fire.setLocalPosition({at.x, at.y, 0});
        fire.frames = fireFrames;
        p.fires.push_back(&fire);
    }
    p.leftFighter = &sprite("story_fighter_left", "story_fighter_left", p.screen2,
                            {kFightersX - kFighterGap, kFightersY}, kFighterBox * kFighterScale, 3, kFighterScale);
    p.rightFighter = &sprite("story_fighter_right", "story_fighter_right", p.screen2,
                             {kFightersX + kFighterGap, kFightersY}, kFighterBox * kFighterScale, 3, kFighterScale);

    // Screen 3: the valley at peace again, and who the player chose to be.
    p.screen3 = &scene.create("screen3", root_);
    sprite("story_forest_closing", "story_forest", p.screen3, {0, 0}, kScreenBox, 0);
    p.finalCatIcon = &sprite("finalCatIcon", "story_final_skin_classic", p.screen3, {0, 2.2f}, {8.0f, 8.0f}, 2);

    p.screen2->setActive(false);
    p.screen3->setActive(false);
    p.pictureOf = [this](const Sprite& s) { return picture(s.texture); };
}

StoryPictures StoryScene::pictures() const { return pictures_; }

}  // namespace territory
