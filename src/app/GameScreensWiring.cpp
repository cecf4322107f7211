#include "app/GameScreensWiring.h"

#include "app/GameServices.h"

#include "engine/FrameLoop.h"
#include "engine/UiCanvas.h"
#include "meta/IPurchaseFeedback.h"
#include "meta/LevelUpItemsManager.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "presentation/MapMovement.h"
#include "scene/GameMain.h"
#include "screens/BattleUI.h"
#include "screens/BlockUIManager.h"
#include "screens/BoostInfoUI.h"
#include "screens/CheatController.h"
#include "screens/DevTest.h"
#include "screens/GameOverUI.h"
#include "screens/HandUI.h"
#include "screens/HouseAdCards.h"
#include "screens/MainMenuController.h"
#include "screens/MainMenuUI.h"
#include "screens/PanelsController.h"
#include "screens/PolicySettings.h"
#include "screens/PopupManager.h"
#include "screens/SettingsController.h"
#include "screens/ShopController.h"
#include "screens/SettingsUI.h"
#include "screens/TerritoryEffectUI.h"
#include "screens/UserCoinsUI.h"
#include "services/AnalyticsManager.h"
#include "services/ads/AdPlacements.h"
#include "services/online/DesktopPermissions.h"
#include "services/online/NotificationManager.h"

namespace territory {
namespace {

int userLevel() {
    UserDataManager* users = UserDataManager::Instance;
    return users ? users->GetUserLevel() : 0;
}

// The battle screen as the driver sees it: each battle it is set up for shows the user's level.
class LevelledBattleScreen final : public IBattleScreen {
public:
    explicit LevelledBattleScreen(BattleUI& screen) : screen_(screen) {}
    void Init(std::vector<BoostUIData> boostUIDatas, UiAction closeClick) override {
        screen_.SetLevel(userLevel());
        screen_.Init(std::move(boostUIDatas), std::move(closeClick));
    }
    void Show() override { screen_.Show(); }
    void Hide() override { screen_.Hide(); }
    CanvasArea clickableArea() const override { return screen_.clickableArea(); }
    void ActiveBoostsElement(bool active) override { screen_.ActiveBoostsElement(active); }
    void UpdateBoostItem(BoostType type, int count) override { screen_.UpdateBoostItem(type, count); }
    float2 parachuteBoostStartPos() const override { return screen_.parachuteBoostStartPos(); }

private:
    BattleUI& screen_;
};

// What buying a level-up item tells the player: the shortage popup, and the purchase event.
class PurchaseFeedback final : public IPurchaseFeedback {
public:
    explicit PurchaseFeedback(IPopups& popups) : popups_(popups) {}
    void ShowNoMoneyPopup() override {
        const UiAction hide = [this] { popups_.HideActivePopup(); };
        popups_.ShowPopup(PopupType::NoMoney, hide, hide, hide);
    }
    void BuyLevelItem(const std::string& userCoins) override { AnalyticsManager::BuyLevelItem(userCoins); }

private:
    IPopups& popups_;
};

}  // namespace

struct GameScreensWiring::Parts {
    Parts(GameMain& g, MapMovement& d, GameServices& s, OpenUrl openUrl)
        : game(g),
          drag(d),
          services(s),
          context{g.ui, g.loop.tweens(), g.loop.timers(), *g.audio, *g.game.vibration, &g.content},
          blocker(g.loop.timers()),
          // Made bottom to top: what is made later draws over what came before.
          battleUI(context),
          battleScreen(battleUI),
          boostInfo(context),
          menuUI(context),
          hand(context),
          effectIntro(context),
          // The counter is only pointed at here; it is made next, above the card, so the coins fly to it.
          gameOver(context, &coins, [this](int shown) { coins.UpdateUserCoins(shown); }),
          coins(context),
          settingsUI(context, std::move(openUrl), loadPrivacyPolicyUrl()),
          popups(context),
          menu(menuUI, &drag, &popups),
          settings(settingsUI, *g.audio, &popups, &s.vibration(), &s.notifications()),
          purchases(popups),
          shop(context, &popups),
          // The ads' cards and banner stand over everything else.
          adCards(context, s.ads().network, housePromotions(AssetsManager::Instance)) {}

    GameMain& game;
    MapMovement& drag;
    GameServices& services;
    ui::ScreenContext context;
    BlockUIManager blocker;
    BattleUI battleUI;
    LevelledBattleScreen battleScreen;
    BoostInfoUI boostInfo;
    MainMenuUI menuUI;
    HandUI hand;
    TerritoryEffectUI effectIntro;
    GameOverUI gameOver;
    UserCoinsUI coins;
    SettingsUI settingsUI;
    PopupManager popups;
    MainMenuController menu;
    SettingsController settings;
    PurchaseFeedback purchases;
    // Made late but drawn inside the menu, under its tabs.
    ShopController shop;
    HouseAdCards adCards;
    // The developers' cheats and shortcuts, in a development run only.
    std::unique_ptr<CheatController> cheats;
    std::unique_ptr<DevTest> devTest;
};

GameScreensWiring::GameScreensWiring(GameMain& game, MapMovement& drag, GameServices& services, OpenUrl openUrl,
                                     bool devTools) {
    PanelsController::Reset();
    parts_ = std::make_unique<Parts>(game, drag, services, std::move(openUrl));
    Parts& p = *parts_;
    game.screens = {&p.menu, &p.battleScreen, &p.gameOver, &p.hand, &p.effectIntro, &p.popups, &p.coins, &p.settings,
                    &p.boostInfo};
    p.menu.settings = &p.settings;
    // The first check of the device's permission answers after the settings were filled: a refusal
    // turns their notification switch off (in the record too).
    services.notifications().onPermitionCheckComplete = [&p](bool permitted) {
        if (!permitted) p.settings.CheckNotificationComplete(false);
    };
    p.boostInfo.SetCloseAction([&game] { game.UnpickBoost(); });
    p.menu.startLevel = [&game] { game.StartMatch(); };
    p.menu.AttachShop(p.shop);
    services.ads().banner.SetItemsToShift(p.menuUI.bannerShiftItems());
    if (devTools) {
        // A level changed by hand moves the menu map and its camera with it.
        const auto followLevel = [&game] {
            game.UpdateProgressVisuals();
            game.PrepositionCamera();
        };
        p.cheats = std::make_unique<CheatController>(p.context, p.menuUI);
        p.cheats->onLevelChanged = followLevel;
        p.devTest = std::make_unique<DevTest>(&game, &p.menuUI);
        p.devTest->onLevelChanged = followLevel;
    }
    if (LevelUpItemsManager* items = LevelUpItemsManager::Instance) items->feedback = &p.purchases;
}

GameScreensWiring::~GameScreensWiring() {
    if (LevelUpItemsManager* items = LevelUpItemsManager::Instance; items && items->feedback == &parts_->purchases) {
        items->feedback = nullptr;
    }
    // The services outlive the scene: they keep no callback into these screens nor their menu's items.
    parts_->services.notifications().onPermitionCheckComplete = nullptr;
    parts_->services.ads().banner.SetItemsToShift({});
    parts_->game.screens = {};
    parts_.reset();
    PanelsController::Reset();
}

void GameScreensWiring::start() {
    parts_->shop.Init(parts_->game.rewarded);
    parts_->settings.Init();
    parts_->menu.Init();
    parts_->coins.Show();
}

bool GameScreensWiring::backPressed() {
    Parts& p = *parts_;
    return p.popups.BackPressed() ||
           p.settingsUI.BackPressed();
}

bool GameScreensWiring::devKey(const std::string& name) {
    const auto key = DevTest::keyFromName(name);
    if (!parts_->devTest || !key) return false;
    parts_->devTest->OnKey(*key);
    return true;
}

std::vector<std::string> GameScreensWiring::openPanels() const {
    std::vector<std::string> names;
    for (PanelType type : PanelsController::GetCurrentOpenPanels()) names.push_back(toString(type));
    return names;
}

std::string GameScreensWiring::openPopup() const { return toString(parts_->popups.GetCurrentOpenPopup()); }

bool GameScreensWiring::hintShown() const { return parts_->hand.showing(); }

std::string GameScreensWiring::currentAd() const { return parts_->adCards.currentAd(); }

}  // namespace territory
