// The game's three scenes by name and how they are loaded: at once, or in the background with the
// load's progress, waiting to take over until it is allowed to. The program registers the loader
// that does it; the splash and the story ask through SceneLoadUtills.
#pragma once

#include <memory>

namespace territory {

// A scene loading in the background.
class SceneLoadOperation {
public:
    virtual ~SceneLoadOperation() = default;
    // 0 to 1; a loaded scene waiting to be allowed to take over stands at 0.9.
    virtual float progress() const = 0;
    // The scene has taken over.
    virtual bool isDone() const = 0;
    // Whether the loaded scene may take over (it waits at 0.9 while false).
    bool allowSceneActivation = true;
};

// What loads the scenes: the program's run, or a test's double.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    // Replaces the current scene by the main scene at the end of this frame.
    virtual void LoadMainScene() = 0;
    // Starts loading a scene in the background; it replaces the current one once loaded and allowed.
    virtual std::shared_ptr<SceneLoadOperation> LoadMainSceneAsync() = 0;
    virtual std::shared_ptr<SceneLoadOperation> LoadStorySceneAsync() = 0;
};

namespace SceneLoadUtills {

inline constexpr const char* _SplashSceneName = "SplashScene";
inline constexpr const char* _MainMenuSceneName = "MainScene";
inline constexpr const char* _StorySceneName = "StorytellingScene";

// The loader the calls below go to (none: they do nothing and return null).
void SetLoader(ISceneLoader* loader);
ISceneLoader* Loader();

void LoadMainScene();
std::shared_ptr<SceneLoadOperation> LoadMainSceneAsync();
std::shared_ptr<SceneLoadOperation> LoadStorySceneAsync();

}  // namespace SceneLoadUtills

}  // namespace territory
