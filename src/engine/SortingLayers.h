// The named sorting layers of the game, back to front: everything drawn sits on one of them, and a
// later layer always covers an earlier one whatever the orders within the layers.
#pragma once

#include <string_view>

namespace territory {

struct SortingLayers {
    // Layer ids; the id is also the layer's position in the drawing order.
    static constexpr int Background = 0;
    static constexpr int Default = 1;
    static constexpr int Town = 2;
    static constexpr int Unit = 3;
    static constexpr int Highlight = 4;
    static constexpr int UI = 5;
    static constexpr int count = 6;

    // The id of the layer of that name; an unknown name gives the "Default" layer.
    static int GetLayerID(std::string_view name);
    // The name of the layer with that id; "" for an unknown id.
    static std::string_view layerName(int id);
    // Where the layer is drawn, 0 first; an unknown id is drawn as the "Default" layer.
    static int rank(int id);
};

}  // namespace territory
