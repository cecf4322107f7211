// A boost double for tests: a shield or a cage on one town that counts what the town asks of it.
#pragma once

#include "battle/Boost.h"

namespace territory::test {

class FakeBoost final : public IBoost {
public:
    FakeBoost(BoostType type, Town* target) : type_(type), target_(target) {}

    int stops = 0;
    int hits = 0;

    void Stop() override { ++stops; }
    void Tick(float) override {}
    void Pause(bool) override {}
    Town* GetTarget() const override { return target_; }
    BoostType GetBoostType() const override { return type_; }
    void PlayHitAnimation() override { ++hits; }

private:
    BoostType type_;
    Town* target_;
};

}  // namespace territory::test
