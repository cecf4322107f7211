// One boost button of the battle screen: the boost's picture on a parchment tile, with the stock in a
// badge (the use look) or the price with a coin (the buy look), or a padlock when the level does not
// allow the boost.
#pragma once

#include <functional>
#include <string>

#include "scene/ScreenInterfaces.h"
#include "screens/UiKit.h"

namespace territory {

class BoostItemUI {
public:
    // The tile's side, in canvas units.
    static constexpr float tileSize = 250;

    // Builds the button named `name` (the control interface's name), empty until Init.
    BoostItemUI(ui::ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position);
    BoostItemUI(const BoostItemUI&) = delete;
    BoostItemUI& operator=(const BoostItemUI&) = delete;

    // Takes the boost, its price and the callbacks; shows the lock, or the buy look with the price when
    // none is in stock, or the use look with the stock.
    void Init(const BoostUIData& data);
    // A click on the button: the click callback with the button's boost type.
    void Click();
    // The finger went down on the button: the press callback with the type.
    void OnPointerDown();
    // The finger came up: the release callback with the type.
    void OnPointerUP();
    // The stock changed: none or less gives the buy look with the price, otherwise the use look.
    void UpdateCount(int count);

    BoostType boostType = BoostType::None;
    int cost = 0;

    // What shows now (for the screen's own checks and the tests).
    bool locked() const { return locked_; }
    bool useLook() const;
    bool buyLook() const;
    UiButton& button() { return *button_; }

private:
    void showCount(int count);

    ui::ScreenContext& ctx_;
    UiButton* button_ = nullptr;
    UiImage* icon_ = nullptr;
    UiPanel* buyLook_ = nullptr;
    UiText* costText_ = nullptr;
    UiPanel* useLook_ = nullptr;
    UiText* countText_ = nullptr;
    UiPanel* lock_ = nullptr;
    std::function<void(BoostType)> clickCallback_;
    std::function<void(BoostType)> pressCallback_;
    std::function<void(BoostType)> releaseCallback_;
    bool locked_ = false;
};

}  // namespace territory
