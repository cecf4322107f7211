/*
 * Derives world transforms and inherited states by walking the parent links, with nothing cached,
 * so a change to a parent shows in the next query of its descendants. Only local values are
 * stored; setting a world position converts it back through the current parent. Relinking goes
 * through the scene, which keeps the child and root lists in step with parent_.
 */
#include "engine/SceneObject.h"

#include "engine/Scene.h"

namespace territory {

SceneObject::~SceneObject() = default;

bool SceneObject::isAncestorOf(const SceneObject& other) const {
    for (const SceneObject* p = other.parent_; p != nullptr; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

bool SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return true;
    // Without the ancestor check the parent chain could become a loop, and the walks up it would
    // not end.
    if (parent != nullptr && (parent == this || parent->scene_ != scene_ || isAncestorOf(*parent))) return false;
    // Read before the relink, since the world values are computed through parent_.
    const float3 worldPosition = position();
    const float worldRotation = rotation();
    const float3 worldScale = lossyScale();
    scene_->detach(*this);
    scene_->attach(*this, parent);
    if (keepWorld) {
        setPosition(worldPosition);
        const float parentRotation = parent_ != nullptr ? parent_->rotation() : 0.0f;
        const float3 parentScale = parent_ != nullptr ? parent_->lossyScale() : float3{1, 1, 1};
        // World rotation 1.5 under a parent at 0.5 is stored as 1.0; world scale 2 under a parent
        // scale of 4 is stored as 0.5.
        localRotation_ = worldRotation - parentRotation;
        localScale_ = {worldScale.x / parentScale.x, worldScale.y / parentScale.y, worldScale.z / parentScale.z};
    }
    return true;
}

Affine2D SceneObject::localMatrix() const {
    return Affine2D::trs(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
}

Affine2D SceneObject::worldMatrix() const {
    return parent_ != nullptr ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

float3 SceneObject::position() const {
    if (parent_ == nullptr) return localPosition_;
    const float3 parentPosition = parent_->position();
    const float parentDepthScale = parent_->lossyScale().z;
    // Depth is not part of the plane matrix and is worked out apart: parent depth 10, parent z
    // scale 2 and local depth 3 give 16.
    return {parent_->worldMatrix().apply(localPosition_.xy()), parentPosition.z + localPosition_.z * parentDepthScale};
}

void SceneObject::setPosition(float3 p) {
    if (parent_ == nullptr) {
        localPosition_ = p;
        return;
    }
    const float parentDepth = parent_->position().z;
    const float parentDepthScale = parent_->lossyScale().z;
    localPosition_ = {parent_->inverseTransformPoint(p.xy()), (p.z - parentDepth) / parentDepthScale};
}

float SceneObject::rotation() const {
    return parent_ != nullptr ? parent_->rotation() + localRotation_ : localRotation_;
}

float3 SceneObject::lossyScale() const {
    if (parent_ == nullptr) return localScale_;
    const float3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

// Marks this object alone; its subtree counts as destroyed because isDestroyed() looks up through
// the parents.
void SceneObject::destroy() { destroyMarked_ = true; }

bool SceneObject::isDestroyed() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (o->destroyMarked_) return true;
    }
    return false;
}

}  // namespace territory
