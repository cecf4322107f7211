// The plain look of the phone's own screens (its permission dialog and settings pages), kept apart
// from the game's parchment so the player sees at once that the device, not the game, is asking.
#pragma once

#include <string>

#include "engine/UiCanvas.h"
#include "screens/UiKit.h"

namespace territory::systemlook {

inline constexpr Color text{0.11f, 0.12f, 0.14f, 1};
inline constexpr Color secondaryText{0.36f, 0.38f, 0.42f, 1};
inline constexpr Color accent{0.10f, 0.45f, 0.85f, 1};
inline constexpr Color surface{1, 1, 1, 1};
inline constexpr Color page{0.95f, 0.95f, 0.97f, 1};
inline constexpr Color tonal{0.88f, 0.92f, 0.98f, 1};  // the light face of the dialog's buttons
inline constexpr Color outline{0.82f, 0.83f, 0.86f, 1};
inline constexpr Color scrim{0, 0, 0, 0.55f};

// A flat white rounded surface, as the phone draws its cards and dialogs.
inline const Texture* surfaceBox(float2 size, int radius, Color fill = surface, Color edge = outline) {
    return ui::roundedBox(static_cast<int>(size.x), static_cast<int>(size.y), radius, fill, edge, 2, false);
}

// A pill button with a tonal face and accent text.
inline ui::Button pillButton(ui::ScreenContext& ctx, std::string name, SceneObject* parent, float2 anchor, float2 position,
                             float2 size, std::string label, std::function<void()> onClick) {
    ui::Button b = ui::button(ctx, std::move(name), parent, anchor, position, size, std::move(label), ui::ButtonLook::Ghost,
                              std::move(onClick));
    b.button->background = UiBackground{ui::colors::white, surfaceBox(size, static_cast<int>(size.y / 2), tonal, tonal)};
    b.label->color = accent;
    b.label->fontSize = ui::fonts::body;
    return b;
}

// Keeps the device screen, while it is shown, over everything the game shows, also over a popup that
// came up after it or a game layer kept on top (the device's screens stand above the game, as a
// phone's do). Two device screens keep their order between themselves.
inline void keepAboveTheGame(ui::ScreenContext& ctx, UiPanel& screen) { ui::keepOnTop(ctx, screen, 2); }

}  // namespace territory::systemlook
