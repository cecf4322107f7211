/*
 * Checks a UI canvas end to end: scaling to the screen, layout, images, text, alpha, drawing order
 * and pointer input. A test builds a canvas from a screen size in pixels, adds elements and sets
 * their fields, then runs layout(), refresh(), draw() or processPointer() before it reads results.
 * Drawing is judged from the batches that a recording device collects. Input tests share a fixture
 * that turns canvas points into pixels and feeds the pointer one frame at a time, so the order of
 * calls within a test is part of what it checks.
 */
#include "engine/UiCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Camera2D.h"
#include "engine/DrawingTestSupport.h"
#include "engine/FrameBuilder.h"
#include "engine/Scene.h"
#include "engine/UiElements.h"

namespace territory {
namespace {

using testing::RecordingDevice;

// Compares with an absolute tolerance of a thousandth, since the points have been through scaling
// and flipping; the text names the failing case.
void expectNear(float2 actual, float2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Where an element's rectangle lies in canvas units, as its lower-left and upper-right corners.
struct CanvasBox {
    float2 lo, hi;
};
// Transforming just two opposite corners is enough while elements are moved and scaled but not
// rotated, as is the case here.
CanvasBox canvasBox(const UiElement& e) {
    return {e.transformPoint(e.rect().min), e.transformPoint(e.rect().max())};
}

// The extent in pixels of one batch of the last frame.
CanvasBox pixelBounds(const RecordingDevice::Batch& b) {
    // Starting from a real vertex rather than from zero keeps a box away from the origin from
    // being stretched to it. The batch must have at least one vertex.
    CanvasBox box{b.vertices.front().position, b.vertices.front().position};
    for (const RenderVertex& v : b.vertices) {
        box.lo = {std::min(box.lo.x, v.position.x), std::min(box.lo.y, v.position.y)};
        box.hi = {std::max(box.hi.x, v.position.x), std::max(box.hi.y, v.position.y)};
    }
    return box;
}

// The expected scale is the smaller of width / 1080 and height / 1920, and the size is the screen
// divided by it. For 1080 x 1080 that is min(1, 0.5625) = 0.5625, giving 1080 / 0.5625 = 1920
// units both ways. For 540 x 1200 it is min(0.5, 0.625) = 0.5, so the canvas grows in height to
// 2400.
TEST(UiCanvasScaler, FitsTheReferenceAndGrowsTheCanvasOnTheWideSide) {
    struct Case {
        float2 screen;
        float scale;
        float2 size;
    };
    for (const Case c : {Case{{1080, 1920}, 1.0f, {1080, 1920}}, Case{{540, 960}, 0.5f, {1080, 1920}},
                         Case{{1080, 1080}, 0.5625f, {1920, 1920}}, Case{{1440, 1920}, 1.0f, {1440, 1920}},
                         Case{{540, 1200}, 0.5f, {1080, 2400}}}) {
        const UiCanvas canvas(c.screen);
        const std::string what = std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y);
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << what;
        expectNear(canvas.size(), c.size, what);
        // The canvas's corners are the screen's, y flipped.
        expectNear(canvas.screenToCanvas({0, c.screen.y}), {0, 0}, what);
        // Pixel rows count downwards and canvas units upwards, so the pixel corner with y = 0 is
        // the canvas corner with the largest y.
        expectNear(canvas.screenToCanvas({c.screen.x, 0}), c.size, what);
        expectNear(canvas.canvasToScreen(c.size * 0.5f), c.screen * 0.5f, what);
        expectNear(canvas.screenToCanvas(canvas.canvasToScreen({123, 456})), {123, 456}, what);
        // One canvas unit is scale pixels in both directions.
        const float2 step = canvas.canvasToScreen({10, 10}) - canvas.canvasToScreen({0, 0});
        // The y part is negative because going up the canvas lowers the pixel row: at scale 0.5,
        // ten units up is five rows less.
        expectNear(step, {10 * c.scale, -10 * c.scale}, what);
    }
}

TEST(UiCanvasScaler, OnAHalfSizeScreenEverythingIsDrawnAtHalfSize) {
    UiCanvas canvas({540, 960});
    UiPanel& panel = canvas.create("Panel");
    // Anchored to the top-left corner, where down is negative y: 100 units right and 200 down
    // become pixel (50, 100) at scale 0.5, and 400 x 300 units become 200 x 150 pixels.
    panel.place({0, 1}, {100, -200}, {400, 300});
    panel.pivot = {0, 1};
    // The background gives the panel something to draw; the single batch expected below is its
    // rectangle.
    panel.background = UiBackground{};
    RecordingDevice device(540, 960);
    device.beginFrame({});
    // No layout() or refresh() comes first, so draw() has to bring the positions up to date
    // itself.
    canvas.draw(device);
    ASSERT_EQ(device.batches.size(), 1u);
    const CanvasBox pixels = pixelBounds(device.batches[0]);
    expectNear(pixels.lo, {50, 100}, "top-left corner, in pixels from the top-left");
    expectNear(pixels.hi - pixels.lo, {200, 150}, "size");
}

TEST(UiCanvasScaler, OnAWideScreenEdgesFollowTheScreenAndTheCentreStays) {
    // A square screen has scale 0.5625 and a canvas of 1920 x 1920 units, wider than the 1080 of
    // the reference.
    UiCanvas canvas({1080, 1080});
    UiPanel& right = canvas.create("Right");
    right.place({1, 0.5f}, {0, 0}, {100, 100});
    // With the pivot on the panel's own right edge, position() is the point that must sit on the
    // screen's edge: canvas (1920, 960) is pixel (1080, 540).
    right.pivot = {1, 0.5f};
    UiPanel& centre = canvas.create("Centre");
    centre.place({0.5f, 0.5f}, {0, 0}, {200, 200});
    canvas.layout();
    expectNear(canvas.canvasToScreen(right.position().xy()), {1080, 540}, "right edge, middle");
    expectNear(canvas.canvasToScreen(centre.position().xy()), {540, 540}, "centre");
    // Still 200 units wide, 0.5625 pixels a unit.
    const CanvasBox box = canvasBox(centre);
    EXPECT_NEAR(canvas.canvasToScreen(box.hi).x - canvas.canvasToScreen(box.lo).x, 112.5f, 1e-3f);
}

TEST(UiLayout, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    struct Case {
        const char* what;
        float2 anchorMin, anchorMax, pivot, position, size;
        CanvasBox expected;  // in the parent's 1000 x 500 rectangle, its lower-left at (0, 0)
    };
    // The size is added to the span between the anchors. In the top stretch the anchors span 1000
    // x 0, so (-100, 80) gives 900 x 80; its pivot, the middle of its top edge, lies at (500,
    // 500), hence x from 50 to 950 and y from 420 to 500. Where both anchors coincide the span is
    // zero and the size is the plain width and height.
    const Case cases[] = {
        {"pinned to the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{450, 225}, {550, 275}}},
        {"top-right corner, pivot on its own corner", {1, 1}, {1, 1}, {1, 1}, {-20, -10}, {100, 50},
         {{880, 440}, {980, 490}}},
        {"bottom-left, moved", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 20}, {{30, 40}, {40, 60}}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-100, 80}, {{50, 420}, {950, 500}}},
        {"filling the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{0, 0}, {1000, 500}}},
    };
    // At the reference size the scale is 1, though the boxes compared here are in canvas units and
    // do not depend on it.
    UiCanvas canvas({1080, 1920});
    UiPanel& parent = canvas.create("Parent");
    parent.place({0, 0}, {0, 0}, {1000, 500});
    // Puts the parent's lower-left corner on the canvas origin, so that canvas coordinates equal
    // the parent's and the table can be compared directly.
    parent.pivot = {0, 0};
    for (const Case& c : cases) {
        UiPanel& e = canvas.create(c.what, &parent);
        e.anchorMin = c.anchorMin;
        e.anchorMax = c.anchorMax;
        e.pivot = c.pivot;
        e.anchoredPosition = c.position;
        e.sizeDelta = c.size;
        canvas.layout();
        const CanvasBox box = canvasBox(e);
        expectNear(box.lo, c.expected.lo, c.what);
        expectNear(box.hi, c.expected.hi, c.what);
        // The element's origin is its pivot.
        expectNear(e.position().xy(), c.expected.lo + (c.expected.hi - c.expected.lo) * c.pivot, c.what);
    }
}

TEST(UiLayout, FillInsetsByTheMarginsWhateverThePivotAndKeepsDepth) {
    UiCanvas canvas({1080, 1920});
    for (const float2 pivot : {float2{0.5f, 0.5f}, float2{0, 0}, float2{1, 0.25f}}) {
        UiPanel& e = canvas.create("Inset");
        // The depth is set before fill(), which must rewrite x and y for the margins and leave z
        // alone.
        e.setLocalPosition({0, 0, -3});
        e.pivot = pivot;
        // The margins run left, bottom, right, top, as the two expected corners show: (10, 20) and
        // (1080 - 30, 1920 - 40).
        e.fill(10, 20, 30, 40);
        canvas.layout();
        const CanvasBox box = canvasBox(e);
        expectNear(box.lo, {10, 20}, "lower-left");
        expectNear(box.hi, {1080 - 30, 1920 - 40}, "upper-right");
        EXPECT_FLOAT_EQ(e.localPosition().z, -3);
    }
}

TEST(UiImageTest, PreserveAspectFitsThePictureCentredInTheRectangle) {
    UiCanvas canvas({1080, 1920});
    const Texture wide{Image(200, 100)};
    struct Case {
        bool preserve;
        TextureRect part;
        UiRect expected;
    };
    // An empty source rectangle stands for the whole 200 x 100 picture. Fitted into 100 x 100 it
    // is halved to 100 x 50 and starts at y = -25. The 50 x 100 part already fits at full height,
    // so it keeps its size and starts at x = -25.
    for (const Case c : {Case{false, {}, {{-50, -50}, {100, 100}}}, Case{true, {}, {{-50, -25}, {100, 50}}},
                         Case{true, {0, 0, 50, 100}, {{-25, -50}, {50, 100}}}}) {
        UiImage& image = canvas.create<UiImage>("Picture");
        image.place({0.5f, 0.5f}, {0, 0}, {100, 100});
        image.texture = &wide;
        image.sourceRect = c.part;
        image.preserveAspect = c.preserve;
        canvas.refresh();
        expectNear(image.drawnRect().min, c.expected.min, "corner");
        expectNear(image.drawnRect().size, c.expected.size, "size");
        const auto& mesh = image.rendererAs<MeshRenderer>()->mesh;
        ASSERT_EQ(mesh.vertices.size(), 4u);
        // Vertices 0 and 2 are opposite corners of the quad, so together they fix its position and
        // size.
        expectNear(mesh.vertices[0].xy(), c.expected.min, "the quad is the drawn rectangle");
        expectNear(mesh.vertices[2].xy(), c.expected.min + c.expected.size, "the quad is the drawn rectangle");
    }
}

TEST(UiTextTest, AlignmentPlacesTheLineInTheRectangleAtItsSizeInCanvasUnits) {
    struct Case {
        HorizontalAnchor horizontal;
        VerticalAnchor vertical;
        float2 expected;  // in the text's own space; its rectangle spans (-200, -50) to (200, 50)
    };
    // The half-size screen shows that label.size stays at 60 canvas units here; the scale comes in
    // when the text is drawn.
    UiCanvas canvas({540, 960});
    for (const Case c : {Case{HorizontalAnchor::Left, VerticalAnchor::Top, {-200, 50}},
                         Case{HorizontalAnchor::Center, VerticalAnchor::Middle, {0, 0}},
                         Case{HorizontalAnchor::Right, VerticalAnchor::Bottom, {200, -50}}}) {
        UiText& text = canvas.create<UiText>("Level");
        text.place({0.5f, 0.5f}, {0, 0}, {400, 100});
        text.text = "Level 7";
        text.fontSize = 60;
        text.horizontal = c.horizontal;
        text.vertical = c.vertical;
        canvas.refresh();
        const TextRenderer& label = text.label();
        EXPECT_EQ(label.text, "Level 7");
        EXPECT_FLOAT_EQ(label.size, 60);
        EXPECT_EQ(label.horizontal, c.horizontal);
        EXPECT_EQ(label.vertical, c.vertical);
        ASSERT_EQ(text.children().size(), 1u);
        // The aligned point is the local position of the text's single child, which is why the
        // number of children is asserted first.
        expectNear(text.children()[0]->localPosition().xy(), c.expected, "aligned point");
        text.destroy();
        // Finishes the removal before the next round. The draw at the end expects one batch of 12
        // vertices, which leaves no room for an earlier "Level 7".
        canvas.lateUpdate(0);
    }
    // Drawn at half the size on the half-size screen.
    UiText& text = canvas.create<UiText>("Coins");
    text.text = "150";
    text.fontSize = 60;
    testing::BoxTextLayout layout;
    RecordingDevice device(540, 960);
    device.beginFrame({});
    canvas.draw(device, &layout);
    // 60 units at scale 0.5 are 30 pixels, the height handed to the text layout.
    EXPECT_FLOAT_EQ(layout.lastPixelHeight, 30);
    ASSERT_EQ(device.batches.size(), 1u);
    // Four vertices a glyph, so 12 for the three characters of "150".
    EXPECT_EQ(device.batches[0].vertices.size(), 12u) << "three glyphs";
}

TEST(UiAlpha, PanelsMultiplyTheAlphaOfEverythingUnderThem) {
    UiCanvas canvas({1080, 1920});
    UiPanel& outer = canvas.create("Outer");
    outer.background = UiBackground{{1, 0, 0, 0.8f}};
    outer.alpha = 0.5f;
    UiImage& image = canvas.create<UiImage>("Icon", &outer);
    image.color = {0, 1, 0, 0.6f};
    UiPanel& inner = canvas.create("Inner", &outer);
    inner.alpha = 0.5f;
    UiText& text = canvas.create<UiText>("Label", &inner);
    text.color = {1, 1, 1, 1};
    UiButton& button = canvas.create<UiButton>("Button", &inner);
    button.background = UiBackground{{0, 0, 1, 1}};
    UiImage& outside = canvas.create<UiImage>("Outside");
    // The renderers' colours are worked out here from the elements' colours and the panels'
    // alphas, so the table below has to be filled after this call.
    canvas.refresh();

    struct Case {
        const char* what;
        Color drawn;
        Color expected;
    };
    // The element's alpha is multiplied by that of the panels above it, including the panel itself
    // for its own background. The background gives 0.8 * 0.5 = 0.4, the icon 0.6 * 0.5 = 0.3, and
    // the text and button pass through both panels: 1 * 0.5 * 0.5 = 0.25.
    const Case cases[] = {
        {"the panel's own background", outer.renderer()->color, {1, 0, 0, 0.4f}},
        {"a child image", image.renderer()->color, {0, 1, 0, 0.3f}},
        {"a text under a nested panel", text.label().color, {1, 1, 1, 0.25f}},
        {"a button under a nested panel", button.renderer()->color, {0, 0, 1, 0.25f}},
        {"an image under no panel but the canvas", outside.renderer()->color, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.drawn.r, c.expected.r) << c.what;
        EXPECT_FLOAT_EQ(c.drawn.g, c.expected.g) << c.what;
        EXPECT_FLOAT_EQ(c.drawn.b, c.expected.b) << c.what;
        EXPECT_FLOAT_EQ(c.drawn.a, c.expected.a) << c.what;
    }
    // The elements keep their own colours: fading back in restores them.
    outer.alpha = 1;
    inner.alpha = 1;
    canvas.refresh();
    // Had the first refresh written the faded 0.3 back into the element, this would not return to
    // 0.6.
    EXPECT_FLOAT_EQ(image.renderer()->color.a, 0.6f);
    EXPECT_FLOAT_EQ(text.label().color.a, 1);
}

TEST(UiDrawing, TheUiGoesOverTheMapInOneFrameInHierarchyOrder) {
    Scene map("MainScene");
    const Texture mapTexture{Image(8, 8)};
    const Texture texA{Image(8, 8)};
    const Texture texB{Image(8, 8)};
    // Even a map sprite on the top layer at the highest order stays under the UI.
    SceneObject& unit = map.create("Unit");
    auto& sprite = unit.addRenderer<SpriteRenderer>();
    sprite.texture = &mapTexture;
    sprite.pixelsPerUnit = 1;
    sprite.sortingLayerID = SortingLayers::UI;
    sprite.sortingOrder = 32767;
    const Camera2D mapCamera{0, 10, {0, 0}};

    UiCanvas canvas({540, 960});
    // Made with the later texture first: the hierarchy, not the texture, decides the order.
    UiImage& back = canvas.create<UiImage>("Back");
    back.texture = &texB;
    back.fill();
    UiImage& front = canvas.create<UiImage>("Front");
    front.texture = &texA;
    // Made after Front but placed under Back, so its turn comes with Back's subtree, ahead of
    // Front.
    UiImage& frontChild = canvas.create<UiImage>("Badge", &back);
    frontChild.texture = &texA;

    RecordingDevice device(540, 960);
    FrameBuilder mapBuilder;
    // The map and the UI must share one device frame; a second begin would be counted in
    // device.frames.
    drawFrame(mapBuilder, map, mapCamera, canvas, device);
    EXPECT_EQ(device.frames, 1);
    std::vector<const Texture*> order;
    for (const auto& b : device.batches) order.push_back(b.texture);
    // Back, its badge, then Front: the badge and Front share a texture and go out as one batch.
    EXPECT_EQ(order, (std::vector<const Texture*>{&mapTexture, &texB, &texA}));
    ASSERT_EQ(device.batches.size(), 3u);
    // Two quads of four vertices: the badge and Front merged.
    EXPECT_EQ(device.batches[2].vertices.size(), 8u);
    // The canvas counts its own two batches; the map's batch belongs to mapBuilder.
    EXPECT_EQ(canvas.frame().stats().drawCalls, 2u);
}

// A canvas on a half-size screen with its own input block, and a way to press and release at
// points given in canvas units.
class UiInput : public ::testing::Test {
protected:
    // The canvas holds a pointer to the block, so the block must outlive it. It does: members are
    // destroyed in reverse order of declaration, and block is declared before canvas.
    UiInput() { canvas.inputBlock = &block; }

    float2 at(float2 canvasPoint) const { return canvas.canvasToScreen(canvasPoint); }
    // One call is one input frame: beginFrame() opens it, the event is recorded in pixels, and
    // processPointer() lets the canvas react. hold() and release() follow the same order.
    void press(float2 canvasPoint) {
        pointer.beginFrame();
        pointer.press(at(canvasPoint));
        canvas.processPointer(pointer);
    }
    void hold(float2 canvasPoint) {
        pointer.beginFrame();
        pointer.move(at(canvasPoint));
        canvas.processPointer(pointer);
    }
    void release(float2 canvasPoint) {
        pointer.beginFrame();
        pointer.release(at(canvasPoint));
        canvas.processPointer(pointer);
    }
    // Takes two frames, so consumedPointer() read after a tap describes the release frame, not the
    // press.
    void tap(float2 canvasPoint) {
        press(canvasPoint);
        release(canvasPoint);
    }
    // A button of 200 x 100 centred on a point, counting its clicks.
    UiButton& button(const char* name, float2 centre, SceneObject* parent = nullptr) {
        UiButton& b = canvas.create<UiButton>(name, parent);
        b.place({0, 0}, centre, {200, 100});
        // The handler keeps the name as a bare pointer, so callers must pass a string that lives
        // as long as the button; the tests pass literals.
        b.onClick.connect([this, name] { clicks.push_back(name); });
        return b;
    }

    UiInputBlock block;
    UiCanvas canvas{{540, 960}};
    PointerInput pointer;
    std::vector<std::string> clicks;
};

TEST_F(UiInput, HitTestingFindsTheTopmostElementThatTakesPresses) {
    UiPanel& backdrop = canvas.create("Backdrop");
    backdrop.place({0, 0}, {500, 500}, {800, 800});
    backdrop.background = UiBackground{};
    UiPanel& container = canvas.create("Container");  // no background: lets presses through
    container.fill();
    UiButton& a = button("A", {400, 500}, &container);
    UiButton& b = button("B", {550, 500}, &container);
    UiImage& icon = canvas.create<UiImage>("Icon", &a);
    icon.place({0.5f, 0.5f}, {-60, 0}, {40, 40});
    UiText& label = canvas.create<UiText>("Caption", &b);
    label.fill();
    canvas.layout();

    struct Case {
        float2 point;
        const UiElement* expected;
    };
    // A spans x 300 to 500 and B 450 to 650, so at 480 they overlap and B, made later, wins. The
    // icon is centred at 400 - 60 = 340 and spans 320 to 360, which leaves 310 to A itself. At
    // (1000, 1500) there is just the container, which has no background, so nothing is hit.
    for (const Case c : {Case{{310, 500}, &a}, Case{{480, 500}, &b}, Case{{620, 500}, &b}, Case{{340, 500}, &icon},
                         Case{{500, 800}, &backdrop}, Case{{1000, 1500}, nullptr}}) {
        // hitTest() takes screen pixels, hence the conversion by at().
        const UiElement* hit = canvas.hitTest(at(c.point));
        EXPECT_EQ(hit, c.expected) << c.point.x << ", " << c.point.y << " gave "
                                   << (hit != nullptr ? hit->name() : "nothing");
    }
    // A press on the button's icon is a press on the button; the text under B takes none itself.
    tap({340, 500});
    tap({480, 500});
    tap({500, 800});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
}

TEST_F(UiInput, AClickIsAPressAndAReleaseOnTheSameButton) {
    UiButton& a = button("A", {300, 300});
    button("B", {700, 300});
    struct Case {
        const char* what;
        float2 pressAt, releaseAt;
        bool pressed;
        bool clicked;
    };
    // A spans x 200 to 400 and y 250 to 350, and B x 600 to 800. Both ends of the gesture must lie
    // on A for a click; ending on B clicks neither.
    const Case cases[] = {
        {"inside, inside", {300, 300}, {350, 320}, true, true},
        {"inside, dragged off", {300, 300}, {300, 600}, true, false},
        {"outside, dragged on", {300, 600}, {300, 300}, false, false},
        {"on A, released on B", {300, 300}, {700, 300}, true, false},
    };
    for (const Case& c : cases) {
        clicks.clear();
        press(c.pressAt);
        EXPECT_EQ(a.pressed(), c.pressed) << c.what;
        hold(c.releaseAt);
        EXPECT_EQ(a.pressed(), c.pressed) << c.what << ": pressed until released";
        release(c.releaseAt);
        EXPECT_FALSE(a.pressed()) << c.what;
        EXPECT_EQ(clicks, c.clicked ? std::vector<std::string>{"A"} : std::vector<std::string>{}) << c.what;
    }
}

TEST_F(UiInput, TheUiKeepsEveryFrameOfAPressThatBeganOnItFromTheMap) {
    button("A", {300, 300});
    struct Frame {
        const char* what;
        int kind;  // 0 press, 1 hold, 2 release, 3 nothing
        float2 point;
        bool consumed;
    };
    // The frames form one sequence and cannot be reordered: who owns a gesture is settled at its
    // press and holds through the release, wherever the pointer goes. The idle frame shows that
    // ownership ends with the release.
    const Frame frames[] = {
        {"press on the button", 0, {300, 300}, true},
        {"held, dragged off it", 1, {900, 900}, true},
        {"released off it", 2, {900, 900}, true},
        {"idle", 3, {900, 900}, false},
        {"press on empty canvas", 0, {900, 900}, false},
        {"held there", 1, {300, 300}, false},
        {"released over the button", 2, {300, 300}, false},
    };
    for (const Frame& f : frames) {
        switch (f.kind) {
            case 0: press(f.point); break;
            case 1: hold(f.point); break;
            case 2: release(f.point); break;
            default:
                pointer.beginFrame();
                canvas.processPointer(pointer);
        }
        EXPECT_EQ(canvas.consumedPointer(), f.consumed) << f.what;
    }
    // The first gesture ended off the button and the second began off it, so neither is a click.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInput, HiddenOrNonInteractablePanelsTakeNoInputAndLetItThrough) {
    struct Case {
        const char* what;
        bool hidden;
        bool interactable;
        bool clicked;
    };
    // The button is a child of the panel and has no settings changed itself, so the last two cases
    // show that hiding or disabling a panel reaches what is under it.
    for (const Case c : {Case{"shown and interactable", false, true, true},
                         Case{"hidden", true, true, false},
                         Case{"not interactable", false, false, false}}) {
        clicks.clear();
        UiPanel& panel = canvas.create("Popup");
        panel.fill();
        panel.background = UiBackground{};
        button("Ok", {540, 960}, &panel);
        if (c.hidden) panel.hide();
        panel.interactable = c.interactable;
        EXPECT_EQ(panel.shown(), !c.hidden) << c.what;
        tap({540, 960});
        EXPECT_EQ(canvas.consumedPointer(), c.clicked) << c.what << ": the map gets what the panel does not take";
        EXPECT_EQ(clicks, c.clicked ? std::vector<std::string>{"Ok"} : std::vector<std::string>{}) << c.what;
        panel.destroy();
        // Clears the panel away before the next round; a leftover from the first case would still
        // take the tap meant to pass through.
        canvas.lateUpdate(0);
    }
}

TEST_F(UiInput, ThePanelBelowGetsThePressAPanelAboveLetsThrough) {
    UiButton& below = button("Below", {540, 960});
    // Made after the button and beside it in the hierarchy, so it lies on top.
    UiPanel& cover = canvas.create("Cover");
    cover.fill();
    cover.background = UiBackground{{0, 0, 0, 0.5f}};
    tap({540, 960});
    EXPECT_TRUE(clicks.empty()) << "a panel with a background covers the button";
    EXPECT_TRUE(canvas.consumedPointer());
    cover.interactable = false;
    tap({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"Below"});
    EXPECT_FALSE(below.pressed());
}

TEST_F(UiInput, TheGlobalBlockStopsPressesAndClicksButStillKeepsThemFromTheMap) {
    UiButton& a = button("A", {300, 300});
    // The two elements serve as distinct addresses that identify two holders of the block.
    int blockers[2];
    block.block(&blockers[0]);
    block.block(&blockers[1]);
    // Blocking again with the same holder does not add up: one unblock() for this holder and one
    // for the other are enough to free the input below.
    block.block(&blockers[1]);
    tap({300, 300});
    EXPECT_TRUE(canvas.consumedPointer());
    EXPECT_TRUE(clicks.empty());

    block.unblock(&blockers[1]);
    EXPECT_TRUE(block.blocked()) << "the other holder still blocks";
    press({300, 300});
    EXPECT_FALSE(a.pressed());
    release({300, 300});
    EXPECT_TRUE(clicks.empty());

    block.unblock(&blockers[0]);
    EXPECT_FALSE(block.blocked());
    press({300, 300});
    EXPECT_TRUE(a.pressed());
    // Blocked while the finger is down: the release clicks nothing.
    block.block(&blockers[0]);
    release({300, 300});
    EXPECT_FALSE(a.pressed());
    EXPECT_TRUE(clicks.empty());
    // Drops the holder added during the press without naming it.
    block.unblockAll();
    tap({300, 300});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(UiInput, AButtonRemovedOrHiddenWhilePressedClicksNothing) {
    for (const bool removed : {true, false}) {
        clicks.clear();
        UiButton& b = button("Gone", {300, 300});
        press({300, 300});
        ASSERT_TRUE(b.pressed());
        if (removed) {
            b.destroy();
            // Completes the removal while the press is still open, so the canvas has to cope with
            // a release whose button is gone. From here b must not be used, which is why pressed()
            // is checked in the hidden case alone.
            canvas.lateUpdate(0);
        } else {
            b.hide();
        }
        release({300, 300});
        EXPECT_TRUE(clicks.empty()) << (removed ? "removed" : "hidden");
        if (!removed) {
            EXPECT_FALSE(b.pressed()) << "a hidden button lets go of its press";
            b.destroy();
            canvas.lateUpdate(0);
        }
    }
}

TEST_F(UiInput, HitTestingFollowsTheButtonsScale) {
    UiButton& a = button("A", {300, 300});
    // Half scale about the centre shrinks the button to x 250 to 350: 340 is still inside, while
    // 380 would hit at full size, where it reaches 400.
    a.setLocalScale({0.5f, 0.5f, 1});
    canvas.layout();
    EXPECT_EQ(canvas.hitTest(at({340, 300})), &a);
    EXPECT_EQ(canvas.hitTest(at({380, 300})), nullptr) << "outside the shrunk button";
    // A zero scale leaves no area and cannot be inverted to map a point back, so even the centre
    // must give no hit.
    a.setLocalScale({0, 0, 1});
    EXPECT_EQ(canvas.hitTest(at({300, 300})), nullptr);
}

}  // namespace
}  // namespace territory
