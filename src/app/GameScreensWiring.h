// The main scene's screens, made and wired to the battle driver and to each other: the main menu, the
// battle screen, the results card with its unlock view, the hint hand, the effect intro, the popups and
// the coin counter.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace territory {

class GameMain;
class MapMovement;

class GameScreensWiring {
public:
    // Makes the screens on the driver's canvas and plugs them into the driver; the menu controls drag.
    GameScreensWiring(GameMain& game, MapMovement& drag);
    ~GameScreensWiring();
    GameScreensWiring(const GameScreensWiring&) = delete;
    GameScreensWiring& operator=(const GameScreensWiring&) = delete;

    // The main scene has started: the menu opens on the user's level.
    void start();
    // Runs the open popup's close action; false when no popup is open.
    bool closeOpenPopup();
    std::vector<std::string> openPanels() const;
    std::string openPopup() const;
    bool hintShown() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace territory
