/*
 * Paints the shop's small pictures from distance shapes and registers them by name with the screen
 * kit. Each painter builds its shapes, fills them on a canvas from back to front, so a later fill
 * covers an earlier one, and returns the image. Coordinates are centred on the picture, run from
 * about -1 to 1, and y grows downwards.
 */
#include "screens/ShopArt.h"

#include <mutex>

#include "presentation/ContentArt.h"
#include "screens/UiKit.h"
#include "screens/UiKitArt.h"

namespace territory::ui {

namespace {

using namespace ArtKit;

const Rgb kInk{0.23f, 0.15f, 0.09f};

// A question mark about the centre, `size` high in picture units.
Sdf questionMark(P centre, float size) {
    // The proportions below suit a mark 1.6 units high and k scales them: size 0.5 gives k =
    // 0.3125 and a dot radius of about 0.044.
    const float k = size / 1.6f;
    const Sdf hook = arc({centre.x, centre.y - 0.3f * k}, 0.36f * k, 0.12f * k, 0.35f, 2.0f);
    const Sdf stem = capsule({centre.x + 0.1f * k, centre.y + 0.04f * k}, {centre.x, centre.y + 0.26f * k}, 0.12f * k);
    const Sdf dot = circle({centre.x, centre.y + 0.6f * k}, 0.14f * k);
    return unite({hook, stem, dot});
}

Image videoBadge(Rgb face) {
    Canvas canvas(128, 128);
    // The shadow is a slightly larger box moved down by 0.07; it goes first so that only its rim
    // shows around the badge.
    fill(canvas, Frame{}, moved(box({0, 0.02f}, 0.86f, 0.62f, 0.26f), {0, 0.07f}), {0, 0, 0}, 0.3f, 0.05f);
    outlined(canvas, box({0, 0.02f}, 0.82f, 0.58f, 0.24f), face, 0.06f);
    // The triangle's corners average to about (-0.01, 0.02), the middle of the badge, so the sign
    // looks centred. Growing it by 0.06 rounds the corners.
    fill(canvas, Frame{}, grown(polygon({{-0.2f, -0.3f}, {0.36f, 0.02f}, {-0.2f, 0.34f}}), 0.06f), {1, 1, 1});
    return canvas.toImage();
}

Image paintVideo() { return videoBadge({0.90f, 0.27f, 0.22f}); }
Image paintVideoOff() { return videoBadge({0.62f, 0.60f, 0.58f}); }

// The mark of an owned item: a tick on a disc.
Image tickMark(Rgb disc, Rgb tick) {
    Canvas canvas(128, 128);
    outlined(canvas, circle({0, 0}, 0.84f), disc, 0.08f);
    // Both strokes share the point (-0.12, 0.32), and uniting them fills the tick as one shape
    // without a seam.
    fill(canvas, Frame{},
         unite(capsule({-0.42f, 0.02f}, {-0.12f, 0.32f}, 0.12f), capsule({-0.12f, 0.32f}, {0.44f, -0.34f}, 0.12f)), tick);
    return canvas.toImage();
}

Image paintSelected() { return tickMark({0.30f, 0.69f, 0.27f}, {1, 1, 1}); }
Image paintUnselected() { return tickMark({0.99f, 0.96f, 0.88f}, {0.72f, 0.64f, 0.52f}); }

// A figure not yet known: head and shoulders in shadow, with a question mark.
Image paintSkinSoon() {
    Canvas canvas(128, 128);
    const Sdf figure = unite(circle({0, -0.3f}, 0.36f), box({0, 0.58f}, 0.7f, 0.36f, 0.3f));
    fill(canvas, Frame{}, grown(figure, 0.07f), {0.23f, 0.15f, 0.09f}, 0.85f);
    // The shade falls from 1.15 at the top (y = -1) through 1 at the centre to 0.85 at the bottom.
    fill(canvas, Frame{}, figure, {0.47f, 0.46f, 0.55f}, 1, 0, [](P p) { return 1.15f - 0.3f * clamp01((p.y + 1) * 0.5f); });
    fill(canvas, Frame{}, questionMark({0, -0.3f}, 0.5f), {0.95f, 0.94f, 0.98f});
    return canvas.toImage({0.47f, 0.46f, 0.55f});
}

// A unit in silhouette, white so the shop's tint colours it.
Image paintUnitSoon() {
    Canvas canvas(128, 128);
    const Sdf figure = unite({circle({0, -0.46f}, 0.26f), box({0, 0.22f}, 0.34f, 0.42f, 0.22f),
                              capsule({-0.18f, 0.5f}, {-0.2f, 0.86f}, 0.12f), capsule({0.18f, 0.5f}, {0.2f, 0.86f}, 0.12f)});
    // The rim and the question mark are grey, not white, so they stay darker than the body under
    // the tint.
    fill(canvas, Frame{}, grown(figure, 0.06f), {0.55f, 0.55f, 0.55f});
    fill(canvas, Frame{}, figure, {1, 1, 1});
    fill(canvas, Frame{}, questionMark({0, 0.14f}, 0.46f), {0.55f, 0.55f, 0.55f});
    return canvas.toImage();
}

// The folded map in grey with a question mark: a map colour still to come.
Image paintMapSoon() {
    Canvas canvas(128, 128);
    // Neighbouring panels share their edge points at x = -0.28 and x = 0.28, so no gap opens at
    // the folds; the darker middle panel makes the folds visible.
    const Sdf left = polygon({{-0.82f, -0.56f}, {-0.28f, -0.72f}, {-0.28f, 0.66f}, {-0.82f, 0.82f}});
    const Sdf middle = polygon({{-0.28f, -0.72f}, {0.28f, -0.56f}, {0.28f, 0.82f}, {-0.28f, 0.66f}});
    const Sdf right = polygon({{0.28f, -0.56f}, {0.82f, -0.72f}, {0.82f, 0.66f}, {0.28f, 0.82f}});
    // The rim is grown from the united panels and painted first, so it shows only around the
    // outside of the map.
    fill(canvas, Frame{}, grown(unite({left, middle, right}), 0.07f), kInk, 0.8f);
    fill(canvas, Frame{}, left, {0.62f, 0.61f, 0.66f});
    fill(canvas, Frame{}, middle, {0.52f, 0.51f, 0.56f});
    fill(canvas, Frame{}, right, {0.62f, 0.61f, 0.66f});
    fill(canvas, Frame{}, grown(questionMark({0, 0.02f}, 0.9f), 0.07f), kInk, 0.7f);
    fill(canvas, Frame{}, questionMark({0, 0.02f}, 0.9f), {1, 1, 1});
    return canvas.toImage();
}

Image paintSparkle() {
    Canvas canvas(96, 96);
    // A faint soft disc makes the glow, then a gold star and a smaller pale one give it a bright
    // core.
    fill(canvas, Frame{}, circle({0, 0}, 0.5f), {1, 0.93f, 0.6f}, 0.5f, 0.45f);
    fill(canvas, Frame{}, star({0, 0}, 4, 0.95f, 0.2f), {1, 0.86f, 0.3f}, 1, 0.02f);
    fill(canvas, Frame{}, star({0, 0}, 4, 0.6f, 0.12f), {1, 1, 0.9f}, 1, 0.02f);
    return canvas.toImage({1, 0.9f, 0.5f});
}

}  // namespace

void registerShopPictures() {
    static std::once_flag once;
    // Every ShopController asks for these pictures when it is built; the flag lets only the first
    // call in the process register them.
    std::call_once(once, [] {
        registerPicture("shop_video", paintVideo);
        registerPicture("shop_video_off", paintVideoOff);
        registerPicture("shop_selected", paintSelected);
        registerPicture("shop_unselected", paintUnselected);
        registerPicture("shop_skin_soon", paintSkinSoon);
        registerPicture("shop_unit_soon", paintUnitSoon);
        registerPicture("shop_map_soon", paintMapSoon);
        registerPicture("shop_sparkle", paintSparkle);
    });
}

}  // namespace territory::ui
