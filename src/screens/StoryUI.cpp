#include "screens/StoryUI.h"

#include <utility>

#include "presentation/ClickScaleAnimation.h"

namespace territory {

namespace {

using ui::ButtonLook;

// In canvas units. The dialog card sits at the bottom, clear of the pictures' subjects.
constexpr float2 kDialogSize{980, 610};
constexpr float kDialogY = 345;  // its centre above the bottom edge
constexpr float kTitleY = -92;   // from the card's top edge
constexpr float2 kTitleSize{860, 100};
constexpr float kTextY = -265;
constexpr float2 kTextSize{860, 250};
constexpr float kNextY = 92;  // from the card's bottom edge
constexpr float2 kNextSize{420, 130};
constexpr float2 kSkipSize{230, 100};
constexpr float2 kSkipInset{-150, -95};  // from the top-right corner

constexpr float kChoiceTitleY = -430;  // from the screen's top edge
constexpr float2 kCardSize{470, 680};
constexpr float kCardX = 250;
constexpr float kCardY = 40;  // from the screen's centre
constexpr float2 kPictureSize{390, 430};
constexpr float kPictureY = 60;
constexpr float kNameY = 90;  // from the card's bottom edge
constexpr float kChoiceHintY = 520;  // from the screen's bottom edge

}  // namespace

StoryUI::StoryUI(ui::ScreenContext& ctx, StorySkinCard left, StorySkinCard right) : ctx_(ctx) {
    root_ = &ctx.canvas.create<UiPanel>("story");
    root_->fill();

    // The picture behind the panel: a tap on it moves the story on like the next button. It covers the
    // whole canvas, which is taller than the reference on a tall phone.
    back_ = ui::button(ctx, "Story.Back", root_, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, "", ButtonLook::Ghost,
                       [this] { Next(); });
    back_.button->fill();
    // The whole screen does not shrink under the finger: the press effect plays on the hidden label.
    back_.label->setActive(false);
    back_.press->objectToScale = back_.label;

    dialog_ = &ui::card(ctx, "storyDialog", root_, {0.5f, 0}, {0, kDialogY}, kDialogSize);
    title_ = &ui::text(ctx, "Story.Title", dialog_, {0.5f, 1}, {0, kTitleY}, kTitleSize, "", ui::fonts::header * 0.85f,
                       ui::colors::wood);
    text_ = &ui::paragraph(ctx, "Story.Text", dialog_, {0.5f, 1}, {0, kTextY}, kTextSize, "", ui::fonts::body * 1.05f,
                           ui::colors::ink);
    ui::button(ctx, "Story.Next", dialog_, {0.5f, 0}, {0, kNextY}, kNextSize, "Next", ButtonLook::Primary,
               [this] { Next(); });

    skip_ = ui::button(ctx, "Story.Skip", root_, {1, 1}, kSkipInset, kSkipSize, "Skip", ButtonLook::Secondary,
                       [this] { Skip(); });

    // The skin choice over a dim veil; it fades in and out and takes input only while shown.
    skinSelection_ = &ui::panel(ctx, "storySkinSelection", root_, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    skinSelection_->fill();
    ui::backdrop(ctx, "storySkinSelectionBackground", skinSelection_, {0.04f, 0.05f, 0.12f, 0.78f});
    ui::text(ctx, "Story.SkinTitle", skinSelection_, {0.5f, 1}, {0, kChoiceTitleY}, {900, 130}, "Who are you?",
             ui::fonts::header * 1.25f, ui::colors::gold);
    skinCard("Story.SkinLeft", -kCardX, left, true);
    skinCard("Story.SkinRight", kCardX, right, false);
    ui::text(ctx, "Story.SkinHint", skinSelection_, {0.5f, 0}, {0, kChoiceHintY}, {900, 80},
             "Choose the hero of your armies", ui::fonts::body, {1, 1, 1, 0.85f});
    skinSelection_->alpha = 0;
    skinSelection_->interactable = false;
}

StoryUI::~StoryUI() { ctx_.tweens.killAll(skinSelection_); }

ui::Button StoryUI::skinCard(const std::string& name, float x, const StorySkinCard& skin, bool isLeft) {
    ui::Button card = ui::button(ctx_, name, skinSelection_, {0.5f, 0.5f}, {x, kCardY}, kCardSize, skin.name,
                                 ButtonLook::Ghost, [this, isLeft] { SelectSkin(isLeft); });
    card.button->background = UiBackground{
        ui::colors::white, ui::roundedBox(static_cast<int>(kCardSize.x), static_cast<int>(kCardSize.y), 48,
                                          ui::colors::parchment, ui::colors::border, 6, true)};
    // The picture on a lighter inset, the name under it.
    ui::image(ctx_, "skinInset", card.button, {0.5f, 0.5f}, {0, kPictureY}, kPictureSize + float2{20, 20},
              ui::roundedBox(static_cast<int>(kPictureSize.x + 20), static_cast<int>(kPictureSize.y + 20), 36,
                             ui::colors::paper, ui::colors::paper, 0, false));
    ui::image(ctx_, "skinPicture", card.button, {0.5f, 0.5f}, {0, kPictureY}, kPictureSize, skin.picture);
    if (card.label != nullptr) {
        card.label->place({0.5f, 0}, {0, kNameY}, {kCardSize.x - 40, 100});
        card.label->fontSize = ui::fonts::header * 0.8f;
        card.label->color = ui::colors::ink;
        ui::bringToFront(*card.label);
    }
    return card;
}

void StoryUI::Init(UiAction nextClickCallback, UiAction skipClickCallback, std::function<void(bool)> skinSelectCallback) {
    onNext_ = std::move(nextClickCallback);
    onSkip_ = std::move(skipClickCallback);
    onSkin_ = std::move(skinSelectCallback);
}

void StoryUI::SetDialog(const std::string& title, const std::string& description) {
    title_->text = title;
    text_->setText(description);
}

void StoryUI::ActiveDialog(bool active) { dialog_->setActive(active); }

void StoryUI::ActiveSkipBtn(bool active) { skip_.button->setActive(active); }

void StoryUI::ActiveSkinSelectionPanel(bool active) {
    skinSelection_->interactable = active;
    back_.button->interactable = !active;
    ui::fade(ctx_, *skinSelection_, active ? 1.0f : 0.0f, showHideTime);
}

void StoryUI::Next() {
    if (onNext_) onNext_();
}

void StoryUI::Skip() {
    if (onSkip_) onSkip_();
}

void StoryUI::SelectSkin(bool isLeft) {
    if (onSkin_) onSkin_(isLeft);
}

}  // namespace territory
