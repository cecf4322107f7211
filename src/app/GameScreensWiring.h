// The main scene's screens, made and wired to the battle driver and to each other: the main menu, the
// battle screen, the results card with its unlock view, the hint hand, the effect intro, the popups and
// the coin counter.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace territory {

class GameMain;
class GameServices;
class MapMovement;

class GameScreensWiring {
public:
    // Opens an address in the device's browser.
    using OpenUrl = std::function<void(const std::string&)>;

    // Makes the screens on the driver's canvas and plugs them into the driver and the services; the
    // menu controls drag; the settings' policy button opens its address through openUrl.
    GameScreensWiring(GameMain& game, MapMovement& drag, GameServices& services, OpenUrl openUrl,
                      bool devTools = false);
    ~GameScreensWiring();
    GameScreensWiring(const GameScreensWiring&) = delete;
    GameScreensWiring& operator=(const GameScreensWiring&) = delete;

    // The main scene has started: the menu opens on the user's level.
    void start();
    // The back key on the screens: the open popup, then the settings; false when neither took it.
    bool backPressed();
    // A key of the developers' shortcuts (by name: "W", "L", ",", ".", "+", "-"); false when this run
    // has no developer tools or the name is no shortcut.
    bool devKey(const std::string& name);
    std::vector<std::string> openPanels() const;
    std::string openPopup() const;
    bool hintShown() const;
    // The ad on screen: "banner", "interstitial", "rewarded", "appopen", or "" for none.
    std::string currentAd() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace territory
