/*
 * Checks the table of sorting layers: names and ids convert both ways, ranks rise from back to
 * front, and unknown input has a defined answer.
 */
#include "engine/SortingLayers.h"

#include <gtest/gtest.h>

#include <string_view>

namespace territory {
namespace {

TEST(SortingLayersTest, LayersAreNamedAndRankedInDrawingOrder) {
    const std::string_view backToFront[] = {"Background", "Default", "Town", "Unit", "Highlight", "UI"};
    // Starts below zero so that the first layer passes the same strict comparison, which also
    // rules out two layers sharing a rank.
    int previousRank = -1;
    for (const std::string_view name : backToFront) {
        const int id = SortingLayers::GetLayerID(name);
        EXPECT_EQ(SortingLayers::layerName(id), name);
        EXPECT_GT(SortingLayers::rank(id), previousRank) << name;
        previousRank = SortingLayers::rank(id);
    }
    EXPECT_EQ(SortingLayers::GetLayerID("Town"), SortingLayers::Town);
}

TEST(SortingLayersTest, UnknownNamesAndIdsFallBackToDefault) {
    EXPECT_EQ(SortingLayers::GetLayerID("Clouds"), SortingLayers::Default);
    EXPECT_EQ(SortingLayers::GetLayerID("town"), SortingLayers::Default);  // names are exact
    // An unknown id gets no name, but it still gets a rank, that of Default.
    EXPECT_EQ(SortingLayers::layerName(42), "");
    EXPECT_EQ(SortingLayers::rank(-1), SortingLayers::rank(SortingLayers::Default));
}

}  // namespace
}  // namespace territory
