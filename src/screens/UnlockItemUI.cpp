/*
 * Plays the offer screen on which a gift box flies in, opens and raises a card with a map, unit or
 * skin that the player takes or declines. The constructor builds the elements once, along with two
 * paused sequences that are kept and replayed for later offers. Init fills in the texts and
 * pictures, returns the parts to their starting pose and restarts the show; its end unlocks the
 * buy and decline buttons. Buy plays the second sequence, whose end unlocks the continue button,
 * and Continue fades the screen out and reports the choice. The sequences and resetPose write the
 * same positions and alphas, so a change to one must be matched in the other.
 */
#include "screens/UnlockItemUI.h"

#include <numbers>

#include "engine/Log.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "services/Audio.h"
#include "screens/UnlockItemUIArt.h"

namespace territory {

namespace {

using ui::alphaTo;

constexpr float2 kCentre{0.5f, 0.5f};
// Where the header and the box wait, off the canvas, before they fly in.
constexpr float kHeaderStartY = 1500;
constexpr float kBoxStartY = -1500;
constexpr float kBoxTopStartY = 60;  // the lid on the box
constexpr float kCardHolderStartY = 0;  // the card inside the box
// The card is offered slightly small; the buy sequence grows it from 0.9 to 1.
constexpr float kOfferCardScale = 0.9f;
constexpr int kUnitIcons = 5;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// The getter and setter keep the raw pointer, so the image has to outlive the tween.
Tween imageAlphaTo(UiImage* image, float to, float seconds) {
    return fadeTo([image] { return image->color; }, [image](Color c) { image->color = c; }, to, seconds);
}
// Writes only y, so the element keeps the x it was built with.
Tween moveYTo(UiElement* element, float y, float seconds) {
    return Tween::to<float>([element] { return element->anchoredPosition.y; },
                            [element](float v) { element->anchoredPosition.y = v; }, y, seconds);
}
Tween scaleOf(UiElement* element, float to, float seconds) {
    return scaleTo([element] { return element->localScale(); }, [element](float3 s) { element->setLocalScale(s); },
                   to, seconds);
}

// The main shade of the player's selected map, the colour their units wear; blue without a catalogue.
Color playerColour() {
    const AssetsManager* catalogue = AssetsManager::Instance;
    if (catalogue && UserDataManager::Instance && !catalogue->mapDatas.empty()) {
        // The blue below also serves when there is no user data, when the map list is empty, or
        // when the current map id finds no entry.
        if (const CastomisationItemSO* map = catalogue->GetMapData(UserDataManager::Instance->GetCurrentMapId())) {
            return map->iconSecondColor;
        }
    }
    return {0.29f, 0.36f, 1, 1};
}

// Without user data the balance counts as 0, which still covers an item that costs nothing in Buy.
int userCoins() { return UserDataManager::Instance ? UserDataManager::Instance->GetCoinsCount() : 0; }

}  // namespace

// The order matters: build looks pictures up by name, so they are registered first, and resetPose
// and buildSequences work through the element pointers that build sets.
UnlockItemUI::UnlockItemUI(ui::ScreenContext& ctx) : ctx_(ctx) {
    ui::registerScreenPictures();
    build();
    resetPose();
    buildSequences();
    panel_->hide();
}

// The sequences are owned by this object and their callbacks capture it, so they must be gone
// before it is.
UnlockItemUI::~UnlockItemUI() { ctx_.tweens.killAll(this); }

void UnlockItemUI::build() {
    panel_ = &ui::backdrop(ctx_, "UnlockItem", nullptr, {0.04f, 0.03f, 0.07f, 0.82f});

    // The box with everything that comes out of it; drawn back to front: rays, light, sparkles and
    // lid behind the card, the box's front over the card's foot.
    box_ = &ui::panel(ctx_, "GiftBox", panel_, kCentre, {0, boxFinalPosY}, {440, 360});
    boxItemsBack_ = &ui::panel(ctx_, "GiftBoxBack", box_, kCentre, {0, 0}, {440, 360});
    boxRays_ = &ui::panel(ctx_, "GiftRays", boxItemsBack_, kCentre, {0, 300}, {1300, 1300});
    raysImage_ = &ui::image(ctx_, "GiftRaysImage", boxRays_, kCentre, {0, 0}, {1300, 1300}, ui::picture("rays"),
                            {1, 0.9f, 0.55f, 0.9f});
    boxLight_ = &ui::image(ctx_, "GiftLight", boxItemsBack_, kCentre, {0, 300}, {1000, 1000},
                           ui::picture("unlock_light"), {1, 0.93f, 0.6f, 1});
    const float2 sparkles[] = {{-400, 520}, {410, 420}, {-330, 120}, {360, 760}};
    const float sparkleSizes[] = {90, 70, 60, 80};
    // The count must match both arrays above. The sparkles hang under the box's back panel, so
    // they fade with it after a purchase.
    for (int i = 0; i < 4; ++i) {
        ui::image(ctx_, "GiftSparkle", boxItemsBack_, kCentre, sparkles[i], {sparkleSizes[i], sparkleSizes[i]},
                  ui::picture("star"));
    }
    boxTop_ = &ui::image(ctx_, "GiftTop", boxItemsBack_, kCentre, {0, kBoxTopStartY}, {360, 360},
                         ui::picture("gift_top"));

    // Three nested layers each carry one animation: the holder moves, the group fades and the card
    // scales.
    cardHolder_ = &ui::panel(ctx_, "CardHolder", box_, kCentre, {0, cardHolderFinalPos}, {560, 620});
    cardGroup_ = &ui::panel(ctx_, "CardGroup", cardHolder_, kCentre, {0, 0}, {560, 620});
    card_ = &ui::card(ctx_, "ItemCard", cardGroup_, kCentre, {0, 0}, {560, 620});
    // Anchored to the card's top edge with y pointing up: on a card 620 high the edge is 310 above
    // the centre, so -70 puts the name at 240.
    itemName_ = &ui::text(ctx_, "UnlockItem.Name", card_, {0.5f, 1}, {0, -70}, {520, 70}, "", ui::fonts::body,
                          ui::colors::ink);
    // The skin, unit and map panels share one place on the card; showKind leaves just one of them
    // active.
    skinCard_ = &ui::panel(ctx_, "SkinCard", card_, kCentre, {0, 10}, {520, 400});
    skinIcon_ = &ui::image(ctx_, "SkinIcon", skinCard_, kCentre, {0, 0}, {340, 340}, nullptr);
    unitCard_ = &ui::panel(ctx_, "UnitCard", card_, kCentre, {0, 10}, {520, 400});
    // A little squad: two behind, one in the middle, two in front, drawn back to front.
    const float2 squad[kUnitIcons] = {{-150, 70}, {150, 70}, {0, 40}, {-90, -60}, {90, -60}};
    const float squadSize[kUnitIcons] = {140, 140, 180, 160, 160};
    for (int i = 0; i < kUnitIcons; ++i) {
        unitIcons_.push_back(&ui::image(ctx_, "UnitIcon", unitCard_, kCentre, squad[i], {squadSize[i], squadSize[i]},
                                        nullptr));
    }
    mapCard_ = &ui::panel(ctx_, "MapCard", card_, kCentre, {0, 10}, {520, 400});
    // Made before the icon so it is drawn behind it; at 372 against 340 its rectangle reaches 16
    // units further on each side.
    mapOutline_ = &ui::image(ctx_, "MapOutline", mapCard_, kCentre, {0, 0}, {372, 372}, nullptr);
    mapIcon_ = &ui::image(ctx_, "MapIcon", mapCard_, kCentre, {0, 0}, {340, 340}, nullptr);

    // The price tag at the card's foot.
    UiPanel& tag = ui::panel(ctx_, "PriceTag", card_, {0.5f, 0}, {0, 70}, {360, 90});
    // A radius of 45 is half the height of 90, which makes the ends of the tag fully round.
    tag.background = UiBackground{ui::colors::white, ui::roundedBox(360, 90, 45, ui::colors::paper, ui::colors::border,
                                                                    3, false)};
    ui::image(ctx_, "PriceCoin", &tag, {0, 0.5f}, {60, 0}, {64, 64}, ui::picture("coin"));
    costText_ = &ui::text(ctx_, "UnlockItem.Cost", &tag, kCentre, {30, 0}, {260, 80}, "", ui::fonts::body,
                          ui::colors::ink);

    boxItemsFront_ = &ui::panel(ctx_, "GiftBoxFront", box_, kCentre, {0, 0}, {440, 360});
    // The painted box fills the lower half of its picture; it sits low enough that the card rising out
    // of it keeps its price tag in sight.
    ui::image(ctx_, "GiftBase", boxItemsFront_, kCentre, {0, -120}, {420, 420}, ui::picture("gift_base"));

    headerGroup_ = &ui::panel(ctx_, "HeaderGroup", panel_, kCentre, {0, headerFinalPosY}, {1000, 140});
    // Made before the header so it lies under it; showKind copies the header's text here to keep
    // the two alike.
    headerShadow_ = &ui::text(ctx_, "HeaderShadow", headerGroup_, kCentre, {5, -7}, {1000, 140}, "",
                              ui::fonts::header + 20, {0.2f, 0.1f, 0, 0.6f});
    header_ = &ui::text(ctx_, "UnlockItem.Header", headerGroup_, kCentre, {0, 0}, {1000, 140}, "",
                        ui::fonts::header + 20, ui::colors::gold);

    buyGroup_ = &ui::panel(ctx_, "BuyGroup", panel_, kCentre, {0, -600}, {620, 170});
    buyButton_ = ui::button(ctx_, "UnlockItem.Buy", buyGroup_, kCentre, {0, 0}, {560, 160}, "0", ui::ButtonLook::Gold,
                            [this] { Buy(); }, ui::picture("coin"));
    noThanksGroup_ = &ui::panel(ctx_, "NoThanksGroup", panel_, kCentre, {0, -760}, {560, 100});
    noThanks_ = ui::button(ctx_, "UnlockItem.NoThanks", noThanksGroup_, kCentre, {0, 0}, {480, 100}, "No, thanks",
                           ui::ButtonLook::Ghost, [this] { Continue(true); });
    // Sits exactly where the buy group does. The buy sequence fades that one out before this one
    // appears, and their interactable flags keep the hidden one from being pressed.
    continueGroup_ = &ui::panel(ctx_, "ContinueGroup", panel_, kCentre, {0, -600}, {620, 170});
    continueButton_ = ui::button(ctx_, "UnlockItem.Continue", continueGroup_, kCentre, {0, 0}, {560, 160}, "Continue",
                                 ui::ButtonLook::Primary, [this] { Continue(false); });
}

// Sets every animated part to its state before the show. All three button groups start transparent
// and not interactable, and are opened by the sequences' completion callbacks.
void UnlockItemUI::resetPose() {
    headerGroup_->anchoredPosition.y = kHeaderStartY;
    box_->anchoredPosition.y = kBoxStartY;
    boxRays_->setLocalRotation(0);
    raysImage_->color.a = 0.9f;
    boxTop_->anchoredPosition.y = kBoxTopStartY;
    cardHolder_->anchoredPosition.y = kCardHolderStartY;
    card_->setLocalScale({kOfferCardScale, kOfferCardScale, 1});
    cardGroup_->alpha = 0;
    boxLight_->color.a = 0;
    boxItemsBack_->alpha = 1;
    boxItemsFront_->alpha = 1;
    buyGroup_->alpha = 0;
    buyGroup_->interactable = false;
    noThanksGroup_->alpha = 0;
    noThanksGroup_->interactable = false;
    // Buy makes this label fully transparent, so its normal alpha has to be put back for the next
    // offer.
    if (noThanks_.label) noThanks_.label->color = {1, 1, 1, 0.85f};
    continueGroup_->alpha = 0;
    continueGroup_->interactable = false;
}

void UnlockItemUI::buildSequences() {
    Sequence show;
    // The header and then the box each go to their resting height plus an offset and settle back
    // in the second half of animTime. The lid, card and light then move beside the turning rays.
    // The rays' fade is delayed to end with the turn: a 3 second turn and an animTime of 0.5 give
    // a delay of 2.5. So raysRotateTime must not be shorter than animTime.
    show.append(moveYTo(headerGroup_, headerFinalPosY + headerPreFinalOffsetY, animTime / 2))
        .append(moveYTo(headerGroup_, headerFinalPosY, animTime / 2))
        .append(moveYTo(box_, boxFinalPosY + headerPreFinalOffsetY, animTime / 2))
        .append(moveYTo(box_, boxFinalPosY, animTime / 2))
        .append(rotateTo([this] { return boxRays_->localRotation(); },
                         [this](float r) { boxRays_->setLocalRotation(r); }, radians(boxRaysRotate), raysRotateTime))
        .join(imageAlphaTo(raysImage_, 0, animTime).delay(raysRotateTime - animTime))
        .join(moveYTo(boxTop_, boxTopFinalPos, animTime).ease(Ease::OutQuad))
        .join(moveYTo(cardHolder_, cardHolderFinalPos, animTime).ease(Ease::OutBack))
        .join(alphaTo(cardGroup_, 1, animTime))
        .join(imageAlphaTo(boxLight_, 1, animTime))
        .append(alphaTo(buyGroup_, 1, animTime))
        .append(alphaTo(noThanksGroup_, 1, animTime));
    // The buttons fade in before this point but accept presses only from here on.
    show.onComplete([this] {
        buyGroup_->interactable = true;
        noThanksGroup_->interactable = true;
        ctx_.audio.UnpauseSound(SoundType::MainTheme);
    });
    // Kept so that Init can restart it after it has finished, and paused so that nothing plays
    // before the first offer. Being owned by this object rather than tagged with the panel, it is
    // not touched by killAll(panel_).
    showSeq_ = ctx_.tweens.play(show.owner(this).keep().paused());

    Sequence buy;
    // The offer button, the box and its rays fade while the card grows and moves to its normal
    // place; the continue button appears only after that.
    buy.append(alphaTo(buyGroup_, 0, animTime))
        .join(scaleOf(card_, 1, animTime))
        .join(moveYTo(cardHolder_, cardHolderNormalPos, animTime))
        .join(alphaTo(boxItemsBack_, 0, animTime))
        .join(alphaTo(boxItemsFront_, 0, animTime))
        .append(alphaTo(continueGroup_, 1, animTime));
    buy.onComplete([this] { continueGroup_->interactable = true; });
    buySeq_ = ctx_.tweens.play(buy.owner(this).keep().paused());
}

// Can be called again for each new offer: it replaces both callbacks and the cost, and undoes what
// the previous show and purchase changed.
void UnlockItemUI::Init(Offer castomisationUnlockByLevel, std::function<void(bool)> continueCallback) {
    const ItemType type = castomisationUnlockByLevel.itemType;
    const CastomisationItemSO& item = castomisationUnlockByLevel.itemData;
    Log::info("Init " + itemTypeName(type));
    buyCallback_ = std::move(castomisationUnlockByLevel.buyCallback);
    continueCallback_ = std::move(continueCallback);
    cost_ = item.cost;
    // A reward that costs nothing is simply taken.
    costText_->text = cost_ > 0 ? std::to_string(cost_) : "Free";
    // Goes through setLabel, not the text field, so the label is fitted to the button and the coin
    // moves with it. A cost of 250 shows "250" on both tag and button; a cost of 0 shows "Free"
    // and "Take it".
    ui::setLabel(buyButton_, cost_ > 0 ? std::to_string(cost_) : "Take it");
    itemName_->text = item.castomisationName;
    showKind(type, item);

    // The purchase's changes go back first, then every part waits where the show starts.
    buySeq_.rewind();
    // Comes after the rewind so that the starting pose has the last word on the parts both of them
    // write, such as the card holder's height.
    resetPose();
    continueGroup_->alpha = 0;
    continueGroup_->interactable = false;
    // Must precede show and the alpha below, or the old fade would go on lowering the alpha and
    // hide the new offer at its end.
    ctx_.tweens.killAll(panel_);  // a fade-out of the previous offer still playing
    panel_->show();
    panel_->alpha = 1;
    panel_->interactable = true;
    showSeq_.restart();
}

// Fills the panel of the item's kind, sets the header and then switches the panels. An unhandled
// type is logged and leaves the card and header as they were.
void UnlockItemUI::showKind(ItemType type, const CastomisationItemSO& item) {
    switch (type) {
    case ItemType::Map: {
        const Texture* icon = ui::spriteTexture(ctx_.content, item.icon);
        mapIcon_->texture = ui::tintable(icon);
        mapIcon_->color = item.iconSecondColor;
        // The outline is a silhouette of the same icon, coloured separately from the map itself.
        mapOutline_->texture = ui::silhouette(icon, 6);
        mapOutline_->color = item.iconOutlineColor;
        header_->text = "New map!";
        break;
    }
    case ItemType::Unit: {
        const Texture* icon = ui::spriteTexture(ctx_.content, item.icon);
        // Units are drawn white and take their side's colour: here the player's own map colour.
        const Color team = playerColour();
        for (UiImage* unit : unitIcons_) {
            unit->texture = icon;
            unit->color = team;
        }
        header_->text = "New unit!";
        break;
    }
    case ItemType::Skin:
        // No colour is set here, so the skin's picture keeps the white tint given when the image
        // was built.
        skinIcon_->texture = ui::spriteTexture(ctx_.content, item.icon);
        header_->text = "New skin!";
        break;
    default:
        Log::error("No itemType " + itemTypeName(type));
        return;
    }
    mapCard_->setActive(type == ItemType::Map);
    unitCard_->setActive(type == ItemType::Unit);
    skinCard_->setActive(type == ItemType::Skin);
    headerShadow_->text = header_->text;
}

void UnlockItemUI::Buy() {
    // The balance is compared before the callback runs, so a callback that spends the coins cannot
    // affect the result. An equal balance is enough: 100 coins buy an item costing 100.
    if (userCoins() >= cost_) {
        Log::info("PlayBuyAnim");
        buyGroup_->interactable = false;
        costText_->text = "Yours!";
        if (noThanks_.label) noThanks_.label->color = {1, 1, 1, 0};
        // Nothing left to decline once it is bought.
        noThanksGroup_->interactable = false;
        // Hidden at once because the buy sequence fades only the buy group.
        noThanksGroup_->alpha = 0;
        buySeq_.restart();
    }
    // Runs whatever the balance; only the animation above depends on it.
    if (buyCallback_) buyCallback_();
}

// The decline button passes true and the continue button false, and the callback receives that
// value as it is.
void UnlockItemUI::Continue(bool noThanks) {
    // Stops further presses while the panel is still visible during its fade.
    panel_->interactable = false;
    ui::fadeOutAndHide(ctx_, *panel_, animTime);
    if (continueCallback_) {
        // Moved out and cleared before the call, so it runs once per offer, and a callback that
        // calls Init can store a new one without it being wiped afterwards. It runs as the fade
        // starts, not when it ends.
        auto callback = std::move(continueCallback_);
        continueCallback_ = nullptr;
        callback(noThanks);
    }
}

// Closes the screen at once, without a fade, and drops the continue callback without calling it.
void UnlockItemUI::Hide() {
    ctx_.tweens.killAll(panel_);
    continueCallback_ = nullptr;
    panel_->interactable = false;
    panel_->hide();
}

// Stays true during the fade-out until the alpha falls to 0.01, the same limit shownNamedElements
// uses.
bool UnlockItemUI::shown() const { return panel_->activeInHierarchy() && panel_->alpha > 0.01f; }

}  // namespace territory
