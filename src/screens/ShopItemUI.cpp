/*
 * Builds a shop slot once from UI parts, then switches those parts on and off as the item's state
 * changes. The constructor makes the faces, tags, pictures and info card; InitSkin, InitUnit and
 * InitMap set the pictures and pass the shared state to Init, which picks the tag, its text and
 * what a tap does. SetDetails has to run before them, because Init writes the unlock level into
 * the tag. A tap runs Select, which either reports the choice through onSelect or opens the card,
 * whose button runs Buy. The purchase burst runs on tweens owned by the slot.
 */
#include "screens/ShopItemUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "screens/ShopArt.h"
#include "screens/UnlockItemUIArt.h"

namespace territory {

namespace {

constexpr float2 kCentre{0.5f, 0.5f};
// The slot's parts, in canvas units from the slot's centre, for a slot of about 300x310.
constexpr float kTagHeight = 70;
constexpr float kTagInset = 16;
constexpr float kTagIcon = 54;
constexpr float kPictureY = 34;
constexpr float kPicture = 176;
constexpr float kUnitSide = 100;
constexpr float kUnitMiddle = 124;
constexpr float kMark = 66;
constexpr float kBurstTime = 0.7f;
constexpr int kParticles = 14;

constexpr Color kForSaleFace = ui::colors::paper;
constexpr Color kOwnedFace{0.99f, 0.91f, 0.68f, 1};
constexpr Color kLockedShade{0.30f, 0.30f, 0.38f, 0.30f};
constexpr Color kSelectedFace{0.88f, 0.96f, 0.80f, 1};
constexpr Color kSelectedGreen = ui::colors::green;
constexpr Color kPriceTag{1.0f, 0.86f, 0.45f, 1};
constexpr Color kAdTag{0.86f, 0.92f, 1.0f, 1};
constexpr Color kLockTag{0.80f, 0.74f, 0.64f, 1};
constexpr Color kOwnedTag = ui::colors::paper;
constexpr Color kInkSoft{0.23f, 0.15f, 0.09f, 0.8f};

// Rounds to the nearest whole pixel, since the picture makers are given integer sizes while the
// layout is in floats.
int px(float units) { return static_cast<int>(std::lround(units)); }

// The corner radius is half the height, 35 of 70, so the ends come out as half circles at any
// width above 70.
const Texture* pill(float width, Color fill) {
    return ui::roundedBox(px(width), px(kTagHeight), px(kTagHeight * 0.5f), fill, ui::colors::border, 3, false);
}

// A tag of the slot's foot: a pill with its icon at the left; the text is the slot's one cost text.
UiPanel& tag(ui::ScreenContext& ctx, const char* name, SceneObject* row, float width, Color fill, const Texture* icon) {
    UiPanel& p = ui::panel(ctx, name, row, kCentre, {0, 0}, {width, kTagHeight});
    p.background = UiBackground{ui::colors::white, pill(width, fill)};
    p.raycastTarget = false;
    if (icon != nullptr) {
        ui::image(ctx, "tagIcon", &p, {0, 0.5f}, {kTagIcon * 0.5f + 12, 0}, {kTagIcon, kTagIcon}, icon);
    }
    return p;
}

}  // namespace

ShopItemUI::ShopItemUI(ui::ScreenContext& ctx, SceneObject* parent, SceneObject* effectLayer, int index,
                       float2 position, float2 size)
    : ctx_(ctx), effectLayer_(effectLayer) {
    // Comes before the lookups by name below, so that the shop's pictures can be found.
    ui::registerShopPictures();
    selectedSprite = ui::picture("shop_selected");
    unSelectedSprite = ui::picture("shop_unselected");

    // The tap callback holds this, which stays valid because a slot can be neither copied nor
    // moved.
    slot_ = ui::button(ctx, "Shop.Slot" + std::to_string(index), parent, kCentre, position, size, "0",
                       ui::ButtonLook::Ghost, [this] { Select(); });
    UiButton& slot = *slot_.button;
    slot.background =
        UiBackground{ui::colors::white, ui::roundedBox(px(size.x), px(size.y), 36, kForSaleFace, ui::colors::border, 4, true)};

    // Drawn back to front: the faces, the tag, the pictures, the marks, the info card.
    selectedBack = &ui::image(ctx, "selectedBack", &slot, kCentre, {0, 0}, size,
                              ui::roundedBox(px(size.x), px(size.y), 36, kOwnedFace, ui::colors::border, 4, true));
    selectedBack->preserveAspect = false;
    // The shade covers just the face: a box with a shadow stands a little inside its picture, higher
    // than its middle, leaving the shadow room below.
    const float margin = std::clamp(std::min(size.x, size.y) * 0.05f, 5.0f, 16.0f);
    // For a slot of 300x310 the margin is 300 * 0.05 = 15, within the 5 to 16 limits, so the face
    // is 270x280 and its shade sits 9 units above the middle.
    const float2 face{size.x - 2 * margin, size.y - 2 * margin};
    selectedBackSoon = &ui::image(ctx, "selectedBackSoon", &slot, kCentre, {0, 0.6f * margin}, face,
                                  ui::roundedBox(px(face.x), px(face.y), 32, kLockedShade, {0, 0, 0, 0}, 0, false));
    selectedBackSoon->preserveAspect = false;
    selectedFrame_ = &ui::image(ctx, "selectedFrame", &slot, kCentre, {0, 0}, size,
                                ui::roundedBox(px(size.x), px(size.y), 36, kSelectedFace, kSelectedGreen, 8, true));
    selectedFrame_->preserveAspect = false;

    // On a slot 300 wide the tags are 268 wide. The row's centre lies 16 + 35 + 4 = 55 above the
    // slot's bottom edge, so a tag reaches from 20 to 90.
    const float tagWidth = size.x - 2 * kTagInset;
    tagRow_ = &ui::panel(ctx, "tagRow", &slot, {0.5f, 0}, {0, kTagInset + kTagHeight * 0.5f + 4}, {tagWidth, kTagHeight});
    // The five tags lie on top of each other in the row; Init chooses which show.
    buyBtn = &tag(ctx, "buyBtn", tagRow_, tagWidth, kPriceTag, ui::picture("coin"));
    buyForAdsBtn = &tag(ctx, "buyForAdsBtn", tagRow_, tagWidth, kAdTag, ui::picture("shop_video"));
    buyForAdsNoVideoBtn = &tag(ctx, "buyForAdsNoVideoBtn", tagRow_, tagWidth, kLockTag, ui::picture("shop_video_off"));
    lockTag_ = &tag(ctx, "lockTag", tagRow_, tagWidth, kLockTag, ui::picture("lock"));
    ownedTag_ = &tag(ctx, "ownedTag", tagRow_, tagWidth, kOwnedTag, nullptr);
    // The kit's label becomes the tag's text, the first text of the slot, which the control interface reads.
    costTxt = slot_.label;
    // Moved into the row after the tags are made, so the text is drawn over their pills. One label
    // serves them all, which is why Init rewrites its text, colour and offset on each refresh.
    costTxt->setParent(tagRow_, false);
    costTxt->place(kCentre, {kTagIcon * 0.5f, 0}, {tagWidth - kTagIcon - 16, kTagHeight});
    costTxt->fontSize = ui::fonts::small;
    costTxt->color = ui::colors::ink;

    // Drawn before the icon and about 192.5 units wide against 176, so a rim of some 8 units can
    // show on every side.
    iconOutline = &ui::image(ctx, "iconOutline", &slot, kCentre, {0, kPictureY}, {kPicture * 1.094f, kPicture * 1.094f},
                             nullptr);
    icon = &ui::image(ctx, "icon", &slot, kCentre, {0, kPictureY}, {kPicture, kPicture}, nullptr);
    // Three of the unit: two behind at the sides, one in front in the middle.
    const float2 row[3] = {{-88, kPictureY - 6}, {88, kPictureY - 6}, {0, kPictureY + 8}};
    const float rowSize[3] = {kUnitSide, kUnitSide, kUnitMiddle};
    for (int i = 0; i < 3; ++i) {
        // The order of the row array is the drawing order: the larger middle unit comes last and
        // overlaps the two at the sides.
        unitIcons.push_back(&ui::image(ctx, "unitIcon", &slot, kCentre, row[i], {rowSize[i], rowSize[i]}, nullptr));
    }
    // Anchored to the top right corner; the 66-unit mark keeps 10 units from both edges.
    selectedIcon = &ui::image(ctx, "selectedIcon", &slot, {1, 1}, {-kMark * 0.5f - 10, -kMark * 0.5f - 10},
                              {kMark, kMark}, unSelectedSprite);

    // The info card over the slot's picture: the item's name and its buy button.
    const float2 cardSize{size.x - 20, size.y - kTagHeight - kTagInset - 22};
    // On a 300x310 slot the card is 280x202 and hangs 10 below the top edge. Its bottom is then 98
    // above the slot's bottom, which leaves the tag, ending at 90, readable below an open card.
    infoPopup = &ui::panel(ctx, "infoPopup", &slot, {0.5f, 1}, {0, -10 - cardSize.y * 0.5f}, cardSize);
    infoPopup->background = UiBackground{
        ui::colors::white, ui::roundedBox(px(cardSize.x), px(cardSize.y), 30, ui::colors::parchment, ui::colors::gold, 6, false)};
    infoPopup->raycastTarget = false;
    nameText_ = &ui::text(ctx, "Shop.ItemName", infoPopup, {0.5f, 1}, {0, -46}, {cardSize.x - 20, 60}, "",
                          ui::fonts::small, ui::colors::ink);
    // The button covers 14 to 122 above the card's bottom. On a card 202 high that puts its top 80
    // below the card's top, just clear of the name, which ends at 76; a lower slot would make the
    // two overlap.
    buyButton_ = ui::button(ctx, "Shop.Buy", infoPopup, {0.5f, 0}, {0, 68}, {cardSize.x - 40, 108}, "0",
                            ui::ButtonLook::Gold, [this] { Buy(); }, ui::picture("coin"));
    infoPopup->hide();

}

// The burst's tweens hold this and pointers to the particles, so they must not outlive the slot.
ShopItemUI::~ShopItemUI() { ctx_.tweens.killAll(this); }

// Stores the level without touching the tag; the new level appears at the next Init.
void ShopItemUI::SetDetails(std::string name, int levelToUnlock) {
    name_ = std::move(name);
    levelToUnlock_ = levelToUnlock;
    nameText_->text = name_;
}

// Has to follow Init, which turns the single icon on whatever the kind. Before it, a unit row
// would end up with the single picture on top.
void ShopItemUI::showPictures(bool single) {
    icon->setActive(single);
    for (UiImage* unit : unitIcons) unit->setActive(!single);
}

void ShopItemUI::InitSkin(int itemId, int cost, bool isBuyed, bool isSelected, bool canBuy, bool buyForAds,
                          bool hasVideo, const Texture* iconSprite, SelectCallback selectCallback,
                          BuyCallback buyCallback, InfoClickCallback infoClickCallback) {
    icon->texture = iconSprite;
    icon->color = ui::colors::white;
    iconOutline->setActive(false);
    Init(itemId, cost, isBuyed, isSelected, canBuy, buyForAds, hasVideo, std::move(selectCallback),
         std::move(buyCallback), std::move(infoClickCallback));
    showPictures(true);
}

void ShopItemUI::InitUnit(int itemId, int cost, bool isBuyed, bool isSelected, bool canBuy, bool buyForAds,
                          bool hasVideo, Color iconColor, const Texture* iconSprite, SelectCallback selectCallback,
                          BuyCallback buyCallback, InfoClickCallback infoClickCallback) {
    const bool locked = !isBuyed && !canBuy;
    // Both the row and the single icon get the picture, since the locked state decides afterwards
    // which of them shows.
    for (UiImage* unit : unitIcons) {
        unit->texture = iconSprite;
        unit->color = iconColor;
    }
    icon->texture = iconSprite;
    icon->color = iconColor;
    iconOutline->setActive(false);
    Init(itemId, cost, isBuyed, isSelected, canBuy, buyForAds, hasVideo, std::move(selectCallback),
         std::move(buyCallback), std::move(infoClickCallback));
    // The row of units for an item on offer or owned; the single picture for one still locked.
    showPictures(locked);
}

void ShopItemUI::InitMap(int itemId, int cost, bool isBuyed, bool isSelected, bool canBuy, bool buyForAds,
                         bool hasVideo, Color iconColor, Color iconOutlineColor, const Texture* iconSprite,
                         SelectCallback selectCallback, BuyCallback buyCallback, InfoClickCallback infoClickCallback) {
    const bool locked = !isBuyed && !canBuy;
    icon->texture = iconSprite;
    icon->color = iconColor;
    iconOutline->setActive(!locked);
    // A locked map has its outline hidden, so no silhouette is made for it.
    iconOutline->texture = locked ? nullptr : ui::silhouette(iconSprite, 6);
    iconOutline->color = iconOutlineColor;
    Init(itemId, cost, isBuyed, isSelected, canBuy, buyForAds, hasVideo, std::move(selectCallback),
         std::move(buyCallback), std::move(infoClickCallback));
    showPictures(true);
}

void ShopItemUI::Init(int itemId, int cost, bool isBuyed, bool isSelected, bool canBuy, bool buyForAds, bool hasVideo,
                      SelectCallback selectCallback, BuyCallback buyCallback, InfoClickCallback infoClickCallback) {
    id = itemId;
    onSelect = std::move(selectCallback);
    onBuy = std::move(buyCallback);
    onInfoClick = std::move(infoClickCallback);
    // Ownership wins: an item that is marked selected but not owned is not shown as selected.
    isSelected_ = isBuyed && isSelected;
    const bool locked = !isBuyed && !canBuy;
    // An ad item is obtainable before its level, so its tap opens the info card like any item for sale.
    const bool forAd = !isBuyed && buyForAds;
    // Expects canBuy to be false for an owned item; otherwise its tap would open the card instead
    // of selecting it. A locked ad item has canBuy false but forAd true, so its tap opens the card
    // too.
    isAvailable = !canBuy && !forAd;

    // An unowned ad item shows one of the two video tags depending on hasVideo, even while its
    // level is not reached; the lock tag is left for locked items without an ad.
    buyBtn->setActive(canBuy && !buyForAds);
    buyForAdsBtn->setActive(forAd && hasVideo);
    buyForAdsNoVideoBtn->setActive(forAd && !hasVideo);
    lockTag_->setActive(locked && !forAd);
    ownedTag_->setActive(isBuyed);
    // The owned face also lies under a locked item, where selectedBackSoon shades it. An unowned
    // item with canBuy true shows the slot's own paper face instead.
    selectedBack->setActive(!canBuy || isBuyed);
    selectedBackSoon->setActive(!isBuyed && !canBuy);
    selectedFrame_->setActive(isSelected_);
    // A refresh closes the card, so Select has to open it after calling onInfoClick, not before.
    ActiveInfoPopup(false);
    icon->setActive(true);
    selectedIcon->setActive(isBuyed);
    selectedIcon->texture = isSelected_ ? selectedSprite : unSelectedSprite;

    if (isBuyed) {
        costTxt->text = isSelected_ ? "selected" : "owned";
        // Redrawn at the row's width, the one the tag was built with, so just the colour changes
        // between selected and owned.
        ownedTag_->background->image = pill(tagRow_->sizeDelta.x, isSelected_ ? kSelectedGreen : kOwnedTag);
    } else if (forAd) {
        costTxt->text = "ad";
    } else if (locked) {
        // The stored level counts from 0, so a stored 4 reads "Level 5".
        costTxt->text = "Level " + std::to_string(levelToUnlock_ + 1);
    } else {
        costTxt->text = std::to_string(cost);
    }
    // Owned tags carry no icon, so their text takes the whole pill.
    costTxt->anchoredPosition.x = isBuyed ? 0 : kTagIcon * 0.5f;
    // White is for the green selected pill; the softer ink marks a locked item that no video can
    // give.
    costTxt->color = isSelected_ ? ui::colors::white : (locked && !forAd ? kInkSoft : ui::colors::ink);

    // Coins buy on gold, a video on the blue of the ad tag.
    const float2 buySize = buyButton_.button->sizeDelta;
    // Set again on each refresh because the same slot can change between a coin item and an ad
    // item.
    buyButton_.button->background->image =
        ui::buttonFace(px(buySize.x), px(buySize.y), forAd ? ui::ButtonLook::Secondary : ui::ButtonLook::Gold);
    ui::setLabel(buyButton_, forAd ? "Watch" : std::to_string(cost));
    buyButton_.icon->texture = ui::picture(forAd ? "shop_video" : "coin");
}

// Acts on the state left by the last Init. The changes made here to the tags, faces and pictures
// are temporary: the next Init sets those parts again.
void ShopItemUI::Select() {
    if (!isAvailable) {
        // Read before the callback, because the refresh closes the card and a second tap would
        // then look like a first one and reopen it.
        const bool wasOpen = infoPopupShown();
        // The tab's refresh closes every info card, this one's too.
        if (onInfoClick) onInfoClick();
        // Closes the card here as well, in case the callback is empty or left it open.
        if (wasOpen) {
            ActiveInfoPopup(false);
            return;
        }
        // Done after the callback, whose refresh turns these pictures back on. They are hidden so
        // that they do not show around or through the card.
        icon->setActive(false);
        for (UiImage* unit : unitIcons) unit->setActive(false);
        iconOutline->setActive(false);
        selectedBack->setActive(false);
        ActiveInfoPopup(true);
        return;
    }
    // Shows the mark at once, before the owner answers. The green frame, the tag's text and
    // isSelected_ are left alone; they change in Init.
    buyBtn->setActive(false);
    selectedBack->setActive(true);
    selectedBackSoon->setActive(false);
    selectedIcon->setActive(true);
    selectedIcon->texture = selectedSprite;
    // Passes on just the id; whether the choice is accepted is decided by the receiver.
    if (onSelect) onSelect(id);
}

void ShopItemUI::Buy() {
    // Hands over the slot itself, so the receiver can call BuySuccessful on the right one once the
    // purchase is done.
    if (onBuy) onBuy(id, *this);
}

void ShopItemUI::BuySuccessful() {
    Log::info("BuyingSuccess");
    playBurst();
}

void ShopItemUI::ActiveInfoPopup(bool active) { infoPopup->setActive(active); }

void ShopItemUI::SetShown(bool shown) { slot_.button->setActive(shown); }

bool ShopItemUI::shown() const { return slot_.button->activeSelf(); }

bool ShopItemUI::infoPopupShown() const { return infoPopup->activeSelf(); }

void ShopItemUI::playBurst() {
    // A burst still running is dropped first; otherwise two sets of tweens would pull the same
    // particles, and the old one's end would clear playing during the new burst.
    ctx_.tweens.killAll(this);
    buyEffect.playing = true;
    ++buyEffect.plays;
    const float2 from = slot_.button->anchoredPosition + float2{0, kPictureY};
    // Made on the first purchase: most slots are never bought from.
    while (buyEffect.particles.size() < static_cast<std::size_t>(kParticles)) {
        // Even places become coins and odd ones sparkles, seven of each. The vector then stays at
        // fourteen and later bursts reuse the images.
        const bool coin = buyEffect.particles.size() % 2 == 0;
        buyEffect.particles.push_back(&ui::image(ctx_, "buyEffect", effectLayer_, kCentre, from, {60, 60},
                                                 ui::picture(coin ? "coin" : "shop_sparkle")));
    }
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    for (int i = 0; i < kParticles; ++i) {
        UiImage* p = buyEffect.particles[static_cast<std::size_t>(i)];
        // Evenly round the slot, each a little off its neighbours' distance, so the burst looks loose.
        const float angle = kTurn * (static_cast<float>(i) + 0.3f * static_cast<float>(i % 3)) / kParticles;
        // Cycles through 150, 285, 240 and 195 units for i = 0 to 3, so neighbours never fly
        // equally far.
        const float reach = 150.0f + 45.0f * static_cast<float>((i * 7) % 4);
        const float2 to = from + float2{std::cos(angle) * reach, std::sin(angle) * reach};
        // Follows the same even and odd split as the pictures: coins 58 units, sparkles 76.
        const float size = i % 2 == 0 ? 58.0f : 76.0f;
        p->setActive(true);
        // Puts back everything a previous burst changed, as a reused particle ended far out, faded
        // and enlarged, or was stopped partway.
        p->anchoredPosition = from;
        p->sizeDelta = {size, size};
        p->color = ui::colors::white;
        p->setLocalScale({0.4f, 0.4f, 1});
        Sequence burst;
        // The three tweens start together: the flight takes 0.7 s, the growth ends at 0.28 s, and
        // the fade waits 0.35 s and then takes 0.35 s, ending with the flight.
        burst.append(Tween::to<float2>([p] { return p->anchoredPosition; }, [p](float2 v) { p->anchoredPosition = v; },
                                       to, kBurstTime)
                         .ease(Ease::OutQuad))
            .join(scaleTo([p] { return p->localScale(); }, [p](float3 s) { p->setLocalScale(s); }, 1.1f, kBurstTime * 0.4f)
                      .ease(Ease::OutBack))
            .join(fadeTo([p] { return p->color; }, [p](Color c) { p->color = c; }, 0, kBurstTime * 0.5f)
                      .delay(kBurstTime * 0.5f));
        // The fourteen sequences are equally long and start in this loop, so the end of the last
        // one stands for the end of the burst.
        const bool last = i == kParticles - 1;
        burst.onComplete([this, p, last] {
            p->setActive(false);
            if (last) buyEffect.playing = false;
        });
        // The owner tag is what lets killAll(this) find these tweens, both on a restart and in the
        // destructor.
        ctx_.tweens.play(burst.owner(this));
    }
}

}  // namespace territory
