#include "screens/ProgressBarUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/RenderDevice.h"

namespace territory {

namespace {

constexpr float kFrameMargin = 22;  // the wooden frame around the groove
constexpr float kShineHeight = 14;
constexpr Color kGroove{0.16f, 0.10f, 0.06f, 1};
constexpr Color kFill{0.99f, 0.76f, 0.20f, 1};
constexpr Color kFillEdge{0.80f, 0.48f, 0.08f, 1};
constexpr Color kShine{1, 0.97f, 0.82f, 0.55f};

// Shows the left `share` of a picture over `width` units, keeping the picture's scale (the mask).
void reveal(UiImage& image, float share, float width, float height) {
    const float shown = width * share;
    image.sizeDelta = {shown, height};
    image.anchoredPosition.x = -width * 0.5f + shown * 0.5f;
    if (image.texture != nullptr) {
        image.sourceRect = {0, 0, static_cast<float>(image.texture->width()) * share,
                            static_cast<float>(image.texture->height())};
    }
    image.setActive(share > 0);
}

}  // namespace

ProgressBarUI::ProgressBarUI(ui::ScreenContext& ctx, SceneObject* parent, float2 anchor, float2 position,
                             std::string percentName) {
    const float2 frame{startPosX + 2 * kFrameMargin, barHeight + 2 * kFrameMargin};
    group_ = &ui::panel(ctx, "progressBar", parent, anchor, position, frame);
    ui::image(ctx, "progressFrame", group_, {0.5f, 0.5f}, {0, 0}, frame,
              ui::roundedBox(static_cast<int>(frame.x), static_cast<int>(frame.y), static_cast<int>(frame.y / 2),
                             ui::colors::wood, ui::colors::border, 5, false));
    ui::image(ctx, "progressGroove", group_, {0.5f, 0.5f}, {0, 0}, {startPosX, barHeight},
              ui::roundedBox(static_cast<int>(startPosX), static_cast<int>(barHeight), static_cast<int>(barHeight / 2),
                             kGroove, kGroove, 0, false));
    fill_ = &ui::image(ctx, "progressFill", group_, {0.5f, 0.5f}, {0, 0}, {startPosX, barHeight},
                       ui::roundedBox(static_cast<int>(startPosX), static_cast<int>(barHeight),
                                      static_cast<int>(barHeight / 2), kFill, kFillEdge, 4, false));
    shine_ = &ui::image(ctx, "progressShine", group_, {0.5f, 0.5f}, {0, barHeight * 0.18f},
                        {startPosX, kShineHeight},
                        ui::roundedBox(static_cast<int>(startPosX), static_cast<int>(kShineHeight),
                                       static_cast<int>(kShineHeight / 2), kShine, kShine, 0, false));
    for (UiImage* image : {fill_, shine_}) image->raycastTarget = false;
    percent_ = &ui::text(ctx, std::move(percentName), group_, {0.5f, 1}, {0, 58}, {400, 80}, "0%", 56, ui::colors::paper);
    UpdateProgress(0);
}

void ProgressBarUI::UpdateProgress(float percent) {
    const float share = std::clamp(std::isfinite(percent) ? percent : 0.0f, 0.0f, 1.0f);
    if (share <= progress_) return;
    progress_ = share;
    reveal(*fill_, share, startPosX, barHeight);
    // The shine stays inside the fill's rounded ends.
    const float inset = barHeight;
    const float shineWidth = std::max(0.0f, startPosX * share - inset);
    shine_->sizeDelta = {shineWidth, kShineHeight};
    shine_->anchoredPosition.x = -startPosX * 0.5f + inset * 0.5f + shineWidth * 0.5f;
    shine_->setActive(shineWidth > 0);
    percent_->text = std::to_string(static_cast<int>(std::floor(share * 100 + 1e-3f))) + "%";
}

}  // namespace territory
