/*
 * Runs the main scene's start-up as one straight sequence in a constructor: the game is
 * initialised first, because the camera, the reward data and the menus are set up on top of it.
 * The object keeps no state, so it can go as soon as it is built.
 */
#include "app/InitialisationController.h"

#include "app/GameScreensWiring.h"
#include "engine/Log.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "scene/GameMain.h"

namespace territory {

InitialisationController::InitialisationController(GameMain& game, const EntirePreset& preset, AssetsManager& assets,
                                                   GameScreensWiring& screens) {
    // The run generated the world while the splash showed (or just before this scene).
    game.Init(&preset, false);
    game.PrepositionCamera();
    game.UpdateProgressVisuals();

    UserDataManager* users = UserDataManager::Instance;
    // With no user record the skin id falls back to 0; with no map nothing is loaded.
    if (game.map) assets.LoadRewardData(*game.map, users ? users->GetDefaultSkinId() : 0);

    screens.start();

    if (users && users->GetAdsState()) {
        IBannerAd& banner = *game.banner;
        // Set before ShowBanner, so a load that ends at once still finds it. It refers to the
        // game's banner, which must outlive it.
        banner.SetLoadedHandler([&banner] {
            Log::info("BannerLoaded");
            banner.ShiftItems();
        });
        banner.ShowBanner();
    }
    game.audio->PlaySound(SoundType::MainTheme);
}

}  // namespace territory
