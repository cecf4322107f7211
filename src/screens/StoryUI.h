// The story's panel over its pictures: the dialog card at the bottom (title, text, next button), the
// skip button in the corner, and the skin choice ("Who are you?") with its two big cards. Tapping the
// picture itself moves the story on too, except while the skin choice is up.
#pragma once

#include <functional>
#include <string>

#include "engine/Tween.h"
#include "scene/ScreenInterfaces.h"
#include "screens/UiKit.h"

namespace territory {

class Texture;

// One skin card of the choice: the skin's name and its picture.
struct StorySkinCard {
    std::string name;
    const Texture* picture = nullptr;
};

class StoryUI final : public IStoryUI {
public:
    StoryUI(ui::ScreenContext& ctx, StorySkinCard left, StorySkinCard right);
    ~StoryUI() override;
    StoryUI(const StoryUI&) = delete;
    StoryUI& operator=(const StoryUI&) = delete;

    float showHideTime = 0.2f;

    void Init(UiAction nextClickCallback, UiAction skipClickCallback,
              std::function<void(bool)> skinSelectCallback) override;
    void SetDialog(const std::string& title, const std::string& description) override;
    void ActiveDialog(bool active) override;
    void ActiveSkipBtn(bool active) override;
    void ActiveSkinSelectionPanel(bool active) override;

    // What the buttons do: forward to the callbacks.
    void Next();
    void Skip();
    void SelectSkin(bool isLeft);

    // The whole panel (the story canvas): hidden while the tutorial battle plays.
    UiPanel& root() { return *root_; }

private:
    ui::Button skinCard(const std::string& name, float x, const StorySkinCard& skin, bool isLeft);

    ui::ScreenContext& ctx_;
    UiPanel* root_ = nullptr;
    ui::Button back_;  // the picture itself, under everything else
    UiPanel* dialog_ = nullptr;
    UiText* title_ = nullptr;
    ui::UiParagraph* text_ = nullptr;
    ui::Button skip_;
    UiPanel* skinSelection_ = nullptr;
    UiAction onNext_, onSkip_;
    std::function<void(bool)> onSkin_;
};

}  // namespace territory
