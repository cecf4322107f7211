// The main scene's start, once, when the scene is there: the world and its menu map, the camera on
// the user's level, the user's default skin first in the catalogue, the menu, the banner for players
// with ads, and the menu music.
#pragma once

namespace territory {

class AssetsManager;
class GameMain;
class GameScreensWiring;
struct EntirePreset;

class InitialisationController {
public:
    // Brings the main scene up from the world preset.
    InitialisationController(GameMain& game, const EntirePreset& preset, AssetsManager& assets,
                             GameScreensWiring& screens);
};

}  // namespace territory
