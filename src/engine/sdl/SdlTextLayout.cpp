/*
 * Turns UTF-8 text into textured quads taken from glyph atlases that fill on demand. layout picks
 * a size bucket, decodes the string, has addGlyphs rasterise what is absent, uploads the atlas if
 * it changed, and only then computes the quads, because a growing atlas alters texture
 * coordinates. A bucket's glyph table, pixels and shelf position describe one another and have to
 * change together. Fonts open on a bucket's first use, so layout can throw as well as the
 * constructors. Runs point at an atlas owned by the layout object and must not be used after it is
 * gone.
 */
#include "engine/sdl/SdlTextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace territory {
namespace {

namespace fs = std::filesystem;

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kPadding = 1;  // transparent texels around each glyph, so linear sampling never bleeds
constexpr int kMaxAtlasHeight = 4096;

// Transparent white: where the filter reaches past a glyph's edge it fades to nothing, not to black.
Image transparentWhite(int w, int h) {
    Image image(w, h);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
    return image;
}

// Doubles from 256 until eight times the point size fits, up to 2048: 32 points stay at 256, 48
// need 384 and get 512, 128 get 1024.
int atlasWidthFor(int points) {
    int width = 256;
    while (width < points * 8 && width < 2048) width *= 2;
    return width;
}

}  // namespace

fs::path findFont(FontStyle style) {
    const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const fs::path assets = Resources::assetsDir();
    std::error_code ec;
    for (const fs::path& candidate :
         {assets / "fonts" / file, assets / file, fs::path("/usr/share/fonts/truetype/dejavu") / file}) {
        // With the error code, a path that cannot be examined counts as no match instead of
        // throwing, and the search goes on.
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Each byte yields at most one code point, so this is room enough.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;  // the smallest code point of that length; anything less is an overlong form
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Stops at the first byte that is not a continuation, and only the bytes taken are
        // skipped: in E2 82 41 the first two become one U+FFFD and 41 is still read as "A".
        int taken = 1;
        while (taken < length && i + taken < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + taken]) & 0xC0) == 0x80) {
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        // Besides cut-off sequences this refuses overlong forms, surrogates and values past the
        // end of Unicode. C0 80 decodes to 0, below its minimum of 0x80, and becomes U+FFFD.
        const bool valid = taken == length && cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(valid ? cp : kReplacement);
        i += static_cast<std::size_t>(taken);
    }
    return out;
}

SdlTextLayout::SdlTextLayout(FontStyle style) {
    const fs::path file = findFont(style);
    if (file.empty()) {
        throw std::runtime_error("No DejaVu Sans font found in the assets folder (fonts/) or in "
                                 "/usr/share/fonts/truetype/dejavu (package fonts-dejavu-core)");
    }
    openFont(file);
}

SdlTextLayout::SdlTextLayout(const fs::path& fontFile) { openFont(fontFile); }

SdlTextLayout::~SdlTextLayout() {
    // Fonts have to be closed while the library is still running. TTF_Init counts its calls, so
    // the quit below undoes only this object's own start and other layouts keep working.
    for (Bucket& bucket : buckets_) {
        if (bucket.font) TTF_CloseFont(bucket.font);
    }
    TTF_Quit();
}

void SdlTextLayout::openFont(const fs::path& fontFile) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("The font library could not start: ") + TTF_GetError());
    fontFile_ = fontFile.string();
    // Opened once up front, so a bad file fails here rather than at the first string, and so the
    // font's line height per point is known when choosing sizes.
    constexpr int probePoints = 64;
    TTF_Font* probe = TTF_OpenFont(fontFile_.c_str(), probePoints);
    if (!probe) {
        // A constructor that throws never gets its destructor run, so the library's start is
        // undone here.
        TTF_Quit();
        throw std::runtime_error("The font " + fontFile_ + " could not be opened: " + TTF_GetError());
    }
    // If 64 points measure 75 pixels, each point is worth about 1.17 pixels of line height.
    heightPerPoint_ = static_cast<float>(TTF_FontHeight(probe)) / probePoints;
    TTF_CloseFont(probe);

    // Buckets begin without a font or atlas, so an unused size costs almost nothing. The vector
    // does not grow after this loop, which keeps the references from bucketFor valid.
    for (int points : kBucketPoints) {
        Bucket bucket;
        bucket.points = points;
        buckets_.push_back(std::move(bucket));
    }
}

SdlTextLayout::Bucket& SdlTextLayout::bucketFor(float pixelHeight) {
    // The largest bucket serves heights that none reaches. The search relies on the sizes
    // ascending: at 1.17 pixels a point, a height of 30 passes over 24 points (28.1) and takes 32
    // (37.4).
    Bucket* chosen = &buckets_.back();
    for (Bucket& bucket : buckets_) {
        if (static_cast<float>(bucket.points) * heightPerPoint_ >= pixelHeight) {
            chosen = &bucket;
            break;
        }
    }
    // A failed open leaves font null, so the next request for this size tries again.
    if (!chosen->font) {
        chosen->font = TTF_OpenFont(fontFile_.c_str(), chosen->points);
        if (!chosen->font) {
            throw std::runtime_error("The font " + fontFile_ + " could not be opened: " + TTF_GetError());
        }
        // Light hinting keeps the outlines' proportions, which matters since glyphs are drawn scaled.
        TTF_SetFontHinting(chosen->font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(chosen->font, 1);
        chosen->lineHeight = TTF_FontHeight(chosen->font);
        const int width = atlasWidthFor(chosen->points);
        // Starts low and lets reserve double the height when needed: a 256-wide atlas begins 64
        // tall, a 1024-wide one 256.
        chosen->pixels = transparentWhite(width, std::max(64, width / 4));
        chosen->atlas = std::make_unique<Texture>(chosen->pixels);
    }
    return *chosen;
}

char32_t SdlTextLayout::drawable(Bucket& bucket, char32_t codePoint) const {
    if (TTF_GlyphIsProvided32(bucket.font, codePoint)) return codePoint;
    return TTF_GlyphIsProvided32(bucket.font, kReplacement) ? kReplacement : U'?';
}

// Table, pixels and shelf are reset together, since a surviving entry would point at erased
// texels. The atlas keeps the height it has grown to, and the texture stays as it was until layout
// uploads the pixels.
void SdlTextLayout::clearAtlas(Bucket& bucket) {
    bucket.glyphs.clear();
    bucket.pixels = transparentWhite(bucket.pixels.width, bucket.pixels.height);
    bucket.shelfX = bucket.shelfY = kPadding;
    bucket.shelfHeight = 0;
}

// Fills shelves from left to right and sets x and y only on success. Nothing lies below the
// current shelf yet, so it can still become taller when a taller glyph joins it.
bool SdlTextLayout::reserve(Bucket& bucket, int w, int h, int& x, int& y) {
    Image& pixels = bucket.pixels;
    // Growing adds height only, so a glyph too wide for an empty shelf can never fit.
    if (w + 2 * kPadding > pixels.width) return false;
    // In a 256-wide atlas with shelfX at 240, a glyph 16 wide would need 257 columns with its
    // padding and moves to the next shelf.
    if (bucket.shelfX + w + kPadding > pixels.width) {  // this shelf is full: open the next one
        bucket.shelfY += bucket.shelfHeight + kPadding;
        bucket.shelfX = kPadding;
        bucket.shelfHeight = 0;
    }
    while (bucket.shelfY + h + kPadding > pixels.height) {
        if (pixels.height * 2 > kMaxAtlasHeight) return false;
        // Growing changes every glyph's v; the new texture version tells holders of runs to lay out again.
        Image taller = transparentWhite(pixels.width, pixels.height * 2);
        // The width is unchanged, so the old pixels are simply the first rows of the new buffer
        // and each glyph keeps its texel position.
        std::copy(pixels.rgba.begin(), pixels.rgba.end(), taller.rgba.begin());
        pixels = std::move(taller);
    }
    x = bucket.shelfX;
    y = bucket.shelfY;
    bucket.shelfX += w + kPadding;
    bucket.shelfHeight = std::max(bucket.shelfHeight, h);
    return true;
}

bool SdlTextLayout::addGlyph(Bucket& bucket, char32_t codePoint) {
    AtlasGlyph glyph;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    TTF_GlyphMetrics32(bucket.font, codePoint, &minx, &maxx, &miny, &maxy, &glyph.advance);

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(bucket.font, codePoint, SDL_Color{255, 255, 255, 255});
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // Freed whether or not the conversion worked; SDL_FreeSurface ignores null.
    SDL_FreeSurface(rendered);
    if (!surface) {
        bucket.glyphs.emplace(codePoint, glyph);  // drawn as blank space rather than retried every frame
        return true;
    }
    // The ink's box in the rendered cell, whose top is the line's top.
    const auto* cell = static_cast<const std::uint8_t*>(surface->pixels);
    // The box starts inside out, so a glyph without ink ends with right below left. It then takes
    // no atlas space but is still recorded for its advance.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (cell[y * surface->pitch + x * 4 + 3] == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    bool placed = true;
    if (right >= left) {
        glyph.w = right - left + 1;
        glyph.h = bottom - top + 1;
        placed = reserve(bucket, glyph.w, glyph.h, glyph.x, glyph.y);
        if (placed) {
            glyph.inked = true;
            // SDL_ttf shifts the cell right by a negative left bearing, so the pen starts there.
            const int penInCell = minx < 0 ? -minx : 0;
            // With minx = -2 the pen stands at cell column 2, so ink found from column 0 gets left
            // = -2 and is drawn to the left of the pen.
            glyph.left = left - penInCell;
            glyph.top = top;
            for (int y = 0; y < glyph.h; ++y) {
                for (int x = 0; x < glyph.w; ++x) {
                    const std::uint8_t coverage = cell[(top + y) * surface->pitch + (left + x) * 4 + 3];
                    // Only alpha is written, because the atlas is already white.
                    bucket.pixels.at(glyph.x + x, glyph.y + y)[3] = coverage;
                }
            }
        }
    }
    SDL_FreeSurface(surface);
    // A glyph that found no room is not recorded, so it can be tried again once the atlas has been
    // cleared.
    if (placed) bucket.glyphs.emplace(codePoint, glyph);
    return placed;
}

bool SdlTextLayout::addGlyphs(Bucket& bucket, const std::u32string& text) {
    for (char32_t cp : text) {
        if (cp == U'\n') continue;
        const char32_t shown = drawable(bucket, cp);
        // Gives up at the first glyph that does not fit. Those placed before it stay usable, and
        // layout skips characters without an entry.
        if (!bucket.glyphs.contains(shown) && !addGlyph(bucket, shown)) return false;
    }
    return true;
}

ITextLayout::Run SdlTextLayout::layout(std::string_view utf8, float pixelHeight) {
    Run run;
    // Written as a negation so that NaN is turned away along with zero and negative heights.
    if (!(pixelHeight > 0.0f)) return run;
    Bucket& bucket = bucketFor(pixelHeight);
    run.atlas = bucket.atlas.get();
    const std::u32string text = decodeUtf8(utf8);

    // Noted before any glyph is added, so that comparing afterwards shows whether the texture
    // needs a new upload.
    const std::uint64_t glyphsBefore = bucket.glyphs.size();
    const int heightBefore = bucket.pixels.height;
    bool changed = false;
    if (!addGlyphs(bucket, text)) {
        // The atlas is as large as it may grow: start it again with only this string's glyphs. Runs
        // laid out earlier see the new version and are laid out again, bringing theirs back.
        Log::warn("The glyph atlas for size " + std::to_string(bucket.points) + " is full; it starts again");
        clearAtlas(bucket);
        // Set by hand because the refilled table could happen to hold as many glyphs as before.
        changed = true;
        if (!addGlyphs(bucket, text)) Log::warn("A string has more glyphs than one atlas can hold; some are left out");
    }
    changed = changed || bucket.glyphs.size() != glyphsBefore || bucket.pixels.height != heightBefore;
    if (changed) bucket.atlas->setImage(bucket.pixels);

    // Takes rasterised pixels to the requested height: a line height of 37 drawn at 30 gives about
    // 0.81. The pen stays in whole unscaled pixels, so rounding errors do not build up along a
    // line.
    const float scale = pixelHeight / static_cast<float>(bucket.lineHeight);
    // Read only now, since addGlyphs may have made the atlas taller.
    const auto atlasW = static_cast<float>(bucket.pixels.width);
    const auto atlasH = static_cast<float>(bucket.pixels.height);
    int pen = 0;
    int line = 0;
    int widest = 0;
    char32_t previous = 0;
    for (char32_t cp : text) {
        if (cp == U'\n') {
            widest = std::max(widest, pen);
            pen = 0;
            ++line;
            // Keeps kerning from reaching across the line break.
            previous = 0;
            continue;
        }
        const char32_t shown = drawable(bucket, cp);
        const auto found = bucket.glyphs.find(shown);
        if (found == bucket.glyphs.end()) continue;  // left out of a full atlas
        if (previous != 0) pen += TTF_GetFontKerningSizeGlyphs32(bucket.font, previous, shown);
        previous = shown;
        const AtlasGlyph& g = found->second;
        if (g.inked) {
            Glyph quad;
            quad.offset = {static_cast<float>(pen + g.left) * scale,
                           static_cast<float>(line) * pixelHeight + static_cast<float>(g.top) * scale};
            quad.size = {static_cast<float>(g.w) * scale, static_cast<float>(g.h) * scale};
            quad.uv0 = {static_cast<float>(g.x) / atlasW, static_cast<float>(g.y) / atlasH};
            quad.uv1 = {static_cast<float>(g.x + g.w) / atlasW, static_cast<float>(g.y + g.h) / atlasH};
            run.glyphs.push_back(quad);
        }
        // Glyphs without ink advance too, which is how spaces get their width.
        pen += g.advance;
    }
    // The last line has no newline to record its width. Empty text comes out zero wide and one
    // line tall, and a trailing newline adds a further line.
    widest = std::max(widest, pen);
    run.size = {static_cast<float>(widest) * scale, static_cast<float>(line + 1) * pixelHeight};
    return run;
}

}  // namespace territory
