// How text becomes glyph quads: the backend rasterises the font into an atlas texture and reports
// where each glyph of a string goes. The frame builder only places and colours the quads.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Vec.h"

namespace territory {

class Texture;

class ITextLayout {
public:
    virtual ~ITextLayout() = default;

    // One glyph quad: offset and size in pixels from the run's top-left corner (y down), and the
    // atlas corners it shows (uv0 top-left, uv1 bottom-right, 0..1, v down).
    struct Glyph {
        float2 offset;
        float2 size;
        float2 uv0, uv1;
    };
    // A laid-out string: its glyphs on one atlas, and the box they fill in pixels.
    struct Run {
        const Texture* atlas = nullptr;
        std::vector<Glyph> glyphs;
        float2 size;
    };

    // Lays out a UTF-8 string at a line height of pixelHeight pixels. An implementation may
    // rasterise at a nearby size, but reports its glyphs as if at exactly pixelHeight. An atlas
    // that gains glyphs later must take a new texture version, so that runs laid out earlier
    // (whose uv may then be stale) are laid out again.
    virtual Run layout(std::string_view utf8, float pixelHeight) = 0;
};

}  // namespace territory
