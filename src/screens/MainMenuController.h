// The main menu's logic: it fills and shows the menu, answers its buttons, and lets the world map be
// dragged only while the menu is the one panel open and no popup covers the map.
#pragma once

#include "engine/Signal.h"
#include "scene/ScreenInterfaces.h"
#include "screens/MainMenuUI.h"

namespace territory {

class MapMovement;
class ShopController;

class MainMenuController final : public IMainMenu {
public:
    // Listens to the panel registry from now on; with both a map drag and popups, the drag asks the
    // popups whether one covers the map.
    MainMenuController(MainMenuUI& menuUI, MapMovement* mapMovement = nullptr, IPopups* popups = nullptr);
    ~MainMenuController() override;
    MainMenuController(const MainMenuController&) = delete;
    MainMenuController& operator=(const MainMenuController&) = delete;

    MainMenuUI& menuUI;
    MapMovement* mapMovement;
    IPopups* popups;
    // The settings screen; none: the settings button takes no taps.
    ISettingsScreen* settings = nullptr;
    // Starts the battle of the user's level (the program wires the battle driver's StartMatch).
    UiAction startLevel;
    // Opens the shop; none: the shop tab takes no taps.
    UiAction openShop;
    bool onMainMenu = false;

    // Puts the shop behind the shop tab: its panel in the menu, its grid's floor among the items a
    // banner shifts, and the tab opening it. Call before Init.
    void AttachShop(ShopController& shop);
    // Fills the menu with the user's level and the button actions, allows the drag and shows the menu.
    void Init();
    void ShowMenuPanel() override;
    void HideMenuPanel() override;

    void StartLevelClick();
    void PlayClick();
    void ShopClick();
    void SettingsClick();

private:
    void allowDrag(bool state);
    void onPanelOpen(PanelType type);
    void onPanelHide(PanelType type);

    Signal<PanelType>::Connection openConnection_ = 0;
    Signal<PanelType>::Connection hideConnection_ = 0;
};

}  // namespace territory
