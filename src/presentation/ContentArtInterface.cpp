// Territory-effect overlays (white symbols in a seamless 256x256 pattern laid over a town's land), the
// effect icons (the same symbols on a medal), and the small interface and effect pictures: drag arrow, hint hand, pack-label icons and particles.
#include <algorithm>
#include <cmath>

#include "presentation/ContentArt.h"

namespace territory::ContentArt {
namespace {

using namespace ArtKit;

constexpr float kPi = 3.14159265f;
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kInk{0.05f, 0.07f, 0.12f};

// ---- Effect overlays: shapes in texture units (0..1 across the tile), drawn around their origin. ----

Sdf upArrow(float s) {
    return polygon({{0, -s}, {0.8f * s, -0.1f * s}, {0.3f * s, -0.1f * s}, {0.3f * s, s}, {-0.3f * s, s},
                    {-0.3f * s, -0.1f * s}, {-0.8f * s, -0.1f * s}});
}

Sdf plusSign(float s) { return unite(box({0, 0}, s, 0.3f * s, 0.08f * s), box({0, 0}, 0.3f * s, s, 0.08f * s)); }

Sdf chevrons(float s) {
    const auto chevron = [s](float dy) {
        return polygon({{-0.8f * s, dy + 0.3f * s}, {0, dy - 0.5f * s}, {0.8f * s, dy + 0.3f * s},
                        {0.8f * s, dy + 0.72f * s},
                        {0, dy - 0.08f * s}, {-0.8f * s, dy + 0.72f * s}});
    };
    return unite(chevron(-0.5f * s), chevron(0.45f * s));
}

Sdf bolt(float s) {
    return polygon({{0.2f * s, -s}, {0.6f * s, -s}, {0.2f * s, -0.15f * s}, {0.55f * s, -0.15f * s}, {-0.35f * s, s},
                    {-0.05f * s, 0.1f * s}, {-0.4f * s, 0.1f * s}});
}

// The lemniscate, stroked as a closed chain of short segments so the crossing stays a crossing.
Sdf infinity(float s) {
    constexpr int kSteps = 32;
    std::vector<P> points;
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2.0f * kPi * static_cast<float>(i) / kSteps;
        const float d = 1.0f + std::sin(t) * std::sin(t);
        points.push_back({s * std::cos(t) / d, s * 1.1f * std::sin(t) * std::cos(t) / d});
    }
    std::vector<Sdf> strokes;
    for (int i = 0; i < kSteps; ++i) strokes.push_back(capsule(points[i], points[(i + 1) % kSteps], 0.16f * s));
    return unite(std::move(strokes));
}

Sdf shieldShape(float s) {
    return blendUnite(box({0, -0.3f * s}, 0.75f * s, 0.6f * s, 0.12f * s),
                      polygon({{-0.75f * s, -0.1f * s}, {0.75f * s, -0.1f * s}, {0, s}}), 0.15f * s);
}

Sdf radarShield(float s) {
    const Sdf shield = shieldShape(s);
    const Sdf rings = unite({outline(circle({0, -0.05f * s}, 0.16f * s), 0.06f * s),
                             outline(circle({0, -0.05f * s}, 0.4f * s), 0.06f * s),
                             circle({0, -0.05f * s}, 0.05f * s)});
    return subtract(shield, intersect(rings, grown(shield, -0.12f * s)));
}

// A symbol repeated on a staggered lattice that wraps with the tile, with a soft dark shadow so it also
// reads on snow and sand.
void scatter(Canvas& canvas, const Sdf& a, const Sdf& b, int perRow, float alpha) {
    const Frame frame{0, 0, 1};
    const float step = 1.0f / static_cast<float>(perRow);
    const float reach = 0.5f * step;  // a symbol keeps within its own cell of the lattice
    // Every copy of a symbol is the same shape on the same pixel grid (the lattice falls on whole
    // pixels), so each is worked out once over its cell and read back.
    const int cell = static_cast<int>(std::lround(2.0f * reach * static_cast<float>(canvas.width())));
    const Frame local{-reach, -reach, 2.0f * reach};
    const Sdf sampledA = sampled(a, local, cell, cell);
    const Sdf sampledB = sampled(b, local, cell, cell);
    for (int row = 0; row < perRow; ++row) {
        for (int col = 0; col < perRow; ++col) {
            const float x = (static_cast<float>(col) + (row % 2 == 0 ? 0.25f : 0.75f)) * step;
            const float y = (static_cast<float>(row) + 0.5f) * step;
            const Sdf& symbol = (row + col) % 2 == 0 ? sampledA : sampledB;
            // The shadow only where the symbol is not, so the symbol itself stays pure white.
            const Sdf shadow = subtract(moved(grown(symbol, 0.004f), {0.003f, 0.005f}), symbol);
            fillTiled(canvas, frame, {x, y}, reach, shadow, kInk, alpha * 0.5f, 0.008f);
            fillTiled(canvas, frame, {x, y}, reach, symbol, kWhite, alpha);
        }
    }
}

// Faint stripes, lines or grid under the symbols, each a whole number of times across the tile.
void backdrop(Canvas& canvas, const std::function<float(float, float)>& pattern, float alpha) {
    const auto n = static_cast<float>(canvas.width());
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float a = pattern((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
            if (a > 0) canvas.blend(x, y, kWhite, alpha * a);
        }
    }
}

float stripe(float t, float width) {
    const float d = std::abs(t - std::floor(t) - 0.5f);
    return 1.0f - smoothstep(width * 0.5f - 0.03f, width * 0.5f + 0.03f, d);
}

// A town covers a few dozen texels of the tile, so the symbols repeat every 32 texels: even a small
// town shows one or two.
Image effectLayer(std::string_view name) {
    constexpr int kPerRow = 8;
    Canvas canvas(256, 256);
    if (name == "IncProd") {
        backdrop(canvas, [](float u, float v) { return stripe(8.0f * u + 8.0f * v, 0.12f); }, 0.1f);
        scatter(canvas, upArrow(0.04f), plusSign(0.028f), kPerRow, 0.62f);
    } else if (name == "FastAtt") {
        backdrop(canvas, [](float u, float v) { return stripe(8.0f * u - 8.0f * v, 0.08f); }, 0.12f);
        scatter(canvas, chevrons(0.036f), bolt(0.042f), kPerRow, 0.62f);
    } else if (name == "NoLim") {
        backdrop(canvas, [](float u, float v) { return stripe(16.0f * v, 0.06f) * stripe(16.0f * u, 0.6f); }, 0.1f);
        scatter(canvas, infinity(0.05f), infinity(0.04f), kPerRow, 0.62f);
    } else {
        // Air defence: a faint hexagonal net with radar shields at its crossings.
        backdrop(canvas,
                 [](float u, float v) {
                     const float a = stripe(16.0f * u, 0.06f);
                     const float b = stripe(8.0f * u + 16.0f * v, 0.06f);
                     const float c = stripe(8.0f * u - 16.0f * v, 0.06f);
                     return std::max(a, std::max(b, c));
                 },
                 0.14f);
        scatter(canvas, radarShield(0.04f), radarShield(0.032f), kPerRow, 0.62f);
    }
    return canvas.toImage(kWhite);
}

// ---- Effect icons: the overlay's symbol struck on a medal, for the effect intro and anything that
// names an effect. Shapes in [-1, 1] across the picture. ----

constexpr Rgb kMedalGold{0.98f, 0.77f, 0.22f};
constexpr Rgb kMedalGoldDark{0.66f, 0.42f, 0.06f};

Image effectIcon(Rgb colour, const Sdf& symbol) {
    Canvas canvas(256, 256);
    const Frame frame{-1, -1, 2};
    fill(canvas, frame, circle({0.03f, 0.08f}, 0.9f), {0, 0, 0}, 0.35f, 0.08f);
    fill(canvas, frame, circle({0, 0}, 0.94f), kInk, 0.9f);
    fill(canvas, frame, circle({0, 0}, 0.89f), kMedalGold, 1, 0,
         [](P p) { return 1.1f - 0.22f * clamp01((p.y + 1) * 0.5f); });
    fill(canvas, frame, outline(circle({0, 0}, 0.8f), 0.025f), kMedalGoldDark, 0.8f);
    fill(canvas, frame, circle({0, 0}, 0.72f), scale(colour, 0.62f));
    fill(canvas, frame, circle({0, 0.03f}, 0.68f), colour, 1, 0,
         [](P p) { return 1.18f - 0.3f * clamp01((p.y + 0.7f) / 1.4f); });
    // The symbol in white, edged in ink, with a soft shadow under it as on the map.
    fill(canvas, frame, moved(grown(symbol, 0.05f), {0.02f, 0.06f}), kInk, 0.4f, 0.05f);
    fill(canvas, frame, grown(symbol, 0.05f), scale(colour, 0.35f));
    fill(canvas, frame, symbol, kWhite, 1, 0, [](P p) { return 1.0f - 0.12f * clamp01((p.y + 0.6f) / 1.2f); });
    fill(canvas, frame, arc({0, 0}, 0.8f, 0.035f, -0.75f, 0.45f), kWhite, 0.55f, 0.01f);
    return canvas.toImage(kMedalGold);
}

std::optional<Image> effectIconOf(std::string_view layer) {
    if (layer == "IncProd") {
        return effectIcon(hex(0x4caf45), unite(moved(upArrow(0.44f), {-0.1f, 0.06f}), moved(plusSign(0.2f), {0.34f, -0.3f})));
    }
    if (layer == "FastAtt") {
        return effectIcon(hex(0x3887d9), unite(moved(chevrons(0.3f), {-0.26f, 0.02f}), moved(bolt(0.46f), {0.22f, 0})));
    }
    if (layer == "NoLim") return effectIcon(hex(0x8e57c9), infinity(0.56f));
    if (layer == "AADef") return effectIcon(hex(0xdc4a3d), radarShield(0.52f));
    return std::nullopt;
}

// ---- Interface pictures: shapes in [-1, 1] across the picture's longer side. ----

// White shapes with a thin grey edge and a soft shadow, as the pack label shows them.
Image whiteIcon(const Sdf& shape, const std::vector<std::pair<Sdf, float>>& marks = {}) {
    Canvas canvas(128, 128);
    const Frame frame{-1, -1, 2};
    fill(canvas, frame, moved(grown(shape, 0.04f), {0.03f, 0.05f}), {0, 0, 0}, 0.3f, 0.07f);
    fill(canvas, frame, grown(shape, 0.04f), {0.35f, 0.37f, 0.42f});
    const auto shade = [&shape](P p) {
        return 1.0f - 0.14f * (1.0f - coverage(shape, {p.x + 0.06f, p.y + 0.08f}, 0.14f));
    };
    fill(canvas, frame, shape, kWhite, 1, 0, shade);
    for (const auto& [mark, grey] : marks) fill(canvas, frame, mark, {grey, grey, grey});
    return canvas.toImage({0.2f, 0.2f, 0.2f});
}

Sdf padlockBody() { return box({0, 0.28f}, 0.58f, 0.44f, 0.12f); }

std::vector<std::pair<Sdf, float>> keyhole() {
    return {{unite(circle({0, 0.18f}, 0.11f), polygon({{-0.06f, 0.2f}, {0.06f, 0.2f}, {0.1f, 0.48f}, {-0.1f, 0.48f}})),
             0.32f}};
}

Image lockIcon() {
    const Sdf shackle = unite({arc({0, -0.28f}, 0.34f, 0.1f, 0, kPi / 2),
                               capsule({-0.34f, -0.28f}, {-0.34f, 0.0f}, 0.1f),
                               capsule({0.34f, -0.28f}, {0.34f, 0.0f}, 0.1f)});
    return whiteIcon(unite(shackle, padlockBody()), keyhole());
}

Image unlockIcon() {
    // The shackle sprung up and swung open on its right leg.
    const Sdf shackle = unite({arc({0, -0.42f}, 0.34f, 0.1f, 0, kPi / 2), capsule({0.34f, -0.42f}, {0.34f, 0.0f}, 0.1f),
                               capsule({-0.34f, -0.42f}, {-0.34f, -0.3f}, 0.1f)});
    return whiteIcon(unite(rotated(shackle, 0.35f, {0.34f, -0.1f}), padlockBody()), keyhole());
}

Image completeIcon() {
    return whiteIcon(unite(capsule({-0.56f, 0.04f}, {-0.16f, 0.46f}, 0.14f),
                           capsule({-0.16f, 0.46f}, {0.62f, -0.5f}, 0.14f)));
}

Image pointingHand() {
    const Sdf palm = box({0.08f, 0.38f}, 0.4f, 0.34f, 0.16f);
    const Sdf index = capsule({-0.14f, -0.78f}, {-0.14f, 0.1f}, 0.14f);
    const Sdf fingers = unite({capsule({0.06f, 0.08f}, {0.4f, 0.08f}, 0.12f),
                               capsule({0.08f, 0.3f}, {0.42f, 0.3f}, 0.12f),
                               capsule({0.08f, 0.52f}, {0.38f, 0.52f}, 0.11f)});
    const Sdf thumb = capsule({-0.26f, 0.44f}, {-0.52f, 0.1f}, 0.12f);
    const Sdf cuff = box({0.1f, 0.84f}, 0.38f, 0.13f, 0.05f);
    const Sdf hand = unite({blendUnite(palm, unite(index, fingers), 0.06f), thumb, cuff});
    return whiteIcon(hand, {{capsule({0.12f, 0.19f}, {0.38f, 0.19f}, 0.012f), 0.55f},
                            {capsule({0.12f, 0.41f}, {0.38f, 0.41f}, 0.012f), 0.55f},
                            {capsule({-0.28f, -0.36f}, {0.0f, -0.36f}, 0.012f), 0.6f},
                            {box({0.1f, 0.71f}, 0.38f, 0.012f), 0.55f}});
}

Image dragArrow() {
    // 64 wide, 256 tall: shape units span [-0.25, 0.25] across and [-1, 1] up the arrow.
    Canvas canvas(64, 256);
    const Frame frame{-0.25f, -1, 2};
    const Sdf arrow = unite(polygon({{0, -0.97f}, {0.21f, -0.6f}, {0.075f, -0.62f}, {0.075f, 0.94f}, {-0.075f, 0.94f},
                                     {-0.075f, -0.62f}, {-0.21f, -0.6f}}),
                            circle({0, 0.92f}, 0.075f));
    fill(canvas, frame, grown(arrow, 0.01f), kInk, 0.25f, 0.04f);
    fill(canvas, frame, grown(arrow, -0.005f), kWhite, 1, 0.02f);
    return canvas.toImage(kWhite);
}

Image softParticle() {
    Canvas canvas(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
            const float r2 = std::min(1.0f, dx * dx + dy * dy);
            const float a = (1.0f - r2) * (1.0f - r2);
            canvas.set(x, y, kWhite, a);
        }
    }
    return canvas.toImage(kWhite);
}

Image ringParticle() {
    Canvas canvas(128, 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / 64.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / 64.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float band = (r - 0.78f) / 0.09f;
            const float ring = std::exp(-band * band);
            const float inner = r < 0.78f ? 0.18f * smoothstep(0.2f, 0.78f, r) : 0.0f;  // a faint glow inside
            const float fade = 1.0f - smoothstep(0.94f, 1.0f, r);
            canvas.set(x, y, kWhite, std::min(1.0f, ring + inner) * fade);
        }
    }
    return canvas.toImage(kWhite);
}

}  // namespace

std::optional<Image> paintEffectLayer(std::string_view name) {
    if (name == "IncProd" || name == "FastAtt" || name == "NoLim" || name == "AADef") return effectLayer(name);
    return std::nullopt;
}

std::optional<Image> paintEffectIcon(std::string_view name) {
    constexpr std::string_view suffix = "_icon";
    if (!name.ends_with(suffix)) return std::nullopt;
    return effectIconOf(name.substr(0, name.size() - suffix.size()));
}

std::optional<Image> paintInterface(std::string_view name) {
    if (name == "arrow") return dragArrow();
    if (name == "hint_hand") return pointingHand();
    if (name == "icon_lock") return lockIcon();
    if (name == "icon_unlock") return unlockIcon();
    if (name == "icon_complete") return completeIcon();
    if (name == "particle_soft") return softParticle();
    if (name == "particle_ring") return ringParticle();
    return std::nullopt;
}

}  // namespace territory::ContentArt
