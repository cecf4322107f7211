#include "app/InitialisationController.h"

#include "app/GameScreensWiring.h"
#include "app/GameServices.h"
#include "engine/Log.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "scene/GameMain.h"

namespace territory {

InitialisationController::InitialisationController(GameMain& game, const EntirePreset& preset, AssetsManager& assets,
                                                   GameServices& services, GameScreensWiring& screens) {
    game.Init(&preset);
    game.PrepositionCamera();
    game.UpdateProgressVisuals();

    UserDataManager* users = UserDataManager::Instance;
    if (game.map) assets.LoadRewardData(*game.map, users ? users->GetDefaultSkinId() : 0);

    services.start();
    screens.start();

    if (users && users->GetAdsState()) {
        IBannerAd& banner = *game.banner;
        banner.SetLoadedHandler([&banner] {
            Log::info("BannerLoaded");
            banner.ShiftItems();
        });
        banner.ShowBanner();
    }
    game.audio->PlaySound(SoundType::MainTheme);
}

}  // namespace territory
