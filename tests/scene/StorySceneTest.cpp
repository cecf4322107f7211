#include "scene/StoryScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Image.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "presentation/ContentAssets.h"
#include "presentation/ContentManager.h"
#include "geometry/Domain2d.h"

namespace territory {
namespace {

// The world box a sprite object covers.
Domain2d boxOf(const SceneObject& o) {
    const auto* r = o.rendererAs<SpriteRenderer>();
    const float3 s = o.lossyScale();
    const float2 size{r->localSize().x * s.x, r->localSize().y * s.y};
    const float3 p = o.position();
    const float2 corner{p.x - size.x * r->pivot.x, p.y - size.y * r->pivot.y};
    return Domain2d(corner, size);
}

// The camera's view at the story's normal zoom.
Domain2d view(float2 centre) {
    const float2 half{StoryScene::kViewWidth * 0.5f, StoryScene::kViewHeight * 0.5f};
    return Domain2d({centre.x - half.x, centre.y - half.y}, {half.x * 2, half.y * 2});
}

// A picture with its ground strip under it, as one box (their shared width), when they meet.
Domain2d onGround(const Domain2d& picture, const Domain2d& strip) {
    if (strip.position.y + strip.size.y < picture.position.y - 1e-3f) return picture;
    const float left = std::max(picture.position.x, strip.position.x);
    const float right = std::min(picture.position.x + picture.size.x, strip.position.x + strip.size.x);
    const float bottom = std::min(picture.position.y, strip.position.y);
    return Domain2d({left, bottom}, {right - left, picture.position.y + picture.size.y - bottom});
}

bool covers(const Domain2d& outer, const Domain2d& inner) {
    return outer.position.x <= inner.position.x + 1e-3f && outer.position.y <= inner.position.y + 1e-3f &&
           outer.position.x + outer.size.x >= inner.position.x + inner.size.x - 1e-3f &&
           outer.position.y + outer.size.y >= inner.position.y + inner.size.y - 1e-3f;
}

// Blank pictures of the painted art's sizes, so the layout is checked with the real proportions.
class StorySceneTest : public testing::Test {
protected:
    static ContentManager* sizedContent(ContentManager& content) {
        const struct {
            const char* name;
            int w, h;
        } sizes[] = {{"story_forest", 720, 1280},   {"story_forest_burnt", 720, 1280}, {"story_space", 720, 1280},
                     {"story_comet", 256, 256},     {"story_boom", 512, 512},          {"story_explosion", 512, 512},
                     {"story_fight", 720, 560},     {"story_panorama", 2560, 1280},   {"story_fighter_left", 384, 512},
                     {"story_fighter_right", 384, 512}, {"story_fire_0", 128, 192},
                     {"story_final_skin_classic", 720, 720}};
        for (const auto& s : sizes) {
            content.AddOrSetTex2D(std::make_shared<const Texture2D>(Texture2D{
                                      s.name, s.w, s.h, std::make_shared<Texture>(Image(s.w, s.h))}),
                                  ContentID(s.name, ""));
        }
        return &content;
    }

    ContentManager content;
    Scene scene{"StorytellingScene"};
    StoryScene layout{scene, sizedContent(content)};
    StoryPictures p = layout.pictures();
};

TEST_F(StorySceneTest, EveryViewOfTheStoryIsCoveredByItsPicture) {
    const Domain2d valley = boxOf(*p.background);
    const Domain2d space = boxOf(*scene.find("story_space"));
    const Domain2d panorama = onGround(boxOf(*scene.find("story_panorama")), boxOf(*scene.find("story_panorama_ground")));
    EXPECT_TRUE(covers(onGround(valley, boxOf(*scene.find("story_forest_ground"))), view({0, 0})));
    EXPECT_TRUE(covers(space, view({0, 25.2f})));
    // The climb passes no gap: the night sky stands on the valley.
    EXPECT_LE(space.position.y, valley.position.y + valley.size.y + 1e-3f);
    // The pan runs over the panorama from the valley's x to its end at 24.2.
    for (const float x : {0.0f, 12.0f, 24.2f}) EXPECT_TRUE(covers(panorama, view({x, 0}))) << x;
    // The ground stands above the dialog card, which covers the bottom third of the view.
    EXPECT_GT(valley.position.y, -StoryScene::kViewHeight * 0.5f + 1.0f);
}

TEST_F(StorySceneTest, TheFightersFaceEachOtherWhereThePanoramaEnds) {
    const float left = p.leftFighter->position().x;
    const float right = p.rightFighter->position().x;
    EXPECT_LT(left, 24.2f);
    EXPECT_GT(right, 24.2f);
    EXPECT_FLOAT_EQ((left + right) * 0.5f, 24.2f);
    // After the close-up they still stand inside its view (zoom 5.5 at height -1.2), clear of each other.
    const float halfWidth = 5.5f * 9.0f / 16.0f;
    for (SceneObject* f : {p.leftFighter, p.rightFighter}) f->setLocalScale({0.5175f, 0.5175f, 1});
    p.leftFighter->setLocalPosition(p.leftFighter->localPosition() + float3{0.4f, 0, 0});
    p.rightFighter->setLocalPosition(p.rightFighter->localPosition() - float3{0.4f, 0, 0});
    const Domain2d a = boxOf(*p.leftFighter);
    const Domain2d b = boxOf(*p.rightFighter);
    EXPECT_GE(a.position.x, 24.2f - halfWidth - 0.05f);
    EXPECT_LE(b.position.x + b.size.x, 24.2f + halfWidth + 0.05f);
    EXPECT_LE(a.position.x + a.size.x, b.position.x + 0.05f);
}

TEST_F(StorySceneTest, OnlyTheValleyShowsAtFirstAndTheLaterPicturesWaitUnseen) {
    EXPECT_TRUE(p.screen1->activeSelf());
    EXPECT_FALSE(p.screen2->activeSelf());
    EXPECT_FALSE(p.screen3->activeSelf());
    for (SceneObject* o : {p.boom, p.explosion, p.fight}) {
        EXPECT_FLOAT_EQ(o->localScale().x, 0) << o->name();
        EXPECT_FLOAT_EQ(o->renderer()->color.a, 0) << o->name();
    }
    EXPECT_EQ(p.fires.size(), 9u);
    EXPECT_NE(p.illustration3Sprite, nullptr);
    EXPECT_NE(p.pictureOf, nullptr);
}

TEST(StoryFlipbookTest, LoopsThroughItsFramesFromWhereItWasStarted) {
    Scene scene{"s"};
    auto& book = scene.create<StoryFlipbook>("fire");
    book.addRenderer<SpriteRenderer>();
    book.frames = {nullptr, nullptr, nullptr, nullptr};
    book.frameTime = 0.1f;
    book.playFrom(0.5f);
    EXPECT_EQ(book.frame(), 2);
    scene.update(0.1f);
    scene.update(0.1f);
    EXPECT_EQ(book.frame(), 0);  // round the loop
    book.playFrom(0.99f);
    EXPECT_EQ(book.frame(), 3);
}

}  // namespace
}  // namespace territory
