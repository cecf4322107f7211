/*
 * Draws a progress bar by cutting painted pictures to length instead of stretching them. The
 * constructor lays out frame, groove, mask, fill, cap, shine and text once, then calls
 * UpdateProgress(0) to bring them to the empty state. Each later update derives the widths from
 * one share, which is also the highest share seen so far, so the parts stay in step and the bar
 * only grows.
 */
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

// Shows the left `width` units of a picture drawn `fullWidth` wide, at the picture's own scale, from
// the left edge of its parent.
void showLeft(UiImage& image, float width, float fullWidth, float height) {
    // Size and source rectangle are cut by the same ratio, so the picture is cropped, not
    // squeezed: a width of 478 out of 956 shows the left half of the texture.
    image.sizeDelta = {width, height};
    // The position is that of the image's centre, so half the width keeps its left edge in place.
    image.anchoredPosition = {width * 0.5f, image.anchoredPosition.y};
    if (image.texture != nullptr) {
        image.sourceRect = {0, 0, static_cast<float>(image.texture->width()) * width / fullWidth,
                            static_cast<float>(image.texture->height())};
    }
    image.setActive(width > 0);
}

}  // namespace

ProgressBarUI::ProgressBarUI(ui::ScreenContext& ctx, SceneObject* parent, float2 anchor, float2 position,
                             std::string percentName) {
    // The margin is added on both sides: 956 by 48 becomes a frame of 1000 by 92.
    const float2 frame{startPosX + 2 * kFrameMargin, barHeight + 2 * kFrameMargin};
    group_ = &ui::panel(ctx, "progressBar", parent, anchor, position, frame);
    ui::image(ctx, "progressFrame", group_, {0.5f, 0.5f}, {0, 0}, frame,
              ui::roundedBox(static_cast<int>(frame.x), static_cast<int>(frame.y), static_cast<int>(frame.y / 2),
                             ui::colors::wood, ui::colors::border, 5, false));
    ui::image(ctx, "progressGroove", group_, {0.5f, 0.5f}, {0, 0}, {startPosX, barHeight},
              ui::roundedBox(static_cast<int>(startPosX), static_cast<int>(barHeight), static_cast<int>(barHeight / 2),
                             kGroove, kGroove, 0, false));
    // The mask grows from the groove's left end; what it holds is laid out from its left edge.
    mask_ = &ui::panel(ctx, "progressMask", group_, {0, 0.5f}, {0, 0}, {0, barHeight});
    // With the pivot on its left edge the mask lengthens to the right alone. It starts one frame
    // margin in, where the groove begins.
    mask_->pivot = {0, 0.5f};
    mask_->anchoredPosition = {kFrameMargin, 0};
    fill_ = &ui::image(ctx, "progressFill", mask_, {0, 0.5f}, {0, 0}, {startPosX, barHeight},
                       ui::roundedBox(static_cast<int>(startPosX), static_cast<int>(barHeight),
                                      static_cast<int>(barHeight / 2), kFill, kFillEdge, 4, false));
    // Anchored to the mask's right edge, so it travels with the end of the fill. The picture is a
    // full disc, of which UpdateProgress shows a right-hand slice.
    cap_ = &ui::image(ctx, "progressCap", mask_, {1, 0.5f}, {0, 0}, {barHeight / 2, barHeight},
                      ui::roundedBox(static_cast<int>(barHeight), static_cast<int>(barHeight),
                                     static_cast<int>(barHeight / 2), kFill, kFillEdge, 4, false));
    shine_ = &ui::image(ctx, "progressShine", mask_, {0, 0.5f}, {0, barHeight * 0.18f}, {startPosX, kShineHeight},
                        ui::roundedBox(static_cast<int>(startPosX), static_cast<int>(kShineHeight),
                                       static_cast<int>(kShineHeight / 2), kShine, kShine, 0, false));
    for (UiImage* image : {fill_, cap_, shine_}) image->raycastTarget = false;
    percent_ = &ui::text(ctx, std::move(percentName), group_, {0.5f, 1}, {0, 58}, {400, 80}, "0%", 56, ui::colors::paper);
    // progress_ starts at -1, so a share of 0 counts as an advance and gets laid out.
    UpdateProgress(0);
}

void ProgressBarUI::UpdateProgress(float percent) {
    // NaN and both infinities count as 0, and are caught before the clamp because a NaN would pass
    // through it.
    const float share = std::clamp(std::isfinite(percent) ? percent : 0.0f, 0.0f, 1.0f);
    if (share <= progress_) return;
    progress_ = share;
    // For a share of 0.5 the width is 478: the cap takes 24, the fill 454 and the shine 430.
    const float width = startPosX * share;
    mask_->sizeDelta = {width, barHeight};
    mask_->setActive(width > 0);
    // The painted bar shows up to half a height before the mask's end, where the rounded cap closes it.
    const float capWidth = std::min(width, barHeight / 2);
    showLeft(*fill_, width - capWidth, startPosX, barHeight);
    cap_->sizeDelta = {capWidth, barHeight};
    cap_->anchoredPosition = {-capWidth * 0.5f, 0};
    if (cap_->texture != nullptr) {
        const auto capPixels = static_cast<float>(cap_->texture->width());
        // Takes the rightmost part of the disc: its right half when the cap is 24 wide, and a
        // thinner slice, capWidth / 48 of the disc, while the bar is shorter.
        cap_->sourceRect = {capPixels * (1 - capWidth / barHeight), 0, capPixels * capWidth / barHeight,
                            static_cast<float>(cap_->texture->height())};
    }
    // The shine stays inside the fill's rounded ends.
    const float shineWidth = std::max(0.0f, width - barHeight);
    showLeft(*shine_, shineWidth, startPosX, kShineHeight);
    // showLeft has just set x afresh, so this shift by the end's radius does not add up over
    // updates.
    shine_->anchoredPosition.x += barHeight * 0.5f;
    // Rounds down, so 99.9 still reads 99%. The small addition keeps float error from losing a
    // percent: 28.9999 reads 29%.
    percent_->text = std::to_string(static_cast<int>(std::floor(share * 100 + 1e-3f))) + "%";
}

}  // namespace territory
