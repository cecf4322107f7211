// The shared screen kit: the house palette, pictures and boxes painted by code, and builders for the
// panels, cards, texts, images and buttons every screen is made of, plus the look-ups the control
// interface and the tests use to see what a player sees.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Image.h"
#include "engine/Tween.h"
#include "engine/UiCanvas.h"
#include "engine/UiElements.h"
#include "engine/Vec.h"

namespace territory {

class ClickScaleAnimation;
class ContentManager;
class IAudioManager;
class IVibrator;
class Texture;
class Timers;

namespace ui {

// What every screen is handed: the canvas it draws on, the frame's tweens and timers, the services.
struct ScreenContext {
    UiCanvas& canvas;
    TweenRunner& tweens;
    Timers& timers;
    IAudioManager& audio;
    IVibrator& vibration;
    // The painted game pictures by ContentID (icons, terrain); null when the scene has none.
    ContentManager* content = nullptr;
};

// The house palette: warm parchment, dark-brown ink, and the strong button colours.
namespace colors {
inline constexpr Color ink{0.23f, 0.15f, 0.09f, 1};        // text on parchment
inline constexpr Color border{0.40f, 0.26f, 0.14f, 1};     // the thin dark-brown edge of cards
inline constexpr Color paper{0.99f, 0.96f, 0.88f, 1};      // the lightest parchment, for insets
inline constexpr Color parchment{0.96f, 0.89f, 0.72f, 1};  // cards
inline constexpr Color gold{0.97f, 0.70f, 0.16f, 1};
inline constexpr Color green{0.30f, 0.69f, 0.27f, 1};
inline constexpr Color red{0.87f, 0.29f, 0.24f, 1};
inline constexpr Color blue{0.22f, 0.53f, 0.85f, 1};
inline constexpr Color wood{0.55f, 0.36f, 0.20f, 1};       // round icon buttons
inline constexpr Color shadow{0, 0, 0, 0.35f};
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color dim{0.05f, 0.04f, 0.08f, 0.62f};    // the backdrop behind a modal card
}  // namespace colors

// How a button is painted: green primary, blue secondary, red danger, gold for rewards, a bare text
// link, or a round icon button.
enum class ButtonLook { Primary, Secondary, Danger, Gold, Ghost, Round };

// The font sizes of the house style, in canvas units.
namespace fonts {
inline constexpr float body = 44;
inline constexpr float button = 58;
inline constexpr float header = 72;
inline constexpr float small = 40;
}  // namespace fonts

// A rounded box painted by code (fill, border, soft drop shadow), cached process-wide by its arguments.
// With a shadow the box stands a little inside the picture, leaving room for the shadow below it.
const Texture* roundedBox(int width, int height, int radius, Color fill, Color border, int borderWidth, bool shadow);
// The face of a button of that look and size: a rounded box with a darker bottom edge (a circle for
// Round); null for Ghost, which has none.
const Texture* buttonFace(int width, int height, ButtonLook look);

// A UI picture painted by code and cached by name ("coin", "close", "gear", "play", "shop", "rays",
// "star", "skull", "flag", "gift", "gift_top", "lock", "check"); null (logged once) for an unknown name.
const Texture* picture(std::string_view name);
// Adds or replaces the painter of a picture name (a picture already painted is painted again on its next use).
void registerPicture(std::string name, std::function<Image()> painter);

// Builders: every element pinned at `anchor` (0..1 of the parent) at `position` with `size`, in
// canvas units; the pivot is the centre.
// A plain container without background, which lets presses through.
UiPanel& panel(ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position, float2 size);
// A rounded parchment card with a border and a shadow; it catches presses.
UiPanel& card(ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position, float2 size);
// A full-screen dim backdrop that swallows taps (stretched over the parent).
UiPanel& backdrop(ScreenContext& ctx, std::string name, SceneObject* parent, Color color = colors::dim);
// A text; "\n" starts a new line.
UiText& text(ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position, float2 size,
             std::string value, float fontSize, Color color = colors::white,
             HorizontalAnchor h = HorizontalAnchor::Center);
// Lines of text centred one under the other, wrapped to the rectangle's width; "\n" breaks a line.
// It is one element, reporting its whole text.
class UiParagraph : public UiPanel {
public:
    std::string text;
    float fontSize = fonts::body;
    Color color = colors::ink;
    // Line height as a share of the font size.
    float lineSpacing = 1.25f;
    // Where each line sits across the rectangle (centred unless told).
    HorizontalAnchor align = HorizontalAnchor::Center;

    // Sets the text and lays its lines out again.
    void setText(std::string value);
    // Lays the lines out again after a change of text, size, width or colour.
    void rebuild();

private:
    std::vector<UiText*> lines_;
};
UiParagraph& paragraph(ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position,
                       float2 size, std::string value, float fontSize = fonts::body, Color color = colors::ink);
// The lines a text breaks into at that width (an estimate from the font's average glyph width).
std::vector<std::string> wrapLines(const std::string& value, float width, float fontSize);
// A picture fitted into the rectangle with its own aspect; it lets presses through.
UiImage& image(ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position, float2 size,
               const Texture* texture, Color color = colors::white);

// The parts of a button the kit made.
struct Button {
    UiButton* button = nullptr;
    UiText* label = nullptr;   // null when made without a label
    UiImage* icon = nullptr;   // null when made without an icon
    ClickScaleAnimation* press = nullptr;
    // The label's font size before it is set smaller to fit the button; setLabel starts from it.
    float labelFontSize = 0;
};
// A button with the press effect: a click plays the Click sound, holds all input for a moment
// (BlockUIManager) and shrinks the button; the action runs once when the effect ends.
Button button(ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position, float2 size,
              std::string label, ButtonLook look, std::function<void()> onClick, const Texture* icon = nullptr);
// Changes a button's label (and moves its icon along with it), fitting it to the button.
void setLabel(Button& b, std::string label);

// One element a player can see, as the control interface and the tests report it.
struct NamedElement {
    std::string name;
    float4 rect;        // screen pixels: x, y of the top-left corner, width, height
    std::string text;   // a text element's text, a button's label text ("" when none)
    bool interactable;  // a button that a tap at its centre would press now (the input block aside)
    UiElement* element;
};
// Every element of the canvas named "Screen.Element" that is active in the hierarchy and whose
// effective alpha (its panels' alphas, times its own colour's for texts and images) is above 0.01,
// in drawing order.
std::vector<NamedElement> shownNamedElements(UiCanvas& canvas);
// The element of that name (shown or not), or null.
UiElement* findNamed(UiCanvas& canvas, std::string_view name);
// The shown element of that name, or null.
const NamedElement* findShown(const std::vector<NamedElement>& shown, std::string_view name);

// Moves an element behind its last sibling, so it is drawn over them and hit first.
void bringToFront(SceneObject& node);
// Keeps the panel, while it is shown, drawn over its siblings and hit before them, also over ones
// made after it (a modal layer over every screen). A higher rank stands over the panels kept on top
// with a lower one.
void keepOnTop(ScreenContext& ctx, UiPanel& panel, int rank = 1);

// Fades a panel's alpha to `to` over `seconds` on the context's tweens, tagged with the panel; a new
// fade of the same panel replaces the one playing.
TweenHandle fade(ScreenContext& ctx, UiPanel& panel, float to, float seconds);
// The tween of a panel's alpha to `to` over `seconds` (to play, join or sequence).
Tween alphaTo(UiPanel* panel, float to, float seconds);
// Stops the panel's tweens and fades it out over `seconds`, hiding it at the end.
void fadeOutAndHide(ScreenContext& ctx, UiPanel& panel, float seconds);

}  // namespace ui
}  // namespace territory
