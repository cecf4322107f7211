/*
 * Paints the house ads: it turns countries, skins and units into promotions and shows them on one
 * reusable full-screen card and one banner strip. The constructor builds both hidden, then
 * registers with the network, which hands over cards through ShowFullScreen. A card is up exactly
 * while card_ holds a value, and Close ends it. A timer decides when the countdown is over, while
 * elapsed_, advanced by frame, only feeds the numbers and the bar on screen. The banner is not
 * pushed but polled from the network in frame, which a ticker object on the canvas calls.
 */
#include "screens/HouseAdCards.h"

#include <algorithm>
#include <cmath>

#include "engine/RenderDevice.h"
#include "presentation/AssetsManager.h"
#include "screens/UnlockItemUIArt.h"

namespace territory {

namespace {

using adsdk::HouseAdKind;
using ui::ButtonLook;

constexpr float2 kCentre{0.5f, 0.5f};
// The card, in canvas units from the canvas's centre; what sits on it from the card's top edge.
constexpr float2 kCardSize{900, 1320};
constexpr float kCardY = 10;
constexpr float2 kBandSize{900, 250};
constexpr float kKickerY = -70;
constexpr float kTitleY = -160;
constexpr float kFrameY = -610;
constexpr float kFrameSize = 620;
constexpr float kPictureSize = 540;
constexpr float2 kTextSize{760, 170};
constexpr float kTextY = -1050;
constexpr float kFooterY = 70;  // from the card's bottom edge
// Under the card: the video's progress and the countdown line.
constexpr float2 kProgressSize{760, 34};
// The card's bottom edge lies at 10 - 660 = -650 and the bar's top at -745 + 17 = -728, which
// leaves a gap of 78 units.
constexpr float kProgressY = -745;
constexpr float kCountdownY = -810;
// The skip and close buttons and the ad badge, from the canvas's top corners.
constexpr float2 kCornerButton{300, 112};
constexpr float2 kCornerButtonPosition{-180, -100};
constexpr float2 kBadgeSize{118, 76};
constexpr float2 kBadgePosition{100, -100};

constexpr Color kBackdrop{0.03f, 0.03f, 0.06f, 0.9f};
constexpr Color kTrack{0.16f, 0.12f, 0.09f, 0.9f};
constexpr Color kCountries{0.26f, 0.60f, 0.30f, 1};
constexpr Color kSkins{0.22f, 0.47f, 0.80f, 1};
constexpr Color kUnits{0.80f, 0.33f, 0.24f, 1};
constexpr Color kWelcome{0.85f, 0.56f, 0.12f, 1};

// The countries of the shipped world and what their cards say.
struct Country {
    const char* biom;
    const char* name;
    const char* line;
};
constexpr Country kCountryLines[] = {
    {"greenvale", "Greenvale", "Rolling meadows and busy market towns. Take them all before your rivals do."},
    {"sandreach", "Sandreach", "Desert forts trade blows across the dunes. Send your waves through the heat."},
    {"frostmark", "Frostmark", "Frozen towns hold out in the snow. Bring enough troops to break them."},
    {"marshwood", "Marshwood", "Misty towns hide among the reeds. Cut their roads and they fall."},
    {"highcrag", "Highcrag", "Mountain strongholds above the clouds. Climb, capture, hold."},
    {"emberfield", "Emberfield", "The ground smoulders and the towns fight back hard. Are you ready?"},
};

// Changes only a first letter from a to z, so "oasis" becomes "Oasis"; an empty name or any other
// first character comes back as it was.
std::string capitalised(std::string name) {
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// The general wording is set first and replaced only when the biome matches an entry of
// kCountryLines exactly, so an unlisted biome still gets a usable card. The picture's name is
// built from the biome, as in "greenvale_main".
HouseAdPromotion countryPromotion(const std::string& biom) {
    HouseAdPromotion p;
    p.kicker = "NEW LANDS";
    p.picture = Sprite{biom + "_main", "terrain", 0};
    p.accent = kCountries;
    p.title = "Conquer " + capitalised(biom);
    p.line = "New towns to capture in " + capitalised(biom) + ". Can you hold them all?";
    for (const Country& c : kCountryLines) {
        if (biom == c.biom) {
            p.title = std::string("Conquer ") + c.name;
            p.line = c.line;
        }
    }
    return p;
}

// An item that can be had for a video says so and leaves its level out.
std::string whereToGet(const CastomisationItemSO& item) {
    if (item.buyForAds) return "Free for one video in the shop.";
    return "In the shop from level " + std::to_string(item.levelToUnlock) + ".";
}

// A card's kind as the game's state names it.
std::string kindName(HouseAdKind kind) { return std::string(adsdk::toString(kind)); }

}  // namespace

// The order is countries, then skins, then units, and it matters because promotion() picks by
// index. The list is never empty: without biomes the built-in countries are used, and a null
// catalogue only leaves out the skins and units.
std::vector<HouseAdPromotion> housePromotions(const AssetsManager* catalogue, const std::vector<std::string>& bioms) {
    std::vector<HouseAdPromotion> all;
    if (bioms.empty()) {
        for (const Country& c : kCountryLines) all.push_back(countryPromotion(c.biom));
    } else {
        for (const std::string& b : bioms) all.push_back(countryPromotion(b));
    }
    if (catalogue != nullptr) {
        // Each skin and squad wears one of the map colours in turn, as a side in battle would.
        std::vector<Color> sides;
        for (const CastomisationItemSO& map : catalogue->GetAllMaps()) sides.push_back(map.iconSecondColor);
        // At least one colour is needed, since the picks below take a remainder by the number of
        // sides.
        if (sides.empty()) sides.push_back(kSkins);
        std::size_t side = 0;
        for (const CastomisationItemSO& skin : catalogue->GetAllSkins()) {
            // Items left out here do not advance side, so they use up no colour.
            if (skin.levelToUnlock <= 0) continue;
            all.push_back({"NEW SKIN", "The " + skin.castomisationName,
                           "Lead your army as the " + skin.castomisationName + ". " + whereToGet(skin), skin.icon,
                           kSkins, false, sides[side++ % sides.size()]});
        }
        // The colour counter runs on from the skins. With three maps and four advertised skins,
        // the first unit takes sides[4 % 3], the second colour.
        for (const CastomisationItemSO& unit : catalogue->GetAllUnits()) {
            if (unit.levelToUnlock <= 0) continue;
            all.push_back({"NEW UNITS", unit.castomisationName + " squad",
                           "March " + unit.castomisationName + " units into every battle. " + whereToGet(unit),
                           unit.icon, kUnits, true, sides[side++ % sides.size()]});
        }
    }
    return all;
}

// Calls the cards' frame step from the canvas's update.
class HouseAdTicker final : public SceneObject {
public:
    // Cleared by the destructor of HouseAdCards, because the ticker belongs to the canvas and may
    // still be updated after the cards are gone.
    HouseAdCards* cards = nullptr;

protected:
    void update(float dt) override {
        if (cards != nullptr) cards->frame(dt);
    }
};

HouseAdCards::HouseAdCards(ui::ScreenContext& ctx, adsdk::HouseAdNetwork& network,
                           std::vector<HouseAdPromotion> promotions)
    : ctx_(ctx), network_(network), promotions_(std::move(promotions)) {
    // promotion() divides by the size of this list, so an empty one is replaced with the built-in
    // countries.
    if (promotions_.empty()) promotions_ = housePromotions(nullptr);
    root_ = &ctx.canvas.create<UiPanel>("houseAds");
    root_->fill();
    ui::keepOnTop(ctx, *root_);
    buildBanner();
    buildCard();
    ctx.canvas.create<HouseAdTicker>("houseAdTicker").cards = this;
    // Registering comes last, so that every widget exists before the network can ask for a card.
    network_.SetDisplay(this);
}

HouseAdCards::~HouseAdCards() {
    // The network lets go of this display first, then the timers are cancelled, because their
    // callbacks capture this.
    network_.SetDisplay(nullptr);
    ctx_.timers.cancel(countdownTimer_);
    ctx_.timers.cancel(autoClose_);
    // The ticker was created without a parent and no pointer to it was kept, so it is looked up
    // among the root's children and detached.
    for (SceneObject* child : ctx_.canvas.root().children()) {
        if (auto* ticker = dynamic_cast<HouseAdTicker*>(child)) ticker->cards = nullptr;
    }
}

// Builds the card's widgets once and leaves it hidden. Most texts start empty: fillCard writes the
// promotion for each card, and refreshCountdown writes what depends on time.
void HouseAdCards::buildCard() {
    cardRoot_ = &ui::backdrop(ctx_, "houseAdCard", root_, kBackdrop);
    UiPanel& card = ui::card(ctx_, "houseAdBody", cardRoot_, kCentre, {0, kCardY}, kCardSize);

    // The band is 900 - 28 = 872 wide and its centre sits 111 below the card's top edge. fillCard
    // paints a background of the same size, so the two have to change together.
    band_ = &ui::panel(ctx_, "houseAdBand", &card, {0.5f, 1}, {0, -kBandSize.y / 2 + 14}, kBandSize - float2{28, 0});
    kicker_ = &ui::text(ctx_, "Ad.Kicker", &card, {0.5f, 1}, {0, kKickerY}, {760, 60}, "", ui::fonts::small,
                        {1, 1, 1, 0.9f});
    title_ = &ui::text(ctx_, "Ad.Title", &card, {0.5f, 1}, {0, kTitleY}, {820, 110}, "", ui::fonts::header,
                       ui::colors::white);

    pictureFrame_ = &ui::image(ctx_, "houseAdFrame", &card, {0.5f, 1}, {0, kFrameY}, {kFrameSize, kFrameSize},
                               ui::roundedBox(static_cast<int>(kFrameSize), static_cast<int>(kFrameSize), 60,
                                              ui::colors::paper, ui::colors::border, 5, false));
    // A tap on the promotion counts as the ad's click.
    auto& promo = ctx_.canvas.create<UiButton>("Ad.Promo", &card);
    promo.place({0.5f, 1}, {0, kFrameY}, {kFrameSize, kFrameSize});
    // A click leaves the card up. The check on card_ matters because this button outlives each
    // single card.
    promo.onClick.connect([this] {
        if (card_ && card_->onClicked) card_->onClicked();
    });
    picture_ = &ui::image(ctx_, "houseAdPicture", &card, {0.5f, 1}, {0, kFrameY}, {kPictureSize, kPictureSize},
                          nullptr);
    // Five images match the five places in fillPicture's tables. Their creation order is also
    // their drawing order, which fillPicture relies on to put the leader in front.
    for (int i = 0; i < 5; ++i) {
        squad_.push_back(&ui::image(ctx_, "houseAdUnit", &card, {0.5f, 1}, {0, kFrameY}, {200, 200}, nullptr));
    }
    text_ = &ui::paragraph(ctx_, "Ad.Text", &card, {0.5f, 1}, {0, kTextY}, kTextSize, "", ui::fonts::body);
    ui::text(ctx_, "houseAdFooter", &card, {0.5f, 0}, {0, kFooterY}, {760, 60}, "Territory  \xC2\xB7  a house ad",
             ui::fonts::small * 0.85f, {0.4f, 0.3f, 0.2f, 0.8f});

    progress_ = &ui::panel(ctx_, "houseAdProgress", cardRoot_, kCentre, {0, kProgressY}, kProgressSize);
    progress_->background =
        UiBackground{ui::colors::white, ui::roundedBox(static_cast<int>(kProgressSize.x),
                                                       static_cast<int>(kProgressSize.y), 17, kTrack,
                                                       {1, 1, 1, 0.35f}, 3, false)};
    progressFill_ = &ui::image(ctx_, "houseAdProgressFill", progress_, {0, 0.5f}, {0, 0}, kProgressSize,
                               ui::roundedBox(static_cast<int>(kProgressSize.x), static_cast<int>(kProgressSize.y),
                                              17, ui::colors::gold, ui::colors::gold, 0, false));
    // With the pivot on the left edge, a change of width makes the fill grow to the right from the
    // start of the track.
    progressFill_->pivot = {0, 0.5f};
    countdown_ = &ui::text(ctx_, "Ad.Countdown", cardRoot_, kCentre, {0, kCountdownY}, {900, 70}, "",
                           ui::fonts::body, ui::colors::white);

    UiPanel& badge = ui::panel(ctx_, "houseAdBadge", cardRoot_, {0, 1}, kBadgePosition, kBadgeSize);
    badge.background = UiBackground{ui::colors::white, ui::roundedBox(static_cast<int>(kBadgeSize.x),
                                                                      static_cast<int>(kBadgeSize.y), 20,
                                                                      ui::colors::gold, ui::colors::border, 4, false)};
    badge.raycastTarget = false;
    ui::text(ctx_, "houseAdBadgeText", &badge, kCentre, {0, 2}, kBadgeSize, "AD", ui::fonts::small, ui::colors::ink);

    // Shares its place and size with the close button below; refreshCountdown keeps just one of
    // the two active. It has no action and is not interactable, so it serves as a label for the
    // wait.
    skip_ = ui::button(ctx_, "Ad.Skip", cardRoot_, {1, 1}, kCornerButtonPosition, kCornerButton, "Close in 5",
                       ButtonLook::Secondary, [] {});
    skip_.button->background = UiBackground{
        {1, 1, 1, 0.55f}, ui::buttonFace(static_cast<int>(kCornerButton.x), static_cast<int>(kCornerButton.y),
                                         ButtonLook::Secondary)};
    skip_.button->interactable = false;
    close_ = ui::button(ctx_, "Ad.Close", cardRoot_, {1, 1}, kCornerButtonPosition, kCornerButton, "Close",
                        ButtonLook::Secondary, [this] { Close(); }, ui::picture("close"));
    cardRoot_->hide();
}

// The sizes given here are only starting values: frame places the strip, its picture and its texts
// anew for each banner. The badge keeps its size and stays attached to the strip's top right
// corner.
void HouseAdCards::buildBanner() {
    banner_ = &ui::panel(ctx_, "houseAdBanner", root_, {0.5f, 0}, {0, 75}, {960, 150});
    banner_->background = UiBackground{ui::colors::white, nullptr};
    bannerPicture_ = &ui::image(ctx_, "houseAdBannerPicture", banner_, {0, 0.5f}, {80, 0}, {110, 110}, nullptr);
    // Three units here use the first three places of fillPicture's tables.
    for (int i = 0; i < 3; ++i) {
        bannerSquad_.push_back(&ui::image(ctx_, "houseAdBannerUnit", banner_, {0, 0.5f}, {80, 0}, {60, 60}, nullptr));
    }
    bannerTitle_ = &ui::text(ctx_, "Ad.Banner", banner_, {0, 0.5f}, {0, 0}, {600, 56}, "", ui::fonts::body,
                             ui::colors::ink, HorizontalAnchor::Left);
    // A left pivot lets frame give the text's left edge as its position.
    bannerTitle_->pivot = {0, 0.5f};
    bannerLine_ = &ui::text(ctx_, "houseAdBannerLine", banner_, {0, 0.5f}, {0, 0}, {600, 44}, "",
                            ui::fonts::small * 0.8f, {0.35f, 0.25f, 0.16f, 1}, HorizontalAnchor::Left);
    bannerLine_->pivot = {0, 0.5f};
    UiPanel& badge = ui::panel(ctx_, "houseAdBannerBadge", banner_, {1, 1}, {-48, -30}, {72, 44});
    badge.background = UiBackground{ui::colors::white,
                                    ui::roundedBox(72, 44, 12, ui::colors::gold, ui::colors::border, 3, false)};
    badge.raycastTarget = false;
    ui::text(ctx_, "houseAdBannerBadgeText", &badge, kCentre, {0, 1}, {72, 44}, "AD", 28, ui::colors::ink);
    banner_->hide();
}

// Any creative number maps to a promotion: with 8 of them, creative 19 shows index 3. The
// reference stays valid because the list does not change after construction.
const HouseAdPromotion& HouseAdCards::promotion(std::uint32_t creative) const {
    return promotions_[creative % promotions_.size()];
}

// Serves both the card and the banner. Either the single picture or the squad is active, and both
// get the texture and tint. The squad is arranged around the big picture's position even when that
// picture is hidden, so the big one must be placed before this call.
void HouseAdCards::fillPicture(UiImage& big, std::vector<UiImage*>& squad, const HouseAdPromotion& p, float size) {
    const Texture* texture = ui::spriteTexture(ctx_.content, p.picture);
    big.setActive(!p.units);
    big.texture = texture;
    big.color = p.tint;
    // A squad: the leader in front, the others fanned out behind.
    const float2 offsets[] = {{0, -0.12f}, {-0.3f, 0.08f}, {0.3f, 0.08f}, {-0.15f, 0.22f}, {0.15f, 0.22f}};
    const float scales[] = {0.5f, 0.34f, 0.34f, 0.28f, 0.28f};
    for (std::size_t i = 0; i < squad.size(); ++i) {
        UiImage* unit = squad[i];
        unit->setActive(p.units);
        unit->texture = texture;
        unit->color = p.tint;
        // With five units, the first image gets place 4 at the back and the last gets place 0, the
        // leader.
        const std::size_t k = squad.size() - 1 - i;  // drawn back to front
        // A squad larger than the tables would reuse the last place instead of reading past the
        // end.
        const std::size_t at = std::min(k, std::size(offsets) - 1);
        // At the card's size of 540, the leader sits 0.12 * 540 = 64.8 below the centre and
        // measures 270 across.
        unit->anchoredPosition = big.anchoredPosition + offsets[at] * size;
        unit->sizeDelta = float2{size, size} * scales[at];
    }
}

// A welcome card replaces the kicker, title and accent, but keeps the promotion's picture and puts
// a greeting before its line.
void HouseAdCards::fillCard(const HouseAdPromotion& p, HouseAdKind kind) {
    const bool welcome = kind == HouseAdKind::AppOpen;
    const Color accent = welcome ? kWelcome : p.accent;
    band_->background = UiBackground{ui::colors::white, ui::roundedBox(static_cast<int>(kBandSize.x - 28),
                                                                       static_cast<int>(kBandSize.y), 44, accent,
                                                                       accent, 0, false)};
    kicker_->text = welcome ? "WELCOME BACK" : p.kicker;
    title_->text = welcome ? "Your towns await" : p.title;
    fillPicture(*picture_, squad_, p, kPictureSize);
    text_->setText(welcome ? "The battle map is just as you left it. " + p.line : p.line);
}

// Returns false while another card is up and leaves that card untouched. Otherwise it takes the
// card over, resets the progress, starts the countdown if there is one, and shows the card.
bool HouseAdCards::ShowFullScreen(adsdk::HouseFullScreenCard card) {
    if (card_) return false;
    // The card must be read before the move below empties it.
    fillCard(promotion(card.creative), card.kind);
    card_ = std::move(card);
    elapsed_ = 0;
    completed_ = false;
    // Welcome cards never count down, and neither does a card with a countdown of zero or less.
    const bool counts = card_->kind != HouseAdKind::AppOpen && card_->countdownSeconds > 0;
    if (counts) {
        countdownTimer_ = ctx_.timers.delayedCall(card_->countdownSeconds, [this] { countdownDone(); });
    } else {
        completed_ = card_->kind != HouseAdKind::Rewarded;
        // A rewarded card without a countdown still goes through countdownDone, so its reward is
        // reported and its automatic close is set.
        if (card_->kind == HouseAdKind::Rewarded) countdownDone();
    }
    refreshCountdown();
    cardRoot_->show();
    // Undoes what the previous Close switched off.
    cardRoot_->interactable = true;
    ui::bringToFront(*root_);
    ui::bringToFront(*cardRoot_);
    return true;
}

// Reached from the timer, or directly for a rewarded card without a countdown. An interstitial
// only swaps its waiting label for the close button and stays up until the player closes it; a
// rewarded card also reports the reward.
void HouseAdCards::countdownDone() {
    countdownTimer_ = 0;
    if (!card_) return;
    // Set before the refresh, which reads it to choose the labels.
    completed_ = true;
    refreshCountdown();
    if (card_->kind == HouseAdKind::Rewarded) {
        if (card_->onCompleted) card_->onCompleted();
        // The video has ended: the card goes by itself a moment after the reward shows.
        autoClose_ = ctx_.timers.delayedCall(rewardShownSeconds, [this] {
            // This timer has already fired, so its handle is dropped before Close would cancel it.
            autoClose_ = 0;
            Close();
        });
    }
}

// Works out every label, button and bar from card_, elapsed_ and completed_ alone, so it can be
// called after any change to them and repeated each frame.
void HouseAdCards::refreshCountdown() {
    if (!card_) return;
    const HouseAdKind kind = card_->kind;
    const float total = card_->countdownSeconds;
    // Rounds up, so a 5 second wait starts at 5. The small subtraction absorbs frame time error:
    // 3.00005 seconds left reads 3, where a plain ceiling would give 4.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, total - elapsed_) - 1e-4f));
    const bool interstitialWaits = kind == HouseAdKind::Interstitial && !completed_;
    skip_.button->setActive(interstitialWaits);
    close_.button->setActive(!interstitialWaits);
    // elapsed_ can reach the total slightly before the timer fires, so the label stops at 1 and
    // does not show 0.
    if (interstitialWaits) ui::setLabel(skip_, "Close in " + std::to_string(std::max(1, left)));

    const bool video = kind == HouseAdKind::Rewarded;
    progress_->setActive(video);
    if (video) {
        // Testing for a total of zero or less avoids the division and shows a full bar.
        const float share = completed_ || total <= 0 ? 1.0f : std::clamp(elapsed_ / total, 0.0f, 1.0f);
        progressFill_->setActive(share > 0.02f);
        // The fill is never narrower than it is high, which keeps its round ends intact: at a
        // share of 0.03 it would be 22.8 wide and is held at 34. Shares up to 0.02 are hidden,
        // since that minimum would overstate them.
        progressFill_->sizeDelta = {std::max(kProgressSize.y, kProgressSize.x * share), kProgressSize.y};
        countdown_->text = completed_ ? "Reward earned!" : "Reward in " + std::to_string(std::max(1, left)) + " s";
        countdown_->color = completed_ ? ui::colors::gold : ui::colors::white;
        ui::setLabel(close_, completed_ ? "Close" : "Skip");
    } else if (kind == HouseAdKind::Interstitial) {
        countdown_->text = completed_ ? "" : "The game goes on in " + std::to_string(std::max(1, left)) + " s";
        countdown_->color = {1, 1, 1, 0.8f};
        ui::setLabel(close_, "Close");
    } else {
        countdown_->text = "";
        ui::setLabel(close_, "Continue");
    }
}

// Does nothing without a card, so a second call is harmless. Cancelling the countdown means that a
// rewarded card closed early never reports its reward.
void HouseAdCards::Close() {
    if (!card_) return;
    ctx_.timers.cancel(countdownTimer_);
    ctx_.timers.cancel(autoClose_);
    countdownTimer_ = autoClose_ = 0;
    // The card is moved out and card_ cleared before onClosed runs, so the callback may show the
    // next card at once; ShowFullScreen would refuse it while card_ was set.
    adsdk::HouseFullScreenCard closing = std::move(*card_);
    card_.reset();
    cardRoot_->interactable = false;
    cardRoot_->hide();
    if (closing.onClosed) closing.onClosed();
}

std::string HouseAdCards::currentAd() const {
    if (card_) return kindName(card_->kind);
    if (shownStrip_) return kindName(HouseAdKind::Banner);
    return "";
}

void HouseAdCards::frame(float dt) {
    if (card_) {
        // Time stops counting once the card is complete.
        if (!completed_) elapsed_ += dt;
        refreshCountdown();
        // Repeated each frame while a card is up, so that a screen raised later does not stay
        // above the ad.
        ui::bringToFront(*root_);
    }

    const std::optional<adsdk::HouseBannerStrip> strip = network_.visibleBanner();
    if (!strip) {
        // Forgetting the strip matters: if the same one came back, the comparison below would
        // return early and leave the banner hidden.
        shownStrip_.reset();
        banner_->hide();
        return;
    }
    // The layout and the new background are made only when the id or the creative changes, not on
    // every frame.
    if (shownStrip_ && shownStrip_->id == strip->id && shownStrip_->creative == strip->creative) return;
    shownStrip_ = strip;

    // A strip as wide as the banner's size asks, docked where the placement put it.
    const float2 size = strip->size;
    const float w = std::min(size.x, ctx_.canvas.size().x);
    const float h = size.y;
    // Starts out as the bottom placement, which the Bottom case leaves as it is. Positions refer
    // to the strip's centre, hence half its size in from each edge it touches.
    float2 anchor{0.5f, 0};
    float2 position{0, h / 2};
    switch (strip->position) {
        case adsdk::AdPosition::Top: anchor = {0.5f, 1}; position = {0, -h / 2}; break;
        case adsdk::AdPosition::TopLeft: anchor = {0, 1}; position = {w / 2, -h / 2}; break;
        case adsdk::AdPosition::TopRight: anchor = {1, 1}; position = {-w / 2, -h / 2}; break;
        case adsdk::AdPosition::BottomLeft: anchor = {0, 0}; position = {w / 2, h / 2}; break;
        case adsdk::AdPosition::BottomRight: anchor = {1, 0}; position = {-w / 2, h / 2}; break;
        case adsdk::AdPosition::Center: anchor = kCentre; position = {0, 0}; break;
        case adsdk::AdPosition::Bottom: break;
    }
    banner_->place(anchor, position, {w, h});
    banner_->background = UiBackground{
        ui::colors::white, ui::roundedBox(static_cast<int>(w), static_cast<int>(h), static_cast<int>(std::min(h, w) * 0.22f),
                                          ui::colors::parchment, ui::colors::border, 4, false)};
    const HouseAdPromotion& p = promotion(strip->creative);
    // For a strip 150 high, the picture is 111 across with its centre 84 from the left, and the
    // text starts at 84 + 55.5 + 28 = 167.5.
    const float pictureSize = h * 0.74f;
    bannerPicture_->place({0, 0.5f}, {h * 0.56f, 0}, {pictureSize, pictureSize});
    // The squad is spread over 1.6 times the picture's size because each unit is drawn at only a
    // fraction of it: at 111, the leader comes out 88.8 across.
    fillPicture(*bannerPicture_, bannerSquad_, p, pictureSize * 1.6f);
    const float textX = h * 0.56f + pictureSize * 0.5f + 28;
    // The 110 units kept free on the right clear the badge, whose left edge is 48 + 36 = 84 from
    // the strip's right edge.
    const float textW = w - textX - 110;
    bannerTitle_->place({0, 0.5f}, {textX, h * 0.16f}, {textW, h * 0.36f});
    bannerTitle_->fontSize = std::min(ui::fonts::body, h * 0.3f);
    bannerTitle_->text = p.title;
    bannerLine_->place({0, 0.5f}, {textX, -h * 0.2f}, {textW, h * 0.3f});
    // Set before the wrapping below, which measures the line with this font size.
    bannerLine_->fontSize = std::min(ui::fonts::small * 0.8f, h * 0.22f);
    // The strip has room for one line. When the text wraps, the end of the first line loses its
    // full stops, commas and spaces before the dots are added, so "dunes." ends as "dunes...".
    const std::vector<std::string> lines = ui::wrapLines(p.line, textW, bannerLine_->fontSize);
    std::string first = lines.empty() ? "" : lines.front();
    if (lines.size() > 1) {
        while (!first.empty() && (first.back() == '.' || first.back() == ' ' || first.back() == ',')) first.pop_back();
        first += "...";
    }
    bannerLine_->text = first;
    banner_->show();
}

}  // namespace territory
