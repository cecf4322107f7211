/*
 * Runs the shop: three tabs of item slots that are built once and then refilled from the catalogue
 * and the user record. A tap goes through select or buy, which changes the record, and update then
 * reads everything back, so ownership and selection are never stored here. Ad items take a detour:
 * the purchase is finished in videoComplete once the video reports its result. Init supplies the
 * ad service and hides the spare slots, and OpenShop shows the whole on the skins tab.
 */
#include "screens/ShopController.h"

#include <algorithm>

#include "engine/Log.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "presentation/CastomisationItemSO.h"
#include "screens/ShopArt.h"
#include "screens/UnlockItemUIArt.h"
#include "services/Ads.h"
#include "services/AnalyticsManager.h"
#include "services/Audio.h"

namespace territory {

namespace {

using Tab = ShopController::Tab;

// The shop between the coin counter at the top and the menu's tabs at the bottom, in canvas units.
constexpr float kTopMargin = 168;  // from the canvas's top edge down to the shop's card
constexpr float kFloorY = 226;     // from the canvas's bottom edge up to the card's foot, without a banner
constexpr float2 kContentSize{1040, 1526};
constexpr float kCategoryY = -84;  // the category buttons' centres, from the card's top
constexpr float2 kCategorySize{318, 118};
constexpr float kCategoryPitch = 334;
constexpr float kGridTop = 168;  // from the card's top
constexpr float kSlotPitch = 334;
constexpr float2 kSlotSize{314, 316};
// A whole division: kSlotsPerTab has to be a multiple of kColumns, or the last, partly filled row
// is not counted in the grid's height.
constexpr int kRows = ShopController::kSlotsPerTab / ShopController::kColumns;

constexpr Color kChosenCategory = ui::colors::paper;
constexpr Color kOtherCategory{0.84f, 0.74f, 0.56f, 1};

int px(float units) { return static_cast<int>(units + 0.5f); }

const Texture* categoryFace(bool chosen) {
    return ui::roundedBox(px(kCategorySize.x), px(kCategorySize.y), 40, chosen ? kChosenCategory : kOtherCategory,
                          ui::colors::border, 4, true);
}

// Keeps the shop's card fitted above its floor after every frame's changes (a banner moving the floor).
class FloorFitter final : public SceneObject {
public:
    explicit FloorFitter(ShopController& shop) : shop_(shop) {}

protected:
    void lateUpdate(float) override { shop_.fitToFloor(); }

private:
    ShopController& shop_;
};

// Looked up on each use and possibly null. The helpers below that reach through it do not check,
// so their callers must.
UserDataManager* user() { return UserDataManager::Instance; }

// Null means there is no assets manager. Otherwise the pointer leads to a list held elsewhere, not
// to a copy.
const std::vector<CastomisationItemSO>* recordsOf(Tab tab) {
    const AssetsManager* assets = AssetsManager::Instance;
    if (assets == nullptr) return nullptr;
    switch (tab) {
    case Tab::Skins: return &assets->GetAllSkins();
    case Tab::Units: return &assets->GetAllUnits();
    case Tab::Maps: return &assets->GetAllMaps();
    }
    return nullptr;
}

// Searches by item id, which need not match the item's position in the list or its slot.
const CastomisationItemSO* recordOf(Tab tab, int id) {
    const AssetsManager* assets = AssetsManager::Instance;
    if (assets == nullptr) return nullptr;
    switch (tab) {
    case Tab::Skins: return assets->GetSkinData(id);
    case Tab::Units: return assets->GetUnitData(id);
    case Tab::Maps: return assets->GetMapData(id);
    }
    return nullptr;
}

// Needs a user record, as do currentOf and choose.
bool owns(Tab tab, int id) {
    switch (tab) {
    case Tab::Skins: return user()->HasSkin(id);
    case Tab::Units: return user()->HasUnit(id);
    case Tab::Maps: return user()->HasMap(id);
    }
    return false;
}

int currentOf(Tab tab) {
    switch (tab) {
    case Tab::Skins: return user()->GetCurrentSkinId();
    case Tab::Units: return user()->GetCurrentUnitId();
    case Tab::Maps: return user()->GetCurrentMapId();
    }
    return -1;
}

void choose(Tab tab, int id) {
    switch (tab) {
    case Tab::Skins: user()->ChangeCurrentSkin(id); break;
    case Tab::Units: user()->ChangeCurrentUnit(id); break;
    case Tab::Maps: user()->ChangeCurrentMap(id); break;
    }
}

// The colour the player's units wear on the map: the main shade of their selected map.
Color playerColour() {
    const AssetsManager* assets = AssetsManager::Instance;
    // Without assets, a record or any maps, the units fall back to the fixed blue below.
    if (assets != nullptr && user() != nullptr && !assets->mapDatas.empty()) {
        if (const CastomisationItemSO* map = assets->GetMapData(user()->GetCurrentMapId())) return map->iconSecondColor;
    }
    return {0.29f, 0.36f, 1, 1};
}

}  // namespace

ShopController::ShopController(ui::ScreenContext& ctx, IPopups* popupService) : popups(popupService), ctx_(ctx) {
    // Has to come before the lookups that follow, which ask for these pictures by name.
    ui::registerShopPictures();
    skinSoonIcon = ui::picture("shop_skin_soon");
    unitSoonIcon = ui::picture("shop_unit_soon");
    mapSoonIcon = ui::picture("shop_map_soon");

    root_ = &ctx.canvas.create<UiPanel>("Shop");
    root_->fill();
    // A panel without size that only marks a height: fitToFloor reads its y, so raising it makes
    // the card shrink.
    floor_ = &ui::panel(ctx, "shopFloor", root_, {0.5f, 0}, {0, kFloorY}, {0, 0});
    content_ = &ui::card(ctx, "shopCard", root_, {0.5f, 1}, {0, -kTopMargin}, kContentSize);
    // Pivoted on its top edge, the card keeps its distance from the coin counter when it is
    // scaled; only the foot moves up.
    content_->pivot = {0.5f, 1};

    // Must follow the order of Tab's values, because slots() uses the tab's value as an index into
    // categories_.
    const struct {
        Tab tab;
        const char* name;
        const char* label;
        Sprite icon;
        Color tint;
    } kinds[] = {
        {Tab::Skins, "Shop.Skins", "Skins", {"skin_crown", "", 0}, ui::colors::white},
        {Tab::Units, "Shop.Units", "Units", {"unit_soldier", "units", 0}, ui::colors::blue},
        {Tab::Maps, "Shop.Maps", "Maps", {"map_icon", "", 0}, ui::colors::green},
    };
    for (int k = 0; k < 3; ++k) {
        Category& c = categories_[static_cast<std::size_t>(k)];
        c.tab = kinds[k].tab;
        const Texture* icon = ui::spriteTexture(ctx.content, kinds[k].icon);
        if (c.tab == Tab::Maps) icon = ui::tintable(icon);
        // A local copy for the click action to capture by value, so it does not depend on the
        // loop's variables.
        const Tab tab = c.tab;
        c.button = ui::button(ctx, kinds[k].name, content_, {0.5f, 1},
                              {kCategoryPitch * static_cast<float>(k - 1), kCategoryY}, kCategorySize, kinds[k].label,
                              ui::ButtonLook::Ghost, [this, tab] { selectTab(tab); }, icon);
        c.button.labelFontSize = ui::fonts::button * 0.86f;
        c.button.label->color = ui::colors::ink;
        // Set again because the font size was changed after the button had been built with this
        // label.
        ui::setLabel(c.button, kinds[k].label);
        if (c.button.icon != nullptr) c.button.icon->color = kinds[k].tint;
        c.highlight = &ui::image(ctx, "categoryBack", c.button.button, {0.5f, 0}, {0, 22}, {170, 14},
                                 ui::roundedBox(170, 14, 7, ui::colors::gold, {0, 0, 0, 0}, 0, false));
        c.highlight->preserveAspect = false;

        // The position is that of the grid's centre, so half the grid's height is added below
        // kGridTop: four rows, for example, give -168 - 668 = -836.
        c.container = &ui::panel(ctx, "shopGrid", content_, {0.5f, 1},
                                 {0, -kGridTop - kSlotPitch * kRows * 0.5f}, {kSlotPitch * kColumns, kSlotPitch * kRows});
    }
    // Over every grid, so a burst flies over the neighbouring slots.
    effects_ = &ui::panel(ctx, "shopEffects", content_, {0.5f, 1}, {0, -kGridTop - kSlotPitch * kRows * 0.5f},
                          {kSlotPitch * kColumns, kSlotPitch * kRows});
    // A second loop, because the slots need the effects panel, and that panel has to be made after
    // all three grids to lie above them.
    for (Category& c : categories_) {
        for (int i = 0; i < kSlotsPerTab; ++i) {
            const int column = i % kColumns;
            const int row = i / kColumns;
            // Rows are counted from the top while y grows upwards. In a grid of three columns and
            // four rows, slot 4 is column 1, row 1, and lands at (0, 167). Subtracting 1 from the
            // column centres the grid only while there are three columns.
            const float2 at{kSlotPitch * static_cast<float>(column - 1),
                            kSlotPitch * (static_cast<float>(kRows - 1) * 0.5f - static_cast<float>(row))};
            c.items.push_back(std::make_unique<ShopItemUI>(ctx, c.container, effects_, i, at, kSlotSize));
        }
        c.container->hide();
    }
    ctx.canvas.create<FloorFitter>("shopFit", root_, *this);
    root_->hide();
}

ShopController::~ShopController() = default;

// The ad service may be null; buy then treats every ad item as having no video ready.
void ShopController::Init(IRewardedAd* rewardedAd) {
    rewardedAd_ = rewardedAd;
    for (Category& c : categories_) {
        const std::vector<CastomisationItemSO>* records = recordsOf(c.tab);
        // With no catalogue the count is 0 and every slot is hidden; with more records than slots
        // the loop below does nothing, and update leaves out the surplus.
        const int count = records != nullptr ? static_cast<int>(records->size()) : 0;
        // The refresh only ever fills the slots the catalogue has, so these stay hidden.
        for (int i = count; i < kSlotsPerTab; ++i) c.items[static_cast<std::size_t>(i)]->SetShown(false);
    }
}

void ShopController::OpenShop() {
    root_->show();
    // Done here as well as in FloorFitter, so the card has its scale before the first lateUpdate.
    fitToFloor();
    SelectSkins();
}

void ShopController::SelectSkins() { selectTab(Tab::Skins); }
void ShopController::SelectUnits() { selectTab(Tab::Units); }
void ShopController::SelectMaps() { selectTab(Tab::Maps); }

// Refills the tab even if it was already chosen. Changes made in one tab can show in another, as a
// newly selected map recolours the units, and the hidden tab only catches up when it is selected
// here.
void ShopController::selectTab(Tab tab) {
    tab_ = tab;
    for (Category& c : categories_) {
        const bool chosen = c.tab == tab;
        c.container->setActive(chosen);
        c.highlight->setActive(chosen);
        c.button.button->background->image = categoryFace(chosen);
        c.button.label->color = chosen ? ui::colors::ink : Color{ui::colors::ink.r, ui::colors::ink.g, ui::colors::ink.b, 0.7f};
    }
    update(tab);
}

// The flag is ignored in all three: each call refills the whole tab.
void ShopController::UpdateSkins(bool) { update(Tab::Skins); }
void ShopController::UpdateUnits(bool) { update(Tab::Units); }
void ShopController::UpdateMaps(bool) { update(Tab::Maps); }

// Rewrites every used slot from the catalogue and the record, so it can be called after any
// change. Slots are filled in catalogue order, starting at 0.
void ShopController::update(Tab tab) {
    Category& c = category(tab);
    const std::vector<CastomisationItemSO>* records = recordsOf(tab);
    // Leaves the slots as they were.
    if (records == nullptr || user() == nullptr) {
        Log::error("The shop has no catalogue or no user record to show");
        return;
    }
    const int level = user()->GetUserLevel();
    const int current = currentOf(tab);
    const Color team = playerColour();
    const int count = std::min(static_cast<int>(records->size()), kSlotsPerTab);
    for (int i = 0; i < count; ++i) {
        const CastomisationItemSO& item = (*records)[static_cast<std::size_t>(i)];
        ShopItemUI& slot = *c.items[static_cast<std::size_t>(i)];
        const bool isBuyed = owns(tab, item.id);
        // Ownership comes first, so an item that is current in the record but not owned is not
        // marked as selected.
        const bool isSelected = isBuyed && item.id == current;
        // An item owned before its level (a level reward, an ad item) is shown as owned, not as to come.
        const bool locked = !isBuyed && level < item.levelToUnlock;
        // Exactly one of isBuyed, locked and canBuy holds. An item for level 5 is locked at level
        // 4 and on sale at level 5. The price plays no part here; buy compares it with the coins
        // when the slot is tapped.
        const bool canBuy = !isBuyed && !locked;
        // The shop always offers ad items as if a video were there; a missing one shows the failure popup.
        const bool hasVideo = true;
        slot.SetDetails(item.castomisationName, item.levelToUnlock);
        switch (tab) {
        case Tab::Skins:
            slot.InitSkin(item.id, item.cost, isBuyed, isSelected, canBuy, item.buyForAds, hasVideo,
                          locked ? skinSoonIcon : ui::spriteTexture(ctx_.content, item.icon),
                          [this](int id) { SelectSkin(id); }, [this](int id, ShopItemUI& s) { BuySkin(id, s); },
                          [this] { SkinInfoClick(); });
            break;
        case Tab::Units:
            // Unit pictures are painted white to take their side's colour: here the player's own.
            slot.InitUnit(item.id, item.cost, isBuyed, isSelected, canBuy, item.buyForAds, hasVideo,
                          locked ? iconSoonColor : team,
                          locked ? unitSoonIcon : ui::spriteTexture(ctx_.content, item.icon),
                          [this](int id) { SelectUnit(id); }, [this](int id, ShopItemUI& s) { BuyUnit(id, s); },
                          [this] { UnitInfoClick(); });
            break;
        case Tab::Maps:
            // A locked map gets a white tint, which leaves the grey picture as painted, but keeps
            // the item's own outline colour.
            slot.InitMap(item.id, item.cost, isBuyed, isSelected, canBuy, item.buyForAds, hasVideo,
                         locked ? ui::colors::white : item.iconSecondColor, item.iconOutlineColor,
                         locked ? mapSoonIcon : ui::tintable(ui::spriteTexture(ctx_.content, item.icon)),
                         [this](int id) { SelectMap(id); }, [this](int id, ShopItemUI& s) { BuyMap(id, s); },
                         [this] { MapInfoClick(); });
            break;
        }
        // Brings back a slot that Init hid, should the catalogue have been absent or shorter then.
        slot.SetShown(true);
    }
}

void ShopController::SelectSkin(int id) { select(Tab::Skins, id); }
void ShopController::SelectUnit(int id) { select(Tab::Units, id); }
void ShopController::SelectMap(int id) { select(Tab::Maps, id); }

// Does not check ownership; update only marks the item if the record says it is owned.
void ShopController::select(Tab tab, int id) {
    ctx_.audio.PlaySound(SoundType::Tap);
    if (user() != nullptr) choose(tab, id);
    update(tab);
}

void ShopController::BuySkin(int id, ShopItemUI& slot) { buy(Tab::Skins, id, slot); }
void ShopController::BuyUnit(int id, ShopItemUI& slot) { buy(Tab::Units, id, slot); }
void ShopController::BuyMap(int id, ShopItemUI& slot) { buy(Tab::Maps, id, slot); }

// An info tap opens nothing: like its two neighbours it only refills its tab.
void ShopController::SkinInfoClick() { UpdateSkins(false); }
void ShopController::UnitInfoClick() { UpdateUnits(false); }
void ShopController::MapInfoClick() { UpdateMaps(false); }

// Takes one of two ways: an ad item starts a video and is granted later, in videoComplete; any
// other is paid for and granted before this returns.
void ShopController::buy(Tab tab, int id, ShopItemUI& slot) {
    const CastomisationItemSO* found = recordOf(tab, id);
    if (found == nullptr || user() == nullptr) return;
    // Copied because the video's callback needs the id and the name after this call has returned.
    const CastomisationItemSO item = *found;
    const int coins = user()->GetCoinsCount();
    if (item.buyForAds) {
        // One video at a time comes from the placement itself: the video on screen is no longer ready
        // to show, so a second tap while it plays shows nothing more. The shop keeps no flag of its own,
        // since a video closed before its end reports nothing and would leave such a flag set for good.
        if (rewardedAd_ == nullptr || !rewardedAd_->IsReady()) {
            showVideoFail();
            return;
        }
        // The video may answer after the shop is gone. The callback holds only a weak pointer, so
        // it does not keep the token alive, and it must test it before touching this or the slot.
        std::weak_ptr<bool> alive = alive_;
        // A plain pointer is enough: the slots are made in the constructor and belong to the shop,
        // so the token's check covers them too.
        ShopItemUI* target = &slot;
        rewardedAd_->ShowAd([this, alive, tab, item, target](bool result) {
            if (alive.expired()) return;
            videoComplete(tab, result, item.id, item.castomisationName, *target);
        });
        return;
    }
    // Having exactly the price is enough and leaves 0 coins. A refusal is only logged; the player
    // sees no popup.
    if (coins < item.cost) {
        Log::info("No Money!");
        return;
    }
    ctx_.audio.PlaySound(SoundType::Buying);
    // Reports the balance before the price is taken: with 500 coins and a cost of 200, the log
    // gets 500 and the record 300.
    logPurchase(tab, item, coins);
    user()->SetCoins(coins - item.cost);
    grant(tab, item);
    slot.BuySuccessful();
    update(tab);
}

void ShopController::SkinRewardedVideoComplete(bool result, int itemId, const std::string& castomisationName,
                                               ShopItemUI& slot) {
    videoComplete(Tab::Skins, result, itemId, castomisationName, slot);
}

void ShopController::UnitRewardedVideoComplete(bool result, int itemId, ShopItemUI& slot) {
    videoComplete(Tab::Units, result, itemId, "", slot);
}

void ShopController::MapRewardedVideoComplete(bool result, int itemId, ShopItemUI& slot) {
    videoComplete(Tab::Maps, result, itemId, "", slot);
}

// The second half of an ad purchase, also reached through the three public methods above. It finds
// the item again by id and charges no coins; an unknown id grants nothing.
void ShopController::videoComplete(Tab tab, bool result, int itemId, const std::string& castomisationName,
                                   ShopItemUI& slot) {
    if (!result) {
        showVideoFail();
        return;
    }
    const CastomisationItemSO* found = recordOf(tab, itemId);
    if (found == nullptr || user() == nullptr) return;
    CastomisationItemSO item = *found;
    // Changes only the local copy, and of the steps below only the skin's analytics entry reads
    // the name.
    if (!castomisationName.empty()) item.castomisationName = castomisationName;
    ctx_.audio.PlaySound(SoundType::Buying);
    logPurchase(tab, item, user()->GetCoinsCount());
    grant(tab, item);
    slot.BuySuccessful();
    update(tab);
}

// Adds the item and then makes it the current one, so a purchase is worn at once. Adding comes
// first because only an owned item counts as selected. Needs a user record.
void ShopController::grant(Tab tab, const CastomisationItemSO& item) {
    switch (tab) {
    case Tab::Skins: user()->AddSkin(item.id); break;
    case Tab::Units: user()->AddUnit(item.id); break;
    case Tab::Maps: user()->AddMap(item.id); break;
    }
    choose(tab, item.id);
}

// Needs a user record for the level. Only skins are reported by name.
void ShopController::logPurchase(Tab tab, const CastomisationItemSO& item, int coins) {
    const std::string level = std::to_string(user()->GetUserLevel());
    switch (tab) {
    case Tab::Skins: AnalyticsManager::BuySkin(level, item.castomisationName, std::to_string(coins)); break;
    case Tab::Units: AnalyticsManager::BuyUnit(level, std::to_string(coins)); break;
    case Tab::Maps: AnalyticsManager::BuyMap(level, std::to_string(coins)); break;
    }
}

void ShopController::showVideoFail() {
    if (popups == nullptr) {
        Log::warn("No rewarded video, and no popup to say so");
        return;
    }
    // The action captures this local pointer instead of the shop, so it still works if the popup
    // outlasts the shop.
    IPopups* p = popups;
    const UiAction hide = [p] { p->HideActivePopup(); };
    p->ShowPopup(PopupType::VideoRewardFail, hide, hide, hide);
}

// Scales the card to the room between the top margin and the floor mark, never above full size or
// below half. On a canvas 1920 high with the floor at 226 the room is 1526 and the scale 1;
// raising the floor to 376 leaves 1376 and gives about 0.9. It starts from the unscaled height
// each time, so running it every frame does not add up.
void ShopController::fitToFloor() {
    const float top = ctx_.canvas.size().y - kTopMargin;
    const float room = top - floor_->anchoredPosition.y;
    const float k = std::clamp(room / kContentSize.y, 0.5f, 1.0f);
    content_->setLocalScale({k, k, 1});
}

// Returns every slot of the tab, hidden ones included, in grid order. The pointers stay owned by
// the shop.
std::vector<ShopItemUI*> ShopController::slots(Tab tab) const {
    std::vector<ShopItemUI*> out;
    for (const auto& item : categories_[static_cast<std::size_t>(tab)].items) out.push_back(item.get());
    return out;
}

}  // namespace territory
