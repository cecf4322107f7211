/*
 * Drives the main menu as a player would, tapping named elements and then running the loop until
 * press effects and fades are over. The controller ties together the menu's view, the map drag,
 * the popups and, when attached, the settings screen and the shop. The open panels live in the
 * static PanelsController, and the map may be dragged only while the main menu is the single entry
 * there. Tests set the optional parts first and then call init(), because the buttons' state is
 * checked after Init has run.
 */
#include "screens/MainMenuController.h"

#include <gtest/gtest.h>

#include <string>

#include "ScreenTestSupport.h"
#include "engine/Camera2D.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "presentation/CameraScript.h"
#include "presentation/MapMovement.h"
#include "screens/PopupManager.h"
#include "screens/ShopController.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

// Counts how often the settings are asked for. The action passed to Show is dropped, so nothing
// that waits for it will run.
class SettingsSpy final : public ISettingsScreen {
public:
    int shows = 0;
    void Show(UiAction) override { ++shows; }
    void Hide() override {}
};

class MainMenuTest : public testing::Test, public test::MenuFixture {
protected:
    // Declared before user, so the folder is set up before the user data is constructed and
    // outlives it.
    test::TempDataFolder data;
    UserDataManager user{false};
    Camera2D camera;
    CameraScript cameraScript{camera, loop.clock(), {540, 960}};
    // The lookup gives no map, which is enough here because the tests read only the drag's flags
    // and never move anything.
    MapMovement drag{cameraScript, [] { return nullptr; }};
    PopupManager popups{ctx};
    MainMenuUI menuUI{ctx};
    // The menu holds pointers to the drag and the popups, so it is declared after them and
    // destroyed before them.
    MainMenuController menu{menuUI, &drag, &popups};
    int starts = 0;

    void SetUp() override {
        menu.startLevel = [this] { ++starts; };
    }
    // Kept out of SetUp so that a test can set openShop or other parts first. The quarter second
    // lets the panel fade in.
    void init() {
        menu.Init();
        run(0.25f);
    }
    std::string textOf(std::string_view name) {
        const ui::NamedElement* e = shown(name);
        // The marker differs from an empty text, so a failed comparison tells a hidden element
        // from a blank one.
        return e != nullptr ? e->text : "<not shown>";
    }
};

TEST_F(MainMenuTest, ShowsTheLevelAsThePlayerCountsIt) {
    init();
    EXPECT_EQ(textOf("MainMenu.Level"), "Level 1");
    EXPECT_EQ(user.GetUserLevel(), 0);

    // Levels are stored from zero and shown from one: a stored 4 reads "Level 5". The panel is
    // hidden and shown again before the label is read.
    user.SetUserLevel(4);
    menu.HideMenuPanel();
    menu.ShowMenuPanel();
    run(0.25f);
    EXPECT_EQ(textOf("MainMenu.Level"), "Level 5");
}

TEST_F(MainMenuTest, TheStartButtonActsOnceAfterItsPressEffect) {
    init();
    ASSERT_TRUE(tap("MainMenu.StartLevel"));
    // The tap alone starts nothing; the action comes once the press effect has played, within the
    // next 0.25 s.
    EXPECT_EQ(starts, 0);
    run(0.25f);
    EXPECT_EQ(starts, 1);
    run(1.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(MainMenuTest, TheShopTabShowsButTakesNoTapsUntilThereIsAShop) {
    init();
    const ui::NamedElement* shop = shown("MainMenu.ShopTab");
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->interactable);
    EXPECT_TRUE(shown("MainMenu.PlayTab")->interactable);
    // tap succeeds on a shown element even when it is not interactable, so the proof that nothing
    // happened is the unchanged panel list and the start button still showing.
    ASSERT_TRUE(tap("MainMenu.ShopTab"));
    run(0.6f);
    EXPECT_EQ(PanelsController::GetCurrentOpenPanels(), std::vector<PanelType>{PanelType::MainMenu});
    EXPECT_NE(shown("MainMenu.StartLevel"), nullptr);
}

TEST_F(MainMenuTest, TheSettingsButtonTakesTapsOnlyWithASettingsScreen) {
    init();
    EXPECT_FALSE(shown("MainMenu.Settings")->interactable);

    SettingsSpy settings;
    menu.settings = &settings;
    // Init may run again on a live menu; after this second call the button takes taps.
    menu.Init();
    run(0.25f);
    EXPECT_TRUE(shown("MainMenu.Settings")->interactable);
    ASSERT_TRUE(tap("MainMenu.Settings"));
    run(0.3f);
    EXPECT_EQ(settings.shows, 1);
}

TEST_F(MainMenuTest, TheShopTabSwitchesToTheShopAndThePlayTabBack) {
    int shopOpened = 0;
    // Set before init(), so the tab is already live when the menu first appears.
    menu.openShop = [&] { ++shopOpened; };
    init();
    ASSERT_TRUE(shown("MainMenu.ShopTab")->interactable);
    ASSERT_TRUE(tap("MainMenu.ShopTab"));
    run(0.6f);
    EXPECT_EQ(shopOpened, 1);
    // The menu stays in the list beneath the shop. With two panels open the drag stops, and it
    // resumes when the shop's entry goes.
    EXPECT_EQ(PanelsController::GetCurrentOpenPanels(), (std::vector<PanelType>{PanelType::MainMenu, PanelType::Shop}));
    EXPECT_FALSE(drag.canMove);
    EXPECT_EQ(shown("MainMenu.StartLevel"), nullptr);

    ASSERT_TRUE(tap("MainMenu.PlayTab"));
    run(0.6f);
    EXPECT_EQ(PanelsController::GetCurrentOpenPanels(), std::vector<PanelType>{PanelType::MainMenu});
    EXPECT_TRUE(drag.canMove);
    EXPECT_NE(shown("MainMenu.StartLevel"), nullptr);
}

TEST_F(MainMenuTest, TheMapDragsOnlyWhileTheMenuIsTheOnePanelOpen) {
    init();
    EXPECT_TRUE(drag.canMove);

    // The steps build on one another, so their order matters. After "the results go" the list is
    // empty and the drag is still off: having no other panel open is not enough, the menu itself
    // must be there.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool canMove;
    } steps[] = {
        {"a battle starts", [&] { menu.HideMenuPanel(); PanelsController::Open(PanelType::Battle); }, false},
        {"the results open", [] { PanelsController::Open(PanelType::GameOver); }, false},
        {"the battle screen goes", [] { PanelsController::Hide(PanelType::Battle); }, false},
        {"the results go", [] { PanelsController::Hide(PanelType::GameOver); }, false},
        {"back to the menu", [&] { menu.ShowMenuPanel(); }, true},
        {"settings open over it", [] { PanelsController::Open(PanelType::Settings); }, false},
        {"settings close", [] { PanelsController::Hide(PanelType::Settings); }, true},
        {"a boost info opens and a missing panel hides", [] {
             // Hiding the shop, which is not open, still fires the hide event. The list then holds
             // the menu and the boost info, so the drag must stay off; only the list decides, not
             // the event.
             PanelsController::Open(PanelType::BoostInfo);
             PanelsController::Hide(PanelType::Shop);
         }, false},
        {"the boost info closes", [] { PanelsController::Hide(PanelType::BoostInfo); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(drag.canMove, s.canMove);
        EXPECT_EQ(menu.onMainMenu, s.canMove);
    }
}

TEST_F(MainMenuTest, APopupStopsTheDragWhileItShows) {
    init();
    // Popups are not entries in the panel list, so the drag asks about them through this separate
    // callback.
    EXPECT_FALSE(drag.anyPopupOpen());
    popups.ShowPopup(PopupType::NoMoney, nullptr, nullptr, nullptr);
    EXPECT_TRUE(drag.anyPopupOpen());
    popups.HideActivePopup();
    // The popup counts as open until its hide animation has ended, so the answer is read after
    // that.
    run(0.5f);
    EXPECT_FALSE(drag.anyPopupOpen());
}

TEST_F(MainMenuTest, HidingTheMenuFadesItOutAndTakesItsButtonsAway) {
    init();
    menu.HideMenuPanel();
    // The button stops taking taps at once, though it is still visible during the fade; only after
    // 0.25 s is it gone.
    EXPECT_FALSE(shown("MainMenu.StartLevel")->interactable);
    run(0.25f);
    EXPECT_EQ(shown("MainMenu.StartLevel"), nullptr);
    EXPECT_TRUE(PanelsController::GetCurrentOpenPanels().empty());
}

class MainMenuShopTest : public MainMenuTest {
protected:
    // Runs after the members below exist and before any test calls init(), so the shop is filled,
    // set up and attached by the time the menu starts. Each list gets nine items whose cost and
    // unlock level grow with the index; item 0 costs nothing and unlocks at level 0, which fits
    // the "selected" slot a new player sees.
    MainMenuShopTest() {
        for (int i = 0; i < 9; ++i) {
            CastomisationItemSO item;
            item.id = i;
            item.cost = 100 * i;
            item.levelToUnlock = i;
            item.icon = {"skin_knight", "", 0};
            assets.skinDatas.push_back(item);
            assets.unitDatas.push_back(item);
            assets.mapDatas.push_back(item);
        }
        shop.Init(nullptr);
        menu.AttachShop(shop);
    }
    // The screen rectangle of a shown element (x, y of its top left, width, height).
    float4 rectOf(std::string_view name) {
        const ui::NamedElement* e = shown(name);
        // EXPECT does not end the function, so the empty rectangle below keeps a missing element
        // from being dereferenced.
        EXPECT_NE(e, nullptr) << name;
        return e != nullptr ? e->rect : float4{};
    }

    AssetsManager assets;
    ShopController shop{ctx, &popups};
};

TEST_F(MainMenuShopTest, TheShopTabOpensTheShopOverTheMapAndThePlayTabTakesItAway) {
    init();
    EXPECT_EQ(shown("Shop.Skins"), nullptr);
    ASSERT_TRUE(tap("MainMenu.ShopTab"));
    run(0.6f);
    EXPECT_EQ(PanelsController::GetCurrentOpenPanels(), (std::vector<PanelType>{PanelType::MainMenu, PanelType::Shop}));
    EXPECT_FALSE(drag.canMove);
    EXPECT_EQ(shown("MainMenu.StartLevel"), nullptr);
    EXPECT_EQ(shown("MainMenu.Level"), nullptr);
    EXPECT_EQ(textOf("Shop.Slot0"), "selected");
    EXPECT_EQ(shop.currentTab(), ShopController::Tab::Skins);
    // The chosen tab stands higher than the other once the switch has played.
    EXPECT_LT(rectOf("MainMenu.ShopTab").y, rectOf("MainMenu.PlayTab").y);
    EXPECT_TRUE(shown("MainMenu.PlayTab")->interactable);

    ASSERT_TRUE(tap("MainMenu.PlayTab"));
    run(0.6f);
    EXPECT_EQ(PanelsController::GetCurrentOpenPanels(), std::vector<PanelType>{PanelType::MainMenu});
    EXPECT_TRUE(drag.canMove);
    EXPECT_EQ(shown("Shop.Slot0"), nullptr);
    EXPECT_NE(shown("MainMenu.StartLevel"), nullptr);
    // Screen y grows downwards, so the smaller y is the higher tab; the play tab is now the raised
    // one.
    EXPECT_LT(rectOf("MainMenu.PlayTab").y, rectOf("MainMenu.ShopTab").y);
}

TEST_F(MainMenuShopTest, WithABannerBelowTheTabsAndTheShopMoveClearOfIt) {
    init();
    ASSERT_TRUE(tap("MainMenu.ShopTab"));
    run(0.6f);
    const float4 gridTop = rectOf("Shop.Skins");
    const float4 shopTabBefore = rectOf("MainMenu.ShopTab");
    // These are the menu's own elements, so changing their positions moves what is on the screen.
    const std::vector<UiElement*> items = menuUI.bannerShiftItems();
    EXPECT_GE(items.size(), 4u);
    // What a 100-pixel banner docked at the bottom does: every item moves up by 150.
    for (UiElement* item : items) item->anchoredPosition.y += 150;
    run(0.1f);
    const float4 bottomSlot = rectOf("Shop.Slot7");
    const float4 playTab = rectOf("MainMenu.PlayTab");
    const float4 shopTab = rectOf("MainMenu.ShopTab");
    // The w of a rectangle is its height here, so y + w is the bottom edge of the slot.
    EXPECT_LT(bottomSlot.y + bottomSlot.w, std::min(playTab.y, shopTab.y)) << "the grid stays above the tabs";
    EXPECT_NEAR(shopTab.y, shopTabBefore.y - 75, 0.5f) << "150 canvas units are 75 pixels on this screen";
    EXPECT_NEAR(rectOf("Shop.Skins").y, gridTop.y, 2.0f) << "the shop's top stays under the coin counter";
    ASSERT_TRUE(tap("MainMenu.PlayTab"));
    run(0.6f);
    // Back on the menu, the start button must also end above the raised tab.
    EXPECT_LT(rectOf("MainMenu.StartLevel").y + rectOf("MainMenu.StartLevel").w, rectOf("MainMenu.PlayTab").y);
}

}  // namespace
}  // namespace territory
