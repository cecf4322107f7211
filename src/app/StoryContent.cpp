/*
 * Holds the story's texts and skin offers as fixed data and copies them into a StoryController.
 * The content is applied before the controller starts.
 */
#include "app/StoryContent.h"

namespace territory {

const StoryContent& storyContent() {
    // Built once, on the first call, so the returned reference stays valid while the program runs.
    // The braces follow the order of StoryContent's members: the skin with id 0 is the left one,
    // id 1 the right.
    static const StoryContent content{
        {
            {"The Green Valley",
             "Once the island was one green valley. Rivers sang, the forest hummed, and nobody had a border to "
             "guard."},
            {"A Light in the Sky",
             "One quiet night a new star crossed the sky. It grew brighter and brighter, and it was falling."},
            {"The Strike",
             "The comet struck the heart of the island. The ground split, and the valley broke into rival "
             "lands."},
            {"Gold from the Sky",
             "Where it fell, the comet left gold. And the gold goes to whoever holds the most towns."},
            {"Six Banners",
             "Six countries rose under six banners. Their armies are on the march, and every town is up for "
             "grabs."},
            {"Your First Victory",
             "Well fought, commander! One land is yours, but the whole island is waiting. Go and take it."},
        },
        {0, "Classic", {"story_final_skin_classic", "", 0}},
        {1, "Crown", {"story_final_skin_crown", "", 0}},
    };
    return content;
}

// Skin names are not passed on here; StorySceneRun gives them to the panel's cards.
void applyStoryContent(StoryController& story, const StoryContent& content) {
    story.dialogDatas = content.dialogs;
    story.leftSkinId = content.left.id;
    story.rightSkinId = content.right.id;
    story.leftSkinSprite = content.left.sprite;
    story.rightSkinSprite = content.right.sprite;
}

}  // namespace territory
