// One slot of the shop's grid: an item's picture (a skin, a row of units, or a map swatch with its
// outline), the tag under it (the price, the video badge, the level that unlocks it, or owned and
// selected), the mark of an owned item, and the little info card a buyable item opens with its buy
// button. A purchase plays a short burst of coins and sparkles over the slot.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Tween.h"
#include "screens/UiKit.h"

namespace territory {

class ShopItemUI {
public:
    using SelectCallback = std::function<void(int id)>;
    using BuyCallback = std::function<void(int id, ShopItemUI& slot)>;
    using InfoClickCallback = std::function<void()>;

    // The burst of a purchase: coins and sparkles flying out of the slot's middle and fading.
    struct BuyEffect {
        std::vector<UiImage*> particles;
        bool playing = false;
        int plays = 0;
    };

    // Builds the slot `Shop.Slot<index>` under parent at that place; the burst is drawn on effectLayer,
    // which must share the parent's placement so the slot's position means the same there.
    ShopItemUI(ui::ScreenContext& ctx, SceneObject* parent, SceneObject* effectLayer, int index, float2 position,
               float2 size);
    ~ShopItemUI();
    ShopItemUI(const ShopItemUI&) = delete;
    ShopItemUI& operator=(const ShopItemUI&) = delete;

    // The slot's parts.
    UiImage* icon = nullptr;
    UiImage* iconOutline = nullptr;
    UiImage* selectedIcon = nullptr;
    UiText* costTxt = nullptr;      // the tag's text: the price, "ad", "Level N", "owned" or "selected"
    UiPanel* buyBtn = nullptr;      // the coin price tag
    UiPanel* buyForAdsBtn = nullptr;
    UiPanel* buyForAdsNoVideoBtn = nullptr;
    UiImage* selectedBack = nullptr;      // the face of an item that is not for sale (owned or locked)
    UiImage* selectedBackSoon = nullptr;  // the shade over a locked item
    UiPanel* infoPopup = nullptr;
    BuyEffect buyEffect;
    const Texture* selectedSprite = nullptr;
    const Texture* unSelectedSprite = nullptr;
    std::vector<UiImage*> unitIcons;

    int id = 0;
    // Whether a tap selects the item (owned and locked ones) rather than opening its info card.
    bool isAvailable = false;
    SelectCallback onSelect;
    BuyCallback onBuy;
    InfoClickCallback onInfoClick;

    // What the tag and the info card say beyond the slot's state: the item's name and the level that
    // unlocks it (the record's 0-based level; shown the way a player counts, as the menu does).
    void SetDetails(std::string name, int levelToUnlock);

    void InitSkin(int itemId, int cost, bool isBuyed, bool isSelected, bool canBuy, bool buyForAds, bool hasVideo,
                  const Texture* iconSprite, SelectCallback selectCallback, BuyCallback buyCallback,
                  InfoClickCallback infoClickCallback);
    // The pictures of the unit row take iconColor.
    void InitUnit(int itemId, int cost, bool isBuyed, bool isSelected, bool canBuy, bool buyForAds, bool hasVideo,
                  Color iconColor, const Texture* iconSprite, SelectCallback selectCallback, BuyCallback buyCallback,
                  InfoClickCallback infoClickCallback);
    // The swatch takes iconColor, its outline iconOutlineColor.
    void InitMap(int itemId, int cost, bool isBuyed, bool isSelected, bool canBuy, bool buyForAds, bool hasVideo,
                 Color iconColor, Color iconOutlineColor, const Texture* iconSprite, SelectCallback selectCallback,
                 BuyCallback buyCallback, InfoClickCallback infoClickCallback);
    // What every kind shares: the state, the callbacks and which parts show.
    void Init(int itemId, int cost, bool isBuyed, bool isSelected, bool canBuy, bool buyForAds, bool hasVideo,
              SelectCallback selectCallback, BuyCallback buyCallback, InfoClickCallback infoClickCallback);

    // The slot's tap: opens the info card of an item for sale (a second tap closes it), or selects it.
    void Select();
    // The info card's buy button.
    void Buy();
    // Logs "BuyingSuccess" and plays the burst.
    void BuySuccessful();
    void ActiveInfoPopup(bool active);

    // Hides the slot (a slot with no item of its kind).
    void SetShown(bool shown);
    bool shown() const;
    bool infoPopupShown() const;
    UiButton& button() { return *slot_.button; }

private:
    // The item picture kinds: one picture, or the row of unit pictures.
    void showPictures(bool single);
    void playBurst();

    ui::ScreenContext& ctx_;
    ui::Button slot_;
    ui::Button buyButton_;  // Shop.Buy, on the info card
    UiText* nameText_ = nullptr;
    UiImage* selectedFrame_ = nullptr;
    UiPanel* ownedTag_ = nullptr;
    UiPanel* lockTag_ = nullptr;
    UiPanel* tagRow_ = nullptr;
    SceneObject* effectLayer_ = nullptr;
    std::string name_;
    int levelToUnlock_ = 0;
    bool isSelected_ = false;
};

}  // namespace territory
