// The splash screen, the first thing a player sees: the game's crest (an island with two flags in a
// golden ring), its name, a line under it and the loading bar near the bottom. It is painted from a
// few small pictures only, so that its first frame comes at once.
#pragma once

#include <memory>

#include "screens/ProgressBarUI.h"
#include "screens/UiKit.h"

namespace territory {

class SplashUI {
public:
    // Builds the screen over the whole canvas, the bar empty.
    explicit SplashUI(ui::ScreenContext& ctx);
    SplashUI(const SplashUI&) = delete;
    SplashUI& operator=(const SplashUI&) = delete;

    // The bar the splash's progress goes to (SplashController's IProgressBar).
    ProgressBarUI& progressBar() { return *bar_; }
    UiPanel& panel() { return *root_; }
    // Lets the crest breathe gently while the splash shows (called every frame).
    void update(float dt);

    // How long building this screen took, its pictures' painting included, in milliseconds.
    double buildMilliseconds() const { return buildMilliseconds_; }

private:
    UiPanel* root_ = nullptr;
    UiImage* emblem_ = nullptr;
    std::unique_ptr<ProgressBarUI> bar_;
    float time_ = 0;
    double buildMilliseconds_ = 0;
};

}  // namespace territory
