// The shop of the main menu: three categories (skins, unit skins, maps), each a grid of twelve slots
// showing the catalogue in its order. An item is owned (and maybe selected), for sale for coins, given
// for a watched rewarded video, or locked until the player's level reaches it. Taps select owned items
// and buy the others through the user record; the grid is rebuilt from the record after every change.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "scene/ScreenInterfaces.h"
#include "screens/ShopItemUI.h"
#include "screens/UiKit.h"

namespace territory {

class IRewardedAd;
struct CastomisationItemSO;

class ShopController {
public:
    // The slots of each category's grid: three columns of four rows.
    static constexpr int kSlotsPerTab = 12;
    static constexpr int kColumns = 3;

    enum class Tab { Skins, Units, Maps };

    // Builds the shop, hidden, on the context's canvas; the video-failure popup goes to popups (none:
    // a failure is only logged).
    explicit ShopController(ui::ScreenContext& ctx, IPopups* popups = nullptr);
    ~ShopController();
    ShopController(const ShopController&) = delete;
    ShopController& operator=(const ShopController&) = delete;

    // The look of locked items: unit pictures take iconSoonColor; skins, units and maps show these.
    Color iconSoonColor{0.36f, 0.34f, 0.42f, 1};
    const Texture* skinSoonIcon = nullptr;
    const Texture* unitSoonIcon = nullptr;
    const Texture* mapSoonIcon = nullptr;
    IPopups* popups;

    // Takes the rewarded-video placement (none: no ad item can be had), and hides for good every slot
    // beyond the number of catalogue records of its kind.
    void Init(IRewardedAd* rewardedAd);
    // Opens on the skins tab.
    void OpenShop();

    // The category buttons: show that tab and refresh it.
    void SelectSkins();
    void SelectUnits();
    void SelectMaps();
    // Rebuild every slot of a tab from the catalogue and the user record (fromAd is not used).
    void UpdateSkins(bool fromAd = false);
    void UpdateUnits(bool fromAd = false);
    void UpdateMaps(bool fromAd = false);

    // The slots' callbacks.
    void SelectSkin(int id);
    void SelectUnit(int id);
    void SelectMap(int id);
    void BuySkin(int id, ShopItemUI& slot);
    void BuyUnit(int id, ShopItemUI& slot);
    void BuyMap(int id, ShopItemUI& slot);
    void SkinInfoClick();
    void UnitInfoClick();
    void MapInfoClick();
    // What a rewarded video for an ad item ended with: true grants the item.
    void SkinRewardedVideoComplete(bool result, int itemId, const std::string& castomisationName, ShopItemUI& slot);
    void UnitRewardedVideoComplete(bool result, int itemId, ShopItemUI& slot);
    void MapRewardedVideoComplete(bool result, int itemId, ShopItemUI& slot);

    // The whole shop, for the main menu's shop tab to show and hide.
    UiPanel& panel() { return *root_; }
    // The line the shop's grid stays above: it moves up with a bottom banner, and the grid shrinks to
    // keep clear of it.
    UiElement& bannerFloor() { return *floor_; }
    // Fits the grid between the top of the screen and the floor (done every frame while shown).
    void fitToFloor();

    Tab currentTab() const { return tab_; }
    // The slots of a tab, in catalogue order.
    std::vector<ShopItemUI*> slots(Tab tab) const;

private:
    struct Category {
        Tab tab;
        ui::Button button;
        UiImage* highlight = nullptr;  // skinBtnBack, unitsBtnBack, mapsBtnBack
        UiPanel* container = nullptr;
        std::vector<std::unique_ptr<ShopItemUI>> items;
    };

    Category& category(Tab tab) { return categories_[static_cast<std::size_t>(tab)]; }
    void selectTab(Tab tab);
    void update(Tab tab);
    // Choosing an owned item of a kind (a locked one is refused by the user record).
    void select(Tab tab, int id);
    // Buying one item of a kind: the coin purchase or the rewarded video, then the grant.
    void buy(Tab tab, int id, ShopItemUI& slot);
    void videoComplete(Tab tab, bool result, int itemId, const std::string& castomisationName, ShopItemUI& slot);
    void grant(Tab tab, const CastomisationItemSO& item);
    void logPurchase(Tab tab, const CastomisationItemSO& item, int coins);
    void showVideoFail();

    ui::ScreenContext& ctx_;
    IRewardedAd* rewardedAd_ = nullptr;
    UiPanel* root_ = nullptr;
    UiPanel* content_ = nullptr;
    UiPanel* floor_ = nullptr;
    UiPanel* effects_ = nullptr;
    std::array<Category, 3> categories_;
    Tab tab_ = Tab::Skins;
    // Lets a video that ends after the shop is gone call nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace territory
