// Text through SDL2_ttf: DejaVu Sans rasterised at a few sizes, each size's glyphs packed into one
// atlas texture of white glyphs whose alpha is their coverage, so the vertex colour tints them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/RenderDevice.h"
#include "engine/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace territory {

enum class FontStyle { Regular, Bold };

// The font file of a style: DejaVu Sans from assets/fonts/ or assets/ when the game ships one, else
// the system's copy. Empty when none is found.
std::filesystem::path findFont(FontStyle style);

// Decodes UTF-8; each malformed or truncated sequence becomes one U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

class SdlTextLayout final : public ITextLayout {
public:
    // Text in the style's font; throws std::runtime_error when it cannot be found or opened.
    explicit SdlTextLayout(FontStyle style = FontStyle::Regular);
    // Text in the font of that file; throws std::runtime_error when it cannot be opened.
    explicit SdlTextLayout(const std::filesystem::path& fontFile);
    ~SdlTextLayout() override;
    SdlTextLayout(const SdlTextLayout&) = delete;
    SdlTextLayout& operator=(const SdlTextLayout&) = delete;

    // Glyphs of one line after another, "\n" starting a new line pixelHeight further down.
    Run layout(std::string_view utf8, float pixelHeight) override;

    // The font sizes (in points) glyphs are rasterised at; a line height is drawn from the smallest
    // size at least that tall, so glyphs are scaled down by less than half and never scaled up
    // (unless taller than the largest size).
    static constexpr int kBucketPoints[] = {12, 16, 24, 32, 48, 64, 96, 128};

private:
    struct AtlasGlyph {
        bool inked = false;  // false for spaces and other glyphs with nothing to draw
        int x = 0, y = 0, w = 0, h = 0;  // in the atlas
        int left = 0, top = 0;  // ink's corner from the pen position on the line's top
        int advance = 0;
    };
    struct Bucket {
        int points = 0;
        TTF_Font* font = nullptr;
        int lineHeight = 0;
        Image pixels;
        std::unique_ptr<Texture> atlas;
        std::unordered_map<char32_t, AtlasGlyph> glyphs;
        // The shelf being filled: its top, its height so far, and where its next glyph goes.
        int shelfY = 1, shelfHeight = 0, shelfX = 1;
    };

    void openFont(const std::filesystem::path& fontFile);
    Bucket& bucketFor(float pixelHeight);
    // Makes every code point of text present in the atlas; false when they did not all fit.
    bool addGlyphs(Bucket& bucket, const std::u32string& text);
    bool addGlyph(Bucket& bucket, char32_t codePoint);
    bool reserve(Bucket& bucket, int w, int h, int& x, int& y);
    void clearAtlas(Bucket& bucket);
    char32_t drawable(Bucket& bucket, char32_t codePoint) const;

    std::string fontFile_;
    float heightPerPoint_ = 1.0f;  // line height of the font per point of size
    std::vector<Bucket> buckets_;
};

}  // namespace territory
