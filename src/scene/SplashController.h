// The splash: it asks for the frame rate the display suits, checks the online services and signs the
// player in, then loads the story (first start) or the main scene in the background, showing how far
// it has come on the progress bar: three stages of 0.3 each, the last following the scene's load.
#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace territory {

class IOnlineStart;
class SceneLoadOperation;

// What shows the splash's progress (the splash screen's bar).
class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    // Shows that share of the bar filled (0..1).
    virtual void UpdateProgress(float percent) = 0;
};

// The display's refresh rate and the program's frame rate, as the splash finds and sets them.
struct FrameRateControl {
    int refreshRate = 0;       // hertz; 0 when the display does not say
    int targetFrameRate = -1;  // the frame rate asked for before the splash (-1: none yet)
    std::function<void(int)> setTargetFrameRate;
};

class SplashController {
public:
    // The services the splash starts and the bar it fills (null: no bar). isStoryComplete tells
    // whether the player has played the story; by default the run's user record says.
    SplashController(IOnlineStart& online, IProgressBar* progressBar, std::function<bool()> isStoryComplete = {});
    ~SplashController();
    SplashController(const SplashController&) = delete;
    SplashController& operator=(const SplashController&) = delete;

    int minTargetFrameRate = 30;
    int maxTargetFrameRate = 60;
    int loadingParts = 3;
    float loadingProgressMax = 0.9f;
    // Seconds the bar's simulated progress takes over one stage.
    float maxWaitTime = 1;
    // How far the finished stages have brought the bar (0..1).
    float currentLoadingProgress = 0;

    // The bar's simulated progress over one stage while the stage's real work runs.
    struct FakeLoad {
        float maxTime = 1;
        float timer = 0;
        float stageProgress = 0;
    };
    // The running simulated progress; empty when none runs.
    std::optional<FakeLoad> fakeLoadC;

    // Once the splash's objects exist: sets the frame rate, starts the bar and the services' check.
    void Start(const FrameRateControl& frameRate);
    // Every frame: moves the simulated progress on, or follows the next scene's load.
    void update(float dt);

    // The services' check has answered (true: the services can be used). The online layer answers on the
    // game's thread (it posts its answers to the frame loop); a repeated answer is ignored.
    void FirebaseInitComplete(bool result);
    // Sign-in has ended, whatever its outcome (on the game's thread); only the first end counts.
    void AuthComplete();

    // Share of one stage in the bar: loadingProgressMax / loadingParts.
    float stageShare() const;
    // The bar as shown now (it never goes back).
    float shownProgress() const { return shown_; }
    // The next scene's load once it has started (null before, or when no scene loader is there).
    const std::shared_ptr<SceneLoadOperation>& sceneLoad() const { return load_; }
    // Whether the loaded scene has been allowed to take over.
    bool activationAllowed() const;

private:
    void FakeLoading(float maxTime);
    void StopFakeLoading();
    void PrepareScene();
    void InitSocialSdk();
    void show(float progress);

    IOnlineStart& online_;
    IProgressBar* bar_;
    std::function<bool()> isStoryComplete_;
    float shown_ = 0;
    bool checkDone_ = false;
    bool authDone_ = false;
    bool preparing_ = false;
    bool followingLoad_ = false;
    std::shared_ptr<SceneLoadOperation> load_;
    // Held by the splash alone: an answer of the services arriving after the splash is gone is dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace territory
