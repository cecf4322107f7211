#include "app/GameScreensWiring.h"

#include "scene/GameMain.h"
#include "screens/PanelsController.h"

namespace territory {

struct GameScreensWiring::Parts {
    GameMain& game;
    MapMovement& drag;
};

GameScreensWiring::GameScreensWiring(GameMain& game, MapMovement& drag)
    : parts_(std::make_unique<Parts>(Parts{game, drag})) {
    PanelsController::Reset();
}

GameScreensWiring::~GameScreensWiring() { PanelsController::Reset(); }

void GameScreensWiring::start() {}

bool GameScreensWiring::closeOpenPopup() { return false; }

std::vector<std::string> GameScreensWiring::openPanels() const {
    std::vector<std::string> names;
    for (PanelType type : PanelsController::GetCurrentOpenPanels()) names.push_back(toString(type));
    return names;
}

std::string GameScreensWiring::openPopup() const {
    return parts_->game.screens.popups ? toString(parts_->game.screens.popups->GetCurrentOpenPopup()) : "None";
}

bool GameScreensWiring::hintShown() const { return false; }

}  // namespace territory
