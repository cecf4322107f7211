#include "engine/Scene.h"

#include <algorithm>

namespace territory {

Scene::~Scene() {
    stepping_ = 0;
    clear();
}

void Scene::adopt(std::unique_ptr<SceneObject> owned, std::string name, SceneObject* parent) {
    SceneObject& object = *owned;
    object.name_ = std::move(name);
    object.scene_ = this;
    // A parent from another scene would tie the two scenes' lifetimes together.
    attach(object, parent != nullptr && parent->scene_ == this ? parent : nullptr);
    objects_.push_back(std::move(owned));
    object.onCreate();
}

void Scene::attach(SceneObject& object, SceneObject* parent) {
    object.parent_ = parent;
    (parent != nullptr ? parent->children_ : roots_).push_back(&object);
}

void Scene::detach(SceneObject& object) {
    auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : roots_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &object));
    object.parent_ = nullptr;
}

SceneObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->name_ == name && !o->isDestroyed()) return o.get();
    }
    return nullptr;
}

void Scene::update(float dt) {
    ++stepping_;
    // Objects appended by the hooks are past n: they start next frame.
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        SceneObject& o = *objects_[i];
        if (!o.activeInHierarchy() || o.isDestroyed()) continue;
        if (!o.started_) {
            o.started_ = true;
            o.start();
            if (!o.activeInHierarchy() || o.isDestroyed()) continue;
        }
        o.update(dt);
    }
    --stepping_;
}

void Scene::lateUpdate(float dt) {
    ++stepping_;
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        SceneObject& o = *objects_[i];
        // Not started yet means made during this frame (or kept inactive until now).
        if (o.started_ && o.activeInHierarchy() && !o.isDestroyed()) o.lateUpdate(dt);
    }
    --stepping_;
}

namespace {

// Pre-order walk collecting the objects under a destroyed mark that have not been told yet.
void collectDoomed(const std::vector<SceneObject*>& list, bool underMark, std::vector<SceneObject*>& out) {
    for (SceneObject* o : list) {
        const bool doomed = underMark || o->isDestroyed();
        if (doomed) out.push_back(o);
        collectDoomed(o->children(), doomed, out);
    }
}

}  // namespace

void Scene::flushDestroyed() {
    // Removing objects while the frame's steps walk the list would pull it from under them.
    if (stepping_ > 0) return;
    for (;;) {
        doomed_.clear();
        collectDoomed(roots_, false, doomed_);
        std::erase_if(doomed_, [](const SceneObject* o) { return o->destroyNotified_; });
        if (doomed_.empty()) break;
        for (SceneObject* o : doomed_) o->destroyMarked_ = true;  // a reparenting hook cannot save it now
        for (std::size_t i = 0; i < doomed_.size(); ++i) {
            doomed_[i]->destroyNotified_ = true;
            doomed_[i]->onDestroy();
        }
    }
    // Every object under a mark is marked by now. Unhook each removed subtree from what stays, then
    // free all of it (reading only the marks, as parents are freed along the way).
    for (const auto& o : objects_) {
        if (o->destroyMarked_ && (o->parent_ == nullptr || !o->parent_->destroyMarked_)) detach(*o);
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyMarked_; });
}

void Scene::clear() {
    while (!objects_.empty() && stepping_ == 0) {
        for (SceneObject* root : roots_) root->destroy();
        flushDestroyed();
    }
}

}  // namespace territory
