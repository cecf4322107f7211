// One match: advances the battle once per frame in a fixed order, watches for an idle user and
// decides win and loss.
#pragma once

#include <functional>

namespace territory {

class BattleContext;
class GameScene;

class MatchController {
public:
    using Action = std::function<void()>;

    MatchController(BattleContext& game, GameScene& scene, Action onWin = nullptr, Action onLose = nullptr,
                    Action onIdle = nullptr);

    GameScene& scene;
    Action onWinAction;
    Action onLoseAction;
    Action idleAction;
    float idle_timeout = 0;
    float idle_time = 0;
    bool isIdle = false;
    bool isOn = false;

    void Start();
    // One battle step (nothing when the match is off).
    void Update();
    // Removes the units whose dying ended this frame.
    void LateUpdate();
    void CheckWinLose();
    void UnIdle();
    bool IsIdle() const { return isIdle; }
    void Finish() { isOn = false; }

private:
    BattleContext& game_;
};

}  // namespace territory
