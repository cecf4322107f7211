// A sprite that takes the place of an animated object where no animation is needed: it has the
// animated object's controls and simply shows its picture.
#pragma once

#include <string>

#include "engine/SceneObject.h"
#include "engine/Vec.h"

namespace territory {

class Texture;

// Something that plays a named animation, stepped by its owner.
class IAnimatedObject {
public:
    virtual ~IAnimatedObject() = default;
    virtual float startTime() const = 0;
    virtual void startTime(float t) = 0;
    virtual bool isPaused() const = 0;
    virtual void isPaused(bool paused) = 0;
    virtual void startAnimation(const std::string& name = "") = 0;
    virtual void tick(float dt) = 0;
    virtual void finish() {}
    virtual void destroy() {}
};

class TrivialSpriteAnimated final : public SceneObject, public IAnimatedObject {
public:
    // Places the object at position with that local scale and shows the picture.
    void init(const Texture* sprite, float3 position, float3 scale);
    void setSprite(const Texture* sprite);
    const Texture* sprite() const;

    float startTime() const override { return startTime_; }
    void startTime(float t) override { startTime_ = t; }
    bool isPaused() const override { return paused_; }
    void isPaused(bool paused) override { paused_ = paused; }
    // Nothing to play: the picture stays as it is.
    void startAnimation(const std::string&) override {}
    void tick(float) override {}
    void destroy() override { SceneObject::destroy(); }

protected:
    void onCreate() override;

private:
    float startTime_ = 0;
    bool paused_ = false;
};

}  // namespace territory
