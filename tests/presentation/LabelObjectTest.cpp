/*
 * Drives a map label through its life: creation in a scene, Init to place and scale it, changes of
 * icon and text, and removal. The checks read the label's own scene parts, such as its canvas, pin
 * and icons, rather than rendered pixels. Where icon textures matter, a content manager is booked
 * before the label asks for them, and its absence is tested as a case of its own.
 */
#include "presentation/LabelObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera2D.h"
#include "engine/Clock.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "presentation/CameraScript.h"
#include "presentation/ContentManager.h"

namespace territory {
namespace {

// A real image backs the texture here, so that the tests can compare the texture pointer a
// renderer holds with the one in the content manager.
std::shared_ptr<const Texture2D> picture(const char* name, int width, int height) {
    return std::make_shared<const Texture2D>(
        Texture2D{name, width, height, std::make_shared<Texture>(Image(width, height))});
}

// The longer side of a sprite as drawn on the map.
float drawnSide(const SpriteObject& sprite) {
    // Only the x scale is applied, which gives the right side length as long as the sprite is
    // scaled evenly. A local size of 2 by 1 at scale 0.5 gives 1.
    const float2 size = sprite.renderer().localSize();
    return std::max(size.x, size.y) * sprite.lossyScale().x;
}

TEST(LabelObject, InitScalesTheCanvasAndStandsItOnThePointKeepingItsDepth) {
    Clock clock;
    Camera2D camera;
    // This camera is made first, and it is the one a label must pick when Init is given none; the
    // second exists so that an explicit choice can be told from that default.
    CameraScript mainCam(camera, clock, {540, 960});
    CameraScript other(camera, clock, {540, 960});
    Scene scene("MainScene");
    SceneObject& map = scene.create("map");
    // The label is a child of this object, so the depth of -3 is what its canvas must keep after
    // Init moves it in x and y.
    map.setLocalPosition(float3(-4, 6, -3));

    struct Case {
        float mainScale;
        float2 pos;
        CameraScript* given;
    };
    // The scales go above and below one: 2 must give a canvas scale of 0.006 and 0.5 must give
    // 0.0015. The positions are world positions, so the map's own offset of -4, 6 must not be
    // added to them.
    for (const Case c : {Case{1, {3, -2}, nullptr}, Case{2, {0, 0}, &other}, Case{0.5f, {-7.5f, 11}, nullptr}}) {
        LabelObject& label = scene.create<LabelObject>("LabelObject", &map);
        label.Init(c.pos, c.mainScale, c.given);
        const float3 scale = label.canvas->localScale();
        EXPECT_FLOAT_EQ(scale.x, 0.003f * c.mainScale);
        EXPECT_FLOAT_EQ(scale.y, 0.003f * c.mainScale);
        EXPECT_FLOAT_EQ(scale.z, 0.003f * c.mainScale);
        EXPECT_EQ(label.canvas->position(), float3(c.pos.x, c.pos.y, -3));
        EXPECT_EQ(label.camera, c.given ? c.given : &mainCam);
    }
}

TEST(LabelObject, ThePinStandsOnItsSpotAboveTheMapAndReadsAtPhoneSize) {
    Scene scene("MainScene");
    LabelObject& label = scene.create<LabelObject>("LabelObject");
    label.Init({5, 5}, 1);
    label.SetMainIcon(Sprite{"skin_fox", "", 0});
    // On a phone 540 pixels wide the menu shows about 20 world units across.
    const float pixelsPerUnit = 540.0f / 20.0f;
    // At 27 pixels per unit, 36 pixels means the icon must be at least 1.33 world units long, and
    // the 12 pixels for the text below mean about 0.44.
    EXPECT_GE(drawnSide(*label.mainIcon) * pixelsPerUnit, 36.0f);
    EXPECT_GE(label.labelText->renderer().size * label.labelText->lossyScale().x * pixelsPerUnit, 12.0f);
    EXPECT_GT(label.mainIcon->position().y, 5.0f) << "the head stands above the marked spot";
    EXPECT_GT(drawnSide(*label.pinFrame), drawnSide(*label.mainIcon)) << "the frame shows around the icon";
    for (const IGraphicObject* part : std::vector<const IGraphicObject*>{
             label.pinFrame, label.pinPoint, label.pinPlate, label.mainIcon, label.secondaryIcon, label.labelText}) {
        EXPECT_EQ(part->sortingLayerID(), SortingLayers::UI);
    }
    // The parts share one sorting layer, so their order within it decides what covers what: plate,
    // then icon, then text on top.
    EXPECT_GT(label.mainIcon->sortingOrder(), label.pinPlate->sortingOrder());
    EXPECT_GT(label.labelText->sortingOrder(), label.mainIcon->sortingOrder());
}

TEST(LabelObject, EnableLabelShowsAndHidesTheCanvas) {
    Scene scene("MainScene");
    LabelObject& label = scene.create<LabelObject>("LabelObject");
    label.Init({0, 0}, 1);
    label.EnableLabel(false);
    // The text is asked, not the canvas, to show that hiding the canvas takes its children with
    // it.
    EXPECT_FALSE(label.labelText->activeInHierarchy());
    label.EnableLabel();
    EXPECT_TRUE(label.canvas->activeSelf());
    EXPECT_TRUE(label.labelText->activeInHierarchy());
}

TEST(LabelObject, SwitchStateShowsOneIconOfTheTwo) {
    Scene scene("MainScene");
    LabelObject& label = scene.create<LabelObject>("LabelObject");
    label.Init({0, 0}, 1);
    struct Case {
        int iconIndex;
        bool secondary;
    };
    // Only index 1 selects the secondary icon; 0, 2 and -1 all lead back to the main one. Index 1
    // comes twice, so that the switch is also tried after the secondary icon has been made
    // transparent.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        // The main icon is dimmed before each switch, so the check for opaque white can't pass on
        // a colour left over from the round before.
        label.mainIcon->color(Color(0.3f, 0.3f, 0.3f, 0.4f));
        label.SwitchState(c.iconIndex);
        EXPECT_EQ(label.secondaryIcon->activeSelf(), c.secondary) << c.iconIndex;
        EXPECT_EQ(label.mainIcon->activeSelf(), !c.secondary) << c.iconIndex;
        if (c.secondary) {
            EXPECT_EQ(label.secondaryIcon->color().a, 1.0f) << "shown, so not left transparent";
        } else {
            EXPECT_EQ(label.mainIcon->color(), Color(1, 1, 1, 1)) << "the main icon comes back opaque white";
            EXPECT_EQ(label.secondaryIcon->color().a, 0.0f);
        }
    }
}

TEST(LabelObject, TheMainIconShowsTheSpriteFittedToThePinOrHidesForNone) {
    ContentManager content;
    // One square and one two-to-one picture, so that fitting by the longer side can be told from
    // fitting by width or height alone.
    content.textures = {picture("skin_fox", 128, 128), picture("skin_wide", 256, 128)};
    content.Init();
    // The label looks its pictures up through the shared instance, so this manager has to be the
    // registered one before the icon checks mean anything.
    ASSERT_EQ(ContentManager::Instance(), &content);
    Scene scene("MainScene");
    LabelObject& label = scene.create<LabelObject>("LabelObject");
    label.Init({0, 0}, 1);
    EXPECT_FALSE(label.mainIcon->activeSelf()) << "no icon until one is set";

    label.SetMainIcon(Sprite{"skin_fox", "", 0});
    EXPECT_TRUE(label.mainIcon->activeSelf());
    EXPECT_EQ(label.mainIcon->renderer().texture, content.GetTex2D("skin_fox")->texture());
    const float side = drawnSide(*label.mainIcon);

    label.SetMainIcon(Sprite{"skin_wide", "", 0});
    EXPECT_EQ(label.mainIcon->renderer().texture, content.GetTex2D("skin_wide")->texture());
    EXPECT_FLOAT_EQ(drawnSide(*label.mainIcon), side) << "any picture fills the same head";
    // The 256 by 128 picture must keep its ratio of 2 while its longer side matches the one
    // measured for the square picture.
    const float2 wide = label.mainIcon->renderer().localSize();
    EXPECT_FLOAT_EQ(wide.x, 2 * wide.y) << "and keeps its proportions";

    label.SetMainIcon(std::nullopt);
    EXPECT_FALSE(label.mainIcon->activeSelf());
    label.SetMainIcon(Sprite{"", "", 0});
    EXPECT_FALSE(label.mainIcon->activeSelf()) << "a sprite naming no texture is none";

    // A name that isn't booked is different from an empty name: the icon stays visible and shows
    // the default texture.
    label.SetMainIcon(Sprite{"skin_missing", "", 0});
    EXPECT_TRUE(label.mainIcon->activeSelf());
    EXPECT_EQ(label.mainIcon->renderer().texture, content.defaultTexture()->texture()) << "the content's fallback";
}

TEST(LabelObject, WithoutContentTheIconIsAPlainSquareOfTheSameSize) {
    // Holds only if no manager from another test is still alive, which is why the managers in
    // these tests are locals that end with their test.
    ASSERT_EQ(ContentManager::Instance(), nullptr);
    Scene scene("MainScene");
    LabelObject& label = scene.create<LabelObject>("LabelObject");
    label.Init({0, 0}, 1);
    label.SetMainIcon(Sprite{"skin_fox", "", 0});
    EXPECT_TRUE(label.mainIcon->activeSelf());
    EXPECT_EQ(label.mainIcon->renderer().texture, nullptr);
    const float2 size = label.mainIcon->renderer().localSize();
    EXPECT_GT(size.x, 0);
    EXPECT_FLOAT_EQ(size.x, size.y);
}

TEST(LabelObject, TheTextComesBackAsItWasSet) {
    Scene scene("MainScene");
    LabelObject& label = scene.create<LabelObject>("LabelObject");
    // Read before Init and before any text is set, so the text part must already exist once the
    // label has been created.
    EXPECT_EQ(label.GetLabelText(), "");
    // The empty string comes after a real text, so clearing is tested as well as setting.
    for (const std::string text : {"1-0:2", "", "10-9:104", "Lv 3"}) {
        label.SetLabelText(text);
        EXPECT_EQ(label.GetLabelText(), text);
        EXPECT_EQ(label.labelText->renderer().text, text);
    }
}

TEST(LabelObject, DestroyRemovesTheWholeLabel) {
    Scene scene("MainScene");
    LabelObject& label = scene.create<LabelObject>("LabelObject");
    const std::size_t before = scene.size();
    // More than one object shows that the label built child parts, without which the final count
    // of zero would prove little.
    EXPECT_GT(before, 1u);
    label.destroy();
    // The count is read after the flush, the step by which objects marked by destroy have left the
    // scene. Parts that weren't children of the label would remain in it.
    scene.flushDestroyed();
    EXPECT_EQ(scene.size(), 0u);
}

}  // namespace
}  // namespace territory
