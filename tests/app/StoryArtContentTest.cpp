/*
 * Checks that filling the story's content books a texture under each name in ContentArt's story
 * list, taking a PNG from the assets folder where one exists and the painted picture otherwise.
 * The PNG has to be saved before fillStoryContent runs, and the texture's size then tells which
 * source was used.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameContent.h"
#include "engine/sdl/Png.h"
#include "presentation/ContentArt.h"
#include "presentation/ContentManager.h"
#include "support/TempAssetsFolder.h"

namespace territory {
namespace {

namespace fs = std::filesystem;

// An assets folder of the test's own, holding only what the test drops into it.
class StoryArtContent : public ::testing::Test {
protected:
    test::TempAssetsFolder assets_;
    const fs::path& dir_ = assets_.path();
};

TEST_F(StoryArtContent, BooksEveryStoryPictureAndADroppedInPngReplacesItsPicture) {
    Image replacement(40, 30);
    for (std::size_t i = 0; i < replacement.rgba.size(); ++i) replacement.rgba[i] = 200;
    ASSERT_TRUE(savePng(replacement, dir_ / "story_comet.png"));

    ContentManager content;
    fillStoryContent(content);
    for (const ArtName& art : ContentArt::storyArtNames()) {
        SCOPED_TRACE(art.name);
        const auto texture = content.GetTex2D(ContentID(art.name, art.group));
        ASSERT_NE(texture, nullptr);
        if (art.name == "story_comet") {
            EXPECT_EQ(texture->width, 40);
            EXPECT_EQ(texture->height, 30);
            continue;
        }
        // The picture is painted afresh here for comparison, so the expected size follows
        // ContentArt and needs no change when a picture's dimensions do.
        const std::optional<Image> painted = ContentArt::make(art.name, art.group);
        ASSERT_TRUE(painted.has_value());
        EXPECT_EQ(texture->width, painted->width);
        EXPECT_EQ(texture->height, painted->height);
    }
    // The main scene's pictures are not painted for the story.
    EXPECT_EQ(content.GetTex2D(ContentID("arrow", "")), nullptr);
}

}  // namespace
}  // namespace territory
