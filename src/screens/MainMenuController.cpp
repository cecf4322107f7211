/*
 * Connects the main menu's buttons to the level start, shop and settings, and lets the map be
 * dragged only while the main menu is in front. The panel signals keep onMainMenu and the drag in
 * step as panels open and hide. Init hands the button actions to the menu and shows it.
 */
#include "screens/MainMenuController.h"

#include <string>

#include "meta/UserDataManager.h"
#include "presentation/MapMovement.h"
#include "screens/PanelsController.h"
#include "screens/ShopController.h"
#include "services/AnalyticsManager.h"

namespace territory {

namespace {

// Without a UserDataManager, the level and the coins both read 0.
int userLevel() { return UserDataManager::Instance != nullptr ? UserDataManager::Instance->GetUserLevel() : 0; }
int userCoins() { return UserDataManager::Instance != nullptr ? UserDataManager::Instance->GetCoinsCount() : 0; }

}  // namespace

MainMenuController::MainMenuController(MainMenuUI& ui, MapMovement* movement, IPopups* popupService)
    : menuUI(ui), mapMovement(movement), popups(popupService) {
    // The callbacks capture this, so the destructor has to disconnect both.
    openConnection_ = PanelsController::OnPanelOpen.connect([this](PanelType type) { onPanelOpen(type); });
    hideConnection_ = PanelsController::OnPanelHide.connect([this](PanelType type) { onPanelHide(type); });
    if (mapMovement != nullptr && popups != nullptr) {
        // The hook captures the popup service alone and not the controller.
        IPopups* p = popups;
        mapMovement->anyPopupOpen = [p] { return p->IsAnyPopupActive(); };
    }
}

MainMenuController::~MainMenuController() {
    PanelsController::OnPanelOpen.disconnect(openConnection_);
    PanelsController::OnPanelHide.disconnect(hideConnection_);
    // The drag must not ask popups that may be gone.
    if (mapMovement != nullptr && popups != nullptr) mapMovement->anyPopupOpen = [] { return false; };
}

void MainMenuController::allowDrag(bool state) {
    if (mapMovement != nullptr) mapMovement->ChangeState(state);
}

void MainMenuController::onPanelOpen(PanelType type) {
    onMainMenu = type == PanelType::MainMenu;
    allowDrag(onMainMenu);
}

// What counts is what remains open, not which panel was hidden: dragging returns only when the
// main menu is the single panel left.
void MainMenuController::onPanelHide(PanelType) {
    const std::vector<PanelType> open = PanelsController::GetCurrentOpenPanels();
    if (open.size() != 1 || open.front() != PanelType::MainMenu) return;
    onMainMenu = true;
    allowDrag(true);
}

// The stored action keeps a plain pointer, so the shop must live as long as it can be clicked.
void MainMenuController::AttachShop(ShopController& shop) {
    menuUI.SetShopPanel(&shop.panel());
    menuUI.AddBannerShiftItem(&shop.bannerFloor());
    ShopController* s = &shop;
    openShop = [s] { s->OpenShop(); };
    menuUI.SetShopAvailable(true);
}

void MainMenuController::Init() {
    MainMenuActions actions;
    actions.startLevel = [this] { StartLevelClick(); };
    actions.play = [this] { PlayClick(); };
    actions.shop = [this] { ShopClick(); };
    // The action is added only if settings is already assigned, so that has to happen before Init.
    if (settings != nullptr) actions.settings = [this] { SettingsClick(); };
    menuUI.Init(userLevel(), std::move(actions));
    // Applied again from openShop, so a shop attached before Init stays available.
    menuUI.SetShopAvailable(openShop != nullptr);
    onMainMenu = true;
    allowDrag(true);
    ShowMenuPanel();
}

void MainMenuController::ShowMenuPanel() {
    onMainMenu = true;
    menuUI.UpdateUserLevel(userLevel());
    menuUI.Show();
}

void MainMenuController::HideMenuPanel() {
    onMainMenu = false;
    menuUI.Hide();
}

void MainMenuController::StartLevelClick() {
    if (startLevel) startLevel();
}

void MainMenuController::PlayClick() {
    // Play leads back from the shop to the menu; starting a level is StartLevelClick's work.
    PanelsController::Hide(PanelType::Shop);
    AnalyticsManager::Play(std::to_string(userLevel()), std::to_string(userCoins()));
}

void MainMenuController::ShopClick() {
    PanelsController::Open(PanelType::Shop);
    AnalyticsManager::OpenShop();
    if (openShop) openShop();
}

void MainMenuController::SettingsClick() {
    // The settings screen's Show counts the visit (it is opened from the battle's exit popup too).
    if (settings != nullptr) settings->Show(nullptr);
}

}  // namespace territory
