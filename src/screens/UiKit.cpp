/*
 * Builds the shared look of the screens: it paints boxes and pictures by code, assembles panels,
 * texts, paragraphs and buttons from them, and reports what is on show. Textures are painted on
 * first request and kept in static caches, so elements can hold plain pointers to them. A tap on a
 * button made here first plays the sound and blocks further input through its onClick, while the
 * caller's action hangs on the press animation's own signal. The listing of shown elements lays
 * the canvas out first and then walks the scene tree, since positions and hit tests depend on that
 * layout. Fades and the order of panels among their siblings are handled at the end.
 */
#include "screens/UiKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "presentation/ClickScaleAnimation.h"
#include "presentation/ContentArt.h"
#include "screens/BlockUIManager.h"
#include "screens/UiKitArt.h"
#include "services/Audio.h"

namespace territory::ui {

namespace {

using ArtKit::P;
using ArtKit::Rgb;

constexpr float kPi = std::numbers::pi_v<float>;

// Drops the alpha, which the painting code passes on separately as the strength of a blend.
Rgb rgb(Color c) { return {c.r, c.g, c.b}; }
Color darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Moves each channel the fraction k of its way to white: 0.2 with k = 0.5 becomes 0.6. With k = 0
// the colour is unchanged.
Color lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// Signed distance to a box centred at (cx, cy) of half-size (hx, hy) with corners rounded by r.
float boxDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
    // A radius larger than the box allows becomes a half-round end. The knob of ToggleUIAnim asks
    // for 52 on a 104-pixel box, whose shadow margin of 5.2 leaves a half-size of 46.8, so r
    // becomes 46.8 and the box is a circle.
    r = std::min({r, hx, hy});
    const float qx = std::abs(px - cx) - hx + r;
    const float qy = std::abs(py - cy) - hy + r;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    // The root measures how far a point lies outside the straight edges or a corner, the min term
    // is negative only inside, and taking r off rounds the corners. The result is below 0 inside,
    // 0 on the edge and above 0 outside.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Turns a distance in pixels into coverage, with a soft edge one pixel wide: -0.5 or less gives 1,
// 0 gives 0.5, and 0.5 or more gives 0.
float cover(float d) { return ArtKit::clamp01(0.5f - d); }

// A box with an optional darker bottom edge ("lip") and a soft shadow, painted pixel by pixel: big
// cards are wide, and the general shape painter would be slow at that size.
struct BoxStyle {
    // Each field here changes the painting, so a new one must also go into keyOf(), or two
    // different boxes would share one cached texture.
    int width = 0;
    int height = 0;
    float radius = 0;
    Color fill;
    Color border;
    float borderWidth = 0;
    bool shadow = false;
    float lip = 0;  // the darker bottom edge, in pixels
    Color lipColor;
    float gloss = 0;  // how much lighter the face's top is than its bottom
};

// The image is exactly width by height, and a shadow takes its room from inside that. A 200 x 100
// box with a shadow has a margin of 5, so its body runs from 5 to 195 across and from 2 to 92
// down, 190 x 90 in all.
Image paintBox(const BoxStyle& s) {
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    const float margin = s.shadow ? std::clamp(std::min(w, h) * 0.05f, 5.0f, 16.0f) : 0.0f;
    // The body: the whole box with its border and lip; the face is the body's top, above the lip.
    const float left = margin;
    const float right = w - margin;
    // The two vertical margins add up to two whole ones but leave more room below. The shadow is
    // later moved down by 0.6 of a margin, which centres it in the image again.
    const float top = margin * 0.4f;
    const float bottom = h - margin * 1.6f;
    const float cx = (left + right) * 0.5f;
    const float hx = (right - left) * 0.5f;
    const float bodyCy = (top + bottom) * 0.5f;
    const float bodyHy = (bottom - top) * 0.5f;
    const float bw = s.borderWidth;
    const float faceBottom = bottom - s.lip;
    const float faceCy = (top + faceBottom) * 0.5f;
    const float faceHy = (faceBottom - top) * 0.5f;

    ArtKit::Canvas canvas(s.width, s.height);
    for (int y = 0; y < s.height; ++y) {
        // Distances are taken at the middle of the pixel, so the left and right halves of a box
        // come out alike.
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = 0; x < s.width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            if (s.shadow) {
                // The shadow is blended before anything else and before the skip below, because
                // most of it shows where the body does not reach.
                const float d = boxDistance(px, py, cx, bodyCy + margin * 0.6f, hx, bodyHy, s.radius);
                const float a = 1.0f - ArtKit::smoothstep(-margin * 0.6f, margin, d);
                if (a > 0) canvas.blend(x, y, {0, 0, 0}, a * 0.38f);
            }
            const float body = boxDistance(px, py, cx, bodyCy, hx, bodyHy, s.radius);
            // Beyond one pixel outside the body the coverage of border, lip and face is 0, so the
            // rest of the work is skipped.
            if (body > 1) continue;
            // The layers go from back to front: the border colour fills the whole body, the lip
            // colour all but the border, and the face covers the rest. What each later layer
            // leaves free is what stays visible of the one before.
            if (bw > 0) canvas.blend(x, y, rgb(s.border), cover(body) * s.border.a);
            // Adding the border width to the distance moves the edge inwards by that much, so this
            // describes the area within the border.
            const float inner = body + bw;
            if (s.lip > 0) canvas.blend(x, y, rgb(s.lipColor), cover(inner) * s.lipColor.a);
            // The face ends above the lip, so a strip of the lip colour stays visible along the
            // bottom. The lower limits of 1 keep the half-height and radius positive when border
            // and lip use up a very small box.
            const float face =
                boxDistance(px, py, cx, faceCy, hx - bw, std::max(faceHy - bw, 1.0f), std::max(s.radius - bw, 1.0f));
            // Runs from 0 at the top of the face to 1 at its bottom. The gloss is strongest at 0
            // and has faded into the plain fill by 0.6; with a gloss of 0 the face is one flat
            // colour.
            const float t = ArtKit::clamp01((py - top) / std::max(faceBottom - top, 1.0f));
            const Rgb shade = ArtKit::mix(rgb(lighter(s.fill, s.gloss)), rgb(s.fill), ArtKit::smoothstep(0, 0.6f, t));
            canvas.blend(x, y, shade, cover(s.lip > 0 ? face : inner) * s.fill.a);
        }
    }
    return canvas.toImage(rgb(s.fill));
}

// Writes out the whole style as text. Numbers have six decimals, so styles that differ by less
// than that share a texture.
std::string keyOf(const BoxStyle& s) {
    const auto c = [](Color k) {
        return std::to_string(k.r) + "," + std::to_string(k.g) + "," + std::to_string(k.b) + "," + std::to_string(k.a);
    };
    return std::to_string(s.width) + "x" + std::to_string(s.height) + "r" + std::to_string(s.radius) + "f" + c(s.fill) +
           "b" + c(s.border) + "w" + std::to_string(s.borderWidth) + (s.shadow ? "s" : "n") + "l" +
           std::to_string(s.lip) + c(s.lipColor) + "g" + std::to_string(s.gloss);
}

// Returns the one texture for this style, painting it on the first request; a width or height of 0
// or less gives null. The cache keeps ownership and drops nothing while the program runs, and
// since the map holds pointers, a texture's address stays the same as the map grows.
const Texture* cachedBox(const BoxStyle& s) {
    static std::unordered_map<std::string, std::unique_ptr<Texture>> boxes;
    if (s.width <= 0 || s.height <= 0) return nullptr;
    std::unique_ptr<Texture>& slot = boxes[keyOf(s)];
    if (!slot) slot = std::make_unique<Texture>(paintBox(s));
    return slot.get();
}

// ---- pictures -------------------------------------------------------------------------------------

using ArtKit::Canvas;
using ArtKit::Frame;
using ArtKit::Sdf;

const Rgb kInk = rgb(colors::ink);
const Rgb kGoldDark{0.70f, 0.42f, 0.04f};
const Rgb kGold{0.99f, 0.78f, 0.20f};
const Rgb kGoldLight{1.0f, 0.93f, 0.58f};

// A white glyph for an icon button, with a soft dark shadow under it so it reads on any face.
Image glyph(const Sdf& shape, int size = 128) {
    // In these pictures y grows downwards, so moving the shape by +0.07 puts the shadow below it.
    // The shadow is filled first, and the white shape then covers most of it.
    Canvas canvas(size, size);
    ArtKit::fill(canvas, Frame{}, ArtKit::moved(shape, {0.0f, 0.07f}), {0, 0, 0}, 0.35f, 0.05f);
    ArtKit::fill(canvas, Frame{}, shape, {1, 1, 1});
    return canvas.toImage();
}

Image paintCoin() {
    Canvas canvas(128, 128);
    ArtKit::fill(canvas, Frame{}, ArtKit::circle({0, 0}, 0.96f), kGoldDark);
    // The function given here scales the gold by height, from 1.1 at y = -1 to 0.9 at y = 1, which
    // makes the coin look lit from above.
    ArtKit::fill(canvas, Frame{}, ArtKit::circle({0, -0.04f}, 0.84f), kGold, 1, 0,
                 [](P p) { return 1.1f - 0.2f * ArtKit::clamp01((p.y + 1) * 0.5f); });
    ArtKit::fill(canvas, Frame{}, ArtKit::arc({0, -0.04f}, 0.64f, 0.05f, 0, kPi), kGoldDark, 0.6f);
    ArtKit::fill(canvas, Frame{}, ArtKit::star({0, -0.02f}, 5, 0.44f, 0.2f), kGoldLight);
    ArtKit::fill(canvas, Frame{}, ArtKit::arc({0, -0.04f}, 0.74f, 0.05f, -0.9f, 0.5f), {1, 1, 1}, 0.55f);
    return canvas.toImage();
}

Image paintClose() {
    return glyph(ArtKit::unite(ArtKit::capsule({-0.48f, -0.48f}, {0.48f, 0.48f}, 0.15f),
                               ArtKit::capsule({-0.48f, 0.48f}, {0.48f, -0.48f}, 0.15f)));
}

Image paintGear() {
    std::vector<Sdf> parts{ArtKit::circle({0, 0}, 0.6f)};
    // The teeth are one box turned in steps of 45 degrees. Its centre lies at 0.68, just past the
    // disc's radius of 0.6, so each tooth joins the disc and sticks out of it.
    for (int i = 0; i < 8; ++i) {
        parts.push_back(ArtKit::rotated(ArtKit::box({0, -0.68f}, 0.15f, 0.2f, 0.05f), static_cast<float>(i) * kPi / 4));
    }
    // The hole is cut after disc and teeth are joined, so that it goes through the finished wheel.
    return glyph(ArtKit::subtract(ArtKit::unite(parts), ArtKit::circle({0, 0}, 0.26f)));
}

Image paintPlay() {
    // Growing a shape by its distance also rounds its corners, which softens the three points of
    // the triangle.
    return glyph(ArtKit::grown(ArtKit::polygon({{-0.34f, -0.58f}, {0.6f, 0.0f}, {-0.34f, 0.58f}}), 0.1f));
}

Image paintShop() {
    const Sdf bag = ArtKit::box({0, 0.28f}, 0.62f, 0.5f, 0.14f);
    const Sdf handle = ArtKit::arc({0, -0.2f}, 0.32f, 0.08f, 0, kPi / 2);
    const Sdf sides = ArtKit::unite(ArtKit::capsule({-0.32f, -0.2f}, {-0.32f, -0.05f}, 0.08f),
                                    ArtKit::capsule({0.32f, -0.2f}, {0.32f, -0.05f}, 0.08f));
    return glyph(ArtKit::subtract(ArtKit::unite({bag, handle, sides}), ArtKit::circle({0, 0.3f}, 0.0f)));
}

Image paintRays() {
    constexpr int size = 256;
    constexpr int rays = 14;
    Canvas canvas(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(u * u + v * v);
            if (r >= 1) continue;
            // The cosine peaks once for each ray around the circle. The number of rays must be
            // whole, or the pattern would not meet where atan2 jumps from pi to -pi.
            const float wave = std::cos(std::atan2(v, u) * rays);
            // Wedges with soft edges that get a little wider towards the rim, fading out there.
            const float wedge = ArtKit::smoothstep(0.15f - 0.1f * r, 0.35f, wave);
            const float fadeOut = 1 - ArtKit::smoothstep(0.35f, 1.0f, r);
            const float glow = 0.55f * (1 - ArtKit::smoothstep(0.0f, 0.55f, r));
            // The larger of the two is taken, not their sum, so the centre, where rays and glow
            // overlap, stays at 0.85 or below.
            const float a = std::max(wedge * fadeOut * 0.85f, glow);
            if (a > 0) canvas.blend(x, y, {1, 1, 1}, a);
        }
    }
    return canvas.toImage();
}

Image paintStar() {
    Canvas canvas(128, 128);
    const Sdf shape = ArtKit::grown(ArtKit::star({0, 0.06f}, 5, 0.86f, 0.4f), 0.04f);
    outlined(canvas, shape, kGold);
    ArtKit::fill(canvas, Frame{}, ArtKit::star({-0.06f, -0.02f}, 5, 0.4f, 0.18f), kGoldLight, 0.55f, 0.08f);
    return canvas.toImage();
}

Image paintSkull() {
    Canvas canvas(128, 128);
    const Sdf head = ArtKit::blendUnite(ArtKit::circle({0, -0.14f}, 0.64f), ArtKit::box({0, 0.5f}, 0.36f, 0.26f, 0.1f), 0.1f);
    // Eyes, nose and teeth are filled after the outlined head, as each fill covers what is already
    // on the canvas.
    outlined(canvas, head, {0.96f, 0.94f, 0.88f});
    ArtKit::fill(canvas, Frame{}, ArtKit::circle({-0.26f, -0.08f}, 0.18f), kInk);
    ArtKit::fill(canvas, Frame{}, ArtKit::circle({0.26f, -0.08f}, 0.18f), kInk);
    ArtKit::fill(canvas, Frame{}, ArtKit::polygon({{0, 0.16f}, {0.09f, 0.32f}, {-0.09f, 0.32f}}), kInk);
    for (float x : {-0.18f, 0.0f, 0.18f}) {
        ArtKit::fill(canvas, Frame{}, ArtKit::capsule({x, 0.52f}, {x, 0.7f}, 0.03f), kInk, 0.9f);
    }
    return canvas.toImage();
}

Image paintFlag() {
    Canvas canvas(128, 128);
    const Sdf pole = ArtKit::capsule({-0.56f, -0.86f}, {-0.56f, 0.9f}, 0.07f);
    outlined(canvas, pole, {0.62f, 0.42f, 0.24f}, 0.05f);
    const Sdf cloth = ArtKit::grown(
        ArtKit::polygon({{-0.5f, -0.8f}, {0.1f, -0.68f}, {0.76f, -0.78f}, {0.5f, -0.46f}, {0.76f, -0.12f},
                         {0.1f, -0.04f}, {-0.5f, -0.12f}}),
        0.02f);
    // The cloth is drawn after the pole, so its outline lies over the pole where they meet; the
    // gold knob comes last, over the pole's upper end.
    outlined(canvas, cloth, rgb(colors::red), 0.06f);
    ArtKit::fill(canvas, Frame{}, ArtKit::circle({-0.56f, -0.88f}, 0.1f), kGold);
    return canvas.toImage();
}

const Rgb kGiftRed{0.86f, 0.22f, 0.25f};

// Box and lid are painted separately but in the same coordinates on canvases of one size. The
// "gift_base" and "gift_top" pictures therefore fit together when laid over each other at one
// place and size; a shape moved in one half must still match the other.
void giftBase(Canvas& canvas) {
    outlined(canvas, ArtKit::box({0, 0.36f}, 0.66f, 0.5f, 0.06f), kGiftRed);
    ArtKit::fill(canvas, Frame{}, ArtKit::box({0, 0.36f}, 0.13f, 0.5f), kGold);
    ArtKit::fill(canvas, Frame{}, ArtKit::box({0, -0.12f}, 0.66f, 0.04f), {0, 0, 0}, 0.25f);
}

void giftTop(Canvas& canvas) {
    const Sdf loopLeft = ArtKit::rotated(ArtKit::ellipse({-0.26f, -0.5f}, 0.28f, 0.15f), 0.5f, {-0.05f, -0.38f});
    const Sdf loopRight = ArtKit::rotated(ArtKit::ellipse({0.26f, -0.5f}, 0.28f, 0.15f), -0.5f, {0.05f, -0.38f});
    outlined(canvas, ArtKit::unite(loopLeft, loopRight), kGold, 0.06f);
    // The negative growth shrinks both loops, and filling the smaller shapes dark leaves a gold
    // band around each. The lid and the knot are drawn afterwards and cover the loops' lower ends.
    ArtKit::fill(canvas, Frame{}, ArtKit::unite(ArtKit::grown(loopLeft, -0.08f), ArtKit::grown(loopRight, -0.08f)),
                 kGoldDark, 0.8f);
    outlined(canvas, ArtKit::box({0, -0.22f}, 0.78f, 0.16f, 0.05f), {0.95f, 0.32f, 0.33f});
    ArtKit::fill(canvas, Frame{}, ArtKit::box({0, -0.22f}, 0.14f, 0.16f), kGold);
    outlined(canvas, ArtKit::circle({0, -0.4f}, 0.1f), kGold, 0.05f);
}

Image paintGift() {
    Canvas canvas(128, 128);
    giftBase(canvas);
    giftTop(canvas);
    return canvas.toImage();
}

Image paintGiftTop() {
    Canvas canvas(128, 128);
    giftTop(canvas);
    return canvas.toImage();
}

Image paintGiftBase() {
    Canvas canvas(128, 128);
    giftBase(canvas);
    return canvas.toImage();
}

Image paintLock() {
    Canvas canvas(128, 128);
    const Sdf shackle = ArtKit::unite({ArtKit::arc({0, -0.22f}, 0.36f, 0.1f, 0, kPi / 2),
                                       ArtKit::capsule({-0.36f, -0.22f}, {-0.36f, 0.1f}, 0.1f),
                                       ArtKit::capsule({0.36f, -0.22f}, {0.36f, 0.1f}, 0.1f)});
    // The shackle goes first so that the body drawn next hides the ends of its two legs.
    outlined(canvas, shackle, {0.72f, 0.72f, 0.76f}, 0.06f);
    outlined(canvas, ArtKit::box({0, 0.4f}, 0.6f, 0.44f, 0.12f), kGold);
    ArtKit::fill(canvas, Frame{}, ArtKit::unite(ArtKit::circle({0, 0.3f}, 0.12f), ArtKit::box({0, 0.5f}, 0.05f, 0.16f)),
                 kInk);
    return canvas.toImage();
}

Image paintCheck() {
    return glyph(ArtKit::unite(ArtKit::capsule({-0.56f, 0.02f}, {-0.16f, 0.42f}, 0.15f),
                               ArtKit::capsule({-0.16f, 0.42f}, {0.6f, -0.46f}, 0.15f)));
}

struct PictureBook {
    // The painters are only stored here; picture() runs one when its name is first asked for.
    // registerPicture() can add names or replace these.
    std::unordered_map<std::string, std::function<Image()>> painters{
        {"coin", paintCoin},   {"close", paintClose}, {"gear", paintGear},         {"play", paintPlay},
        {"shop", paintShop},   {"rays", paintRays},   {"star", paintStar},         {"skull", paintSkull},
        {"flag", paintFlag},   {"gift", paintGift},   {"gift_top", paintGiftTop},  {"gift_base", paintGiftBase},
        {"lock", paintLock},   {"check", paintCheck},
    };
    // Elements keep plain pointers to these textures, so entries must not be erased or replaced by
    // new objects; new contents go into the existing texture.
    std::unordered_map<std::string, std::unique_ptr<Texture>> painted;
    std::unordered_set<std::string> missing;  // logged once each
};

PictureBook& pictureBook() {
    static PictureBook book;
    return book;
}

// ---- buttons --------------------------------------------------------------------------------------

struct LookColours {
    Color face;
    Color lip;
};

// The lip is a darker shade of the face. Ghost has no colours and falls through to fully
// transparent ones, though buttonFace() already returns before asking for them.
LookColours coloursOf(ButtonLook look) {
    switch (look) {
        case ButtonLook::Primary: return {colors::green, darker(colors::green, 0.62f)};
        case ButtonLook::Secondary: return {colors::blue, darker(colors::blue, 0.62f)};
        case ButtonLook::Danger: return {colors::red, darker(colors::red, 0.62f)};
        case ButtonLook::Gold: return {colors::gold, darker(colors::gold, 0.68f)};
        case ButtonLook::Round: return {colors::wood, darker(colors::wood, 0.62f)};
        case ButtonLook::Ghost: break;
    }
    return {{0, 0, 0, 0}, {0, 0, 0, 0}};
}

// Rounds to whole pixels but never below 1, since cachedBox() returns no texture for a size of 0.
int pixels(float units) { return std::max(1, static_cast<int>(std::lround(units))); }

// The label's likely width: DejaVu Sans Bold runs at about 0.56 of its height per character (the
// regular face a little less), so a label measured this way fits in either.
float estimatedWidth(const std::string& label, float fontSize) {
    std::size_t glyphs = 0;
    for (unsigned char c : label) {
        // Counts characters of UTF-8 text, not bytes: those of the form 10xxxxxx only continue a
        // character. "é" is the bytes C3 A9, and A9 is skipped, so it counts once. Four characters
        // at size 40 are then taken as 4 * 40 * 0.56 = 89.6 wide.
        if ((c & 0xC0) != 0x80) ++glyphs;
    }
    return static_cast<float>(glyphs) * fontSize * 0.56f;
}

// Places the icon and the label side by side, centred together, just above the darker bottom edge;
// a label too long for the button is set smaller.
void arrange(Button& b) {
    const float2 size = b.button->sizeDelta;
    // Only a button with a background has a bottom edge to clear; a Ghost button keeps its content
    // exactly in the middle.
    const float lift = b.button->background ? size.y * 0.04f : 0.0f;
    const float iconSize = b.label != nullptr ? size.y * 0.5f : std::min(size.x, size.y) * 0.56f;
    // An icon with no text beside it is simply centred, including when setLabel() has emptied the
    // label.
    if (b.icon != nullptr && (b.label == nullptr || b.label->text.empty())) {
        b.icon->place({0.5f, 0.5f}, {0, lift}, {iconSize, iconSize});
        return;
    }
    if (b.label == nullptr) return;
    const float room = size.x * 0.86f;
    const float gap = b.icon != nullptr ? iconSize * 0.2f : 0.0f;
    const float iconRoom = b.icon != nullptr ? iconSize + gap : 0.0f;
    // Starts again from the size chosen when the button was made. Without this, a long label would
    // shrink the text for good, and each later setLabel() would start from the smaller size.
    if (b.labelFontSize > 0) b.label->fontSize = b.labelFontSize;
    float width = estimatedWidth(b.label->text, b.label->fontSize);
    if (iconRoom + width > room && width > 0) {
        // On a 300 x 100 button with an icon, the room is 258 and the icon with its gap takes 60.
        // Twelve characters at size 40 need 268.8, so the size is scaled by 198 / 268.8 to about
        // 29.5. The floor of 30% of the room keeps the size above 0 when the icon leaves nothing,
        // though the row may then be wider than the room.
        b.label->fontSize *= std::max(room - iconRoom, room * 0.3f) / width;
        width = estimatedWidth(b.label->text, b.label->fontSize);
    }
    if (b.icon == nullptr) {
        b.label->place({0.5f, 0.5f}, {0, lift}, {size.x, size.y});
        return;
    }
    const float total = iconRoom + width;
    // The row is centred as a whole. With a total of 258 it starts at -129, so a 50-wide icon has
    // its centre at -104 and a 198-wide label at 30.
    b.icon->place({0.5f, 0.5f}, {-total * 0.5f + iconSize * 0.5f, lift}, {iconSize, iconSize});
    b.label->place({0.5f, 0.5f}, {-total * 0.5f + iconRoom + width * 0.5f, lift}, {width + 10, size.y});
}

// A dot in the name is what makes an element appear in the list from shownNamedElements(); parts
// such as "icon" or "label" have none and stay out.
bool hasDot(std::string_view name) { return name.find('.') != std::string_view::npos; }

struct Effective {
    bool shown = true;
    float alpha = 1;
    bool interactable = true;
};

// What the element's ancestors (and itself) leave it: shown, alpha and input.
Effective effectiveOf(const UiElement& element) {
    Effective e;
    // The walk starts at the element itself, so its own hidden state and, if it is a panel, its
    // own alpha count too. Panel alphas multiply: 0.5 inside 0.5 leaves 0.25.
    for (const SceneObject* node = &element; node != nullptr; node = node->parent()) {
        if (!node->activeSelf() || node->isDestroyed()) e.shown = false;
        if (const auto* p = dynamic_cast<const UiPanel*>(node)) {
            e.alpha *= p->alpha;
            if (!p->interactable) e.interactable = false;
        }
    }
    // Only the element's own colour counts here; the colour of a text or image further up does not
    // fade what hangs under it.
    if (const auto* t = dynamic_cast<const UiText*>(&element)) e.alpha *= t->color.a;
    if (const auto* i = dynamic_cast<const UiImage*>(&element)) e.alpha *= i->color.a;
    return e;
}

// The first text under a button, which is its label; with `shownOnly`, the first one not hidden.
const UiText* firstText(const SceneObject& node, bool shownOnly) {
    // Goes depth first in child order, so the order of creation decides which text is the label.
    // Alpha is not looked at: the transparent state word in ToggleUIAnim is made first under its
    // button and is found this way.
    for (const SceneObject* child : node.children()) {
        if (child->isDestroyed() || (shownOnly && !child->activeSelf())) continue;
        if (const auto* t = dynamic_cast<const UiText*>(child)) return t;
        if (const UiText* deeper = firstText(*child, shownOnly)) return deeper;
    }
    return nullptr;
}

// A button with texts for different looks (a boost's stock or its price) reads as the one showing;
// one whose texts are all hidden still reads as its first.
const UiText* labelOf(const SceneObject& node) {
    if (const UiText* shown = firstText(node, true)) return shown;
    return firstText(node, false);
}

// A hit test may return a part inside a button, so this climbs to the nearest button, counting the
// element itself. Null in, or no button above, gives null.
UiButton* buttonAbove(UiElement* element) {
    for (SceneObject* node = element; node != nullptr; node = node->parent()) {
        if (auto* b = dynamic_cast<UiButton*>(node)) return b;
    }
    return nullptr;
}

void collect(UiCanvas& canvas, SceneObject& node, std::vector<NamedElement>& out) {
    // A hidden or destroyed node ends the walk for its whole subtree.
    if (!node.activeSelf() || node.isDestroyed()) return;
    // A paragraph's lines are parts of it, not elements of their own.
    if (dynamic_cast<const UiParagraph*>(node.parent()) != nullptr) return;
    auto* element = dynamic_cast<UiElement*>(&node);
    if (element != nullptr && hasDot(node.name())) {
        const Effective e = effectiveOf(*element);
        if (e.shown && e.alpha > 0.01f) {
            const UiRect& r = element->rect();
            float2 lo{1e30f, 1e30f};
            float2 hi{-1e30f, -1e30f};
            // All four corners are converted and the smallest box around them is kept, so the
            // result has a positive size even if the element is turned or the screen's y runs the
            // other way.
            for (float2 corner : {r.min, float2{r.max().x, r.min.y}, r.max(), float2{r.min.x, r.max().y}}) {
                const float2 px = canvas.canvasToScreen(element->transformPoint(corner));
                lo = {std::min(lo.x, px.x), std::min(lo.y, px.y)};
                hi = {std::max(hi.x, px.x), std::max(hi.y, px.y)};
            }
            NamedElement entry{node.name(), {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, "", false, element};
            if (const auto* t = dynamic_cast<const UiText*>(element)) entry.text = t->text;
            if (const auto* t = dynamic_cast<const UiParagraph*>(element)) entry.text = t->text;
            if (auto* b = dynamic_cast<UiButton*>(element)) {
                if (const UiText* label = labelOf(*b)) entry.text = label->text;
                // Under a panel that takes no input, or covered by something that catches the tap
                // (a popup's backdrop), a tap would not press it.
                entry.interactable =
                    e.interactable && buttonAbove(canvas.hitTest(canvas.canvasToScreen(b->transformPoint(r.center())))) == b;
            }
            out.push_back(std::move(entry));
        }
    }
    // The children are visited even when the node itself was not listed, as a plain holder without
    // a dot may contain named elements.
    for (SceneObject* child : node.children()) collect(canvas, *child, out);
}

// Hung under the panel it keeps on top, so it only acts while the panel is shown: after each frame's
// updates it moves the panel behind its last sibling when one of a lower rank has come after it (a
// sibling not kept on top has rank 0). Panels of one rank keep their order between themselves.
class StayOnTop final : public SceneObject {
public:
    explicit StayOnTop(int rank) : rank_(rank) {}

    // Looks at direct children only, which is where keepOnTop() hangs the keeper.
    static int rankOf(const SceneObject& node) {
        for (const SceneObject* child : node.children()) {
            if (const auto* keeper = dynamic_cast<const StayOnTop*>(child)) return keeper->rank_;
        }
        return 0;
    }

protected:
    void lateUpdate(float) override {
        SceneObject* target = parent();
        // A panel without a parent has no sibling list to be moved in, so it is left alone.
        if (target == nullptr || target->parent() == nullptr) return;
        const std::vector<SceneObject*>& siblings = target->parent()->children();
        auto after = std::find(siblings.begin(), siblings.end(), target);
        if (after == siblings.end()) return;
        // The comparison is strict: with "<=" two panels of one rank would keep overtaking each
        // other. For a panel of rank 1 in the order HUD, panel, toast, the unmarked toast counts
        // as 0 and the panel moves behind it; a panel of rank 2 there would be left in front. The
        // search must finish before the move, which changes the list it runs over.
        const bool covered = std::any_of(std::next(after), siblings.end(), [this](const SceneObject* s) {
            return !s->isDestroyed() && rankOf(*s) < rank_;
        });
        if (covered) bringToFront(*target);
    }

private:
    int rank_;
};

// Remembers the latest fade that fade() started on each panel, so that the next one can stop it.
// fadeOutAndHide() does not enter its tween here; it stops others through their owner.
std::unordered_map<const UiPanel*, TweenHandle>& fades() {
    static std::unordered_map<const UiPanel*, TweenHandle> playing;
    return playing;
}

}  // namespace

// ---- public ---------------------------------------------------------------------------------------

void outlined(ArtKit::Canvas& canvas, const ArtKit::Sdf& shape, ArtKit::Rgb colour, float outline) {
    // The ink is the shape itself grown by the outline width and laid underneath, so the outline
    // lies wholly outside the shape and adds to its size. The colour on top runs from 1.08 of its
    // brightness at y = -1 to 0.92 at y = 1.
    ArtKit::fill(canvas, ArtKit::Frame{}, ArtKit::grown(shape, outline), kInk, 0.9f);
    ArtKit::fill(canvas, ArtKit::Frame{}, shape, colour, 1, 0,
                 [](P p) { return 1.08f - 0.16f * ArtKit::clamp01((p.y + 1) * 0.5f); });
}

// Lip and gloss stay at 0, so the face is flat and reaches the border on all sides. Equal
// arguments give the same pointer.
const Texture* roundedBox(int width, int height, int radius, Color fill, Color border, int borderWidth, bool shadow) {
    BoxStyle s;
    s.width = width;
    s.height = height;
    s.radius = static_cast<float>(radius);
    s.fill = fill;
    s.border = border;
    s.borderWidth = static_cast<float>(borderWidth);
    s.shadow = shadow;
    return cachedBox(s);
}

const Texture* buttonFace(int width, int height, ButtonLook look) {
    if (look == ButtonLook::Ghost) return nullptr;
    const LookColours c = coloursOf(look);
    BoxStyle s;
    s.width = width;
    s.height = height;
    const float h = static_cast<float>(height);
    // Round uses half the shorter side, the others 30% of the height up to 44. For a height of 100
    // that is a radius of 30, with a border of 3.5 and a lip of 9 from the lines below.
    s.radius = look == ButtonLook::Round ? static_cast<float>(std::min(width, height)) * 0.5f : std::min(h * 0.3f, 44.0f);
    s.fill = c.face;
    s.border = darker(c.face, 0.42f);
    s.borderWidth = std::clamp(h * 0.035f, 3.0f, 6.0f);
    s.shadow = true;
    s.lip = std::clamp(h * 0.09f, 6.0f, 16.0f);
    s.lipColor = c.lip;
    s.gloss = 0.22f;
    return cachedBox(s);
}

// Paints on the first request and returns the kept texture afterwards. An unknown name gives null
// and is logged the first time only, so callers may ask every frame without flooding the log.
const Texture* picture(std::string_view name) {
    PictureBook& book = pictureBook();
    const std::string key(name);
    if (auto found = book.painted.find(key); found != book.painted.end()) return found->second.get();
    const auto painter = book.painters.find(key);
    if (painter == book.painters.end()) {
        if (book.missing.insert(key).second) Log::warn("No UI picture " + key);
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(painter->second());
    const Texture* result = texture.get();
    book.painted.emplace(key, std::move(texture));
    return result;
}

void registerPicture(std::string name, std::function<Image()> painter) {
    PictureBook& book = pictureBook();
    // Forgets that the name was reported as missing, so it would be logged again if it were ever
    // unknown once more.
    book.missing.erase(name);
    // A texture some element still shows keeps its address: it is repainted in place.
    if (auto found = book.painted.find(name); found != book.painted.end()) found->second->setImage(painter());
    // Must come last, as it moves from both the name and the painter, which the lines above still
    // use. A picture not painted yet is only stored and waits for picture().
    book.painters[std::move(name)] = std::move(painter);
}

UiPanel& panel(ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position, float2 size) {
    UiPanel& p = ctx.canvas.create<UiPanel>(std::move(name), parent);
    p.place(anchor, position, size);
    return p;
}

UiPanel& card(ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position, float2 size) {
    UiPanel& p = panel(ctx, std::move(name), parent, anchor, position, size);
    // The texture is painted for this very size, with the corners and border in pixels; a card
    // given another size later would need a new texture to keep their proportions.
    p.background = UiBackground{colors::white,
                                roundedBox(pixels(size.x), pixels(size.y), 44, colors::parchment, colors::border, 5, true)};
    return p;
}

UiPanel& backdrop(ScreenContext& ctx, std::string name, SceneObject* parent, Color color) {
    UiPanel& p = ctx.canvas.create<UiPanel>(std::move(name), parent);
    p.fill();
    p.background = UiBackground{color, nullptr};
    return p;
}

UiText& text(ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position, float2 size,
             std::string value, float fontSize, Color color, HorizontalAnchor h) {
    UiText& t = ctx.canvas.create<UiText>(std::move(name), parent);
    t.place(anchor, position, size);
    t.text = std::move(value);
    t.fontSize = fontSize;
    t.color = color;
    t.horizontal = h;
    return t;
}

// Breaks text at newlines and then at spaces, using the estimated width. At size 40 a character
// takes 22.4, so with a width of 200 "one two three" becomes "one two" (156.8) and "three".
std::vector<std::string> wrapLines(const std::string& value, float width, float fontSize) {
    std::vector<std::string> lines;
    // A width of 0, as before any size is set, or one narrower than a character still leaves some
    // room.
    const float room = std::max(width, fontSize);
    std::size_t start = 0;
    // The "<=" lets the loop run once more at the very end: an empty text gives one empty line,
    // and a closing newline gives an empty last line.
    while (start <= value.size()) {
        const std::size_t end = std::min(value.find('\n', start), value.size());
        const std::string hard = value.substr(start, end - start);
        std::string line;
        std::size_t at = 0;
        while (at <= hard.size()) {
            const std::size_t space = std::min(hard.find(' ', at), hard.size());
            const std::string word = hard.substr(at, space - at);
            const std::string longer = line.empty() ? word : line + " " + word;
            // A word is never split. One that is too wide by itself goes on a line of its own and
            // runs past the room, which is why an empty line takes any word.
            if (!line.empty() && estimatedWidth(longer, fontSize) > room) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            at = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Size, font, colour and alignment are copied into the lines during the rebuild, so they must be
// set before this call; changing them later shows only after another one.
void UiParagraph::setText(std::string value) {
    text = std::move(value);
    rebuild();
}

void UiParagraph::rebuild() {
    std::vector<std::string> wrapped = wrapLines(text, sizeDelta.x, fontSize);
    // The narrowest width that needs no more lines, so the last line is not left with one word; text
    // set against one side fills its lines instead.
    const bool balance = align == HorizontalAnchor::Center;
    float lo = sizeDelta.x * 0.4f;
    float hi = sizeDelta.x;
    // Halves the range ten times, keeping hi at a width that needs no extra line. At size 40 and
    // width 400, "one two three four" first wraps with "four" alone. The search closes in on about
    // 224, where the lines become "one two" and "three four". Text on a single line needs no
    // search.
    for (int i = 0; balance && i < 10 && wrapped.size() > 1; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (wrapLines(text, mid, fontSize).size() > wrapped.size()) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    if (balance && wrapped.size() > 1) wrapped = wrapLines(text, hi, fontSize);
    const float step = fontSize * lineSpacing;
    // The block is centred on the paragraph's middle. Three lines with a step of 50 start from a
    // top of 75, which puts their centres at 50, 0 and -50.
    const float top = step * static_cast<float>(wrapped.size()) * 0.5f;
    while (lines_.size() < wrapped.size()) lines_.push_back(&scene().create<UiText>("line", this));
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        UiText& line = *lines_[i];
        if (i >= wrapped.size()) {
            // Lines left over from a longer text are hidden, not destroyed, and are used again
            // when the text grows.
            line.setActive(false);
            continue;
        }
        line.setActive(true);
        line.anchorMin = line.anchorMax = {0.5f, 0.5f};
        line.pivot = {0.5f, 0.5f};
        line.anchoredPosition = {0, top - step * (static_cast<float>(i) + 0.5f)};
        line.sizeDelta = {sizeDelta.x, step};
        line.text = wrapped[i];
        line.fontSize = fontSize;
        line.color = color;
        line.horizontal = align;
    }
}

UiParagraph& paragraph(ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position,
                       float2 size, std::string value, float fontSize, Color color) {
    UiParagraph& p = ctx.canvas.create<UiParagraph>(std::move(name), parent);
    p.place(anchor, position, size);
    p.fontSize = fontSize;
    p.color = color;
    // Comes after the size, font and colour, since this is the step that reads them.
    p.setText(std::move(value));
    return p;
}

UiImage& image(ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position, float2 size,
               const Texture* texture, Color color) {
    UiImage& i = ctx.canvas.create<UiImage>(std::move(name), parent);
    i.place(anchor, position, size);
    i.texture = texture;
    i.color = color;
    i.preserveAspect = true;
    // Pictures do not catch taps, so an icon on a button leaves the tap to the button. A picture
    // that must take input has to turn this on itself.
    i.raycastTarget = false;
    return i;
}

Button button(ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position, float2 size,
              std::string label, ButtonLook look, std::function<void()> onClick, const Texture* icon) {
    Button b;
    UiButton& button = ctx.canvas.create<UiButton>(std::move(name), parent);
    button.place(anchor, position, size);
    b.button = &button;
    // Ghost has no face, so the background stays unset, and arrange() then leaves out the lift.
    if (const Texture* face = buttonFace(pixels(size.x), pixels(size.y), look)) {
        button.background = UiBackground{colors::white, face};
    }
    if (icon != nullptr) b.icon = &image(ctx, "icon", &button, {0.5f, 0.5f}, {0, 0}, size, icon);
    // A button with only an icon gets no label at all, and setLabel() does nothing on it. One with
    // neither text nor icon gets an empty label that can be filled later.
    if (!label.empty() || icon == nullptr) {
        const bool ghost = look == ButtonLook::Ghost;
        // The text is at most 42% of the height, so a button 50 high gets 21 or less. This becomes
        // the size arrange() returns to each time.
        const float fontSize = std::min(ghost ? fonts::body : fonts::button, size.y * 0.42f);
        b.label = &text(ctx, "label", &button, {0.5f, 0.5f}, {0, 0}, size, std::move(label), fontSize,
                        ghost ? Color{colors::ink.r, colors::ink.g, colors::ink.b, 0.75f} : colors::white);
        b.labelFontSize = fontSize;
    }
    arrange(b);

    // Sound and the double-tap guard come with the tap itself; the action waits for the effect.
    IAudioManager* audio = &ctx.audio;
    // Captures the audio manager's address and not the context, so that manager must live as long
    // as the button.
    button.onClick.connect([audio] {
        audio->PlaySound(SoundType::Click);
        if (BlockUIManager* blocker = BlockUIManager::Instance()) blocker->BlockAll();
    });
    b.press = &ctx.canvas.create<ClickScaleAnimation>("press", &button);
    b.press->vibrator = &ctx.vibration;
    b.press->inputBlock = ctx.canvas.inputBlock;
    // An empty action is not connected, because calling an empty std::function throws. Actions
    // added later belong on this signal too; on the button's own onClick they would run at the
    // tap.
    if (onClick) b.press->m_OnClick.connect(std::move(onClick));
    return b;
}

// Lays the content out again, since a new text changes both the font size that fits and the place
// of the icon.
void setLabel(Button& b, std::string label) {
    if (b.label == nullptr) return;
    b.label->text = std::move(label);
    arrange(b);
}

std::vector<NamedElement> shownNamedElements(UiCanvas& canvas) {
    // The rectangles and hit tests that collect() reads come from the layout, so it is brought up
    // to date first. The list then has parents before their children.
    canvas.layout();
    std::vector<NamedElement> out;
    for (SceneObject* top : canvas.scene().roots()) collect(canvas, *top, out);
    return out;
}

// Searches the whole scene in its own order and also returns hidden elements, unlike findShown().
// Objects of that name that are not UI elements are passed over, and null means none was found.
UiElement* findNamed(UiCanvas& canvas, std::string_view name) {
    Scene& scene = canvas.scene();
    for (std::size_t i = 0; i < scene.size(); ++i) {
        SceneObject& object = scene.at(i);
        if (object.isDestroyed() || object.name() != name) continue;
        if (auto* element = dynamic_cast<UiElement*>(&object)) return element;
    }
    return nullptr;
}

// The result points into the given list, so it is valid only while that list lives and is not
// changed.
const NamedElement* findShown(const std::vector<NamedElement>& shown, std::string_view name) {
    for (const NamedElement& e : shown) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

void bringToFront(SceneObject& node) {
    SceneObject* holder = node.parent();
    // A node without a parent, or one that is already the last child, is left as it is, which
    // spares StayOnTop and others a needless move.
    if (holder == nullptr || holder->children().back() == &node) return;
    // Attaching to the parent it already has changes nothing: it goes through the scene's top level.
    node.setParent(nullptr, false);
    node.setParent(holder, false);
}

// Siblings without a keeper count as 0, so a rank of at least 1 is needed to rise above them.
void keepOnTop(ScreenContext& ctx, UiPanel& panel, int rank) { ctx.canvas.create<StayOnTop>("stayOnTop", &panel, rank); }

TweenHandle fade(ScreenContext& ctx, UiPanel& panel, float to, float seconds) {
    auto& playing = fades();
    // Stops the earlier fade first; otherwise two tweens would write the same alpha on each frame.
    if (auto found = playing.find(&panel); found != playing.end()) found->second.kill();
    // The panel is set as owner so that killAll() on the panel, as in fadeOutAndHide(), also ends
    // this fade.
    TweenHandle handle = ctx.tweens.play(alphaTo(&panel, to, seconds).owner(&panel));
    playing[&panel] = handle;
    return handle;
}

Tween alphaTo(UiPanel* panel, float to, float seconds) {
    // Only describes the tween; nothing moves until it is played. It holds the plain pointer, so
    // the panel must outlive it, and callers here name the panel as owner so that it can be
    // stopped.
    return Tween::to<float>([panel] { return panel->alpha; }, [panel](float a) { panel->alpha = a; }, to, seconds);
}

void fadeOutAndHide(ScreenContext& ctx, UiPanel& panel, float seconds) {
    // Ends every tween the panel owns, so a fade-in still under way cannot raise the alpha again.
    // The panel stays active until the fade completes and is hidden only then.
    ctx.tweens.killAll(&panel);
    UiPanel* p = &panel;
    ctx.tweens.play(alphaTo(p, 0, seconds).owner(p).onComplete([p] { p->hide(); }));
}

}  // namespace territory::ui
