// The splash's progress bar: a dark groove that a golden fill runs along from the left, with the
// percentage written above it. The fill is a mask over the painted bar: startPosX wide when full,
// 48 canvas units high.
#pragma once

#include <string>

#include "scene/SplashController.h"
#include "screens/UiKit.h"

namespace territory {

class ProgressBarUI final : public IProgressBar {
public:
    // The bar's full width and height in canvas units.
    static constexpr float startPosX = 956;
    static constexpr float barHeight = 48;

    // Builds the bar centred at `position` from `anchor` of the parent, empty; the percentage text is
    // named percentName.
    ProgressBarUI(ui::ScreenContext& ctx, SceneObject* parent, float2 anchor, float2 position,
                  std::string percentName = "Splash.Progress");
    ProgressBarUI(const ProgressBarUI&) = delete;
    ProgressBarUI& operator=(const ProgressBarUI&) = delete;

    // Shows that share filled (clamped to 0..1) and its percentage; the bar never goes back, so a
    // smaller share than one shown before changes nothing.
    void UpdateProgress(float percent) override;

    // The share shown now.
    float progress() const { return progress_; }
    // The mask the fill shows through, and the percentage text, as laid out.
    const UiPanel& mask() const { return *mask_; }
    const UiText& percentText() const { return *percent_; }
    UiPanel& panel() { return *group_; }

private:
    UiPanel* group_ = nullptr;
    UiPanel* mask_ = nullptr;
    UiImage* fill_ = nullptr;  // the painted bar, cut where the mask ends
    UiImage* cap_ = nullptr;   // the rounded end of the fill, at the mask's right edge
    UiImage* shine_ = nullptr;
    UiText* percent_ = nullptr;
    float progress_ = -1;
};

}  // namespace territory
