// A named scene ("MainScene", ...): it owns its objects, runs their per-frame hooks in creation order
// and removes destroyed ones at the end of the frame.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/SceneObject.h"

namespace territory {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Removes every object left, each one's onDestroy included.
    ~Scene();

    const std::string& name() const { return name_; }

    // Makes an object of class T (a SceneObject by default) under parent, or as a root when parent
    // is null or in another scene; the scene owns it. It starts on the first update that begins
    // after it was made.
    template <class T = SceneObject, class... Args>
        requires std::derived_from<T, SceneObject>
    T& create(std::string name, SceneObject* parent = nullptr, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& object = *owned;
        adopt(std::move(owned), std::move(name), parent);
        return object;
    }

    // The first object in creation order with that name that is not destroyed; null when none.
    SceneObject* find(std::string_view name) const;

    // Frame steps: start (when due) and update every active object, in creation order; then late
    // update the same objects. An object made during a step waits for the next frame's update.
    void update(float dt);
    void lateUpdate(float dt);
    // Removes the objects marked by destroy() and their subtrees, calling onDestroy once for each,
    // parents before children. Objects destroyed from an onDestroy go in the same flush.
    void flushDestroyed();
    // Destroys every object now.
    void clear();

    // Objects in creation order, destroyed-but-not-yet-removed ones included.
    std::size_t size() const { return objects_.size(); }
    SceneObject& at(std::size_t index) const { return *objects_[index]; }
    // The top-level objects in hierarchy order.
    const std::vector<SceneObject*>& roots() const { return roots_; }

private:
    friend class SceneObject;

    void adopt(std::unique_ptr<SceneObject> object, std::string name, SceneObject* parent);
    void attach(SceneObject& object, SceneObject* parent);
    void detach(SceneObject& object);

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> doomed_;  // scratch for flushDestroyed
    int stepping_ = 0;  // inside update or lateUpdate: removal waits
};

}  // namespace territory
