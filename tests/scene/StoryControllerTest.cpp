/*
 * Drives a StoryController through its story on a FrameLoop and a StoryScene layout, with fakes
 * for the panel, the tutorial battle and the scene loader. The controller hands its callbacks to
 * FakeStoryUI and FakeTutorial, and the tests call these back as the player's taps and the end of
 * the battle. Time moves when run() steps the loop, which updates the scene along with the
 * controller's tweens and timers. Results are read from the controller's state, the pictures, the
 * camera, the user data and the recorded audio. The dialogs and skins must be filled in before
 * Start, and newCalls() forgets what it has returned, so the order of the looks at the audio
 * matters.
 */
#include "scene/StoryController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Camera2D.h"
#include "engine/FrameLoop.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "meta/SaveLoadUtility.h"
#include "meta/UserDataManager.h"
#include "scene/ITutorialBattle.h"
#include "scene/SceneLoading.h"
#include "scene/ScreenInterfaces.h"
#include "scene/StoryScene.h"
#include "support/RecordingAudio.h"
#include "support/TempDataFolder.h"

namespace territory {
namespace {

// "T3": a dialog text made from its index (built by append: GCC 12 warns, wrongly, about a literal
// plus a temporary string here).
std::string numbered(const char* prefix, int i) { return std::string(prefix).append(std::to_string(i)); }

using State = StoryController::StoryState;

// The panel as the director drives it: what it shows, and its buttons to press.
class FakeStoryUI final : public IStoryUI {
public:
    UiAction next, skip;
    std::function<void(bool)> skin;
    std::string title, text;
    bool dialogShown = false;
    bool skipShown = false;
    bool skinPanelShown = false;
    // A new controller overwrites the callbacks of the one before it, which lets one fake serve
    // the tests that rebuild the story in a loop. Press no button between story.reset() and the
    // next Start.
    void Init(UiAction n, UiAction s, std::function<void(bool)> k) override {
        next = std::move(n);
        skip = std::move(s);
        skin = std::move(k);
    }
    // The title stays as it was when the dialog is hidden, so a test can compare it later to see
    // that no new dialog was set.
    void SetDialog(const std::string& t, const std::string& d) override {
        title = t;
        text = d;
    }
    void ActiveDialog(bool active) override { dialogShown = active; }
    void ActiveSkipBtn(bool active) override { skipShown = active; }
    void ActiveSkinSelectionPanel(bool active) override { skinPanelShown = active; }
};

class FakeTutorial final : public ITutorialBattle {
public:
    int starts = 0;
    // Kept instead of called, so a test can look at the story while the battle is running and then
    // choose how it ends: false for played, true for abandoned.
    std::function<void(bool)> finish;
    void StartTutorialBattle(std::function<void(bool)> f) override {
        ++starts;
        finish = std::move(f);
    }
};

class CountingLoader final : public ISceneLoader {
public:
    int mainLoads = 0;
    void LoadMainScene() override { ++mainLoads; }
    // The async loads give no operation and aren't counted, so mainLoads rises only through
    // LoadMainScene.
    std::shared_ptr<SceneLoadOperation> LoadMainSceneAsync() override { return nullptr; }
    std::shared_ptr<SceneLoadOperation> LoadStorySceneAsync() override { return nullptr; }
};

// Two by two pixels are enough, because the tests compare the textures by address and never look
// at their content.
Texture makeTexture() { return Texture(Image(2, 2)); }

class StoryControllerTest : public testing::Test {
protected:
    StoryControllerTest() {
        // The loader is set for the whole program, so the destructor has to take it back before
        // this fixture's loader is gone.
        SceneLoadUtills::SetLoader(&loader);
        // Ties the scene to the loop: without it the comet and the fires would stand still however
        // many frames run() steps.
        loop.onUpdate([this](float dt) { scene.update(dt); });
        StoryPictures p = layout.pictures();
        // The layout is built without a content manager, so the two skin sprites are mapped by
        // name to the fixture's own textures. Another name gives null.
        p.pictureOf = [this](const Sprite& s) {
            return s.texture == "left_skin" ? &leftPicture : s.texture == "right_skin" ? &rightPicture : nullptr;
        };
        story.emplace(StoryServices{ui, tutorial, audio, user, camera, loop.tweens(), loop.timers(), random,
                                    [this](bool shown) { storyShown.push_back(shown); }},
                      p);
        // Six dialogs, T0 to T5, cover the indices the story reaches: 0 at the start, 4 in the
        // battle and 5 for the closing dialog.
        for (int i = 0; i < 6; ++i) story->dialogDatas.push_back({numbered("T", i), numbered("D", i)});
        story->leftSkinId = 1;
        story->rightSkinId = 0;
        story->leftSkinSprite = {"left_skin", "", 0};
        story->rightSkinSprite = {"right_skin", "", 0};
        story->Start();
    }
    ~StoryControllerTest() override {
        // The controller goes first, while the loader is still set and the scene, loop and fakes
        // it was given are alive.
        story.reset();
        SceneLoadUtills::SetLoader(nullptr);
    }

    void run(float seconds) {
        // The small subtraction keeps a rounding error from costing an extra frame: a quotient of
        // 12.0001 gives 12 frames, while 12.3 still gives 13. Zero seconds gives no frame.
        const int frames = static_cast<int>(std::ceil(seconds / loop.fixedDt() - 1e-3f));
        for (int i = 0; i < frames; ++i) loop.runFrame();
    }
    // Taps next n times, letting each step play out.
    void taps(int n, float settle = 0) {
        for (int i = 0; i < n; ++i) {
            ui.next();
            // With the default settle of 0 no frame runs between the taps, so a move begun by one
            // tap is still at its start when the next arrives.
            run(settle);
        }
    }
    // What the audio was told since the last look.
    std::vector<std::string> newCalls() {
        // Copies the entries past seen_ and then moves seen_ to the end. Calling it and ignoring
        // the result therefore drops everything so far, which the tests do just before the step
        // they check. It relies on the recorded list never getting shorter.
        std::vector<std::string> out(audio.calls.begin() + static_cast<long>(seen_), audio.calls.end());
        seen_ = audio.calls.size();
        return out;
    }
    // Builds an entry as the recorder writes it, the verb and the enum's number: a sound with
    // value 7 gives "Play 7". Entries with a volume are spelled out in the tests.
    static std::string call(const char* verb, SoundType t) {
        return std::string(verb) + " " + std::to_string(static_cast<int>(t));
    }
    float alpha(SceneObject* o) const { return o->renderer()->color.a; }
    float scale(SceneObject* o) const { return o->localScale().x; }
    void skipToChoice() {
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // with its next line.
        ui.skip();
        ASSERT_EQ(story->storyState, State::SkinSelection);
    }

    // Declared first, so the folder is set up before the other members and goes away after them.
    test::TempDataFolder data;
    UserDataManager user{false};
    FrameLoop loop;
    Scene scene{"StorytellingScene"};
    StoryScene layout{scene, nullptr};
    // Holds pointers to the scene's objects, so the tests look at the same pictures the controller
    // moves, also after the controller has been rebuilt.
    StoryPictures pics = layout.pictures();
    Camera2D camera;
    FakeStoryUI ui;
    FakeTutorial tutorial;
    test::RecordingAudio audio;
    // A fixed seed gives the same random choices on each run, so the check on the fires' start
    // frames can't pass one time and fail the next.
    SeededRandom random{11};
    CountingLoader loader;
    std::vector<bool> storyShown;
    Texture leftPicture = makeTexture();
    Texture rightPicture = makeTexture();
    // Optional, because it can be built only once the constructor body has prepared the pictures,
    // and because some tests throw it away and build a fresh one over the same scene.
    std::optional<StoryController> story;

private:
    std::size_t seen_ = 0;
};

TEST_F(StoryControllerTest, StartsInTheValleyWithTheForestPlaying) {
    EXPECT_EQ(story->storyState, State::Start);
    EXPECT_EQ(story->dialogIndex, 0);
    EXPECT_EQ(ui.title, "T0");
    EXPECT_TRUE(ui.dialogShown);
    EXPECT_TRUE(ui.skipShown);
    EXPECT_FALSE(ui.skinPanelShown);
    EXPECT_TRUE(pics.screen1->activeSelf());
    EXPECT_FALSE(pics.screen2->activeSelf());
    EXPECT_FALSE(pics.screen3->activeSelf());
    EXPECT_EQ(camera.pos, (float2{0, 0}));
    EXPECT_FLOAT_EQ(camera.osize, 9.5f);
    // Whole lists are compared here and below, so a sound in the wrong order or one too many fails
    // as well as a missing one.
    EXPECT_EQ(newCalls(), (std::vector<std::string>{call("Stop", SoundType::MainTheme), "StartStory",
                                                    "Play 21 at 0.5"}));
    // The comet waits for the camera.
    const float cometY = pics.comet->localPosition().y;
    run(2);
    EXPECT_FLOAT_EQ(pics.comet->localPosition().y, cometY);
    EXPECT_FLOAT_EQ(story->cometStartPosY, cometY);
}

TEST_F(StoryControllerTest, EveryTapPlaysItsStepUpToTheSkinChoice) {
    newCalls();
    const float cometY = story->cometStartPosY;

    ui.next();
    EXPECT_EQ(story->storyState, State::Space);
    EXPECT_EQ(ui.title, "T1");
    EXPECT_EQ(newCalls(), (std::vector<std::string>{call("Play", SoundType::between_screen),
                                                    call("Stop", SoundType::forest_loop)}));
    // The climb must be over within 0.8 s. The height 25.2 is where the night sky fills the view.
    run(0.8f);
    EXPECT_FLOAT_EQ(camera.pos.y, 25.2f);
    run(1.0f);  // the comet drifts once the camera is up
    EXPECT_LT(pics.comet->localPosition().y, cometY - 0.1f);

    ui.next();
    EXPECT_EQ(story->storyState, State::Boom);
    EXPECT_EQ(ui.title, "T2");
    EXPECT_EQ(newCalls(), (std::vector<std::string>{call("Play", SoundType::Boom)}));
    // The strike puts the comet back at its start height, undoing the drift seen just above.
    EXPECT_FLOAT_EQ(pics.comet->localPosition().y, cometY);
    // The valley's picture is swapped while the camera is still up at the night sky, so the change
    // is there when the camera comes down in the next step.
    EXPECT_EQ(pics.background->rendererAs<SpriteRenderer>()->texture, pics.illustration3Sprite);
    // The flash takes at most 0.2 s: the comet fades out while the boom fades in and grows to full
    // size. The explosion must still be unseen.
    run(0.2f);
    EXPECT_FLOAT_EQ(alpha(pics.comet), 0);
    EXPECT_FLOAT_EQ(alpha(pics.boom), 1);
    EXPECT_FLOAT_EQ(scale(pics.boom), 1);
    EXPECT_FLOAT_EQ(alpha(pics.explosion), 0);
    run(1.0f + 0.25f);  // a second later the explosion takes the boom's place
    EXPECT_FLOAT_EQ(alpha(pics.explosion), 1);
    EXPECT_FLOAT_EQ(scale(pics.explosion), 1);
    EXPECT_FLOAT_EQ(alpha(pics.boom), 0);
    EXPECT_EQ(newCalls(), (std::vector<std::string>{call("Play", SoundType::coin_appear)}));

    ui.next();
    EXPECT_EQ(story->storyState, State::Coins);
    EXPECT_EQ(ui.title, "T3");
    EXPECT_EQ(newCalls(), (std::vector<std::string>{call("Play", SoundType::between_screen), "Play 21 at 0.5"}));
    run(1.0f);
    EXPECT_FLOAT_EQ(camera.pos.y, 0);

    ui.next();
    EXPECT_EQ(story->storyState, State::Fight);
    EXPECT_EQ(ui.title, "T3");  // the fight picture comes without a dialog of its own
    // Two looks at 0.3 s and 0.6 s fix the step's timing: at the first the picture is fully in and
    // the state is still Fight, at the second the battle has begun without a tap.
    run(0.3f);
    EXPECT_FLOAT_EQ(alpha(pics.fight), 1);
    EXPECT_EQ(newCalls(), (std::vector<std::string>{call("Play", SoundType::Boom)}));
    EXPECT_EQ(story->storyState, State::Fight);
    run(0.3f);  // and moves on by itself
    EXPECT_EQ(story->storyState, State::Battle);
    EXPECT_EQ(ui.title, "T4");
    EXPECT_EQ(newCalls(), (std::vector<std::string>{call("Stop", SoundType::forest_loop),
                                                    call("Play", SoundType::fighting_loop)}));
    EXPECT_FALSE(pics.screen1->activeSelf());
    EXPECT_TRUE(pics.screen2->activeSelf());
    // Taken before the close-up moves the fighters, so the later checks measure the step of 0.4
    // each takes towards the other.
    const float leftX = pics.leftFighter->localPosition().x;
    const float rightX = pics.rightFighter->localPosition().x;
    // The pan to the panorama's end takes about eight seconds and the close-up two more. The extra
    // 0.05 s leaves room for the last frame.
    run(8.0f);
    EXPECT_FLOAT_EQ(camera.pos.x, 24.2f);
    run(2.0f + 0.05f);  // the close-up on the fighters
    EXPECT_FLOAT_EQ(camera.osize, 5.5f);
    EXPECT_FLOAT_EQ(camera.pos.y, -1.2f);
    EXPECT_FLOAT_EQ(pics.leftFighter->localPosition().x, leftX + 0.4f);
    EXPECT_FLOAT_EQ(pics.rightFighter->localPosition().x, rightX - 0.4f);
    EXPECT_FLOAT_EQ(scale(pics.leftFighter), 0.5175f);
    EXPECT_FLOAT_EQ(scale(pics.rightFighter), 0.5175f);

    ui.next();
    EXPECT_EQ(story->storyState, State::SkinSelection);
    // The choice has no dialog of its own, so the index stays at the battle's 4 and the closing
    // dialog is the next one, 5.
    EXPECT_EQ(story->dialogIndex, 4);
    EXPECT_EQ(newCalls(), (std::vector<std::string>{call("Stop", SoundType::fighting_loop),
                                                    call("Play", SoundType::who_are_you)}));
    // The tap undoes the close-up's height of -1.2 but keeps the camera at the panorama's end,
    // where a skip from space goes back to the valley instead.
    EXPECT_EQ(camera.pos, (float2{24.2f, 0}));
    EXPECT_FALSE(ui.dialogShown);
    EXPECT_TRUE(ui.skinPanelShown);
    EXPECT_EQ(tutorial.starts, 0);
}

TEST_F(StoryControllerTest, FiresStartAtDifferentPointsOfTheirLoop) {
    taps(4, 0.7f);  // to the fight, which moves on to the battle by itself
    ASSERT_EQ(story->storyState, State::Battle);
    std::vector<int> frames;
    for (StoryFlipbook* fire : pics.fires) frames.push_back(fire->frame());
    // Compares the frames with the first fire's: if as many match as there are fires, they all
    // burn in step. One fire that differs is enough to pass.
    EXPECT_NE(std::count(frames.begin(), frames.end(), frames.front()), static_cast<long>(frames.size()));
    std::set<int> seen;
    // Looks at one fire after each single step, since a longer run between looks could pass over a
    // frame.
    for (int i = 0; i < 30; ++i) {
        run(loop.fixedDt());
        seen.insert(pics.fires.front()->frame());
    }
    EXPECT_EQ(seen.size(), 4u);  // it loops through all its frames
}

// A tap while the camera is still on its way puts it where it was going and moves on from there.
TEST_F(StoryControllerTest, ATapDuringACameraMoveEndsItAtItsEnd) {
    struct Case {
        const char* what;
        int tapsBefore;       // taps (each settled) before the step whose move is cut short
        float into;           // seconds into that step's move when the next tap comes
        State after;          // the state the cutting tap leads to
        float2 camera;        // where the camera stands after it, and stays
    };
    // The third case traced: three settled taps reach Coins, the next one starts the fight, which
    // moves on within 0.6 s, so at 3 s the pan has run for about 2.4 s of its eight. The cutting
    // tap then opens the skin choice at the pan's end.
    const Case cases[] = {
        {"the climb to space", 0, 0.3f, State::Boom, {0, 25.2f}},
        {"the way down to the valley", 2, 0.4f, State::Fight, {0, 0}},
        {"the pan over the battle", 3, 3.0f, State::SkinSelection, {24.2f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        story.reset();
        // The last service is left null here. These cases end before a skin is chosen, which is
        // where the skin test below sees it called.
        story.emplace(StoryServices{ui, tutorial, audio, user, camera, loop.tweens(), loop.timers(), random, nullptr},
                      pics);
        for (int i = 0; i < 6; ++i) story->dialogDatas.push_back({numbered("T", i), ""});
        story->Start();
        // The fight step moves on by itself to the battle, whose pan is the one cut here.
        taps(c.tapsBefore, 1.5f);
        ui.next();
        run(c.into);
        // Makes sure the move is really under way; if it had already ended, the check after the
        // tap would prove nothing.
        ASSERT_NE(camera.pos, c.camera);
        ui.next();
        EXPECT_EQ(story->storyState, c.after);
        EXPECT_EQ(camera.pos, c.camera);
        run(1.0f);
        // After the second case the fight moves on to the battle within this second and its pan
        // begins, so x may change and only the height is checked.
        if (c.after != State::Fight) {
            EXPECT_EQ(camera.pos, c.camera);
        }
        EXPECT_FLOAT_EQ(camera.pos.y, c.camera.y);
    }
}

// Moving on while the boom is still flashing leaves the sky as the strike ends: the explosion in, the
// boom gone, and nothing of the cut animation playing on later.
TEST_F(StoryControllerTest, MovingOnDuringTheBoomEndsTheStrikeAtOnce) {
    for (const float into : {0.1f, 0.6f}) {  // during the flash, and while the explosion waits its second
        SCOPED_TRACE(into);
        story.reset();
        story.emplace(StoryServices{ui, tutorial, audio, user, camera, loop.tweens(), loop.timers(), random, nullptr},
                      pics);
        for (int i = 0; i < 6; ++i) story->dialogDatas.push_back({numbered("T", i), ""});
        story->Start();
        taps(1, 1.0f);
        ui.next();
        run(into);
        ui.next();
        ASSERT_EQ(story->storyState, State::Coins);
        EXPECT_FLOAT_EQ(alpha(pics.explosion), 1);
        EXPECT_FLOAT_EQ(scale(pics.explosion), 1);
        EXPECT_FLOAT_EQ(alpha(pics.boom), 0);
        // Counted after the cut and compared later, because the audio keeps its calls from the
        // first round of the loop and a fixed number would be wrong in the second.
        const int coins = audio.count("Play", SoundType::coin_appear);
        run(2.0f);
        EXPECT_FLOAT_EQ(alpha(pics.boom), 0);
        EXPECT_FLOAT_EQ(alpha(pics.explosion), 1);
        EXPECT_EQ(audio.count("Play", SoundType::coin_appear), coins);
    }
}

TEST_F(StoryControllerTest, SkippingInSpaceStopsTheCometAndOpensTheChoice) {
    ui.next();
    run(2.0f);  // up there, the comet drifting
    camera.osize = 7;  // as if zoomed
    newCalls();
    ui.skip();
    EXPECT_EQ(story->storyState, State::SkinSelection);
    EXPECT_EQ(story->dialogIndex, 4);
    // A skip stops both loops, whichever is playing, whereas the tap out of the battle stops just
    // the fighting one.
    EXPECT_EQ(newCalls(), (std::vector<std::string>{call("Stop", SoundType::forest_loop),
                                                    call("Stop", SoundType::fighting_loop),
                                                    call("Play", SoundType::who_are_you)}));
    EXPECT_EQ(camera.pos, (float2{0, 0}));
    // Shows that the skip restores the normal zoom, since the test set it to 7 by hand.
    EXPECT_FLOAT_EQ(camera.osize, 9.5f);
    EXPECT_FALSE(ui.dialogShown);
    EXPECT_TRUE(ui.skinPanelShown);
    const float cometY = pics.comet->localPosition().y;
    // A second is long enough for a comet that still drifted to show it.
    run(1.0f);
    EXPECT_FLOAT_EQ(pics.comet->localPosition().y, cometY);
    EXPECT_EQ(camera.pos, (float2{0, 0}));
}

// The fight picture's own step on to the battle must not fire after the player skipped or tapped on.
TEST_F(StoryControllerTest, TheFightPictureDoesNotMoveOnTwice) {
    taps(3, 1.5f);
    ui.next();
    ASSERT_EQ(story->storyState, State::Fight);
    ui.skip();
    // Longer than the 0.6 s within which the fight would have moved on, so a step left booked
    // would have fired by now.
    run(1.0f);
    EXPECT_EQ(story->storyState, State::SkinSelection);
    // The fight picture plays the same sound when it lands, so a second one would mean its cut
    // animation went on.
    EXPECT_EQ(audio.count("Play", SoundType::Boom), 1);  // only the strike's

    story->SkinSelect(true);
    ASSERT_EQ(tutorial.starts, 1);
    ui.skip();  // gone by now, and harmless
    EXPECT_EQ(story->storyState, State::SkinSelection);
}

TEST_F(StoryControllerTest, TheChosenSkinBecomesCurrentAndDefaultAndClosesTheStory) {
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        story.reset();
        story.emplace(StoryServices{ui, tutorial, audio, user, camera, loop.tweens(), loop.timers(), random,
                                    [this](bool shown) { storyShown.push_back(shown); }},
                      [&] {
                          // Works on a copy, so pics keeps its own pictureOf for the rest of the
                          // test.
                          StoryPictures p = pics;
                          p.pictureOf = [this](const Sprite& s) {
                              return s.texture == "left_skin" ? &leftPicture : &rightPicture;
                          };
                          return p;
                      }());
        for (int i = 0; i < 6; ++i) story->dialogDatas.push_back({numbered("T", i), ""});
        story->leftSkinId = 1;
        story->rightSkinId = 0;
        story->leftSkinSprite = {"left_skin", "", 0};
        story->rightSkinSprite = {"right_skin", "", 0};
        story->Start();
        // Starts from the other skin, so the checks below can't pass on a value that was already
        // there: for the left card the ids go from 0 to 1.
        user.ChangeCurrentSkin(left ? 0 : 1);
        user.ChangeDefaultSkinId(left ? 0 : 1);
        // The first round completes the story on the same user data, so the flag has to be cleared
        // for the second.
        user.CurrentUserData().isStoryComplete = false;
        storyShown.clear();
        // Assigned in place, so the object stays where the controller expects it, while its count
        // returns to 0 and the old finish callback is dropped.
        tutorial = FakeTutorial();
        newCalls();

        skipToChoice();
        ui.skin(left);
        ui.skin(!left);  // the other card, tapped as the panel fades: ignored
        const int id = left ? 1 : 0;
        EXPECT_EQ(story->selectedSkin, left);
        EXPECT_EQ(user.GetCurrentSkinId(), id);
        EXPECT_EQ(user.GetDefaultSkinId(), id);
        EXPECT_FALSE(ui.skinPanelShown);
        EXPECT_FALSE(ui.skipShown);
        EXPECT_FALSE(pics.screen1->activeSelf() || pics.screen2->activeSelf() || pics.screen3->activeSelf());
        EXPECT_EQ(camera.pos, (float2{5.4f, 8}));
        EXPECT_EQ(audio.calls.back(), call("Play", SoundType::BattleStart));
        // The story is hidden while the battle runs and shown again by finish, which adds the true
        // seen below.
        EXPECT_EQ(storyShown, std::vector<bool>{false});
        ASSERT_EQ(tutorial.starts, 1);
        // Choosing a skin isn't enough to complete the story; the flag is set when the battle
        // ends.
        EXPECT_FALSE(user.IsStoryComplete());

        tutorial.finish(false);
        EXPECT_EQ(storyShown, (std::vector<bool>{false, true}));
        EXPECT_EQ(story->storyState, State::FightComplete);
        EXPECT_EQ(pics.finalCatIcon->rendererAs<SpriteRenderer>()->texture, left ? &leftPicture : &rightPicture);
        EXPECT_TRUE(pics.screen3->activeSelf());
    }
}

TEST_F(StoryControllerTest, APlayedTutorialShowsTheClosingDialogThenTheMainScene) {
    skipToChoice();
    ui.skin(true);
    newCalls();
    tutorial.finish(false);
    EXPECT_TRUE(user.IsStoryComplete());
    // Read back from the save and not from memory: the story counts as complete before the closing
    // dialog is tapped away, so leaving the game at that point doesn't lose it.
    const auto saved = SaveLoadUtility::LoadData<UserData>(false);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->isStoryComplete);
    EXPECT_EQ(newCalls(), (std::vector<std::string>{call("Play", SoundType::TutorialComplete)}));
    EXPECT_EQ(story->storyState, State::FightComplete);
    EXPECT_EQ(story->dialogIndex, 5);
    EXPECT_EQ(ui.title, "T5");
    EXPECT_TRUE(ui.dialogShown);
    EXPECT_EQ(camera.pos, (float2{0, 0}));
    EXPECT_EQ(loader.mainLoads, 0);

    ui.next();
    EXPECT_EQ(story->storyState, State::Complete);
    EXPECT_EQ(newCalls(), std::vector<std::string>{"CompleteStory"});
    EXPECT_EQ(loader.mainLoads, 1);
    ui.next();  // a second tap before the scene changes
    EXPECT_EQ(loader.mainLoads, 1);
}

TEST_F(StoryControllerTest, AnAbandonedTutorialGoesStraightToTheMainScene) {
    skipToChoice();
    ui.skin(false);
    // A closing dialog would change the title to T5, so an unchanged title shows that none was
    // set.
    const std::string title = ui.title;
    newCalls();
    tutorial.finish(true);
    EXPECT_TRUE(user.IsStoryComplete());
    const auto saved = SaveLoadUtility::LoadData<UserData>(false);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->isStoryComplete);
    EXPECT_EQ(story->storyState, State::Complete);
    EXPECT_EQ(ui.title, title);  // no closing dialog
    EXPECT_EQ(newCalls(), std::vector<std::string>{"CompleteStory"});
    EXPECT_EQ(loader.mainLoads, 1);
    EXPECT_TRUE(story->finished());
}

TEST(StoryStateTest, NamesAsTheLogsWriteThem) {
    EXPECT_EQ(toString(StoryController::StoryState::SkinSelection), "SkinSelection");
    EXPECT_EQ(toString(StoryController::StoryState::Complete), "Complete");
    // A value outside the named states is written as its number.
    EXPECT_EQ(toString(static_cast<StoryController::StoryState>(9)), "9");
}

}  // namespace
}  // namespace territory
