// The painting strokes the screens' generated pictures share, so every picture is inked alike. For
// the art files only: it brings in the painting kit, which the screens' headers keep out.
#pragma once

#include "presentation/ContentArt.h"

namespace territory::ui {

// A coloured shape outlined in the kit's ink and lit from the top.
void outlined(ArtKit::Canvas& canvas, const ArtKit::Sdf& shape, ArtKit::Rgb colour, float outline = 0.07f);

}  // namespace territory::ui
