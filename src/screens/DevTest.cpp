/*
 * Turns key names into shortcuts and runs them. A name goes through keyFromName to a Key, and
 * OnKey sends that Key either to the battle held by GameMain or to the devcheats functions, which
 * change the record behind UserDataManager::Instance. DevTest keeps nothing but the two pointers
 * and the callback.
 */
#include "screens/DevTest.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/TextCase.h"
#include "meta/UserDataManager.h"
#include "scene/GameMain.h"
#include "screens/MainMenuUI.h"

namespace territory {

namespace devcheats {

// Adds in long long, so a level near the int limit cannot overflow before the clamp: level 0 with
// by = -1 gives -1 and is stored as 0. True means a record exists, even if the clamp left the
// level where it was.
bool changeLevel(int by, MainMenuUI* menu) {
    UserDataManager* users = UserDataManager::Instance;
    if (!users) return false;
    // There is no level before the first one.
    users->SetUserLevel(static_cast<int>(std::clamp<long long>(static_cast<long long>(users->GetUserLevel()) + by, 0,
                                                                std::numeric_limits<int>::max())));
    if (menu) menu->UpdateUserLevel(users->GetUserLevel());
    return true;
}

void addCoins() {
    if (UserDataManager* users = UserDataManager::Instance) users->AddCoins(1000, true);
}

void removeCoins() {
    UserDataManager* users = UserDataManager::Instance;
    if (!users) return;
    // Widened before subtracting: 300 coins become -700, and a balance near the lowest int stops
    // at that limit.
    const long long less = static_cast<long long>(users->GetCoinsCount()) - 1000;
    users->SetCoins(static_cast<int>(std::max<long long>(less, std::numeric_limits<int>::min())));
}

}  // namespace devcheats

std::optional<DevTest::Key> DevTest::keyFromName(std::string_view name) {
    const std::string n = TextCase::lower(name);
    if (n == "w") return Key::W;
    if (n == "l") return Key::L;
    if (n == "," || n == "comma") return Key::Comma;
    if (n == "." || n == "period") return Key::Period;
    // Plus shares its key with "=" on most layouts.
    if (n == "+" || n == "=" || n == "plus" || n == "keypad +") return Key::Plus;
    if (n == "-" || n == "minus" || n == "keypad -") return Key::Minus;
    return std::nullopt;
}

DevTest::DevTest(GameMain* gameMain, MainMenuUI* mainMenu) : gameMain_(gameMain), mainMenu_(mainMenu) {}

void DevTest::OnKey(Key key) {
    switch (key) {
        case Key::W:
        case Key::L: {
            // Only a battle under way can be ended: not the menu, not one whose result is already due,
            // not one paused behind a popup.
            if (!gameMain_) return;
            const GameMain::Phase phase = gameMain_->phase();
            if (phase != GameMain::Phase::Running && phase != GameMain::Phase::Zoom) return;
            if (key == Key::W) {
                gameMain_->OnBattleWin();
            } else {
                gameMain_->OnBattleLose();
            }
            return;
        }
        case Key::Comma:
        case Key::Period:
            // Comma at level 0 still fires the callback, since the result tells of the record and
            // not of a change.
            if (devcheats::changeLevel(key == Key::Comma ? -1 : +1, mainMenu_) && onLevelChanged) onLevelChanged();
            return;
        case Key::Plus: devcheats::addCoins(); return;
        case Key::Minus: devcheats::removeCoins(); return;
    }
}

}  // namespace territory
