// The developers' keyboard shortcuts: W and L end the running battle as won or lost, comma and
// period move the player a level down or up, plus and minus add or take away a thousand coins. They
// work whether or not the cheats panel is on.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace territory {

class GameMain;
class MainMenuUI;

// The developers' changes to the player's record, shared by the cheats strip and the shortcuts; each
// does nothing without a record.
namespace devcheats {
// Moves the player `by` levels, never before the first one, and shows the level on the menu (if any);
// false when there is no record.
bool changeLevel(int by, MainMenuUI* menu);
// Adds a thousand coins.
void addCoins();
// Takes a thousand coins away: the balance may go below zero, but not around the counter's end.
void removeCoins();
}  // namespace devcheats

class DevTest {
public:
    enum class Key { W, L, Comma, Period, Plus, Minus };
    // The key a name stands for: a letter in either case ("W", "l"), the key's sign (",", ".", "+",
    // "=", "-", as a keyboard's layout names them, also "Keypad +" and "Keypad -") or its word
    // ("comma", "period", "plus", "minus"); none for any other name.
    static std::optional<Key> keyFromName(std::string_view name);

    // Either may be missing (a scene with no battle, or no menu).
    DevTest(GameMain* gameMain, MainMenuUI* mainMenu);

    // Called after the level changed, so the menu map can follow it (optional).
    std::function<void()> onLevelChanged;

    // A shortcut key pressed (the window and the control interface hand them over one at a time).
    void OnKey(Key key);

private:
    GameMain* gameMain_;
    MainMenuUI* mainMenu_;
};

}  // namespace territory
