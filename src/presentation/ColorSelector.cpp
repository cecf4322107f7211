/*
 * Serves colour schemes from two sources: a fixed table of twelve, built on the first request and
 * then handed out by reference, and a grey scheme made afresh and returned by value at each call.
 * Both go through makeColorPack, which fills in any shade left out.
 */
#include "presentation/ColorSelector.h"

namespace territory {
namespace {

// Main colour, light shade, dark shade of every scheme, in palette-id order.
std::array<ColorPack, 12> buildPalete() {
    // A row's position is its palette id, so moving or inserting a row recolours whatever uses the
    // ids after it: row 5 is the 0.466 grey. Colours given as three numbers come out opaque, with
    // alpha 1.
    return {
        makeColorPack({0.29f, 0.36f, 1.0f}, ColorAdapter{0.6f, 0.68f, 1.0f}, ColorAdapter{0.0f, 0.07f, 0.31f}),
        makeColorPack({0.92f, 0.0f, 0.82f}, ColorAdapter{1.0f, 0.64f, 0.85f}, ColorAdapter{0.26f, 0.0f, 0.23f}),
        makeColorPack({0.0f, 0.79f, 0.51f}, ColorAdapter{0.6f, 0.99f, 0.85f}, ColorAdapter{0.0f, 0.28f, 0.18f}),
        makeColorPack({1.0f, 0.215f, 0.215f}, ColorAdapter{0.94f, 0.34f, 0.34f}, ColorAdapter{0.34f, 0.0f, 0.0f}),
        makeColorPack({1.0f, 0.66f, 0.0f}, ColorAdapter{1.0f, 0.83f, 0.51f}, ColorAdapter{0.47f, 0.3f, 0.0f}),
        makeColorPack({0.466f, 0.466f, 0.466f}, ColorAdapter{0.96f, 0.96f, 0.96f}, ColorAdapter{0.15f, 0.15f, 0.15f}),
        makeColorPack({0.98f, 1.0f, 0.0f}, ColorAdapter{0.99f, 1.0f, 0.7f}, ColorAdapter{0.486f, 0.494f, 0.0f}),
        makeColorPack({0.0f, 0.878f, 1.0f}, ColorAdapter{0.705f, 0.874f, 1.0f}, ColorAdapter{0.0f, 0.192f, 0.372f}),
        makeColorPack({0.694f, 0.254f, 1.0f}, ColorAdapter{0.894f, 0.745f, 1.0f}, ColorAdapter{0.208f, 0.0f, 0.306f}),
        makeColorPack({1.0f, 0.094f, 0.419f}, ColorAdapter{1.0f, 0.474f, 0.663f}, ColorAdapter{0.349f, 0.0f, 0.125f}),
        makeColorPack({0.086f, 0.925f, 0.168f}, ColorAdapter{0.713f, 1.0f, 0.741f}, ColorAdapter{0.0f, 0.313f, 0.031f}),
        makeColorPack({0.678f, 0.682f, 0.407f}, ColorAdapter{0.882f, 0.882f, 0.788f},
                      ColorAdapter{0.313f, 0.317f, 0.09f}),
    };
}

}  // namespace

const std::array<ColorPack, 12>& ColorSelector::palete() {
    // Built once even if several threads make the first call together, and kept until the program
    // ends, so references to it stay good.
    static const std::array<ColorPack, 12> table = buildPalete();
    return table;
}

ColorPack ColorSelector::defaultColorPack() { return makeColorPack({0.5f, 0.5f, 0.5f, 1.0f}); }

}  // namespace territory
