// The battle screen over the map: the round close button, the level, the row of boost buttons at the
// bottom, and the part of the screen left to the battle's towns (clear of the top bar and the row).
#pragma once

#include <memory>

#include "scene/ScreenInterfaces.h"
#include "screens/BoostItemUI.h"
#include "screens/UiKit.h"

namespace territory {

class BattleUI final : public IBattleScreen {
public:
    // The bands the map keeps clear of, in canvas units from the canvas's edges.
    static constexpr float topBarHeight = 220;
    static constexpr float bottomRowHeight = 300;
    static constexpr float sideMargin = 40;
    static constexpr float showHideTime = 0.2f;
    // The boost buttons' centres from the row's centre.
    static constexpr float boostSpacing = 320;

    // Builds the screen, hidden.
    explicit BattleUI(ui::ScreenContext& ctx);
    ~BattleUI() override;
    BattleUI(const BattleUI&) = delete;
    BattleUI& operator=(const BattleUI&) = delete;

    void Init(std::vector<BoostUIData> boostUIDatas, UiAction closeClick) override;
    void Show() override;
    void Hide() override;
    CanvasArea clickableArea() const override;
    void ActiveBoostsElement(bool active) override;
    void UpdateBoostItem(BoostType type, int count) override;
    float2 parachuteBoostStartPos() const override;

    // Shows the record's level (0 is the first) as the player counts it: "Level 1".
    void SetLevel(int level);
    // The close button's action (the driver's close callback).
    void Close();
    // Whether the screen is shown or fading in.
    bool shown() const { return shown_; }
    // Whether the row of boost buttons shows (while the screen does).
    bool boostsShown() const { return boostRow_->activeSelf(); }

    // The buttons of the shield, the parachute and the cage.
    BoostItemUI& boost1() { return *boost1_; }
    BoostItemUI& boost2() { return *boost2_; }
    BoostItemUI& boost3() { return *boost3_; }

private:
    ui::ScreenContext& ctx_;
    UiAction closeClick_;
    UiPanel* panel_ = nullptr;
    UiText* level_ = nullptr;
    ui::Button close_;
    UiPanel* boostRow_ = nullptr;
    std::unique_ptr<BoostItemUI> boost1_;
    std::unique_ptr<BoostItemUI> boost2_;
    std::unique_ptr<BoostItemUI> boost3_;
    bool shown_ = false;
};

}  // namespace territory
