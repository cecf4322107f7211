/*
 * Paints a title screen in code and keeps its emblem gently moving. The constructor registers two
 * painters by name, then stacks backdrop, glow, emblem, texts and progress bar on one full-screen
 * panel, and records how long that took. The painters build their pictures from layered shapes,
 * later fills covering earlier ones, so the order of the calls matters. After that, update has to
 * be called with each frame's time step for the emblem to move.
 */
#include "screens/SplashUI.h"

#include <chrono>
#include <cmath>

#include "presentation/ContentArt.h"

namespace territory {

namespace {

using ArtKit::Canvas;
using ArtKit::Frame;
using ArtKit::P;
using ArtKit::Rgb;
using ArtKit::Sdf;

constexpr int kEmblemPixels = 360;  // shown about 310 pixels wide on a 540x960 screen
constexpr float kEmblemSize = 640;  // canvas units
// The painting colours have no alpha, so the interface's ink is copied channel by channel; opacity
// is a separate argument of fill.
const Rgb kInk{ui::colors::ink.r, ui::colors::ink.g, ui::colors::ink.b};
const Rgb kGold{0.99f, 0.76f, 0.22f};
const Rgb kSea{0.20f, 0.52f, 0.80f};
const Rgb kDeepSea{0.10f, 0.33f, 0.60f};
const Rgb kSand{0.93f, 0.82f, 0.56f};
const Rgb kGrass{0.38f, 0.70f, 0.30f};
const Rgb kHill{0.27f, 0.56f, 0.25f};
const Rgb kRed{0.88f, 0.30f, 0.25f};
const Rgb kBlue{0.25f, 0.45f, 0.90f};
const Rgb kPole{0.98f, 0.95f, 0.86f};

// Lit from the top: a little brighter above, darker below.
float topLight(P p) { return 1.10f - 0.22f * ArtKit::clamp01((p.y + 1) * 0.5f); }

// A flag on its pole, the pole's foot at `foot`, the cloth waving to the right.
void paintFlag(Canvas& canvas, P foot, float height, Rgb cloth) {
    // In the emblem's coordinates y grows downwards, so the top has the smaller y: a foot at 0.18
    // with height 0.62 puts it at -0.44.
    const P top{foot.x, foot.y - height};
    const Sdf pole = ArtKit::capsule(foot, top, 0.022f);
    const Sdf flag = ArtKit::polygon({{top.x, top.y + 0.01f},
                                      {top.x + 0.16f, top.y - 0.02f},
                                      {top.x + 0.30f, top.y + 0.04f},
                                      {top.x + 0.27f, top.y + 0.13f},
                                      {top.x + 0.14f, top.y + 0.10f},
                                      {top.x, top.y + 0.15f}});
    // Pole and cloth are joined before being grown, which gives one dark outline around both and
    // no line where they meet. It has to be painted first, as it also covers their insides.
    ArtKit::fill(canvas, Frame{}, ArtKit::grown(ArtKit::unite(pole, flag), 0.025f), kInk, 0.9f);
    ArtKit::fill(canvas, Frame{}, pole, kPole);
    ArtKit::fill(canvas, Frame{}, flag, cloth, 1, 0, topLight);
    // Painted last, so the knob hides the joint of the pole's end and the cloth's corner.
    ArtKit::fill(canvas, Frame{}, ArtKit::circle(top, 0.035f), kGold);
}

// The crest: a round sea in a golden ring, an island in it holding two flags, the red and the blue.
Image paintEmblem() {
    Canvas canvas(kEmblemPixels, kEmblemPixels);
    const Sdf sea = ArtKit::circle({0, 0}, 0.80f);
    // The ring: a dark rim, the gold band lit from above, a thin inner line.
    ArtKit::fill(canvas, Frame{}, ArtKit::circle({0, 0.03f}, 0.97f), {0, 0, 0}, 0.28f, 0.05f);  // its shadow
    // Discs of shrinking radius leave rings: ink shows from 0.96 to 0.92, gold from 0.92 to 0.82,
    // then a thin ink line down to the sea at 0.80. Changing one radius changes the width of its
    // neighbour's ring.
    ArtKit::fill(canvas, Frame{}, ArtKit::circle({0, 0}, 0.96f), kInk);
    ArtKit::fill(canvas, Frame{}, ArtKit::circle({0, 0}, 0.92f), kGold, 1, 0, topLight);
    ArtKit::fill(canvas, Frame{}, ArtKit::arc({0, 0}, 0.88f, 0.012f, 0, 4), {1, 0.92f, 0.6f}, 0.8f);
    for (int i = 0; i < 12; ++i) {  // studs around the band
        // Angle 0 is the top and the studs run clockwise: i = 3 lands at (0.86, 0), on the right.
        // At radius 0.86 they stay inside the gold band.
        const float a = static_cast<float>(i) * 6.2831853f / 12;
        ArtKit::fill(canvas, Frame{}, ArtKit::circle({0.86f * std::sin(a), -0.86f * std::cos(a)}, 0.025f),
                     {0.78f, 0.52f, 0.12f});
    }
    ArtKit::fill(canvas, Frame{}, ArtKit::circle({0, 0}, 0.82f), kInk);
    // The light follows the sea's own height: 1.12 at its top, y = -0.8, down to 0.77 at its
    // bottom, y = 0.8.
    ArtKit::fill(canvas, Frame{}, sea, kSea, 1, 0,
                 [](P p) { return 1.12f - 0.35f * ArtKit::clamp01((p.y + 0.8f) / 1.6f); });
    // The darker disc reaches below the sea's edge, so it is cut to the sea to keep it off the
    // ring.
    ArtKit::fill(canvas, Frame{}, ArtKit::intersect(ArtKit::circle({0, 0.55f}, 0.6f), sea), kDeepSea, 0.35f);
    // Ripples on the water.
    for (const P at : {P{-0.52f, -0.38f}, P{0.48f, -0.50f}, P{-0.30f, 0.66f}, P{0.30f, 0.68f}}) {
        ArtKit::fill(canvas, Frame{}, ArtKit::arc(at, 0.12f, 0.018f, 0, 0.9f), {0.85f, 0.94f, 1}, 0.7f);
    }
    // The island: a sandy shore round two green hills.
    const Sdf land = ArtKit::blendUnite(ArtKit::ellipse({-0.18f, 0.22f}, 0.42f, 0.24f),
                                        ArtKit::ellipse({0.24f, 0.28f}, 0.36f, 0.2f), 0.12f);
    ArtKit::fill(canvas, Frame{}, ArtKit::moved(ArtKit::grown(land, 0.08f), {0, 0.04f}), kDeepSea, 0.5f, 0.03f);
    // The same shape grown less and less: ink to 0.085, sand to 0.06, then the grass itself,
    // leaving a beach 0.06 wide with a thin dark edge.
    ArtKit::fill(canvas, Frame{}, ArtKit::grown(land, 0.085f), kInk, 0.85f);
    ArtKit::fill(canvas, Frame{}, ArtKit::grown(land, 0.06f), kSand);
    ArtKit::fill(canvas, Frame{}, land, kGrass, 1, 0, topLight);
    // The hills are cut to the land, so that they cannot spill over the beach.
    ArtKit::fill(canvas, Frame{}, ArtKit::intersect(land, ArtKit::ellipse({-0.22f, 0.34f}, 0.34f, 0.12f)), kHill, 0.8f);
    ArtKit::fill(canvas, Frame{}, ArtKit::intersect(land, ArtKit::ellipse({0.28f, 0.38f}, 0.26f, 0.1f)), kHill, 0.8f);
    // Painted after the island so the poles stand on it. The red cloth ends at x = 0.02, short of
    // the blue pole at 0.22.
    paintFlag(canvas, {-0.28f, 0.18f}, 0.62f, kRed);
    paintFlag(canvas, {0.22f, 0.24f}, 0.46f, kBlue);
    // A star over the ring's top, the crest's crown.
    ArtKit::fill(canvas, Frame{}, ArtKit::star({0, -0.9f}, 5, 0.15f, 0.07f), kInk);
    ArtKit::fill(canvas, Frame{}, ArtKit::star({0, -0.9f}, 5, 0.11f, 0.05f), {1, 0.88f, 0.35f});
    return canvas.toImage();
}

// The splash's backdrop: a deep sea, lighter towards the middle of the screen, stretched over it.
Image paintSky() {
    // Four columns are enough, since the colour changes with y alone and the picture is stretched.
    Image image(4, 128);
    const Rgb top{0.08f, 0.24f, 0.42f};
    const Rgb middle{0.16f, 0.42f, 0.64f};
    const Rgb bottom{0.05f, 0.15f, 0.28f};
    for (int y = 0; y < image.height; ++y) {
        // Dividing by height - 1 makes the last row exactly 1, so the bottom colour is reached.
        const float t = static_cast<float>(y) / static_cast<float>(image.height - 1);
        // The lightest tone lies at 0.42 of the height, around row 53 of 128. Both blends flatten
        // out there, so no crease shows where they meet.
        const Rgb c = t < 0.42f ? ArtKit::mix(top, middle, ArtKit::smoothstep(0, 0.42f, t))
                                : ArtKit::mix(middle, bottom, ArtKit::smoothstep(0.42f, 1, t));
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* px = image.at(x, y);
            // Adding 0.5 rounds instead of cutting off. The cast does not clamp, so the colours
            // must stay within 0 to 1.
            px[0] = static_cast<std::uint8_t>(c.r * 255 + 0.5f);
            px[1] = static_cast<std::uint8_t>(c.g * 255 + 0.5f);
            px[2] = static_cast<std::uint8_t>(c.b * 255 + 0.5f);
            px[3] = 255;
        }
    }
    return image;
}

void registerSplashPictures() {
    // Keeps the registration to one per run, however many splash screens are built.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ui::registerPicture("splash_emblem", paintEmblem);
    ui::registerPicture("splash_sky", paintSky);
}

}  // namespace

SplashUI::SplashUI(ui::ScreenContext& ctx) {
    // A steady clock, so a change of the system time cannot distort the measurement.
    const auto start = std::chrono::steady_clock::now();
    registerSplashPictures();
    root_ = &ui::panel(ctx, "splash", nullptr, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root_->fill();
    root_->background = UiBackground{ui::colors::white, ui::picture("splash_sky")};

    // Placed at the emblem's centre but larger, 900 against 640, and made first, so the rays show
    // around it.
    UiImage& glow = ui::image(ctx, "splashGlow", root_, {0.5f, 0.5f}, {0, 330}, {900, 900},
                              ui::picture("rays"), Color{1, 0.93f, 0.7f, 0.16f});
    glow.raycastTarget = false;
    emblem_ = &ui::image(ctx, "splashEmblem", root_, {0.5f, 0.5f}, {0, 330}, {kEmblemSize, kEmblemSize},
                         ui::picture("splash_emblem"));
    emblem_->raycastTarget = false;

    // The shadow is made before the title and sits 6 units to the right and 8 lower; moving one
    // text means moving the other.
    ui::text(ctx, "splashTitleShadow", root_, {0.5f, 0.5f}, {6, -108}, {1000, 200}, "Territory", 176,
             Color{0.02f, 0.06f, 0.14f, 0.55f});
    ui::text(ctx, "Splash.Title", root_, {0.5f, 0.5f}, {0, -100}, {1000, 200}, "Territory", 176, ui::colors::paper);
    ui::text(ctx, "Splash.Tagline", root_, {0.5f, 0.5f}, {0, -225}, {1000, 70}, "Claim the islands, one town at a time",
             ui::fonts::body, Color{0.98f, 0.86f, 0.55f, 1});

    bar_ = std::make_unique<ProgressBarUI>(ctx, root_, float2{0.5f, 0}, float2{0, 250});
    // Taken last, so the time covers the whole constructor, including any painting done by the
    // picture lookups.
    buildMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void SplashUI::update(float dt) {
    time_ += dt;
    // The scale swings between 0.982 and 1.018 about every 2.9 seconds (2 pi / 2.2), some 11 units
    // on a 640-unit emblem. It comes from the summed time, so the pace does not depend on the
    // frame rate.
    const float breath = 1 + 0.018f * std::sin(time_ * 2.2f);
    emblem_->setLocalScale({breath, breath, 1});
}

}  // namespace territory
