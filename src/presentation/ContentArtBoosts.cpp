// The boost pictures: the three icons of the battle buttons and the info panel, in colour with a dark
// outline and a drop shadow like the player icons; their white silhouettes ("_outline") that the
// screens tint as a glow behind an icon; and what a boost shows over its town, the shield's bubble
// and the cage's bars. All 128x128, drawn in [-1, 1] with y down.
#include <cmath>
#include <vector>

#include "presentation/ContentArt.h"

namespace territory::ContentArt {
namespace {

using namespace ArtKit;

constexpr float kPi = 3.14159265f;
constexpr int kSize = 128;
constexpr Rgb kInk{0.07f, 0.08f, 0.13f};
constexpr Rgb kWhite{1, 1, 1};
const Frame kFrame{-1, -1, 2};

// Lighter toward the upper left, where the light comes from, darker toward the lower right.
std::function<float(P)> litFrom(float strength) {
    return [strength](P p) { return 1.0f + strength * (-0.55f * p.x - 0.8f * p.y); };
}

// ---- Shield: a heater shield in royal blue with a gold rim and a gold star. ----

Sdf shieldBody() {
    // A flat top with rounded corners over two arcs meeting in the point.
    const Sdf top = box({0, -0.45f}, 0.68f, 0.38f, 0.14f);
    const Sdf lower = intersect(intersect(circle({-0.72f, -0.3f}, 1.4f), circle({0.72f, -0.3f}, 1.4f)),
                                box({0, 0.15f}, 0.7f, 0.75f));
    return blendUnite(top, lower, 0.05f);
}

struct Layered {
    Sdf silhouette;
    std::function<void(Canvas&)> paint;
};

Layered shieldIcon() {
    const Sdf body = shieldBody();
    return {body, [body](Canvas& c) {
                const Sdf field = grown(body, -0.13f);
                fill(c, kFrame, body, hex(0xf4c542), 1, 0, litFrom(0.22f));
                fill(c, kFrame, outline(field, 0.012f), hex(0x9a6a12));
                fill(c, kFrame, field, hex(0x2f6fd6), 1, 0, litFrom(0.35f));
                // A paler band down the middle, as on a painted shield.
                fill(c, kFrame, intersect(field, box({0, 0}, 0.2f, 1.0f)), hex(0x5c95ee), 1, 0, litFrom(0.3f));
                const Sdf emblem = star({0, -0.12f}, 5, 0.36f, 0.16f);
                fill(c, kFrame, grown(emblem, 0.04f), hex(0x7a520c));
                fill(c, kFrame, emblem, hex(0xffd75a), 1, 0, litFrom(0.3f));
                // The gloss of the light on the upper left of the field.
                fill(c, kFrame, intersect(field, ellipse({-0.32f, -0.5f}, 0.26f, 0.14f)), kWhite, 0.32f, 0.08f);
            }};
}

// ---- Parachute: a red and white canopy on its cords, a soldier hanging below. ----

Sdf canopy() {
    Sdf dome = intersect(circle({0, 0.02f}, 0.86f), box({0, -0.44f}, 0.9f, 0.46f));
    // The scalloped hem between the panels.
    for (int i = 0; i < 4; ++i) {
        const float x = -0.645f + 0.43f * static_cast<float>(i);
        dome = subtract(dome, ellipse({x, 0.02f}, 0.215f, 0.1f));
    }
    return dome;
}

Sdf soldier() {
    return unite({circle({0, 0.52f}, 0.13f), box({0, 0.79f}, 0.15f, 0.14f, 0.07f)});
}

Sdf cords() {
    std::vector<Sdf> lines;
    for (const float x : {-0.86f, -0.43f, 0.43f, 0.86f}) lines.push_back(capsule({x, -0.03f}, {x * 0.12f, 0.66f}, 0.022f));
    return unite(std::move(lines));
}

Layered parachuteIcon() {
    const Sdf shell = canopy();
    const Sdf silhouette = unite({shell, cords(), soldier()});
    return {silhouette, [shell](Canvas& c) {
                fill(c, kFrame, cords(), hex(0x3b3f4a));
                fill(c, kFrame, shell, hex(0xe5473a), 1, 0, litFrom(0.3f));
                // Alternate panels white.
                for (const float mid : {-0.43f * 1.5f + 0.43f, 0.43f}) {
                    fill(c, kFrame, intersect(shell, box({mid, -0.45f}, 0.16f, 0.6f)), hex(0xfff4e6), 1, 0,
                         litFrom(0.25f));
                }
                fill(c, kFrame, intersect(shell, ellipse({-0.3f, -0.58f}, 0.3f, 0.12f)), kWhite, 0.35f, 0.08f);
                // The soldier: olive body and helmet, a face under it.
                fill(c, kFrame, box({0, 0.79f}, 0.15f, 0.14f, 0.07f), hex(0x5f7a34), 1, 0, litFrom(0.3f));
                fill(c, kFrame, circle({0, 0.54f}, 0.11f), hex(0xf1c9a0));
                fill(c, kFrame, intersect(circle({0, 0.52f}, 0.13f), box({0, 0.44f}, 0.2f, 0.07f)), hex(0x4d6629));
            }};
}

// ---- Cage: steel bars between two heavy rails, a gold padlock in front. ----

Sdf bars(float spread, float top, float bottom, float width) {
    std::vector<Sdf> parts;
    for (int i = 0; i < 5; ++i) {
        const float x = spread * (-1.0f + 0.5f * static_cast<float>(i));
        parts.push_back(capsule({x, top}, {x, bottom}, width));
    }
    return unite(std::move(parts));
}

Sdf padlock() {
    return unite(box({0, 0.45f}, 0.24f, 0.2f, 0.06f), arc({0, 0.25f}, 0.15f, 0.05f, 0, kPi / 2));
}

Layered cageIcon() {
    const Sdf rails = unite(box({0, -0.72f}, 0.82f, 0.1f, 0.06f), box({0, 0.74f}, 0.82f, 0.1f, 0.06f));
    const Sdf rods = bars(0.66f, -0.7f, 0.72f, 0.07f);
    const Sdf lock = padlock();
    return {unite({rails, rods, lock}), [rails, rods, lock](Canvas& c) {
                fill(c, kFrame, rods, hex(0xb6c0cc), 1, 0, [](P p) { return 1.0f + 0.35f * std::cos(p.x * 30.0f); });
                fill(c, kFrame, rails, hex(0x6b7686), 1, 0, litFrom(0.3f));
                fill(c, kFrame, intersect(rails, box({0, -0.76f}, 0.8f, 0.025f)), kWhite, 0.35f);
                fill(c, kFrame, grown(lock, 0.04f), kInk);
                fill(c, kFrame, lock, hex(0xf1b630), 1, 0, litFrom(0.35f));
                fill(c, kFrame, unite(circle({0, 0.42f}, 0.05f), box({0, 0.5f}, 0.022f, 0.07f)), hex(0x5a3d08));
            }};
}

Layered iconFor(std::string_view base) {
    if (base == "boost_shield") return shieldIcon();
    if (base == "boost_parachute") return parachuteIcon();
    return cageIcon();
}

Image colourIcon(const Layered& icon) {
    Canvas canvas(kSize, kSize);
    const Sdf silhouette = sampled(icon.silhouette, kFrame, kSize, kSize);
    fill(canvas, kFrame, moved(grown(silhouette, 0.05f), {0.035f, 0.055f}), {0, 0, 0}, 0.35f, 0.08f);
    fill(canvas, kFrame, grown(silhouette, 0.05f), kInk);
    icon.paint(canvas);
    return canvas.toImage(kInk);
}

// The silhouette grown into a soft white halo, for the screens to tint.
Image outlineIcon(const Layered& icon) {
    Canvas canvas(kSize, kSize);
    const Sdf silhouette = sampled(icon.silhouette, kFrame, kSize, kSize);
    fill(canvas, kFrame, grown(silhouette, 0.12f), kWhite, 0.45f, 0.1f);
    fill(canvas, kFrame, grown(silhouette, 0.07f), kWhite, 1, 0.015f);
    return canvas.toImage(kWhite);
}

// The shield's bubble over a town: clear in the middle, denser and brighter toward its rim, with the
// light caught on its upper left. Drawn white so the view can tint it.
Image shieldDome() {
    Canvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / 64.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / 64.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > 1.0f) continue;
            const float edge = 1.0f - smoothstep(0.95f, 1.0f, r);
            const float body = 0.24f + 0.5f * std::pow(r, 6.0f);
            canvas.set(x, y, kWhite, edge * std::min(1.0f, body));
        }
    }
    // A bright rim inside a deep blue edge, so the bubble reads on snow as well as on dark land.
    fill(canvas, kFrame, outline(circle({0, 0}, 0.955f), 0.03f), hex(0x1f5fa8), 0.9f, 0.01f);
    fill(canvas, kFrame, outline(circle({0, 0}, 0.9f), 0.04f), kWhite, 0.95f, 0.01f);
    fill(canvas, kFrame, arc({0, 0}, 0.78f, 0.07f, -0.75f, 0.55f), kWhite, 0.75f, 0.06f);
    fill(canvas, kFrame, circle({0.34f, -0.62f}, 0.05f), kWhite, 0.8f, 0.03f);
    return canvas.toImage(kWhite);
}

// The cage over a town: five bars between two rails, steel grey with a dark edge so they read on
// every colour of land.
Image cageBars() {
    Canvas canvas(kSize, kSize);
    const Sdf rails = unite(box({0, -0.88f}, 0.94f, 0.07f, 0.04f), box({0, 0.88f}, 0.94f, 0.07f, 0.04f));
    const Sdf rods = bars(0.8f, -0.86f, 0.86f, 0.045f);
    const Sdf all = unite(rails, rods);
    fill(canvas, kFrame, moved(grown(all, 0.03f), {0.02f, 0.03f}), {0, 0, 0}, 0.3f, 0.04f);
    fill(canvas, kFrame, grown(all, 0.03f), kInk);
    fill(canvas, kFrame, rods, hex(0xc3ccd6), 1, 0, [](P p) {
        const float across = std::fmod(p.x + 2.0f, 0.4f) / 0.4f;  // each bar lit on its left side
        return 1.05f - 0.35f * smoothstep(0.35f, 0.65f, across);
    });
    fill(canvas, kFrame, rails, hex(0x76808f), 1, 0, litFrom(0.25f));
    return canvas.toImage(kInk);
}

bool isBoostIcon(std::string_view name) {
    return name == "boost_shield" || name == "boost_parachute" || name == "boost_cage";
}

}  // namespace

std::optional<Image> paintBoost(std::string_view name) {
    if (isBoostIcon(name)) return colourIcon(iconFor(name));
    constexpr std::string_view suffix = "_outline";
    if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
        const std::string_view base = name.substr(0, name.size() - suffix.size());
        if (isBoostIcon(base)) return outlineIcon(iconFor(base));
    }
    if (name == "boost_shield_dome") return shieldDome();
    if (name == "boost_cage_bars") return cageBars();
    return std::nullopt;
}

}  // namespace territory::ContentArt
