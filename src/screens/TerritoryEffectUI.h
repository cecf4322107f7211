// The territory-effect panel: before a battle with special towns, a card shows each effect present
// with its picture over the battle's own ground, its name and what it does; closing it starts the battle.
#pragma once

#include <string>
#include <vector>

#include "scene/ScreenInterfaces.h"
#include "screens/UiKit.h"

namespace territory {

// One effect's slot on the card: the picture tile (the biome's ground, the effect's pattern as the map
// lays it over a town, the effect's icon large), and beside it the icon small, the title and the text.
struct TerritoryEffectItemUI {
    UiPanel* root = nullptr;
    UiImage* background = nullptr;
    UiImage* pattern = nullptr;
    UiImage* icon = nullptr;
    UiImage* iconShadow = nullptr;
    UiImage* titleIcon = nullptr;
    UiText* title = nullptr;
    ui::UiParagraph* description = nullptr;
};

class TerritoryEffectUI final : public ITerritoryEffectIntro {
public:
    // One slot per kind of effect a town can carry.
    static constexpr int slotCount = 4;
    static constexpr float popupShowHideTime = 0.2f;

    // Builds the panel, hidden.
    explicit TerritoryEffectUI(ui::ScreenContext& ctx);
    ~TerritoryEffectUI() override;
    TerritoryEffectUI(const TerritoryEffectUI&) = delete;
    TerritoryEffectUI& operator=(const TerritoryEffectUI&) = delete;

    // Fills a slot per effect (the rest hidden) with the biome's ground behind each picture; the panel
    // waits transparent and without input for Show().
    void Init(std::vector<const TerritiryEffectSO*> territoryEffects, Sprite biomSprite,
              UiAction closeCallback) override;
    // Registers the panel, fades it in and lets it take input.
    void Show() override;
    // Fades the panel out and stops its input.
    void Hide();
    // The close button: hides the panel, runs the close action (once per Init) and unregisters the panel.
    void Close();

    // Whether the panel is open (from Show until Close or Hide).
    bool shown() const { return shown_; }

private:
    void arrange(int count);

    ui::ScreenContext& ctx_;
    UiPanel* panel_ = nullptr;
    UiPanel* card_ = nullptr;
    std::vector<TerritoryEffectItemUI> slots_;
    UiAction onClose_;
    bool shown_ = false;
};

}  // namespace territory
