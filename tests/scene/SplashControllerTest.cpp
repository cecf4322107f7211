/*
 * Steps a SplashController by hand through its stages (online check, sign-in, scene load) and
 * checks the bar, the scene asked for and when activation is allowed. The fakes keep the callbacks
 * they are given, so a test decides when each stage answers, while run() feeds the frames that
 * move the simulated progress. The bar stands at 0.3 after the check, reaches 0.6 by simulation
 * during sign-in, and starts the load at 0.7, to which 0.3 times the load's progress is added. The
 * loader is set globally through SceneLoadUtills before a splash starts.
 */
#include "scene/SplashController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/UserDataManager.h"
#include "scene/SceneLoading.h"
#include "services/online/OnlineStart.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

// A background load the test moves on by hand.
class FakeLoad final : public SceneLoadOperation {
public:
    float value = 0;
    bool done = false;
    float progress() const override { return value; }
    bool isDone() const override { return done; }
};

// Remembers which scene was asked for and hands back a load the test drives.
class FakeSceneLoader final : public ISceneLoader {
public:
    std::vector<std::string> asked;
    // Shared with the splash: the test keeps this handle and changes value while the splash reads
    // the same object. Both async methods return it, so only the name in asked tells the scenes
    // apart.
    std::shared_ptr<FakeLoad> load = std::make_shared<FakeLoad>();
    // Recorded under a text of its own, so a direct load cannot pass for the async one in a
    // comparison.
    void LoadMainScene() override { asked.emplace_back("MainScene now"); }
    std::shared_ptr<SceneLoadOperation> LoadMainSceneAsync() override {
        asked.emplace_back(SceneLoadUtills::_MainMenuSceneName);
        return load;
    }
    std::shared_ptr<SceneLoadOperation> LoadStorySceneAsync() override {
        asked.emplace_back(SceneLoadUtills::_StorySceneName);
        return load;
    }
};

// Online services whose check and sign-in answer when the test says so.
class ManualOnlineStart final : public IOnlineStart {
public:
    // The callback stays stored after it is called, so a test can answer twice or after the splash
    // has gone.
    std::function<void(bool)> checkDone;
    std::function<void()> signInDone;
    int managerStarts = 0;
    void InitializeFirebase(std::function<void(bool)> complete) override { checkDone = std::move(complete); }
    void InitializeManager() override { ++managerStarts; }
    void SignIn(std::function<void()> complete) override { signInDone = std::move(complete); }
};

// Records every value the bar was shown.
class RecordingBar final : public IProgressBar {
public:
    std::vector<float> shown;
    void UpdateProgress(float percent) override { shown.push_back(percent); }
};

// The loader is registered globally but lives in the fixture, so the destructor takes it out again
// before the member dies. The story lambda reads the flag when it is called, so a test may set it
// after construction.
class SplashFixture : public ::testing::Test {
protected:
    SplashFixture() { SceneLoadUtills::SetLoader(&loader); }
    ~SplashFixture() override { SceneLoadUtills::SetLoader(nullptr); }

    // Runs frames of 1/60 s for that long.
    void run(SplashController& splash, float seconds) {
        // Adding a half rounds to the nearest frame where a plain cast would cut down: 0.5 s gives
        // 30 frames and 0.05 s gives 3.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) splash.update(1.0f / 60.0f);
    }
    void expectNeverBack() const {
        for (size_t i = 1; i < bar.shown.size(); ++i) {
            ASSERT_GE(bar.shown[i], bar.shown[i - 1]) << "the bar went back at update " << i;
        }
    }

    FakeSceneLoader loader;
    RecordingBar bar;
    bool storyComplete = false;
    std::function<bool()> story = [this] { return storyComplete; };
};

TEST_F(SplashFixture, TheStoryFlagChoosesTheNextScene) {
    for (const bool complete : {false, true}) {
        // Each round has its own loader, so asked starts empty and must hold exactly one name.
        FakeSceneLoader sceneLoader;
        SceneLoadUtills::SetLoader(&sceneLoader);
        OfflineStart offline;
        storyComplete = complete;
        SplashController splash(offline, &bar, story);
        // OfflineStart answers within Start, so the scene has been asked for before any frame
        // runs.
        splash.Start({});
        ASSERT_EQ(sceneLoader.asked.size(), 1u);
        EXPECT_EQ(sceneLoader.asked[0], complete ? "MainScene" : "StorytellingScene");
    }
}

TEST_F(SplashFixture, ByDefaultThePlayersRecordSaysWhetherTheStoryIsDone) {
    test::TempDataFolder folder;
    UserDataManager users{false};
    OfflineStart offline;
    {
        // No story function is passed here, so the splash has to look in the user record. Both
        // splashes use the fixture's loader, which therefore lists the two scenes in order.
        SplashController splash(offline, &bar);
        splash.Start({});
    }
    users.StoryComplete();
    {
        SplashController splash(offline, &bar);
        splash.Start({});
    }
    EXPECT_EQ(loader.asked, (std::vector<std::string>{"StorytellingScene", "MainScene"}));
}

TEST_F(SplashFixture, OfflineTheBarGoesFromTheCheckStraightToTheLoadWithoutSignIn) {
    ManualOnlineStart online;
    SplashController splash(online, &bar, story);
    splash.Start({});
    run(splash, 0.5f);
    // The first stage runs from 0 to 0.3 in about a second, so half a second gives 0.15.
    EXPECT_NEAR(splash.shownProgress(), 0.15f, 0.02f);  // half of the first stage, simulated
    EXPECT_TRUE(loader.asked.empty());

    online.checkDone(false);
    EXPECT_FLOAT_EQ(splash.currentLoadingProgress, 0.7f);
    EXPECT_EQ(online.managerStarts, 0);
    EXPECT_FALSE(online.signInDone) << "no sign-in after a failed check";
    ASSERT_EQ(loader.asked.size(), 1u);
    // The check's end showed 0.3 on the way to 0.7.
    EXPECT_NE(std::find_if(bar.shown.begin(), bar.shown.end(), [](float v) { return std::abs(v - 0.3f) < 1e-5f; }),
              bar.shown.end());
    EXPECT_FLOAT_EQ(splash.shownProgress(), 0.7f);
    expectNeverBack();
}

TEST_F(SplashFixture, OnlineTheBarMovesStageByStageAndFollowsTheLoad) {
    ManualOnlineStart online;
    SplashController splash(online, &bar, story);
    splash.Start({});
    run(splash, 1.5f);  // the simulated stage ends and holds at its end
    EXPECT_FLOAT_EQ(splash.shownProgress(), 0.3f);
    // The simulation is dropped once it reaches the end of its stage; from then on only the real
    // answer moves the bar.
    EXPECT_FALSE(splash.fakeLoadC.has_value());

    online.checkDone(true);
    EXPECT_EQ(online.managerStarts, 1);
    ASSERT_TRUE(online.signInDone);
    EXPECT_TRUE(splash.fakeLoadC.has_value()) << "the sign-in stage is simulated too";
    run(splash, 1.2f);
    EXPECT_FLOAT_EQ(splash.shownProgress(), 0.6f);
    EXPECT_TRUE(loader.asked.empty());

    online.signInDone();
    EXPECT_FLOAT_EQ(splash.shownProgress(), 0.7f);
    ASSERT_EQ(loader.asked.size(), 1u);
    EXPECT_FALSE(splash.activationAllowed());

    loader.load->value = 0.5f;
    run(splash, 0.1f);
    // The load fills the last 0.3 of the bar: 0.7 + 0.3 x 0.5 = 0.85. In the same way a load of
    // 0.9 gives 0.97 below.
    EXPECT_FLOAT_EQ(splash.shownProgress(), 0.85f);
    EXPECT_FALSE(splash.activationAllowed());
    loader.load->value = 0.89f;
    run(splash, 0.1f);
    EXPECT_FALSE(splash.activationAllowed()) << "the scene takes over only once loaded (0.9)";
    loader.load->value = 0.9f;
    run(splash, 0.1f);
    EXPECT_TRUE(splash.activationAllowed());
    EXPECT_NEAR(splash.shownProgress(), 0.97f, 1e-5f);
    expectNeverBack();
}

TEST_F(SplashFixture, AStageEndingEarlyJumpsTheBarForwardAndItNeverGoesBack) {
    ManualOnlineStart online;
    SplashController splash(online, &bar, story);
    splash.Start({});
    run(splash, 0.2f);
    online.checkDone(true);  // long before the simulated stage would have reached 0.3
    EXPECT_FLOAT_EQ(splash.shownProgress(), 0.3f);
    run(splash, 0.1f);
    online.signInDone();
    EXPECT_FLOAT_EQ(splash.shownProgress(), 0.7f);
    // A load reporting less than before, and callbacks answering twice, move nothing back.
    loader.load->value = 0.6f;
    run(splash, 0.05f);
    // A progress of 0.2 would put the bar at 0.76, but it has already shown 0.7 + 0.3 x 0.6 = 0.88
    // and must stay there.
    loader.load->value = 0.2f;
    run(splash, 0.05f);
    online.checkDone(true);
    online.signInDone();
    EXPECT_FLOAT_EQ(splash.currentLoadingProgress, 0.7f);
    EXPECT_EQ(loader.asked.size(), 1u) << "one scene load";
    EXPECT_NEAR(splash.shownProgress(), 0.88f, 1e-5f);
    expectNeverBack();
}

TEST_F(SplashFixture, AnAnswerArrivingAfterTheSplashIsGoneIsDropped) {
    ManualOnlineStart online;
    {
        SplashController splash(online, &bar, story);
        splash.Start({});
    }
    // The stored callback outlives the splash, so calling it must do nothing: no manager start and
    // no scene load.
    online.checkDone(true);
    EXPECT_TRUE(loader.asked.empty());
    EXPECT_EQ(online.managerStarts, 0);
}

TEST_F(SplashFixture, WithoutASceneLoaderTheSplashWaitsAtTheLoadingStage) {
    // Undoes the fixture's registration. With no load to follow, the bar stays where the loading
    // stage begins.
    SceneLoadUtills::SetLoader(nullptr);
    OfflineStart offline;
    SplashController splash(offline, &bar, story);
    splash.Start({});
    run(splash, 2);
    EXPECT_EQ(splash.sceneLoad(), nullptr);
    EXPECT_FLOAT_EQ(splash.shownProgress(), 0.7f);
}

TEST(SplashFrameRate, TheSplashAsksForTheDisplaysRefreshRateKeptBetween30And60) {
    struct Case {
        int refreshRate;
        int expected;
    };
    // Naming Case once lets the element type be deduced for the other braces. 120 is cut to 60 and
    // 24 raised to 30, while 0 and -1 give no usable rate and fall back to 60, not to the lower
    // bound.
    for (const Case c : {Case{120, 60}, {60, 60}, {50, 50}, {24, 30}, {0, 60}, {-1, 60}}) {
        SceneLoadUtills::SetLoader(nullptr);
        OfflineStart offline;
        // The bar is null here, so Start must also work with nothing to draw on.
        SplashController splash(offline, nullptr, [] { return true; });
        int asked = 0;
        splash.Start({c.refreshRate, -1, [&asked](int rate) { asked = rate; }});
        EXPECT_EQ(asked, c.expected) << "the splash sets it at " << c.refreshRate << " Hz";
    }
}

}  // namespace
}  // namespace territory
