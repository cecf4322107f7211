// Forwards the pointer's releases (and drags) to the battle driver every frame, paused or not, so a
// picked boost can be aimed with a tap; independent of the user's touch controller.
#pragma once

namespace territory {

class IBattleDriver;
struct PointerInput;

class InputProcessor {
public:
    // The one processor of the process, made on first use.
    static InputProcessor& Instance();

    // The pointer is down, as this processor saw it.
    bool _isPressed = false;

    // One frame: a press marks the pointer held; a release lets it go and reports OnReleased at the
    // pointer's screen position (nothing else that frame); otherwise a held pointer reports OnDrag.
    void ProcessGameInputs(const PointerInput& input, IBattleDriver& driver);
    // Forgets a held pointer (a new scene or a test starting clean).
    void reset() { _isPressed = false; }
};

}  // namespace territory
