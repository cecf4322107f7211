/*
 * Turns each frame's pointer state into at most one driver call. The held flag lives in the
 * process-wide instance, so it survives between frames and scenes until reset().
 */
#include "battle/InputProcessor.h"

#include "battle/BattleFeedback.h"
#include "engine/Input.h"

namespace territory {

InputProcessor& InputProcessor::Instance() {
    static InputProcessor processor;
    return processor;
}

void InputProcessor::ProcessGameInputs(const PointerInput& input, IBattleDriver& driver) {
    const float2 pos = input.position;
    if (input.down) _isPressed = true;
    if (input.up) {
        _isPressed = false;
        driver.OnReleased(pos);
        return;
    }
    if (_isPressed) driver.OnDrag(pos);
}

}  // namespace territory
