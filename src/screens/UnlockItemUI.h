// The item unlock view: after a win that reaches a level with a reward item, a gift box opens on
// the card of the item (a skin, a unit skin or a map) and offers it for its price; the player buys
// it or declines, then continues.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Tween.h"
#include "meta/LevelUpItemsManager.h"
#include "screens/UiKit.h"

namespace territory {

class UnlockItemUI {
public:
    using Offer = LevelUpItemsManager::CastomisationUnlockByLevel;

    // Layout values of the view (canvas units from the canvas's centre, seconds, degrees).
    static constexpr float animTime = 0.2f;
    static constexpr float raysRotateTime = 0.6f;
    static constexpr float headerFinalPosY = 582;
    static constexpr float headerPreFinalOffsetY = 60;
    static constexpr float boxFinalPosY = -264;
    static constexpr float boxRaysRotate = -30;
    static constexpr float boxTopFinalPos = 648;
    static constexpr float cardHolderNormalPos = 246;
    static constexpr float cardHolderFinalPos = 310;

    // Builds the view, hidden, on the context's canvas, and prepares its two animations.
    explicit UnlockItemUI(ui::ScreenContext& ctx);
    ~UnlockItemUI();
    UnlockItemUI(const UnlockItemUI&) = delete;
    UnlockItemUI& operator=(const UnlockItemUI&) = delete;

    // Shows the offer; continueCallback gets whether the player declined the item.
    void Init(Offer castomisationUnlockByLevel, std::function<void(bool)> continueCallback);
    // The buy button: plays the purchase when the coins reach the price, and always asks the offer to buy.
    void Buy();
    // The leave buttons: the view fades out and the continue action gets noThanks.
    void Continue(bool noThanks);

    // Takes the view off the screen at once, calling nothing (the results card opening again).
    void Hide();

    // Whether the view is on screen (from Init until its fade-out after Continue).
    bool shown() const;
    // The price of the offer shown.
    int cost() const { return cost_; }
    // The animations, for the ones who wait on them.
    const TweenHandle& showSequence() const { return showSeq_; }
    const TweenHandle& buySequence() const { return buySeq_; }

private:
    void build();
    void buildSequences();
    // Puts every moving part at the place the show animation starts from.
    void resetPose();
    void showKind(ItemType type, const CastomisationItemSO& item);

    ui::ScreenContext& ctx_;
    std::function<void()> buyCallback_;
    std::function<void(bool)> continueCallback_;
    int cost_ = 0;

    UiPanel* panel_ = nullptr;
    UiPanel* headerGroup_ = nullptr;
    UiText* headerShadow_ = nullptr;
    UiText* header_ = nullptr;
    UiPanel* box_ = nullptr;
    UiPanel* boxItemsBack_ = nullptr;
    UiPanel* boxItemsFront_ = nullptr;
    UiPanel* boxRays_ = nullptr;
    UiImage* raysImage_ = nullptr;
    UiImage* boxLight_ = nullptr;
    UiImage* boxTop_ = nullptr;
    UiPanel* cardHolder_ = nullptr;
    UiPanel* cardGroup_ = nullptr;
    UiPanel* card_ = nullptr;
    UiPanel* skinCard_ = nullptr;
    UiPanel* unitCard_ = nullptr;
    UiPanel* mapCard_ = nullptr;
    UiImage* skinIcon_ = nullptr;
    std::vector<UiImage*> unitIcons_;
    UiImage* mapIcon_ = nullptr;
    UiImage* mapOutline_ = nullptr;
    UiText* itemName_ = nullptr;
    UiText* costText_ = nullptr;
    UiPanel* buyGroup_ = nullptr;
    ui::Button buyButton_;
    UiPanel* noThanksGroup_ = nullptr;
    ui::Button noThanks_;
    UiPanel* continueGroup_ = nullptr;
    ui::Button continueButton_;

    TweenHandle showSeq_;
    TweenHandle buySeq_;
};

}  // namespace territory
