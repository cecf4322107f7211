// The story of the first start as the game tells it: its dialogs, and the two skins offered at its
// end with their names and pictures.
#pragma once

#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "scene/StoryController.h"

namespace territory {

// One skin offered at the story's choice.
struct StorySkinOffer {
    int id = 0;
    std::string name;
    Sprite sprite;
};

struct StoryContent {
    std::vector<StoryController::DialogData> dialogs;  // 0..4 before the battle, 5 the closing one
    StorySkinOffer left;
    StorySkinOffer right;
};

// The game's story.
const StoryContent& storyContent();

// Gives the director the story's dialogs and skins.
void applyStoryContent(StoryController& story, const StoryContent& content = storyContent());

}  // namespace territory
