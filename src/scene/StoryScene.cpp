#include "scene/StoryScene.h"

#include <algorithm>
#include <cmath>

#include "engine/Image.h"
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

// Where the camera looks at the night sky, and where the panorama ends with the fighters facing each other.
constexpr float kSpaceY = StoryController::defaultCameraTopPosY;
constexpr float kFightersX = StoryController::defaultCameraRightPosX;
constexpr float kFightersY = -1.2f;
constexpr float kFighterGap = 1.95f;  // each fighter's distance from the middle before the close-up
constexpr float kFighterScale = 0.45f;
constexpr float2 kFighterBox{5.6f, 6.4f};

// The ground pictures (valley, panorama) stand this much higher than the view's centre, so their
// ground shows above the dialog card; a strip of the ground's own colour fills in below them.
constexpr float kGroundLift = 3.2f;

// The fires burning over the panorama's ground (their feet), where the card leaves it in view.
constexpr float2 kFires[] = {{-3.6f, -2.2f}, {-0.4f, -0.6f}, {3.6f, -2.6f}, {7.4f, -1.0f}, {11.0f, -2.8f},
                             {14.6f, -0.8f}, {18.2f, -2.4f}, {21.0f, -0.2f}, {28.4f, -1.6f}};
constexpr float2 kFireBox{2.0f, 2.6f};

// The average colour of the picture's bottom row: what the ground strip under it is painted with.
Color bottomColour(const Texture* t) {
    if (t == nullptr || t->width() <= 0 || t->height() <= 0) return {1, 1, 1, 1};
    const Image& im = t->image();
    float sum[3] = {0, 0, 0};
    for (int x = 0; x < im.width; ++x) {
        const std::uint8_t* px = im.at(x, im.height - 1);
        for (int c = 0; c < 3; ++c) sum[c] += static_cast<float>(px[c]);
    }
    const float n = 255.0f * static_cast<float>(im.width);
    return {sum[0] / n, sum[1] / n, sum[2] / n, 1};
}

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
    p.background = &sprite("story_forest", "story_forest", p.screen1, {0, kGroundLift}, kScreenBox, 2);
    groundStrip("story_forest_ground", *p.background, p.screen1);
    // The night sky stands on the valley: grown (evenly, its sides cut off by the view) from the
    // valley's top edge, where the two pictures meet, to above the space view, so the camera's climb
    // passes no gap.
    SceneObject& space = sprite("story_space", "story_space", p.screen1, {0, 0}, kScreenBox, 1);
    const float valleyTop = kGroundLift + p.background->rendererAs<SpriteRenderer>()->localSize().y * 0.5f;
    const float spaceTop = kSpaceY + kScreenBox.y * 0.5f;
    const float spaceHeight = space.rendererAs<SpriteRenderer>()->localSize().y;
    const float grow = std::max(1.0f, (spaceTop - valleyTop) / spaceHeight);
    space.setLocalScale({grow, grow, 1});
    space.setLocalPosition({0, (spaceTop + valleyTop) * 0.5f, 0});
    // The comet drifts over the middle of the sky, right above where it strikes.
    p.comet = &sprite("story_comet", "story_comet", p.screen1, {0, kSpaceY + 3.0f}, {4.6f, 4.6f}, 2);
    p.explosion = &sprite("story_explosion", "story_explosion", p.screen1, {0, kSpaceY + 1.4f}, {10.4f, 10.4f}, 3);
    p.boom = &sprite("story_boom", "story_boom", p.screen1, {0, kSpaceY + 1.8f}, {9.6f, 9.6f}, 4);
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
            SceneObject& tile = sprite(name, name, p.screen2, {left + tileW * (static_cast<float>(i) + 0.5f), kGroundLift},
                                       {tileW + 0.04f, kScreenBox.y}, 0);
            groundStrip(name + "_ground", tile, p.screen2);
        }
    } else {
        // The duel's open ground is at the picture's east end: its right edge meets the last view's.
        SceneObject& panorama = sprite("story_panorama", "story_panorama", p.screen2, {0, 0},
                                       {right - left, kScreenBox.y}, 0);
        const float width = panorama.rendererAs<SpriteRenderer>()->localSize().x;
        panorama.setLocalPosition({right - width * 0.5f, kGroundLift, 0});
        groundStrip("story_panorama_ground", panorama, p.screen2);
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
    SceneObject& closing = sprite("story_forest_closing", "story_forest", p.screen3, {0, kGroundLift}, kScreenBox, 0);
    groundStrip("story_forest_closing_ground", closing, p.screen3);
    // The chosen banner hangs framed like a painting: a wooden edge round a thin gold one.
    constexpr float2 kClosingAt{0, 2.4f};
    constexpr float kClosingSize = 8.4f;
    const struct {
        const char* name;
        float size;
        Color color;
    } frames[] = {{"finalFrameWood", kClosingSize + 0.6f, {0.40f, 0.26f, 0.14f, 1}},
                  {"finalFrameGold", kClosingSize + 0.24f, {0.97f, 0.76f, 0.30f, 1}}};
    int frameOrder = 1;
    for (const auto& f : frames) {
        SceneObject& frame = sprite(f.name, "", p.screen3, kClosingAt, {1, 1}, frameOrder++);
        frame.setLocalScale({f.size, f.size, 1});
        frame.renderer()->color = f.color;
    }
    p.finalCatIcon = &sprite("finalCatIcon", "story_final_skin_classic", p.screen3, kClosingAt,
                             {kClosingSize, kClosingSize}, frameOrder);

    p.screen2->setActive(false);
    p.screen3->setActive(false);
    p.pictureOf = [this](const Sprite& s) { return picture(s.texture); };
}

// A strip of the picture's ground colour from its bottom edge down past the view's, a little under
// the picture so no seam shows.
void StoryScene::groundStrip(const std::string& name, SceneObject& above, SceneObject* parent) {
    const auto* pictureRenderer = above.rendererAs<SpriteRenderer>();
    const float2 size = pictureRenderer->localSize() * above.localScale().x;
    const float bottom = above.localPosition().y - size.y * 0.5f;
    const float floor = -kH * 0.5f - 1.0f;
    const float height = bottom - floor + 0.1f;
    SceneObject& strip = sprite(name, "", parent, {above.localPosition().x, floor + height * 0.5f}, {1, 1},
                                pictureRenderer->sortingOrder - 1);
    strip.setLocalScale({size.x, height, 1});
    strip.renderer()->color = bottomColour(pictureRenderer->texture);
}

StoryPictures StoryScene::pictures() const { return pictures_; }

}  // namespace territory
