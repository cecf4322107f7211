/*
 * Puts a strip of developer buttons inside the main menu's panel and shows or hides it as panels
 * open and close. Each button runs a member function that checks IsActive before passing the work
 * to devcheats. The strip's visibility follows the two PanelsController signals, which stay
 * connected from the constructor to the destructor.
 */
#include "screens/CheatController.h"

#include "screens/DevTest.h"
#include "screens/MainMenuUI.h"
#include "screens/PanelsController.h"

namespace territory {

// Shared by the whole program. Turning it off stops the actions at once, but a strip already
// showing stays up until a panel signal refreshes it.
bool CheatController::IsActive = true;

namespace {

using ui::ButtonLook;

// The strip hangs under the settings button along the menu's left edge, in canvas units from the
// canvas's top left corner.
constexpr float2 kStripSize{200, 520};
// Half the strip's width puts its left edge flush with the menu's; vertically it covers 210 to 730
// units below the top.
constexpr float2 kStripPosition{100, -470};
constexpr float2 kButtonSize{168, 96};
constexpr float kFirstButtonY = -122;
// With buttons 96 high this leaves gaps of 10. The four centres fall at -122, -228, -334 and -440,
// so the last one ends at -488, inside the strip's 520.
constexpr float kButtonStep = 106;
// A dark slate with a gold edge: plainly not part of the game's own parchment screens.
constexpr Color kSlate{0.13f, 0.14f, 0.18f, 0.88f};

}  // namespace

CheatController::CheatController(ui::ScreenContext& ctx, MainMenuUI& mainMenu) : mainMenu_(mainMenu) {
    panel_ = &ui::panel(ctx, "cheats", &mainMenu.panel(), {0, 1}, kStripPosition, kStripSize);
    ui::image(ctx, "cheatsBack", panel_, {0.5f, 0.5f}, {0, 0}, kStripSize,
                              ui::roundedBox(static_cast<int>(kStripSize.x), static_cast<int>(kStripSize.y), 28, kSlate,
                                             ui::colors::gold, 4, true));
    ui::text(ctx, "Cheats.Title", panel_, {0.5f, 1}, {0, -48}, {kStripSize.x, 60}, "DEV", ui::fonts::small,
             ui::colors::gold);

    struct Item {
        const char* name;
        const char* label;
        ButtonLook look;
        void (CheatController::*action)();
    };
    const Item items[] = {
        {"Cheats.LevelUp", "Lv +1", ButtonLook::Secondary, &CheatController::LevelUp},
        {"Cheats.LevelDown", "Lv -1", ButtonLook::Secondary, &CheatController::LevelDown},
        {"Cheats.AddCoins", "+1000", ButtonLook::Gold, &CheatController::AddCoins},
        {"Cheats.RemoveCoins", "-1000", ButtonLook::Danger, &CheatController::RemoveCoins},
    };
    float y = kFirstButtonY;
    for (const Item& item : items) {
        // The action is copied into the callback because the items table is gone once the
        // constructor returns.
        ui::Button b = ui::button(ctx, item.name, panel_, {0.5f, 1}, {0, y}, kButtonSize, item.label, item.look,
                                  [this, action = item.action] { (this->*action)(); });
        b.labelFontSize = ui::fonts::small;
        ui::setLabel(b, item.label);
        y -= kButtonStep;
    }

    openListener_ = PanelsController::OnPanelOpen.connect([this](PanelType type) { onPanelOpen(type); });
    hideListener_ = PanelsController::OnPanelHide.connect([this](PanelType type) { onPanelHide(type); });
    panel_->setActive(IsActive);
}

CheatController::~CheatController() {
    // Both listeners capture this, so they must be dropped before the controller goes.
    PanelsController::OnPanelOpen.disconnect(openListener_);
    PanelsController::OnPanelHide.disconnect(hideListener_);
}

void CheatController::onPanelOpen(PanelType type) { panel_->setActive(type == PanelType::MainMenu && IsActive); }

void CheatController::onPanelHide(PanelType) {
    // Closing one panel may leave others over the menu, so the strip returns only when the
    // registry lists MainMenu and nothing else; otherwise it is left as it was.
    const std::vector<PanelType> open = PanelsController::GetCurrentOpenPanels();
    if (open.size() == 1 && open.front() == PanelType::MainMenu) panel_->setActive(IsActive);
}

void CheatController::changeLevel(int by) {
    // The order matters: with the cheats off the level is not touched, and listeners hear of it
    // only when devcheats reports a change.
    if (IsActive && devcheats::changeLevel(by, &mainMenu_) && onLevelChanged) onLevelChanged();
}

void CheatController::LevelUp() { changeLevel(+1); }
void CheatController::LevelDown() { changeLevel(-1); }

void CheatController::AddCoins() {
    if (IsActive) devcheats::addCoins();
}

void CheatController::RemoveCoins() {
    if (IsActive) devcheats::removeCoins();
}

}  // namespace territory
