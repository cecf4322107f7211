/*
 * Carries the player from program start to the next scene, giving each stage an equal share of the
 * bar. Start begins a simulated fill and the online check. A good answer leads to sign-in and then
 * to PrepareScene, a bad one straight to PrepareScene. currentLoadingProgress holds the finished
 * stages and update adds the running stage on top, so update has to run every frame, both to move
 * the bar and to let the loaded scene take over.
 */
#include "scene/SplashController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/FrameRate.h"
#include "engine/Log.h"
#include "meta/UserDataManager.h"
#include "scene/SceneLoading.h"
#include "services/online/OnlineStart.h"

namespace territory {

namespace {

bool recordSaysStoryComplete() {
    // Without a user record the player is taken for a new one: the story is shown.
    return UserDataManager::Instance != nullptr && UserDataManager::Instance->IsStoryComplete();
}


}  // namespace

// An empty isStoryComplete is replaced here, so PrepareScene can call it without a check. The
// services and the bar are borrowed, not owned.
SplashController::SplashController(IOnlineStart& online, IProgressBar* progressBar,
                                   std::function<bool()> isStoryComplete)
    : online_(online),
      bar_(progressBar),
      isStoryComplete_(isStoryComplete ? std::move(isStoryComplete) : std::function<bool()>(recordSaysStoryComplete)) {}

SplashController::~SplashController() = default;

// With the defaults 0.9 / 3 = 0.3. Zero or fewer parts give 0 instead of a division by zero.
float SplashController::stageShare() const { return loadingParts > 0 ? loadingProgressMax / static_cast<float>(loadingParts) : 0; }

bool SplashController::activationAllowed() const { return load_ && load_->allowSceneActivation; }

void SplashController::Start(const FrameRateControl& frameRate) {
    Log::info("RefreshRate " + std::to_string(frameRate.refreshRate) + ", FrameRate " +
              std::to_string(frameRate.targetFrameRate));
    const int target = ChooseTargetFrameRate(frameRate.refreshRate, minTargetFrameRate, maxTargetFrameRate);
    if (frameRate.setTargetFrameRate) frameRate.setTargetFrameRate(target);

    show(currentLoadingProgress);
    FakeLoading(maxWaitTime);
    online_.InitializeFirebase([this, alive = std::weak_ptr<bool>(alive_)](bool result) {
        if (!alive.expired()) FirebaseInitComplete(result);
    });
    InitSocialSdk();
}

void SplashController::update(float dt) {
    if (fakeLoadC) {
        FakeLoad& fake = *fakeLoadC;
        fake.timer += dt;
        fake.stageProgress += stageShare() / fake.maxTime * dt;
        // When the time runs out before the real answer comes, the bar waits at the stage's end;
        // currentLoadingProgress moves on only with the answer.
        if (fake.timer >= fake.maxTime) {
            show(currentLoadingProgress + stageShare());
            fakeLoadC.reset();
        } else {
            show(currentLoadingProgress + std::min(fake.stageProgress, stageShare()));
        }
    }
    if (followingLoad_ && load_) {
        const float progress = load_->progress();
        show(currentLoadingProgress + stageShare() * progress);
        // With the defaults a load at 0.9 leaves the bar at 0.7 + 0.3 * 0.9 = 0.97. Following then
        // stops, so activation is granted once.
        if (progress >= loadingProgressMax || load_->isDone()) {
            load_->allowSceneActivation = true;
            followingLoad_ = false;
        }
    }
}

void SplashController::FirebaseInitComplete(bool result) {
    if (checkDone_) return;  // the check answers once; a repeated answer would count its stage twice
    checkDone_ = true;
    Log::info(std::string("FirebaseInitComplete ") + Log::boolText(result));
    StopFakeLoading();
    currentLoadingProgress += stageShare();
    show(currentLoadingProgress);
    if (result) {
        FakeLoading(maxWaitTime);
        online_.InitializeManager();
        online_.SignIn([this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired()) AuthComplete();
        });
    } else {
        PrepareScene();
    }
}

void SplashController::AuthComplete() {
    // Sign-in counts only between the check's answer and the scene load; at any other time it
    // would add a stage that is not running.
    if (authDone_ || preparing_ || !checkDone_) return;
    authDone_ = true;
    Log::info("AuthComplete");
    StopFakeLoading();
    currentLoadingProgress += stageShare();
    show(currentLoadingProgress);
    PrepareScene();
}

void SplashController::PrepareScene() {
    if (preparing_) return;
    preparing_ = true;
    const bool storyComplete = isStoryComplete_();
    Log::info(std::string("IsStoryComplete ") + Log::boolText(storyComplete));
    load_ = storyComplete ? SceneLoadUtills::LoadMainSceneAsync() : SceneLoadUtills::LoadStorySceneAsync();

    StopFakeLoading();
    // The last stage is measured back from the full bar: it starts at 0.7, whether 0.6 was reached
    // through sign-in or only 0.3 after a failed check.
    currentLoadingProgress = 1 - stageShare();
    show(currentLoadingProgress);
    if (!load_) {
        Log::error("No scene loader: the splash cannot go on to the next scene");
        return;
    }
    load_->allowSceneActivation = false;
    followingLoad_ = true;
}

void SplashController::InitSocialSdk() {
    // The phones' social-network SDK sends an app-activation event here; a desktop has none, so there is
    // nothing to activate and its hidden/shown notifications never come.
    Log::info("Social network SDK not available on this platform: no app activation sent");
}

void SplashController::FakeLoading(float maxTime) {
    StopFakeLoading();
    FakeLoad fake;
    // update divides by maxTime, so zero or a negative time becomes a tiny positive one and the
    // stage fills on the next step.
    fake.maxTime = maxTime > 0 ? maxTime : 1e-6f;
    fakeLoadC = fake;
}

void SplashController::StopFakeLoading() { fakeLoadC.reset(); }

void SplashController::show(float progress) {
    // With loadingParts 1, PrepareScene drops currentLoadingProgress from 0.9 to 0.1; the maximum
    // keeps the bar at 0.9 until the load catches up.
    shown_ = std::max(shown_, std::clamp(progress, 0.0f, 1.0f));
    if (bar_) bar_->UpdateProgress(shown_);
}

}  // namespace territory
