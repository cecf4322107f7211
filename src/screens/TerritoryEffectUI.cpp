/*
 * Shows the battle's special territories on a card whose slots are built once and refilled by
 * Init. Init copies each effect's texts and pictures into a slot, then arrange measures the
 * descriptions, stacks the slots, redraws the card's background to the new height and scales the
 * card to the canvas. Show registers the panel and fades it in; the button's Close fades it out,
 * runs the stored action and unregisters it. Init has to come before Show, as it supplies both the
 * contents and the action.
 */
#include "screens/TerritoryEffectUI.h"

#include <algorithm>

#include "battle/TerritoryEffects.h"
#include "screens/PanelsController.h"
#include "screens/UnlockItemUIArt.h"

namespace territory {

namespace {

// The card and its slots, in canvas units.
constexpr float kCardWidth = 980;
constexpr float kHeaderSpace = 250;  // from the card's top to the first slot
constexpr float kButtonSpace = 220;  // from the last slot to the card's bottom
constexpr float kScreenMargin = 40;  // the card keeps this clear of the canvas's edges
constexpr float kSlotWidth = 900;
constexpr float kSlotGap = 22;
constexpr float kTile = 220;      // the picture's square
constexpr float kTileInset = 24;  // from the slot's left and top edges
// 24 + 220 + 34 = 278 from the slot's left edge, which leaves 900 - 278 - 30 = 592 for kTextWidth.
constexpr float kTextLeft = kTileInset + kTile + 34;
constexpr float kTextRight = 30;
// Used both for the paragraph's box and for counting its lines in arrange; the two must stay
// equal, or the slot's height would not match the text.
constexpr float kTextWidth = kSlotWidth - kTextLeft - kTextRight;
constexpr float kTitleY = -58;  // from the slot's top
constexpr float kTitleIcon = 70;
constexpr float kTitleSize = 50;
constexpr float kDescriptionTop = 110;  // from the slot's top to the description's first line
constexpr float kDescriptionSize = 36;
constexpr Color kDescriptionInk{0.32f, 0.22f, 0.14f, 1};
constexpr Color kNoGround{0.55f, 0.70f, 0.40f, 1};
constexpr Color kPatternTint{1, 1, 1, 0.9f};

// The pattern the map lays over a town that carries the effect.
const char* layerOf(TerritoryEffectType type) {
    switch (type) {
        case TerritoryEffectType::IncreasedLimits: return "IncProd";
        case TerritoryEffectType::FastAttack: return "FastAtt";
        case TerritoryEffectType::InfiniteProduction: return "NoLim";
        case TerritoryEffectType::AirDefenseSystem: return "AADef";
        case TerritoryEffectType::None: break;
    }
    // Reached for None and for a value outside the enum. Init then shows the tile without a
    // pattern.
    return nullptr;
}

}  // namespace

TerritoryEffectUI::TerritoryEffectUI(ui::ScreenContext& ctx) : ctx_(ctx) {
    panel_ = &ui::backdrop(ctx_, "TerritoryEffect", nullptr);
    card_ = &ui::card(ctx_, "TerritoryEffectCard", panel_, {0.5f, 0.5f}, {0, 0}, {kCardWidth, 1200});
    ui::text(ctx_, "TerritoryEffect.Header", card_, {0.5f, 1}, {0, -96}, {880, 110}, "Special territories",
             ui::fonts::header, ui::colors::ink);
    ui::text(ctx_, "TerritoryEffect.Subtitle", card_, {0.5f, 1}, {0, -176}, {880, 60},
             "Their power serves whoever holds them", ui::fonts::small - 4, kDescriptionInk);
    // Slots are only created here; Init turns them on or off. The root's height of 220 + 2 * 24 =
    // 268 is the least that arrange will give it.
    for (int k = 0; k < slotCount; ++k) {
        TerritoryEffectItemUI slot;
        const std::string n = std::to_string(k);
        slot.root =
            &ui::panel(ctx_, "TerritoryEffectSlot", card_, {0.5f, 1}, {0, 0}, {kSlotWidth, kTile + 2 * kTileInset});
        // The picture: the battle's ground in a framed tile, the effect's pattern on it as a town wears
        // it on the map, and the effect's icon large in the middle.
        UiPanel& frame = ui::panel(ctx_, "TerritoryEffectTile", slot.root, {0, 1},
                                   {kTileInset + kTile / 2, -kTileInset - kTile / 2}, {kTile + 12, kTile + 12});
        frame.background =
            UiBackground{ui::colors::white, ui::roundedBox(static_cast<int>(kTile + 12), static_cast<int>(kTile + 12),
                                                           20, ui::colors::border, ui::colors::border, 0, false)};
        slot.background =
            &ui::image(ctx_, "TerritoryEffectGround", &frame, {0.5f, 0.5f}, {0, 0}, {kTile, kTile}, nullptr);
        slot.background->preserveAspect = false;
        // Made after the ground and before the shadow and icon, so the layers stack in that order.
        slot.pattern = &ui::image(ctx_, "TerritoryEffectPattern", &frame, {0.5f, 0.5f}, {0, 0}, {kTile, kTile}, nullptr,
                                  kPatternTint);
        slot.pattern->preserveAspect = false;
        slot.iconShadow = &ui::image(ctx_, "TerritoryEffectIconShadow", &frame, {0.5f, 0.5f}, {6, -9}, {168, 168},
                                     nullptr, {0, 0, 0, 0.4f});
        slot.icon = &ui::image(ctx_, "TerritoryEffectIcon", &frame, {0.5f, 0.5f}, {0, 0}, {168, 168}, nullptr);
        slot.titleIcon = &ui::image(ctx_, "TerritoryEffectTitleIcon", slot.root, {0, 1},
                                    {kTextLeft + kTitleIcon / 2, kTitleY}, {kTitleIcon, kTitleIcon}, nullptr);
        // 278 + 70 + 16 = 364, past the small icon. The title gets 900 - 364 - 30 = 506 units, and
        // its box is placed by its centre at 364 + 253 = 617.
        const float titleLeft = kTextLeft + kTitleIcon + 16;
        const float titleWidth = kSlotWidth - titleLeft - kTextRight;
        slot.title =
            &ui::text(ctx_, "TerritoryEffect.Title" + n, slot.root, {0, 1}, {titleLeft + titleWidth / 2, kTitleY},
                      {titleWidth, 70}, "", kTitleSize, ui::colors::ink, HorizontalAnchor::Left);
        // Height and vertical position are provisional, as both depend on the text; arrange sets
        // them.
        slot.description = &ui::paragraph(ctx_, "TerritoryEffect.Description" + n, slot.root, {0, 1},
                                          {kTextLeft + kTextWidth / 2, -kDescriptionTop},
                                          {kTextWidth, kDescriptionSize}, "", kDescriptionSize, kDescriptionInk);
        slot.description->align = HorizontalAnchor::Left;
        slots_.push_back(slot);
    }
    ui::button(ctx_, "TerritoryEffect.Close", card_, {0.5f, 0}, {0, 118}, {560, 150}, "Got it!",
               ui::ButtonLook::Primary, [this] { Close(); });
    panel_->alpha = 0;
    panel_->interactable = false;
    panel_->hide();
}

// Stops the panel's fades so that none goes on running after this object is gone.
TerritoryEffectUI::~TerritoryEffectUI() { ctx_.tweens.killAll(panel_); }

// Can be called again for another battle: the new close action replaces the old one, and the slots
// in use are overwritten. The effect pointers are read during the call and not stored.
void TerritoryEffectUI::Init(std::vector<const TerritiryEffectSO*> territoryEffects, Sprite biomSprite,
                             UiAction closeCallback) {
    onClose_ = std::move(closeCallback);
    // Removing nulls first keeps the filled slots together at the top and lets the loop
    // dereference each remaining pointer.
    territoryEffects.erase(std::remove(territoryEffects.begin(), territoryEffects.end(), nullptr),
                           territoryEffects.end());
    const Texture* ground = ui::spriteTexture(ctx_.content, biomSprite);
    // Effects beyond slotCount are dropped, in the order they were passed.
    const int count = std::min(static_cast<int>(territoryEffects.size()), slotCount);
    for (int k = 0; k < slotCount; ++k) {
        TerritoryEffectItemUI& slot = slots_[static_cast<std::size_t>(k)];
        const bool used = k < count;
        slot.root->setActive(used);
        // A spare slot keeps its earlier contents. That does no harm while its root is inactive,
        // and the next Init that uses it writes them anew.
        if (!used) continue;
        const TerritiryEffectSO& effect = *territoryEffects[static_cast<std::size_t>(k)];
        const Texture* icon = ui::spriteTexture(ctx_.content, effect.icon);
        const char* layer = layerOf(effect.territiryEffectType);
        slot.title->text = effect.title;
        slot.description->text = effect.description;  // laid out by arrange, once its height is known
        slot.icon->texture = icon;
        slot.titleIcon->texture = icon;
        slot.iconShadow->texture = icon ? ui::silhouette(icon, 0) : nullptr;
        slot.background->texture = ground;
        // White leaves the ground picture's own colours as they are; without a picture the tile
        // gets a flat green instead.
        slot.background->color = ground ? ui::colors::white : kNoGround;
        slot.pattern->texture = layer ? ui::spriteTexture(ctx_.content, Sprite{layer, "", 0}) : nullptr;
        // Covers both cases: an effect with no layer name, and a layer for which no texture was
        // found.
        slot.pattern->setActive(slot.pattern->texture != nullptr);
    }
    // Needs the descriptions already in place, since it wraps them to find the heights.
    arrange(count);
    // A fade still running from an earlier showing would go on changing the alpha set to 0 below.
    ctx_.tweens.killAll(panel_);
    panel_->alpha = 0;
    panel_->interactable = false;
}

// Works from the top down, with y as the next slot's top edge, negative below the card's top. Two
// slots of the least height, 268, start at -250 and -540.
void TerritoryEffectUI::arrange(int count) {
    // Each slot is as tall as its description needs, and never shorter than its picture.
    float y = -kHeaderSpace;
    for (int k = 0; k < count; ++k) {
        TerritoryEffectItemUI& slot = slots_[static_cast<std::size_t>(k)];
        // Wrapped with the same width and font size the paragraph was created with, so that the
        // count agrees with the lines it lays out.
        const auto lines =
            static_cast<float>(ui::wrapLines(slot.description->text, kTextWidth, kDescriptionSize).size());
        const float textHeight = lines * kDescriptionSize * slot.description->lineSpacing;
        // The text decides the height only once it is taller than 268 - 110 - 20 = 138 units.
        const float height = std::max(kTile + 2 * kTileInset, kDescriptionTop + textHeight + 20);
        slot.root->sizeDelta.y = height;
        slot.root->anchoredPosition = {0, y - height / 2};
        slot.root->background =
            UiBackground{ui::colors::white, ui::roundedBox(static_cast<int>(kSlotWidth), static_cast<int>(height), 36,
                                                           ui::colors::paper, ui::colors::border, 3, false)};
        slot.description->sizeDelta.y = textHeight;
        // The box is placed by its centre, hence half the height; the last term lifts it by 36 *
        // 0.6 = 21.6. A text 100 high ends up at -110 - 50 + 21.6 = -138.4.
        slot.description->anchoredPosition.y = -kDescriptionTop - textHeight / 2 + kDescriptionSize * 0.6f;
        // Init assigned the text directly, so the lines are laid out here, after the box has its
        // final height and place.
        slot.description->rebuild();
        y -= height + kSlotGap;
    }
    // Takes off the gap added after the last slot. Two slots of 268 leave y at -830, giving 830 -
    // 22 + 220 = 1028.
    const float height = -y - kSlotGap + kButtonSpace;
    card_->sizeDelta.y = height;
    // The box picture is made for one exact size, so it has to be made again whenever the height
    // changes.
    card_->background =
        UiBackground{ui::colors::white, ui::roundedBox(static_cast<int>(kCardWidth), static_cast<int>(height), 44,
                                                       ui::colors::parchment, ui::colors::border, 5, true)};
    // Four long effects on a short screen: the whole card is set smaller rather than cut off.
    const float room = ctx_.canvas.size().y - 2 * kScreenMargin;
    // Capped at 1, so a short card is not enlarged. On a canvas 1920 high the room is 1840, and a
    // card of 2000 is scaled to 0.92. The canvas size is read only here, so a later change takes
    // effect at the next Init.
    const float s = std::min(1.0f, room / height);
    card_->setLocalScale({s, s, 1});
}

void TerritoryEffectUI::Show() {
    PanelsController::Open(PanelType::TerritoryEffect);
    shown_ = true;
    // Must come before show: a fade-out left from a quick close and reopen would otherwise hide
    // the panel again.
    ctx_.tweens.killAll(panel_);
    // Over the battle screen and the coin counter, whatever was made after it.
    ui::bringToFront(*panel_);
    panel_->show();
    ui::fade(ctx_, *panel_, 1, popupShowHideTime);
    // Input is accepted from the start of the fade, so the button already works while the card is
    // appearing.
    panel_->interactable = true;
}

// Blocks input at once, so the button cannot be pressed again during the fade. It neither runs the
// close action nor unregisters the panel.
void TerritoryEffectUI::Hide() {
    shown_ = false;
    panel_->interactable = false;
    ui::fadeOutAndHide(ctx_, *panel_, popupShowHideTime);
}

void TerritoryEffectUI::Close() {
    Hide();
    if (onClose_) {
        // Moved out and cleared before the call, so the action runs once per Init, and an Init
        // made from inside it can store a new action that is not wiped afterwards.
        auto close = std::move(onClose_);
        onClose_ = nullptr;
        close();
    }
    // Comes after the action, so the panel stays registered while that runs. It is done even when
    // no action was set.
    PanelsController::Hide(PanelType::TerritoryEffect);
}

}  // namespace territory
