// The main menu over the world map: the level to play next, the big start button, the play and shop
// tabs along the bottom and the settings button; it registers as the MainMenu panel while shown.
#pragma once

#include <functional>
#include <vector>

#include "engine/Tween.h"
#include "scene/ScreenInterfaces.h"
#include "screens/UiKit.h"

namespace territory {

// What the menu's buttons do.
struct MainMenuActions {
    UiAction startLevel;
    UiAction play;      // the play tab was chosen
    UiAction shop;      // the shop tab was chosen
    UiAction settings;  // none: the settings button takes no taps
};

class MainMenuUI {
public:
    // Builds the menu on the context's canvas, hidden until Show.
    explicit MainMenuUI(ui::ScreenContext& ctx);
    ~MainMenuUI();
    MainMenuUI(const MainMenuUI&) = delete;
    MainMenuUI& operator=(const MainMenuUI&) = delete;

    // Layout of the tabs, in canvas units: where the text and icon of the chosen and the other tab
    // sit below the tab's top, and how far the other tab sinks.
    float activeTextIconPosY = -54;
    float inactiveTextIconPosY = -42;
    float animDuration = 0.2f;
    float tabTopOffset = -34;
    bool onShopTab = false;

    // Remembers the actions and shows the level (the record's 0-based level).
    void Init(int level, MainMenuActions actions);
    // Registers the MainMenu panel, takes input and fades in.
    void Show();
    // Unregisters it, stops taking input and fades out.
    void Hide();
    // Shows the record's 0-based level the way a player counts: level 0 is "Level 1".
    void UpdateUserLevel(int level);
    // The shop tab takes taps only once there is a shop behind it.
    void SetShopAvailable(bool available);
    // The panel the shop tab shows (none until the shop exists); it is put into the menu, under the tabs,
    // so it shows and fades with the menu.
    void SetShopPanel(UiPanel* panel);
    // Something more that must move clear of a bottom banner along with the menu's own items.
    void AddBannerShiftItem(UiElement* item);
    // What moves clear of a banner at the bottom: the row of tabs, the start button, the level badge,
    // and what was added.
    std::vector<UiElement*> bannerShiftItems();

    void StartLevelClick();
    // The play tab (only from the shop tab).
    void PlayClick();
    // The shop tab (only from the play tab).
    void CastomisationClick();
    void SettingsClick();
    PanelType GetPanelType() const { return PanelType::MainMenu; }

    UiPanel& panel() { return *group_; }

private:
    struct Tab {
        ui::Button button;
        UiPanel* row = nullptr;  // the tab's icon and text
        float restY = 0;
    };
    void setTab(Tab& tab, bool active, bool animate);
    void showTabs(bool animate);

    ui::ScreenContext& ctx_;
    MainMenuActions actions_;
    UiPanel* group_ = nullptr;
    UiPanel* tabBar_ = nullptr;
    UiPanel* levelBadge_ = nullptr;
    std::vector<UiElement*> extraShiftItems_;
    UiText* levelText_ = nullptr;
    ui::Button startLevel_;
    ui::Button settings_;
    Tab playTab_;
    Tab shopTab_;
    UiImage* shopLock_ = nullptr;
    UiPanel* shopPanel_ = nullptr;
    bool shopAvailable_ = false;
};

}  // namespace territory
