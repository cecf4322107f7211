// The house-ad network's screen: the full-screen cards (interstitial, rewarded video, welcome-back)
// and the banner strip, painted on the UI canvas over every other screen. Each card promotes one of
// the game's countries, skins or unit skins with a picture, a title and a line of text.
//
// Named elements: `Ad.Title`, `Ad.Text`, `Ad.Countdown` on a card; `Ad.Skip` (the interstitial's
// countdown, "Close in 5", not pressable) until `Ad.Close` replaces it; on a rewarded video
// `Ad.Close` reads "Skip" from the start (closing early earns nothing) and "Close" once the reward is
// earned; `Ad.Promo` is the promotion's picture, whose tap counts as the ad's click; `Ad.Banner` is
// the banner strip's title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Timers.h"
#include "engine/Vec.h"
#include "screens/UiKit.h"
#include "services/ads/HouseAdNetwork.h"

namespace territory {

class AssetsManager;

// One thing the house ads advertise.
struct HouseAdPromotion {
    std::string kicker;   // the small line over the title: "NEW LANDS", "NEW SKIN", "NEW UNITS"
    std::string title;
    std::string line;
    Sprite picture;
    Color accent;
    bool units = false;      // the picture is a unit: shown as a small squad rather than one large picture
    Color tint{1, 1, 1, 1};  // skins and units are painted grey and take a side's colour
};

// The promotions of the game: its countries (by biome, the shipped world's when none are given) and
// the skins and unit skins of the catalogue that are not owned from the start.
std::vector<HouseAdPromotion> housePromotions(const AssetsManager* catalogue,
                                              const std::vector<std::string>& bioms = {});

class HouseAdCards final : public adsdk::IHouseAdDisplay {
public:
    // Draws the network's ads on the context's canvas; it is the network's display until destroyed.
    HouseAdCards(ui::ScreenContext& ctx, adsdk::HouseAdNetwork& network, std::vector<HouseAdPromotion> promotions);
    ~HouseAdCards() override;
    HouseAdCards(const HouseAdCards&) = delete;
    HouseAdCards& operator=(const HouseAdCards&) = delete;

    // The seconds a rewarded card stays up after the reward, unless closed sooner.
    float rewardShownSeconds = 1.5f;

    bool ShowFullScreen(adsdk::HouseFullScreenCard card) override;

    // "interstitial", "rewarded" or "appopen" while a card is up, else "banner" while the banner
    // shows, else "".
    std::string currentAd() const;
    // The close button's action (what a tap on `Ad.Close` does).
    void Close();

    // Once per frame (the canvas calls it): the banner follows the network, the countdown moves on.
    void frame(float dt);

private:
    void buildCard();
    void buildBanner();
    void fillCard(const HouseAdPromotion& promotion, adsdk::HouseAdKind kind);
    void fillPicture(UiImage& big, std::vector<UiImage*>& squad, const HouseAdPromotion& promotion, float size);
    void countdownDone();
    void refreshCountdown();
    const HouseAdPromotion& promotion(std::uint32_t creative) const;

    ui::ScreenContext& ctx_;
    adsdk::HouseAdNetwork& network_;
    std::vector<HouseAdPromotion> promotions_;

    UiPanel* root_ = nullptr;
    // The full-screen card.
    UiPanel* cardRoot_ = nullptr;
    UiPanel* band_ = nullptr;
    UiText* kicker_ = nullptr;
    UiText* title_ = nullptr;
    UiImage* picture_ = nullptr;
    UiImage* pictureFrame_ = nullptr;
    std::vector<UiImage*> squad_;
    ui::UiParagraph* text_ = nullptr;
    UiText* countdown_ = nullptr;
    UiPanel* progress_ = nullptr;
    UiImage* progressFill_ = nullptr;
    ui::Button skip_;
    ui::Button close_;
    // The banner strip.
    UiPanel* banner_ = nullptr;
    UiImage* bannerPicture_ = nullptr;
    std::vector<UiImage*> bannerSquad_;
    UiText* bannerTitle_ = nullptr;
    UiText* bannerLine_ = nullptr;
    std::optional<adsdk::HouseBannerStrip> shownStrip_;

    std::optional<adsdk::HouseFullScreenCard> card_;
    float elapsed_ = 0;
    bool completed_ = false;
    Timers::Handle countdownTimer_ = 0;
    Timers::Handle autoClose_ = 0;
};

}  // namespace territory
