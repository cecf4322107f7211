// The developers' cheats on the main menu: a small strip along the left edge that moves the player a
// level up or down and adds or takes away a thousand coins. It shows with the menu alone (any other
// panel over the menu hides it) and never once the build label has switched the cheats off.
#pragma once

#include <functional>

#include "engine/Signal.h"
#include "scene/ScreenInterfaces.h"
#include "screens/UiKit.h"

namespace territory {

class MainMenuUI;
class UiPanel;

class CheatController {
public:
    // Whether the cheats work in this run; the build label of a release turns it off.
    static bool IsActive;

    // Builds the strip inside the menu (it fades with it) and follows the panel registry.
    CheatController(ui::ScreenContext& ctx, MainMenuUI& mainMenu);
    ~CheatController();
    CheatController(const CheatController&) = delete;
    CheatController& operator=(const CheatController&) = delete;

    // Called after the level changed, so the menu map can follow it (optional).
    std::function<void()> onLevelChanged;

    // The strip's buttons; each does nothing while the cheats are off.
    void LevelUp();
    void LevelDown();
    void AddCoins();
    void RemoveCoins();

    UiPanel& panel() { return *panel_; }

private:
    void onPanelOpen(PanelType type);
    void onPanelHide(PanelType type);
    void changeLevel(int by);

    MainMenuUI& mainMenu_;
    UiPanel* panel_ = nullptr;
    Signal<PanelType>::Connection openListener_ = 0;
    Signal<PanelType>::Connection hideListener_ = 0;
};

}  // namespace territory
