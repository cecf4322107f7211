// What the battle driver asks of the screens it drives: the main menu, the battle screen, the results,
// the hint hand, the territory-effect intro, the popups, the coin counter and the settings. The
// screens library implements them and the program wires them in, so the driver never reaches up.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Vec.h"
#include "meta/LevelUpItemsManager.h"
#include "world/GameTypes.h"

namespace territory {

struct BoostSO;
struct TerritiryEffectSO;

// The panels that register while they are open; the map is dragged only under the main menu alone.
enum class PanelType : std::int32_t {
    MainMenu = 0, Shop = 1, Battle = 2, Settings = 4, BoostInfo = 5, TerritoryEffect = 6, GameOver = 7,
};
// The panel's name as logs and the control interface write it ("MainMenu", ...).
std::string toString(PanelType type);

// The modal dialogs; at most one shows at a time.
enum class PopupType : std::int32_t {
    None = 0, ExitBattle = 2, NoMoney = 3, NoMoneyWithAds = 4, VideoRewardFail = 5, Notification = 13,
};
// The popup's name as logs and the control interface write it ("ExitBattle", ...).
std::string toString(PopupType type);

using UiAction = std::function<void()>;

class IMainMenu {
public:
    virtual ~IMainMenu() = default;
    virtual void ShowMenuPanel() = 0;
    virtual void HideMenuPanel() = 0;
};

// A rectangle of the canvas: its anchored position (from the canvas centre) and size, in canvas units.
struct CanvasArea {
    float2 anchoredPosition;
    float2 size;
};

// One boost button of the battle screen: the boost, the user's stock of it, whether the level locks
// it, and what a click, a press and a release on it do (each told the button's boost type).
struct BoostUIData {
    const BoostSO* boostData = nullptr;
    int count = 0;
    bool isLock = false;
    std::function<void(BoostType)> clickCallback;
    std::function<void(BoostType)> pressCallback;
    std::function<void(BoostType)> releaseCallback;
};

// The battle screen over the map: its close button, the row of boost buttons, and the part of the
// screen the map shows through.
class IBattleScreen {
public:
    virtual ~IBattleScreen() = default;
    // Sets up the battle about to start: the boost buttons (Shield, Parachute, Cage; none: the row is
    // hidden, as in the tutorial) and the close button's action.
    virtual void Init(std::vector<BoostUIData> boostUIDatas, UiAction closeClick) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // The area left to the battle's towns (the controls stay clear of it).
    virtual CanvasArea clickableArea() const = 0;
    // Shows or hides the row of boost buttons.
    virtual void ActiveBoostsElement(bool active) = 0;
    // The stock of a boost changed: its button shows the count, or the price when none is left.
    virtual void UpdateBoostItem(BoostType type, int count) = 0;
    // Where on the canvas a parachute drop starts (canvas units from the canvas centre, y up).
    virtual float2 parachuteBoostStartPos() const = 0;
};

// The panel that says what the picked boost does while the player aims it.
class IBoostInfo {
public:
    virtual ~IBoostInfo() = default;
    virtual void Show(const BoostSO& boostData) = 0;
    virtual void Hide() = 0;
};

// The results card.
class IGameOverScreen {
public:
    virtual ~IGameOverScreen() = default;
    using Offer = LevelUpItemsManager::CastomisationUnlockByLevel;
    virtual void ShowGameOver(bool isWon, bool hasVideo, int reward, int rewardWithAds,
                              std::function<void(bool)> continueClickCallback, UiAction videoRewardClickCallback,
                              UiAction rematchClickCallback) = 0;
    // The level-up item the card hands to the unlock view after a win (none: nothing to show).
    virtual void SetCastomisationUnlockByLevel(std::optional<Offer> item) = 0;
    virtual void Hide(UiAction hideCompleteCallback) = 0;
    // The rewarded video paid its extra coins.
    virtual void VideoRewardComplete() = 0;
};

// The hand that shows an idle player what to drag.
class IHintHand {
public:
    virtual ~IHintHand() = default;
    // Loops the hand from start to end (screen pixels from the screen's centre, y up).
    virtual void ShowHand(float2 start, float2 end) = 0;
    virtual void HideHand() = 0;
    // Shows or hides the hand's whole object (a paused battle hides it).
    virtual void SetShown(bool shown) = 0;
};

// What a level's territory effects do, shown before its battle starts.
class ITerritoryEffectIntro {
public:
    virtual ~ITerritoryEffectIntro() = default;
    virtual void Init(std::vector<const TerritiryEffectSO*> effects, Sprite background, UiAction closeClick) = 0;
    virtual void Show() = 0;
};

class IPopups {
public:
    virtual ~IPopups() = default;
    virtual void ShowPopup(PopupType type, UiAction main, UiAction right, UiAction close) = 0;
    virtual void ShowBattleExitPopup(UiAction main, UiAction right, UiAction close, UiAction settings) = 0;
    // Hides the open popup and calls back once it has gone (not at all when none is open).
    virtual void HideActivePopup(UiAction activeHideCallback = nullptr) = 0;
    virtual bool IsAnyPopupActive() const = 0;
    virtual PopupType GetCurrentOpenPopup() const = 0;
};

class ICoinsDisplay {
public:
    virtual ~ICoinsDisplay() = default;
    virtual void UpdateUserCoins(int coins) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class ISettingsScreen {
public:
    virtual ~ISettingsScreen() = default;
    // Opens the settings; onClose runs when they are closed (none: they just hide).
    virtual void Show(UiAction onClose) = 0;
    virtual void Hide() = 0;
};

// The story's panel: the dialog card with its next button, the skip button and the skin choice.
class IStoryUI {
public:
    virtual ~IStoryUI() = default;
    // What the next button, the skip button and the two skin cards (true: the left one) call.
    virtual void Init(UiAction nextClickCallback, UiAction skipClickCallback,
                      std::function<void(bool)> skinSelectCallback) = 0;
    // The dialog card's title and text.
    virtual void SetDialog(const std::string& title, const std::string& description) = 0;
    // Shows or hides the dialog card.
    virtual void ActiveDialog(bool active) = 0;
    virtual void ActiveSkipBtn(bool active) = 0;
    // Fades the skin choice in (taking input) or out (its back button taking input instead).
    virtual void ActiveSkinSelectionPanel(bool active) = 0;
};

// The screens the driver reaches; any may be missing (headless simulations, tests).
struct GameScreens {
    IMainMenu* menu = nullptr;
    IBattleScreen* battle = nullptr;
    IGameOverScreen* gameOver = nullptr;
    IHintHand* hand = nullptr;
    ITerritoryEffectIntro* effectIntro = nullptr;
    IPopups* popups = nullptr;
    ICoinsDisplay* coins = nullptr;
    ISettingsScreen* settings = nullptr;
    IBoostInfo* boostInfo = nullptr;
};

}  // namespace territory
