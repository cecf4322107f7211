// A node of a scene: a local transform under its parent, an active switch, an optional renderer and
// sorting group, and the lifecycle hooks a game object overrides (created, start, update, late
// update, destroyed). Objects are made, owned and destroyed by their Scene.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Renderables.h"
#include "engine/Vec.h"

namespace territory {

class Scene;

// Makes every renderer of an object's subtree sort as one unit at this key; inside the unit they
// sort by their own layer and order.
struct SortingGroup {
    int sortingLayerID = SortingLayers::Default;
    int sortingOrder = 0;
};

class SceneObject {
public:
    SceneObject() = default;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    virtual ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return *scene_; }

    // Hierarchy. Children are kept in the order they were attached, which is also their drawing
    // order when nothing else decides.
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Moves the object under parent (null: a root of its scene), appended after the other children.
    // With keepWorld the object stays where it is on the map; otherwise its local transform is kept.
    // Refused (false) for a parent in another scene or in the object's own subtree.
    bool setParent(SceneObject* parent, bool keepWorld = true);
    bool isAncestorOf(const SceneObject& other) const;

    // Local transform: position with z as depth, rotation in radians counter-clockwise, scale.
    float3 localPosition() const { return localPosition_; }
    void setLocalPosition(float3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float radians) { localRotation_ = radians; }
    float3 localScale() const { return localScale_; }
    void setLocalScale(float3 s) { localScale_ = s; }
    // The plane part of the local transform: local space to the parent's space.
    Affine2D localMatrix() const;

    // World transform. The world rotation is the sum of the rotations and the world scale the
    // product of the scales; under a rotated parent with unequal scales the true map shears, which
    // worldMatrix() keeps and these two summaries do not.
    Affine2D worldMatrix() const;
    float3 position() const;
    // Moves the object so that its world position becomes p.
    void setPosition(float3 p);
    float rotation() const;
    float3 lossyScale() const;
    // Local point to world and back.
    float2 transformPoint(float2 local) const { return worldMatrix().apply(local); }
    float2 inverseTransformPoint(float2 world) const { return worldMatrix().inverse().apply(world); }

    // An inactive object is neither updated nor drawn, and neither is anything under it.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active) { active_ = active; }

    // Marks the object and its subtree for removal at the end of the frame (Scene::flushDestroyed).
    // From now on they are no longer updated, drawn or found by name.
    void destroy();
    bool isDestroyed() const;

    // The one renderer of the object; adding another replaces it.
    template <class R>
    R& addRenderer() {
        auto owned = std::make_unique<R>();
        R& r = *owned;
        renderer_ = std::move(owned);
        return r;
    }
    void removeRenderer() { renderer_.reset(); }
    Renderer* renderer() { return renderer_.get(); }
    const Renderer* renderer() const { return renderer_.get(); }
    // The renderer when it is of kind R, else null.
    template <class R>
    R* rendererAs() { return renderer_ ? renderer_->as<R>() : nullptr; }
    template <class R>
    const R* rendererAs() const { return renderer_ ? renderer_->as<R>() : nullptr; }

    const std::optional<SortingGroup>& sortingGroup() const { return sortingGroup_; }
    void setSortingGroup(SortingGroup group) { sortingGroup_ = group; }
    void clearSortingGroup() { sortingGroup_.reset(); }

protected:
    // Right after the scene has made the object and placed it under its parent.
    virtual void onCreate() {}
    // Once, before the object's first update.
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    // After every object's update and the frame's timers and tweens.
    virtual void lateUpdate(float /*dt*/) {}
    // Once, when the scene removes the object (its children are still attached then).
    virtual void onDestroy() {}

private:
    friend class Scene;

    std::string name_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    float3 localPosition_;
    float localRotation_ = 0.0f;
    float3 localScale_{1, 1, 1};
    bool active_ = true;
    bool destroyMarked_ = false;
    bool destroyNotified_ = false;  // onDestroy has run
    bool started_ = false;
    std::unique_ptr<Renderer> renderer_;
    std::optional<SortingGroup> sortingGroup_;
};

}  // namespace territory
