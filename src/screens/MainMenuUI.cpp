/*
 * Builds the whole menu once, hidden, and afterwards only changes the state of its elements. Init
 * supplies the level and the actions; the button callbacks look the actions up at the moment of
 * the tap, so the buttons can be built before the actions are known. The tab clicks flip
 * onShopTab, and showTabs turns that one flag into the look of both tabs and the visibility of the
 * start button, the level badge and the shop panel. Show and Hide register the panel, switch input
 * at once and leave the fade to the context's tweens.
 */
#include "screens/MainMenuUI.h"

#include <string>
#include <utility>

#include "engine/RenderDevice.h"
#include "screens/PanelsController.h"

namespace territory {

namespace {

using ui::ButtonLook;

// The bottom of the menu, in canvas units from the canvas's bottom edge. The tabs reach below the
// edge so only their rounded tops show.
constexpr float2 kTabSize{520, 250};
// With a height of 250, a tab centred at 85 runs from -40 to 210, so 40 units lie below the edge.
// Sunk by the default tabTopOffset of -34, its top drops to 176.
constexpr float kTabCentreY = 85;
constexpr float2 kTabRowSize{460, 110};
constexpr float kTabIconSize = 96;
constexpr float2 kStartSize{640, 196};
constexpr float kStartY = 420;
constexpr float2 kLevelSize{470, 118};
constexpr float kLevelY = 610;
// The settings button, from the canvas's top left corner.
constexpr float kRoundButton = 124;
constexpr float2 kSettingsPosition{100, -92};

constexpr Color kActiveTab = ui::colors::paper;
constexpr Color kInactiveTab{0.84f, 0.74f, 0.56f, 1};

// Both faces share size, corners and border and differ only in the fill, so swapping them leaves
// the tab's outline unchanged.
const Texture* tabFace(bool active) {
    return ui::roundedBox(static_cast<int>(kTabSize.x), static_cast<int>(kTabSize.y), 48,
                          active ? kActiveTab : kInactiveTab, ui::colors::border, 5, true);
}

}  // namespace

MainMenuUI::MainMenuUI(ui::ScreenContext& ctx) : ctx_(ctx) {
    group_ = &ctx.canvas.create<UiPanel>("mainMenu");
    group_->fill();
    // The same state that Hide fades to, so the first Show starts from an invisible menu that
    // takes no taps.
    group_->alpha = 0;
    group_->interactable = false;

    UiPanel& badge = ui::card(ctx, "levelBadge", group_, {0.5f, 0}, {0, kLevelY}, kLevelSize);
    levelBadge_ = &badge;
    levelText_ = &ui::text(ctx, "MainMenu.Level", &badge, {0.5f, 0.5f}, {0, 4}, kLevelSize, "Level 1",
                           ui::fonts::header * 0.85f, ui::colors::ink);

    startLevel_ = ui::button(ctx, "MainMenu.StartLevel", group_, {0.5f, 0}, {0, kStartY}, kStartSize, "Play",
                             ButtonLook::Primary, [this] { StartLevelClick(); }, ui::picture("play"));
    startLevel_.labelFontSize = 80;
    ui::setLabel(startLevel_, "Play");

    // The tabs stand on one bar, which moves as a whole out of a banner's way.
    tabBar_ = &ui::panel(ctx, "tabBar", group_, {0.5f, 0}, {0, 0}, {0, 0});
    // Stretched over the canvas's width with no height of its own, so a tab's x is a fraction of
    // that width: on a canvas 1000 units wide, 0.25 and 0.75 put the tabs at 250 and 750.
    tabBar_->anchorMin = {0, 0};
    tabBar_->anchorMax = {1, 0};
    tabBar_->pivot = {0.5f, 0};
    const auto makeTab = [&](Tab& tab, const char* name, float x, const char* label, const char* icon, Color tint,
                             UiAction click) {
        tab.button = ui::button(ctx, name, tabBar_, {x, 0}, {0, kTabCentreY}, kTabSize, label, ButtonLook::Secondary,
                                std::move(click), ui::picture(icon));
        tab.restY = kTabCentreY;
        // The row hangs from the tab's top edge by its own top edge. Its y is therefore the
        // distance below that edge, which is what activeTextIconPosY and inactiveTextIconPosY
        // hold.
        tab.row = &ui::panel(ctx, "tabRow", tab.button.button, {0.5f, 1}, {0, 0}, kTabRowSize);
        tab.row->pivot = {0.5f, 1};
        // Icon and label leave the button for the row, so one tween on the row moves both.
        tab.button.icon->setParent(tab.row, false);
        tab.button.icon->place({0.5f, 0.5f}, {-85, 0}, {kTabIconSize, kTabIconSize});
        tab.button.icon->color = tint;
        tab.button.label->setParent(tab.row, false);
        tab.button.label->place({0.5f, 0.5f}, {-25, 0}, {300, kTabRowSize.y});
        tab.button.label->horizontal = HorizontalAnchor::Left;
        // The label grows rightwards from x = -25. The icon, 96 wide around -85, ends at -37,
        // which leaves 12 units between them whatever the text's length.
        tab.button.label->pivot = {0, 0.5f};
        tab.button.label->color = ui::colors::ink;
        tab.button.label->fontSize = ui::fonts::button;
    };
    makeTab(playTab_, "MainMenu.PlayTab", 0.25f, "Map", "flag", ui::colors::white, [this] { PlayClick(); });
    makeTab(shopTab_, "MainMenu.ShopTab", 0.75f, "Shop", "shop", ui::colors::blue, [this] { CastomisationClick(); });
    shopLock_ = &ui::image(ctx, "shopLock", shopTab_.button.button, {1, 1}, {-60, -52}, {76, 76}, ui::picture("lock"));

    settings_ = ui::button(ctx, "MainMenu.Settings", group_, {0, 1}, kSettingsPosition, {kRoundButton, kRoundButton}, "",
                           ButtonLook::Round, [this] { SettingsClick(); }, ui::picture("gear"));

    // Has to come last: these two calls touch the tabs, the lock, the start button and the badge,
    // which must all exist by now. Nothing is visible yet, so the tabs are placed without a tween.
    SetShopAvailable(false);
    showTabs(false);
}

MainMenuUI::~MainMenuUI() {
    // The tweens belong to the context and can outlast the menu, while the ones started here work
    // on the menu's elements, so they are stopped first.
    ctx_.tweens.killAll(group_);
    for (Tab* tab : {&playTab_, &shopTab_}) {
        ctx_.tweens.killAll(tab->button.button);
        ctx_.tweens.killAll(tab->row);
    }
    if (shopPanel_ != nullptr) ctx_.tweens.killAll(shopPanel_);
}

// Applies one tab's chosen or unchosen state. With the defaults, an unchosen tab goes to 85 - 34 =
// 51 and its row to -42; a chosen one goes to 85 and -54.
void MainMenuUI::setTab(Tab& tab, bool active, bool animate) {
    tab.button.button->background->image = tabFace(active);
    tab.button.label->color = active ? ui::colors::ink : Color{ui::colors::ink.r, ui::colors::ink.g, ui::colors::ink.b, 0.7f};
    // The chosen tab rises and its text and icon settle higher on it; the other sinks.
    const std::pair<UiElement*, float> moves[] = {
        {tab.button.button, tab.restY + (active ? 0 : tabTopOffset)},
        {tab.row, active ? activeTextIconPosY : inactiveTextIconPosY},
    };
    for (const auto& [element, y] : moves) {
        // A move still running from an earlier switch would go on writing the same y, against the
        // new tween or over the value set directly.
        ctx_.tweens.killAll(element);
        if (!animate) {
            element->anchoredPosition.y = y;
            continue;
        }
        // The lambdas outlive the local array, so they take a copy of the pointer; a structured
        // binding also cannot be captured before C++20.
        UiElement* e = element;
        ctx_.tweens.play(Tween::to<float>([e] { return e->anchoredPosition.y; },
                                          [e](float v) { e->anchoredPosition.y = v; }, y, animDuration)
                             .ease(Ease::OutQuad)
                             .owner(e));
    }
}

// Reads onShopTab, so callers change the flag before calling this.
void MainMenuUI::showTabs(bool animate) {
    setTab(playTab_, !onShopTab, animate);
    setTab(shopTab_, onShopTab, animate);
    startLevel_.button->setActive(!onShopTab);
    levelBadge_->setActive(!onShopTab);
    if (shopPanel_ != nullptr) {
        shopPanel_->setActive(onShopTab);
        if (onShopTab && animate) {
            // The other branch leaves the alpha at 1, so without this reset there would be nothing
            // to fade in.
            shopPanel_->alpha = 0;
            ui::fade(ctx_, *shopPanel_, 1, animDuration);
        } else {
            shopPanel_->alpha = 1;
        }
    }
}

void MainMenuUI::Init(int level, MainMenuActions actions) {
    actions_ = std::move(actions);
    // The row heights are read from the public layout fields again, so values changed between
    // construction and Init count.
    playTab_.row->anchoredPosition.y = onShopTab ? inactiveTextIconPosY : activeTextIconPosY;
    shopTab_.row->anchoredPosition.y = onShopTab ? activeTextIconPosY : inactiveTextIconPosY;
    // Only a missing settings action shows on its button; a missing start, play or shop action is
    // simply skipped on the click.
    const bool settings = actions_.settings != nullptr;
    settings_.button->interactable = settings;
    settings_.button->alpha = settings ? 1.0f : 0.5f;
    UpdateUserLevel(level);
}

void MainMenuUI::Show() {
    // Showing a menu that is already registered adds no second entry, but it logs an error and the
    // listeners are told again.
    PanelsController::Open(GetPanelType());
    group_->interactable = true;
    ui::fade(ctx_, *group_, 1, animDuration);
}

void MainMenuUI::Hide() {
    PanelsController::Hide(GetPanelType());
    // Input stops before the fade ends, so a menu on its way out takes no more taps.
    group_->interactable = false;
    ui::fade(ctx_, *group_, 0, animDuration);
}

void MainMenuUI::UpdateUserLevel(int level) { levelText_->text = "Level " + std::to_string(level + 1); }

void MainMenuUI::SetShopAvailable(bool available) {
    // Kept beside the button's own flag because CastomisationClick is public and can be called
    // without a tap.
    shopAvailable_ = available;
    shopTab_.button.button->interactable = available;
    shopLock_->setActive(!available);
}

void MainMenuUI::SetShopPanel(UiPanel* panel) {
    shopPanel_ = panel;
    if (shopPanel_ == nullptr) return;
    shopPanel_->setParent(group_, false);
    // The tabs and the settings button stay over the shop.
    ui::bringToFront(*tabBar_);
    ui::bringToFront(*settings_.button);
    // The panel may arrive while either tab is chosen, so it follows onShopTab now rather than at
    // the next switch.
    shopPanel_->setActive(onShopTab);
}

// Nulls are dropped here. The items are not owned and are never removed from the list, so they
// must stay alive as long as the list is used.
void MainMenuUI::AddBannerShiftItem(UiElement* item) {
    if (item != nullptr) extraShiftItems_.push_back(item);
}

// The single tabs are left out on purpose: they move with tabBar_, while setTab tweens their own
// y, so a banner's shift and a tab switch do not write the same position.
std::vector<UiElement*> MainMenuUI::bannerShiftItems() {
    std::vector<UiElement*> items{tabBar_, startLevel_.button, levelBadge_};
    items.insert(items.end(), extraShiftItems_.begin(), extraShiftItems_.end());
    return items;
}

void MainMenuUI::StartLevelClick() {
    if (actions_.startLevel) actions_.startLevel();
}

void MainMenuUI::PlayClick() {
    // A tap on the tab already chosen ends here, without replaying the animation or calling the
    // action.
    if (!onShopTab) return;
    onShopTab = false;
    showTabs(true);
    if (actions_.play) actions_.play();
}

void MainMenuUI::CastomisationClick() {
    if (onShopTab || !shopAvailable_) return;
    // The flag and the tabs change before the action runs, so the action already finds the shop
    // tab chosen.
    onShopTab = true;
    showTabs(true);
    if (actions_.shop) actions_.shop();
}

void MainMenuUI::SettingsClick() {
    if (actions_.settings) actions_.settings();
}

}  // namespace territory
