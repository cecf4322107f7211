// The territory-effect intro: before a battle with special towns, a card lists each effect present
// with its picture, title and what it does; closing it starts the battle.
#pragma once

#include <string>
#include <vector>

#include "scene/ScreenInterfaces.h"
#include "screens/UiKit.h"

namespace territory {

class TerritoryEffectIntro final : public ITerritoryEffectIntro {
public:
    // One slot per kind of effect a town can carry.
    static constexpr int slotCount = 4;
    static constexpr float popupShowHideTime = 0.2f;

    // Builds the card, hidden.
    explicit TerritoryEffectIntro(ui::ScreenContext& ctx);
    ~TerritoryEffectIntro() override;
    TerritoryEffectIntro(const TerritoryEffectIntro&) = delete;
    TerritoryEffectIntro& operator=(const TerritoryEffectIntro&) = delete;

    // Fills a slot per effect (the rest hidden) with the biome's ground behind each picture; the card
    // waits transparent and without input for Show().
    void Init(std::vector<const TerritiryEffectSO*> effects, Sprite background, UiAction closeClick) override;
    void Show() override;
    void Hide();
    // The close button: hides the card, runs the close action (once per Init) and unregisters the panel.
    void Close();

    // Whether the card is open (from Show until Close or Hide).
    bool shown() const { return shown_; }

    // Breaks a description into lines of about maxChars characters at spaces.
    static std::string wrapText(const std::string& text, std::size_t maxChars);

private:
    struct Slot {
        UiPanel* root = nullptr;
        UiImage* background = nullptr;
        UiImage* iconShadow = nullptr;
        UiImage* icon = nullptr;
        UiText* title = nullptr;
        UiText* description = nullptr;
    };

    void arrange(int count);

    ui::ScreenContext& ctx_;
    UiPanel* panel_ = nullptr;
    UiPanel* card_ = nullptr;
    UiText* header_ = nullptr;
    std::vector<Slot> slots_;
    ui::Button close_;
    UiAction onClose_;
    bool shown_ = false;
};

}  // namespace territory
