#include "app/StoryContent.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/CastomisationCatalogue.h"
#include "meta/UserData.h"
#include "presentation/ContentArt.h"
#include "screens/UiKit.h"

namespace territory {
namespace {

// The dialog card's text room at the story panel's font: four lines of 860 canvas units.
constexpr float kTextWidth = 860;
constexpr float kTextFont = ui::fonts::body * 1.05f;
constexpr float kTitleFont = ui::fonts::header * 0.85f;

TEST(StoryContent, SixDialogsThatFitTheCard) {
    const StoryContent& story = storyContent();
    ASSERT_GE(story.dialogs.size(), 6u);
    for (const StoryController::DialogData& d : story.dialogs) {
        SCOPED_TRACE(d.title);
        EXPECT_FALSE(d.description.empty());
        EXPECT_EQ(ui::wrapLines(d.title, kTextWidth, kTitleFont).size(), 1u);
        EXPECT_LE(ui::wrapLines(d.description, kTextWidth, kTextFont).size(), 4u);
    }
}

// A new player can take either offered skin, each named as the catalogue names it, and its closing
// picture is one the story's art paints.
TEST(StoryContent, TheOfferedSkinsAreOwnedByANewPlayerAndPainted) {
    const StoryContent& story = storyContent();
    const UserData fresh;
    const CastomisationCatalogue catalogue = castomisationCatalogue();
    const auto names = ContentArt::storyArtNames();
    for (const StorySkinOffer* offer : {&story.left, &story.right}) {
        SCOPED_TRACE(offer->name);
        EXPECT_NE(std::find(fresh.skins.begin(), fresh.skins.end(), offer->id), fresh.skins.end());
        ASSERT_LT(offer->id, static_cast<int>(catalogue.skins.size()));
        EXPECT_EQ(catalogue.skins[static_cast<std::size_t>(offer->id)].castomisationName, offer->name);
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                [&](const ArtName& a) { return a.name == offer->sprite.texture; }));
    }
    EXPECT_NE(story.left.id, story.right.id);
}

}  // namespace
}  // namespace territory
