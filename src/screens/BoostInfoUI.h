// The card that tells the player about the boost being aimed: its picture, name and what it does. It
// stands over the bottom band, where the boost row was, so the whole map stays free to aim at.
#pragma once

#include <string>

#include "scene/ScreenInterfaces.h"
#include "screens/UiKit.h"

namespace territory {

class BoostInfoUI final : public IBoostInfo {
public:
    static constexpr float showHideTime = 0.2f;

    // Builds the card, hidden.
    explicit BoostInfoUI(ui::ScreenContext& ctx);
    ~BoostInfoUI() override;
    BoostInfoUI(const BoostInfoUI&) = delete;
    BoostInfoUI& operator=(const BoostInfoUI&) = delete;

    // Registers the panel and fades the card in with the boost's picture, title and description.
    void Show(const BoostSO& boostData) override;
    // Unregisters the panel, stops taking input and fades the card out.
    void Hide() override;
    // What the close button does (the driver cancels the pick).
    void SetCloseAction(UiAction close) { closeAction_ = std::move(close); }
    // The close button.
    void Close();

    // Whether the card is shown or fading in.
    bool shown() const { return shown_; }

    // What the card says about a boost: its description, with the parachute's drop size in its ';'.
    static std::string describe(const BoostSO& boostData);

private:
    void arrange();

    ui::ScreenContext& ctx_;
    UiPanel* panel_ = nullptr;
    UiPanel* card_ = nullptr;
    UiImage* outline_ = nullptr;
    UiImage* icon_ = nullptr;
    UiText* title_ = nullptr;
    ui::UiParagraph* description_ = nullptr;
    UiText* hint_ = nullptr;
    ui::Button close_;
    UiAction closeAction_;
    bool shown_ = false;
};

}  // namespace territory
