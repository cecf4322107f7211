// What a shield and a cage share: a timed boost sitting on one town as its temporary effect, with a
// view that shows the time left. The town drops it when it changes hands.
#pragma once

#include <functional>
#include <memory>

#include "battle/BattleFeedback.h"
#include "battle/Boost.h"

namespace territory {

class BattleContext;
struct BoostSO;

class TownBoost : public IBoost {
public:
    using CompleteCallback = std::function<void(IBoost&)>;

    // view: the picture over the town (a headless one when none).
    TownBoost(BattleContext& game, std::unique_ptr<IBoostView> view);
    ~TownBoost() override;

    Town* target = nullptr;
    CompleteCallback onComplete;
    bool isPaused = false;
    float duration = 0;  // seconds
    float timeLeft = 0;

    // Counts the time down; at the end the timer empties, the completion runs and the boost stops.
    void Tick(float dt) override;
    // Ends the boost: no time left, the town freed of it, the picture gone. Safe to repeat.
    void Stop() override;
    void Pause(bool active) override { isPaused = active; }
    void Highlight(bool enabled) override { view_->Highlight(enabled); }
    Town* GetTarget() const override { return target; }
    float GetTimeLeft() const override { return timeLeft; }

    IBoostView& view() { return *view_; }

protected:
    // Takes the town and the time, fills the timer, and becomes the town's temporary effect (a boost
    // already on the town ends first, so one picture shows at a time).
    void begin(const BoostSO& data, Town& town, CompleteCallback completeCallback);
    BattleContext& game_;

private:
    std::unique_ptr<IBoostView> view_;
};

}  // namespace territory
