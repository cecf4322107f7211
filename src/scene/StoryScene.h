// Where the story's pictures stand in the world: the valley with the night sky high above it
// (screen 1), the battle panorama stretching right to the two fighters (screen 2) and the closing
// picture of the chosen skin (screen 3), laid out for the story camera's portrait view.
#pragma once

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "scene/StoryController.h"

namespace territory {

class ContentManager;
class Scene;
class Texture;

// A looping picture book: its frames one after the other, over and over.
class StoryFlipbook final : public SceneObject {
public:
    std::vector<const Texture*> frames;
    float frameTime = 0.11f;

    // Starts the loop at that point of its cycle (0..1).
    void playFrom(float fraction);
    // The frame on show.
    int frame() const;

protected:
    void update(float dt) override;

private:
    void showFrame();
    float time_ = 0;
};

class StoryScene {
public:
    // The story camera's view height and width in world units (portrait 9:16).
    static constexpr float kViewHeight = 19.0f;
    static constexpr float kViewWidth = kViewHeight * 9.0f / 16.0f;

    // Builds the three screens in scene; pictures come from content by name (white when missing or
    // when there is no content).
    StoryScene(Scene& scene, const ContentManager* content);

    // The objects the story's director moves.
    StoryPictures pictures() const;
    // The picture of a sprite name (the white fallback when missing).
    const Texture* picture(const std::string& name) const;

    SceneObject& root() { return *root_; }

private:
    SceneObject& sprite(const std::string& objectName, const std::string& pictureName, SceneObject* parent,
                        float2 at, float2 box, int order, float baseScale = 1.0f);
    void groundStrip(const std::string& name, SceneObject& above, SceneObject* parent);

    Scene& scene_;
    const ContentManager* content_;
    SceneObject* root_ = nullptr;
    StoryPictures pictures_;
};

}  // namespace territory
