/*
 * Builds a boost tile once, with its price pill, stock badge and padlock all hidden, and lets Init
 * and UpdateCount choose which of them shows. A tap takes two routes: the button's onClick plays
 * the sound and briefly holds UI input, while the press animation's m_OnClick leads to Click and
 * the caller's callback. Finger down and finger up are found by a small watcher that polls the
 * button in its update. The callbacks receive the boost type stored by the last Init, and the lock
 * flag set there also governs later stock changes.
 */
#include "screens/BoostItemUI.h"

#include "battle/BoostSO.h"
#include "engine/SceneObject.h"
#include "presentation/ClickScaleAnimation.h"
#include "screens/BlockUIManager.h"
#include "screens/UnlockItemUIArt.h"
#include "services/Audio.h"

namespace territory {

namespace {

constexpr float kIconSize = 178;
constexpr float kIconLift = 14;  // the picture sits a little high, clear of the price
constexpr float kBadgeSize = 96;
// The badge is 96 wide, so with its centre 22 inside the corner it reaches 48 - 22 = 26 units past
// the tile's top and right edges.
constexpr float kBadgeInset = 22;  // how far the badge's centre stands inside the tile's corner
constexpr float2 kPriceSize{212, 80};
// Measured from the tile's bottom edge up to the pill's centre: at 80 tall, the pill reaches 40 -
// 12 = 28 units below the tile.
constexpr float kPriceDrop = 12;  // the price pill hangs over the tile's bottom edge
constexpr float kCoinSize = 70;
constexpr Color kGoldEdge{0.62f, 0.38f, 0.05f, 1};
constexpr Color kLockShade{0.14f, 0.11f, 0.12f, 0.5f};
constexpr Color kLockedIcon{0.72f, 0.70f, 0.68f, 1};

int px(float units) { return static_cast<int>(units); }

// Sees the finger go down on its button and come up again, which a click alone does not tell.
class BoostPressWatch final : public SceneObject {
public:
    BoostItemUI* item = nullptr;

protected:
    void update(float) override {
        if (item == nullptr) return;
        const bool pressed = item->button().pressed();
        // Only a change of state is reported, so holding the finger still for many frames gives
        // one OnPointerDown and, at the end, one OnPointerUP.
        if (pressed == wasPressed_) return;
        wasPressed_ = pressed;
        if (pressed) {
            item->OnPointerDown();
        } else {
            item->OnPointerUP();
        }
    }

private:
    bool wasPressed_ = false;
};

}  // namespace

BoostItemUI::BoostItemUI(ui::ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position)
    : ctx_(ctx) {
    button_ = &ctx.canvas.create<UiButton>(std::move(name), parent);
    button_->place(anchor, position, {tileSize, tileSize});
    button_->background =
        UiBackground{ui::colors::white,
                     ui::roundedBox(px(tileSize), px(tileSize), 56, ui::colors::paper, ui::colors::border, 5, true)};
    icon_ = &ui::image(ctx, "boostIcon", button_, {0.5f, 0.5f}, {0, kIconLift}, {kIconSize, kIconSize}, nullptr);

    // The buy look is made first: its price is the button's text whenever the stock does not show.
    buyLook_ = &ui::panel(ctx, "buyLook", button_, {0.5f, 0}, {0, kPriceDrop}, kPriceSize);
    buyLook_->background = UiBackground{ui::colors::white, ui::roundedBox(px(kPriceSize.x), px(kPriceSize.y), 40,
                                                                          ui::colors::gold, kGoldEdge, 4, true)};
    buyLook_->raycastTarget = false;
    ui::image(ctx, "coinIcon", buyLook_, {0, 0.5f}, {kCoinSize * 0.5f + 8, 3}, {kCoinSize, kCoinSize},
              ui::picture("coin"));
    // The text box is 212 - 70 - 20 = 122 wide and centred 33 right of the pill's middle, so it
    // begins at -28, just where the coin (8 to 78 from the pill's left edge) ends.
    costText_ = &ui::text(ctx, "cost", buyLook_, {0.5f, 0.5f}, {kCoinSize * 0.5f - 2, 4},
                          {kPriceSize.x - kCoinSize - 20, kPriceSize.y}, "", 50, ui::colors::ink);

    // A corner radius of half the side turns the square badge into a circle.
    useLook_ = &ui::panel(ctx, "useLook", button_, {1, 1}, {-kBadgeInset, -kBadgeInset}, {kBadgeSize, kBadgeSize});
    useLook_->background =
        UiBackground{ui::colors::white, ui::roundedBox(px(kBadgeSize), px(kBadgeSize), px(kBadgeSize / 2),
                                                       ui::colors::green, ui::colors::white, 6, true)};
    useLook_->raycastTarget = false;
    countText_ =
        &ui::text(ctx, "count", useLook_, {0.5f, 0.5f}, {0, 5}, {kBadgeSize, kBadgeSize}, "", 52, ui::colors::white);

    // Same size and corner radius as the tile, so the shade covers it exactly.
    lock_ = &ui::panel(ctx, "lock", button_, {0.5f, 0.5f}, {0, 0}, {tileSize, tileSize});
    lock_->background = UiBackground{ui::colors::white,
                                     ui::roundedBox(px(tileSize), px(tileSize), 56, kLockShade, kLockShade, 0, true)};
    lock_->raycastTarget = false;
    ui::image(ctx, "padlock", lock_, {0.5f, 0.5f}, {0, 4}, {130, 130}, ui::picture("lock"));

    IAudioManager* audio = &ctx.audio;
    button_->onClick.connect([audio] {
        audio->PlaySound(SoundType::Click);
        // There may be no manager alive, in which case the click goes on without the hold.
        if (BlockUIManager* blocker = BlockUIManager::Instance()) blocker->BlockAll();
    });
    auto& press = ctx.canvas.create<ClickScaleAnimation>("press", button_);
    press.vibrator = &ctx.vibration;
    // Shares the canvas's own input block, so the press animation and the canvas answer to the
    // same holds.
    press.inputBlock = ctx.canvas.inputBlock;
    press.m_OnClick.connect([this] { Click(); });
    // The watcher keeps a plain pointer to this item and calls it from update, so the item must
    // stay alive as long as the watcher is updated.
    ctx.canvas.create<BoostPressWatch>("pressWatch", button_).item = this;

    buyLook_->hide();
    useLook_->hide();
    lock_->hide();
}

// Can be called again to reuse the tile for another boost, since it overwrites the type, price,
// callbacks, picture and lock. Without boost data the tile falls back to BoostType::None, a price
// of 0 and no picture.
void BoostItemUI::Init(const BoostUIData& data) {
    boostType = data.boostData != nullptr ? data.boostData->boostType : BoostType::None;
    cost = data.boostData != nullptr ? data.boostData->cost : 0;
    clickCallback_ = data.clickCallback;
    pressCallback_ = data.pressCallback;
    releaseCallback_ = data.releaseCallback;
    locked_ = data.isLock;
    icon_->texture = data.boostData != nullptr ? ui::spriteTexture(ctx_.content, data.boostData->icon) : nullptr;
    icon_->color = locked_ ? kLockedIcon : ui::colors::white;
    lock_->setActive(locked_);
    button_->interactable = !locked_;
    // Comes last because showCount reads both cost and locked_, which must already belong to the
    // new boost.
    showCount(data.count);
}

void BoostItemUI::UpdateCount(int count) { showCount(count); }

void BoostItemUI::showCount(int count) {
    // Both texts always hold their number, so the one that shows is right the moment its look does.
    costText_->text = std::to_string(cost);
    countText_->text = std::to_string(count);
    // A locked tile shows neither look, whatever the count. Unlocked, exactly one shows: with cost
    // 30, a count of 0 gives the pill with 30, and a count of 2 gives the badge with 2.
    buyLook_->setActive(!locked_ && count <= 0);
    useLook_->setActive(!locked_ && count > 0);
}

bool BoostItemUI::useLook() const { return useLook_->activeSelf(); }
bool BoostItemUI::buyLook() const { return buyLook_->activeSelf(); }

void BoostItemUI::Click() {
    if (clickCallback_) clickCallback_(boostType);
}

void BoostItemUI::OnPointerDown() {
    if (pressCallback_) pressCallback_(boostType);
}

void BoostItemUI::OnPointerUP() {
    if (releaseCallback_) releaseCallback_(boostType);
}

}  // namespace territory
