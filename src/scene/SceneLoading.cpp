/*
 * Forwards scene-load requests to one registered loader. The loader is held by a plain pointer and
 * not owned, so it has to be unregistered before it is destroyed.
 */
#include "scene/SceneLoading.h"

namespace territory::SceneLoadUtills {

namespace {
ISceneLoader* loader_ = nullptr;
}

void SetLoader(ISceneLoader* loader) { loader_ = loader; }
ISceneLoader* Loader() { return loader_; }

void LoadMainScene() {
    if (loader_) loader_->LoadMainScene();
}

std::shared_ptr<SceneLoadOperation> LoadMainSceneAsync() { return loader_ ? loader_->LoadMainSceneAsync() : nullptr; }

std::shared_ptr<SceneLoadOperation> LoadStorySceneAsync() { return loader_ ? loader_->LoadStorySceneAsync() : nullptr; }

}  // namespace territory::SceneLoadUtills
