/*
 * Paints small icons from signed distance shapes and hands their painters to the UI kit under
 * string names. Each painter makes its own 128 by 128 canvas, draws shapes from back to front and
 * returns the image, sharing nothing but the colour constants. Coordinates run from about -1 to 1
 * with the centre at 0 and y pointing down, so negative y is the upper half.
 * registerSettingsPictures is the single way in.
 */
#include "screens/SettingsArt.h"

#include <numbers>

#include "presentation/ContentArt.h"
#include "screens/UiKit.h"
#include "screens/UiKitArt.h"

namespace territory {

namespace {

using ArtKit::Canvas;
using ArtKit::Frame;
using ArtKit::P;
using ArtKit::Rgb;
using ArtKit::Sdf;

constexpr float kPi = std::numbers::pi_v<float>;
// The kit's ink colour without its alpha; opacity is given with each fill instead.
const Rgb kInk{ui::colors::ink.r, ui::colors::ink.g, ui::colors::ink.b};
const Rgb kGold{0.99f, 0.78f, 0.20f};
const Rgb kBlue{0.30f, 0.60f, 0.90f};
const Rgb kGreen{0.36f, 0.74f, 0.32f};
const Rgb kRed{0.90f, 0.36f, 0.30f};

using ui::outlined;

// Two quavers under one beam.
Image paintMusic() {
    Canvas canvas(128, 128);
    // Each head is tilted about its own centre, so the turn does not move it away from its stem.
    const Sdf heads = ArtKit::unite(ArtKit::rotated(ArtKit::ellipse({-0.4f, 0.52f}, 0.24f, 0.18f), -0.4f, {-0.4f, 0.52f}),
                                    ArtKit::rotated(ArtKit::ellipse({0.42f, 0.38f}, 0.24f, 0.18f), -0.4f, {0.42f, 0.38f}));
    // The right note is the left one raised by 0.14: head, stem and beam end all differ by that
    // much, so change them together.
    const Sdf stems = ArtKit::unite(ArtKit::box({-0.2f, -0.06f}, 0.055f, 0.56f), ArtKit::box({0.62f, -0.2f}, 0.055f, 0.56f));
    // The beam's ends match the stems' outer edges: -0.2 - 0.055 = -0.255 on the left and 0.62 +
    // 0.055 = 0.675 on the right.
    const Sdf beam = ArtKit::polygon({{-0.255f, -0.72f}, {0.675f, -0.86f}, {0.675f, -0.6f}, {-0.255f, -0.46f}});
    // All parts are united before drawing, so the outline runs round the whole figure and not
    // across the joints.
    outlined(canvas, ArtKit::unite({heads, stems, beam}), kBlue);
    return canvas.toImage();
}

// A loudspeaker sending out two waves.
Image paintSound() {
    Canvas canvas(128, 128);
    const Sdf speaker = ArtKit::grown(
        ArtKit::polygon({{-0.84f, -0.22f}, {-0.5f, -0.22f}, {-0.1f, -0.58f}, {-0.1f, 0.58f}, {-0.5f, 0.22f}, {-0.84f, 0.22f}}),
        0.06f);
    outlined(canvas, speaker, kGold);
    // Both waves share a centre inside the loudspeaker and differ in radius, 0.48 and 0.8, which
    // keeps them evenly apart. Drawn separately, each gets its own outline.
    outlined(canvas, ArtKit::arc({-0.28f, 0}, 0.48f, 0.065f, kPi / 2, 0.62f), kGold, 0.06f);
    outlined(canvas, ArtKit::arc({-0.28f, 0}, 0.8f, 0.065f, kPi / 2, 0.66f), kGold, 0.06f);
    return canvas.toImage();
}

// A phone buzzing: the handset between two pairs of zigzags.
Image paintVibration() {
    Canvas canvas(128, 128);
    outlined(canvas, ArtKit::box({0, 0}, 0.32f, 0.62f, 0.1f), {0.45f, 0.47f, 0.55f});
    // Screen and button are plain fills over the outlined handset, so they must come after it.
    ArtKit::fill(canvas, Frame{}, ArtKit::box({0, -0.04f}, 0.22f, 0.44f, 0.04f), {0.72f, 0.88f, 0.98f});
    ArtKit::fill(canvas, Frame{}, ArtKit::circle({0, 0.5f}, 0.05f), {0.85f, 0.86f, 0.9f});
    for (float side : {-1.0f, 1.0f}) {
        for (float reach : {0.52f, 0.74f}) {
            // The sign of side is applied to the offset as well as the position, which makes the
            // left zigzags mirror the right ones. For side -1 and reach 0.52 the points run
            // through x = -0.52, -0.59, -0.45 and -0.52.
            const float x = side * reach;
            const float w = side * 0.07f;
            const Sdf zig = ArtKit::unite({ArtKit::capsule({x, -0.3f}, {x + w, -0.1f}, 0.045f),
                                           ArtKit::capsule({x + w, -0.1f}, {x - w, 0.1f}, 0.045f),
                                           ArtKit::capsule({x - w, 0.1f}, {x, 0.3f}, 0.045f)});
            ArtKit::fill(canvas, Frame{}, zig, kRed);
        }
    }
    return canvas.toImage();
}

// A ringing bell.
Image paintBellOn() {
    Canvas canvas(128, 128);
    // The blend melts the dome into the rim with a soft flare; a plain union would leave a sharp
    // inner corner.
    const Sdf dome = ArtKit::blendUnite(ArtKit::ellipse({0, -0.12f}, 0.46f, 0.56f), ArtKit::box({0, 0.38f}, 0.66f, 0.1f, 0.08f),
                                        0.18f);
    outlined(canvas, ArtKit::unite(dome, ArtKit::circle({0, -0.72f}, 0.1f)), kGold);
    // The clapper is outlined on its own to stay distinct from the bell. Its top, 0.62 - 0.14 =
    // 0.48, just meets the rim's lower edge, 0.38 + 0.1.
    outlined(canvas, ArtKit::circle({0, 0.62f}, 0.14f), kGold);
    // A translucent highlight about the dome's centre; its radius of 0.3 keeps it inside the
    // dome's half width of 0.46.
    ArtKit::fill(canvas, Frame{}, ArtKit::arc({0, -0.12f}, 0.3f, 0.05f, -0.6f, 0.35f), {1, 1, 1}, 0.6f);
    return canvas.toImage();
}

// A sheet with a folded corner and lines of text.
Image paintDocument() {
    Canvas canvas(128, 128);
    // The sheet's upper right corner is cut off along a slant, and the darker triangle drawn next
    // uses the same two points as its long side. Move them in both places.
    const Sdf sheet = ArtKit::polygon({{-0.5f, -0.78f}, {0.24f, -0.78f}, {0.52f, -0.5f}, {0.52f, 0.78f}, {-0.5f, 0.78f}});
    outlined(canvas, sheet, {0.99f, 0.97f, 0.92f}, 0.06f);
    ArtKit::fill(canvas, Frame{}, ArtKit::polygon({{0.24f, -0.78f}, {0.52f, -0.5f}, {0.24f, -0.5f}}), {0.8f, 0.75f, 0.66f});
    // The last line is the short one: 0.54 fails the test against 0.5, so it ends at x = 0.06
    // instead of 0.3.
    for (float y : {-0.24f, 0.02f, 0.28f, 0.54f}) {
        ArtKit::fill(canvas, Frame{}, ArtKit::capsule({-0.3f, y}, {y < 0.5f ? 0.3f : 0.06f, y}, 0.05f), kInk, 0.55f);
    }
    return canvas.toImage();
}

// The game's icon as a phone lists it: a flag on a green square of land.
Image paintAppIcon() {
    Canvas canvas(128, 128);
    ArtKit::fill(canvas, Frame{}, ArtKit::box({0, 0}, 0.94f, 0.94f, 0.28f), {0.20f, 0.50f, 0.28f});
    // The shading runs from 1.15 at the top edge through 1 in the middle to 0.85 at the bottom, so
    // the green darkens downwards.
    ArtKit::fill(canvas, Frame{}, ArtKit::box({0, 0}, 0.94f, 0.94f, 0.28f), kGreen, 1, 0,
                 [](P p) { return 1.15f - 0.3f * ArtKit::clamp01((p.y + 1) * 0.5f); });
    ArtKit::fill(canvas, Frame{}, ArtKit::ellipse({0.0f, 0.6f}, 0.7f, 0.16f), {0.16f, 0.40f, 0.22f}, 0.8f);
    // The pole's foot at y = 0.6 lies at the centre of the dark ellipse, so it seems to stand in
    // the ground. The flag starts at x = -0.26, within the pole's thickness, which leaves no gap.
    ArtKit::fill(canvas, Frame{}, ArtKit::capsule({-0.3f, -0.62f}, {-0.3f, 0.6f}, 0.06f), {0.96f, 0.94f, 0.88f});
    ArtKit::fill(canvas, Frame{}, ArtKit::polygon({{-0.26f, -0.6f}, {0.56f, -0.42f}, {-0.26f, -0.14f}}), kRed);
    return canvas.toImage();
}

// The back arrow of a phone's pages, in the dark grey of their text.
Image paintArrowBack() {
    Canvas canvas(128, 128);
    const Rgb grey{0.20f, 0.22f, 0.26f};
    // All three strokes start at the tip, and their equal thickness gives it one round end.
    const Sdf arrow = ArtKit::unite({ArtKit::capsule({-0.56f, 0}, {0.6f, 0}, 0.09f),
                                     ArtKit::capsule({-0.56f, 0}, {-0.08f, -0.48f}, 0.09f),
                                     ArtKit::capsule({-0.56f, 0}, {-0.08f, 0.48f}, 0.09f)});
    ArtKit::fill(canvas, Frame{}, arrow, grey);
    return canvas.toImage();
}

// The flat bell of a phone's permission dialog.
Image paintSystemBell() {
    Canvas canvas(128, 128);
    const Rgb accent{0.10f, 0.45f, 0.85f};
    const Sdf dome = ArtKit::blendUnite(ArtKit::ellipse({0, -0.1f}, 0.44f, 0.54f), ArtKit::box({0, 0.38f}, 0.62f, 0.08f, 0.06f),
                                        0.16f);
    // Everything is one shape in one colour, with no outline or highlight, so overlapping parts
    // leave no visible edges.
    ArtKit::fill(canvas, Frame{}, ArtKit::unite({dome, ArtKit::circle({0, -0.7f}, 0.09f), ArtKit::circle({0, 0.6f}, 0.13f)}),
                 accent);
    return canvas.toImage();
}

}  // namespace

// Repeated calls return at once. The flag is a plain bool with no locking, so keep the calls on
// one thread. What is registered is the painting function, not a finished image, and the name is
// the key, so a renamed picture must be renamed wherever it is asked for.
void registerSettingsPictures() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ui::registerPicture("music", paintMusic);
    ui::registerPicture("sound", paintSound);
    ui::registerPicture("vibration", paintVibration);
    ui::registerPicture("bell_on", paintBellOn);
    ui::registerPicture("document", paintDocument);
    ui::registerPicture("app_icon", paintAppIcon);
    ui::registerPicture("arrow_back", paintArrowBack);
    ui::registerPicture("system_bell", paintSystemBell);
}

}  // namespace territory
