/*
 * Supplies textures for sprites and for pictures derived from other pictures. A sprite lookup asks
 * the content manager first, then a process-wide book of pictures painted from their names, and
 * paints on a miss. Silhouettes and tintable copies are computed pixel by pixel from a source's
 * image and kept in a second book under the source's id. Neither book drops an entry, so the raw
 * pointers handed out from them stay valid on later calls. The glow is different: only its painter
 * is registered with the kit.
 */
#include "screens/UnlockItemUIArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/RenderDevice.h"
#include "presentation/ContentArt.h"
#include "presentation/ContentManager.h"
#include "screens/UiKit.h"

namespace territory::ui {

namespace {

using namespace ArtKit;

// A round badge in the effect's colour with a white symbol, for effect descriptions without a picture.
Image effectBadge(Rgb colour, const Sdf& symbol) {
    Canvas canvas(160, 160);
    const Frame frame{};
    const Sdf disc = circle({0, 0}, 0.9f);
    fill(canvas, frame, moved(disc, {0, 0.05f}), {0, 0, 0}, 0.35f, 0.06f);
    fill(canvas, frame, disc, scale(colour, 0.7f), 1, 0.01f);
    // The shade factor is 1.0 for y >= 0 and grows towards negative y, reaching about 1.15 at y =
    // -0.84, the edge of this disc.
    fill(canvas, frame, circle({0, -0.04f}, 0.8f), colour, 1, 0.01f,
         [](P p) { return 1.0f + 0.18f * clamp01(-p.y); });
    fill(canvas, frame, moved(symbol, {0, 0.04f}), scale(colour, 0.45f), 0.6f, 0.03f);
    fill(canvas, frame, symbol, {1, 1, 1}, 1, 0.012f);
    return canvas.toImage({1, 1, 1});
}

// Picks the badge by the start of the name, so whatever follows the prefix is ignored. An unknown
// prefix gives nullopt, which spriteTexture remembers as "nothing to show".
std::optional<Image> paintEffectBadge(std::string_view name) {
    if (name.starts_with("IncProd")) {
        const Sdf arrow = polygon({{0, -0.6f}, {0.38f, -0.12f}, {0.14f, -0.12f}, {0.14f, 0.5f}, {-0.14f, 0.5f},
                                   {-0.14f, -0.12f}, {-0.38f, -0.12f}});
        return effectBadge(hex(0x4caf45), arrow);
    }
    if (name.starts_with("FastAtt")) {
        const Sdf body = capsule({0, -0.58f}, {0, 0.5f}, 0.1f);
        const Sdf wings = polygon({{0, -0.2f}, {0.62f, 0.16f}, {0.62f, 0.3f}, {0, 0.1f}, {-0.62f, 0.3f}, {-0.62f, 0.16f}});
        const Sdf tail = polygon({{0, 0.3f}, {0.26f, 0.52f}, {0.26f, 0.6f}, {0, 0.5f}, {-0.26f, 0.6f}, {-0.26f, 0.52f}});
        return effectBadge(hex(0x3887d9), unite({body, wings, tail}));
    }
    if (name.starts_with("NoLim")) {
        const Sdf loops = unite(outline(circle({-0.28f, 0}, 0.24f), 0.08f), outline(circle({0.28f, 0}, 0.24f), 0.08f));
        return effectBadge(hex(0x8e57c9), loops);
    }
    if (name.starts_with("AADef")) {
        const Sdf sight = unite({outline(circle({0, 0}, 0.42f), 0.07f), box({0, -0.45f}, 0.06f, 0.2f),
                                 box({0, 0.45f}, 0.06f, 0.2f), box({-0.45f, 0}, 0.2f, 0.06f),
                                 box({0.45f, 0}, 0.2f, 0.06f), circle({0, 0}, 0.1f)});
        return effectBadge(hex(0xdc4a3d), sight);
    }
    return std::nullopt;
}

// A soft warm glow, brightest in the middle, fading to nothing at the edge.
Image warmLight() {
    Canvas canvas(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // The half pixel samples pixel centres, which keeps the glow symmetric: x = 0 maps to
            // -0.996 and x = 255 to 0.996.
            const float dx = (static_cast<float>(x) + 0.5f) / 128.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / 128.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = clamp01(1.0f - r);
            // Squaring a softens the falloff: the middle has alpha near 0.9, half way out (r =
            // 0.5) it is 0.225, and the corners, where r exceeds 1, are clamped to 0.
            canvas.set(x, y, mix(hex(0xfff2b0), hex(0xffffff), a), a * a * 0.9f);
        }
    }
    return canvas.toImage(hex(0xfff2b0));
}

// The pictures painted on demand when the scene has no content books (tests, screenshots).
struct PaintedBook {
    std::mutex lock;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Texture>> textures;  // null: nothing paints it
};

PaintedBook& paintedBook() {
    static PaintedBook book;
    return book;
}

}  // namespace

const Texture* spriteTexture(const ContentManager* content, const Sprite& sprite) {
    if (sprite.texture.empty()) return nullptr;
    if (content) {
        // A booked entry that has no texture falls through to the painted book instead of
        // returning null.
        if (auto booked = content->GetTex2D(ContentID(sprite.texture, sprite.group))) {
            if (booked->texture()) return booked->texture();
        }
    }
    PaintedBook& book = paintedBook();
    // Held through the painting too, so two threads asking for the same new picture can't both
    // paint it.
    std::lock_guard guard(book.lock);
    const auto key = std::make_pair(sprite.texture, sprite.group);
    if (auto found = book.textures.find(key); found != book.textures.end()) return found->second.get();
    std::optional<Image> image = ContentArt::make(sprite.texture, sprite.group);
    if (!image) image = paintEffectBadge(sprite.texture);
    // The slot is created before the result is known. When nothing could paint the name it stays
    // null, and the next call finds that null and returns without trying again.
    auto& slot = book.textures[key];
    if (image) slot = std::make_unique<Texture>(std::move(*image));
    return slot.get();
}

namespace {

// Pictures made from other pictures, by source texture and kind.
std::map<std::pair<std::uint64_t, int>, std::unique_ptr<Texture>>& derivedBook() {
    static std::map<std::pair<std::uint64_t, int>, std::unique_ptr<Texture>> book;
    return book;
}

}  // namespace

const Texture* silhouette(const Texture* source, int grow) {
    if (!source) return nullptr;
    auto& slot = derivedBook()[{source->id(), grow}];
    if (slot) return slot.get();
    const Image& in = source->image();
    // The margin on each side leaves room for the grown edge: a 10 pixel wide source with grow 2
    // gives 14 pixels, and output x maps to source x - 2.
    Image out(in.width + 2 * grow, in.height + 2 * grow);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float best = 0;
            for (int dy = -grow; dy <= grow; ++dy) {
                for (int dx = -grow; dx <= grow; ++dx) {
                    // Keeps the search to a disc, so corners grow round rather than square. Each
                    // output pixel takes the highest alpha within the radius, and the work rises
                    // with the square of grow.
                    if (dx * dx + dy * dy > grow * grow) continue;
                    const int sx = x - grow + dx;
                    const int sy = y - grow + dy;
                    if (sx < 0 || sy < 0 || sx >= in.width || sy >= in.height) continue;
                    best = std::max(best, static_cast<float>(in.at(sx, sy)[3]));
                }
            }
            std::uint8_t* px = out.at(x, y);
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(best);
        }
    }
    slot = std::make_unique<Texture>(std::move(out));
    return slot.get();
}

const Texture* tintable(const Texture* source) {
    if (!source) return nullptr;
    auto& slot = derivedBook()[{source->id(), -1}];
    if (slot) return slot.get();
    Image out = source->image();
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t* px = out.at(x, y);
            const float l = (0.299f * px[0] + 0.587f * px[1] + 0.114f * px[2]) / 255.0f;
            // Lifts the brightness into 0.45..1, so dark parts still show the tint: black becomes
            // 115 and white stays 255. Alpha is left as it was.
            const auto v = static_cast<std::uint8_t>(std::lround(255.0f * (0.45f + 0.55f * l)));
            px[0] = px[1] = px[2] = v;
        }
    }
    slot = std::make_unique<Texture>(std::move(out));
    return slot.get();
}

void registerScreenPictures() {
    static std::once_flag once;
    std::call_once(once, [] { registerPicture("unlock_light", warmLight); });
}

}  // namespace territory::ui
