/*
 * Plays scripted touch gestures against a HumanPlayerController and checks which towns end up
 * sending to which. A fixture owns the fake screen, the driver and a fixed map of towns; its frame
 * helper changes the pointer, moves the clock and runs the controller once, so a gesture is a
 * chain of such frames. The table test turns short scripts of steps into these frames and compares
 * the resulting orders as text. The other tests look at arrows, sounds, vibrations, log lines and
 * the behaviour with no pointer view. The controller goes into the battle after the towns exist,
 * and the screen and driver are attached before the first frame.
 */
#include "battle/HumanPlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battle/TownSpawn.h"
#include "support/BattleFixture.h"

namespace territory {
namespace {

using test::BattleFixture;
using test::RecordingDriver;

// A 1000 x 1000 pixel screen (y down) showing the world at half a unit per pixel around (0, 0), so
// a controller that skipped the camera's conversion would pick the wrong towns.
class ScriptedPointer final : public IPointerView {
public:
    // Tests change this in place between controller runs; the controller sees the same object
    // through pointer().
    PointerInput input;
    const PointerInput& pointer() const override { return input; }
    float2 screenToWorld(float2 px) const override { return {(px.x - 500) * 0.5f, (500 - px.y) * 0.5f}; }
    // The exact inverse of screenToWorld, so tests can speak in world positions: C at (0, 100)
    // becomes pixel (500, 300), which converts back to (0, 100).
    static float2 worldToScreen(float2 w) { return {w.x * 2 + 500, 500 - w.y * 2}; }
};

// The user's towns A, B, P and Q (P and Q so close that their pick circles overlap, P listed first),
// the rival's C and D, a neutral N, and named points of open ground. Town size 10: pick range 30.
struct TouchBattle : BattleFixture {
    // The frame length in seconds; rest() counts its frames with it.
    static constexpr float dt = 1.0f / 60.0f;

    ScriptedPointer screen;
    RecordingDriver driver;
    Player& user = addPlayer("user", PlayerType::USER, false);
    Player& rival = addPlayer("rival", PlayerType::AI_DEFAULT, false);
    // The braced list is evaluated left to right, so the towns are added in the order written, and
    // P comes before Q in the battle. The overlap case depends on that. The map itself sorts by
    // name, which gives orders() its fixed order.
    std::map<std::string, Town*> towns_ = {
        {"A", &addTown({0, 0}, &user, 20)},      {"B", &addTown({100, 0}, &user, 20)},
        {"C", &addTown({0, 100}, &rival, 20)},   {"D", &addTown({100, 100}, &rival, 20)},
        {"N", &addTown({-100, 0}, nullptr, 20)}, {"P", &addTown({200, 0}, &user, 20)},
        {"Q", &addTown({220, 0}, &user, 20)},
    };
    // "overlap" is 15 from P and only 5 from Q, inside both pick ranges of 30. "between" is about
    // 71 from each of A, B, C and D, so it hits none of them.
    const std::map<std::string, float2> ground_ = {
        {"ground", {-100, -100}}, {"between", {50, 50}}, {"overlap", {215, 0}}};
    // Members are initialised in the order declared, so this must stay below user and the towns.
    HumanPlayerController& touch = HumanPlayerController::install(game, user);

    TouchBattle() {
        game.pointer = &screen;
        game.driver = &driver;
    }

    Town& town(const std::string& name) { return *towns_.at(name); }
    // Looks among the towns first, then the ground points; a name found in neither throws from the
    // map instead of yielding a made-up position.
    float2 at(const std::string& name) {
        const auto t = towns_.find(name);
        return t != towns_.end() ? t->second->center : ground_.at(name);
    }
    HeadlessTownView& view(const std::string& name) { return static_cast<HeadlessTownView&>(*town(name).view); }

    // One frame: the clock moves, the pointer changes as told, the controller reads it.
    template <class Change>
    void frame(Change change) {
        // The input starts its new frame before the change is applied, so the change belongs to
        // the frame that processControlls reads.
        screen.input.beginFrame();
        change(screen.input);
        clock.advance(dt);
        touch.processControlls();
    }
    void press(float2 w) { frame([&](PointerInput& p) { p.press(ScriptedPointer::worldToScreen(w)); }); }
    void moveTo(float2 w) { frame([&](PointerInput& p) { p.move(ScriptedPointer::worldToScreen(w)); }); }
    void release(float2 w) { frame([&](PointerInput& p) { p.release(ScriptedPointer::worldToScreen(w)); }); }
    // Press and release land in one frame, so the controller has to handle both in a single run.
    void tap(float2 w) {
        frame([&](PointerInput& p) {
            p.press(ScriptedPointer::worldToScreen(w));
            p.release(ScriptedPointer::worldToScreen(w));
        });
    }
    // Clears the held state without calling release(), so the controller's next run finds the
    // finger gone but is told of no release.
    void liftUnseen() {
        frame([](PointerInput& p) {
            p.held = false;
            p.touchCount = 0;
        });
    }
    // Runs whole frames with an unchanged pointer. The half-frame margin keeps rounding in the
    // clock from adding a frame: 0.35 s gives 21 frames, not 22.
    void rest(float seconds) {
        const double end = clock.time() + seconds;
        while (clock.time() + dt * 0.5 < end) frame([](PointerInput&) {});
    }

    // Every town's order as "X>Y" (X sends to Y), in name order; towns without one are left out.
    std::string orders() {
        // The target is found by comparing addresses with the known towns. An action that is not a
        // TownSpawn, or one aimed at an unknown town, prints as "?", so it fails the comparison
        // instead of passing unnoticed.
        std::string text;
        for (const auto& [name, t] : towns_) {
            if (!t->activeAction) continue;
            const auto* spawn = dynamic_cast<const TownSpawn*>(t->activeAction.get());
            std::string target = "?";
            for (const auto& [other, o] : towns_) {
                if (spawn && &spawn->target == o) target = other;
            }
            text += (text.empty() ? "" : " ") + name + ">" + target;
        }
        return text;
    }
};

// One entry of a gesture script. a names the town or point acted on, b is used only by Order as
// the target, seconds only by Rest, and shown only by ArrowShown.
struct Step {
    enum Op { Press, Move, Rest, Release, Tap, Lift, Capture, Order, ArrowShown } op;
    std::string a;
    std::string b;
    float seconds = 0;
    bool shown = false;
};
Step press(const std::string& at) { return {Step::Press, at, "", 0, false}; }
Step moveTo(const std::string& at) { return {Step::Move, at, "", 0, false}; }
Step rest(float seconds) { return {Step::Rest, "", "", seconds, false}; }
Step release(const std::string& at) { return {Step::Release, at, "", 0, false}; }
Step tap(const std::string& at) { return {Step::Tap, at, "", 0, false}; }
// The finger leaves the screen in a frame the controller never sees (the battle was paused meanwhile).
Step liftUnseen() { return {Step::Lift, "", "", 0, false}; }
// The rival takes the town.
Step capture(const std::string& town) { return {Step::Capture, town, "", 0, false}; }
// An order given before the gesture (a running send).
Step order(const std::string& source, const std::string& target) { return {Step::Order, source, target, 0, false}; }
Step arrowShown(const std::string& town, bool shown) { return {Step::ArrowShown, town, "", 0, shown}; }

// The rests of 0.25 s and 0.35 s lie on either side of the time a finger must stay on a town to
// toggle it, so changing that time may mean changing the scripts.
TEST(HumanPlayerControllerTest, GesturesSelectTownsAndReleasesSendThem) {
    struct Case {
        const char* name;
        std::vector<Step> script;
        std::string orders;  // every order afterwards, "X>Y" in town-name order
        // Counts releases over a town, whoever owns it, even when no order results: a tap on A
        // gives 1, a release over open ground gives 0.
        int unIdles;
    };
    const Case cases[] = {
        {"press on an enemy, rest on an own town, release on the enemy",
         {press("C"), moveTo("A"), rest(0.35f), release("C")}, "A>C", 1},
        {"holding still on the pressed town keeps it selected",
         {press("A"), rest(0.5f), release("C")}, "A>C", 1},
        {"passing over an own town without resting adds nothing",
         {press("A"), moveTo("B"), rest(0.25f), moveTo("between"), release("C")}, "A>C", 1},
        {"resting on the pressed town again takes it out",
         {press("A"), moveTo("B"), rest(0.35f), moveTo("A"), rest(0.35f), release("C")}, "B>C", 1},
        {"leaving a rested town and coming back toggles it again",
         {press("A"), moveTo("B"), rest(0.35f), moveTo("between"), moveTo("B"), rest(0.35f), release("C")}, "A>C", 1},
        {"resting long toggles once",
         {press("A"), moveTo("B"), rest(1.0f), release("C")}, "A>C B>C", 1},
        {"release over open ground orders nothing and keeps the idle wait",
         {press("A"), moveTo("B"), rest(0.35f), release("ground")}, "", 0},
        {"release over a selected town: the others send to it",
         {press("A"), moveTo("B"), rest(0.35f), release("A")}, "B>A", 1},
        {"release over an own town that is not selected reinforces it",
         {press("A"), release("B")}, "A>B", 1},
        {"a tap on an own town sends nothing but counts as acting",
         {tap("A")}, "", 1},
        {"neutral and enemy towns are never selected",
         {press("N"), moveTo("D"), rest(0.35f), release("C")}, "", 1},
        {"a press on open ground still gathers towns rested on",
         {press("ground"), moveTo("A"), rest(0.35f), release("N")}, "A>N", 1},
        {"a selected town captured during the drag loses its arrow and stays home",
         {press("A"), moveTo("B"), rest(0.35f), arrowShown("B", true), capture("B"), rest(0.05f),
          arrowShown("B", false), arrowShown("A", true), release("C")},
         "A>C", 1},
        {"a new order replaces a running one; unselected towns keep theirs",
         {order("A", "D"), order("B", "D"), press("A"), release("C")}, "A>C B>D", 1},
        {"a finger lifted while the battle was paused drops the drag: the next tap sends nothing",
         {press("A"), moveTo("B"), rest(0.35f), liftUnseen(), arrowShown("A", false), arrowShown("B", false),
          tap("C")},
         "", 1},
        {"where pick circles overlap the town listed first wins, not the nearest",
         {press("overlap"), release("C")}, "P>C", 1},
    };
    // Each case gets a fresh battle, so no order, selection or count carries over from the
    // previous row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchBattle b;
        for (const Step& s : c.script) {
            switch (s.op) {
                case Step::Press: b.press(b.at(s.a)); break;
                case Step::Move: b.moveTo(b.at(s.a)); break;
                case Step::Rest: b.rest(s.seconds); break;
                case Step::Release: b.release(b.at(s.a)); break;
                case Step::Tap: b.tap(b.at(s.a)); break;
                case Step::Lift: b.liftUnseen(); break;
                // Takes effect between frames; the controller can react only when a later step
                // runs it, which is why the capture script rests for 0.05 s before checking the
                // arrows.
                case Step::Capture: b.town(s.a).changePlayer(b.rival); break;
                // Given directly to the town without running a frame, so the order already exists
                // when the gesture begins.
                case Step::Order: TownSpawn::send(b.game, b.town(s.a), b.town(s.b)); break;
                case Step::ArrowShown: EXPECT_EQ(b.view(s.a).arrowEnabled, s.shown) << s.a; break;
            }
        }
        EXPECT_EQ(b.orders(), c.orders);
        EXPECT_EQ(b.driver.unIdles, c.unIdles);
        // Every script ends with a release or a tap, so whatever it ordered, no selection, press
        // or arrow may be left over.
        EXPECT_TRUE(b.touch._selection.empty());
        EXPECT_FALSE(b.touch._isPressed);
        for (const char* name : {"A", "B", "P", "Q"}) EXPECT_FALSE(b.view(name).arrowEnabled) << name;
    }
}

// An arrow is stored relative to its own town's centre: with the finger at (150, 50), A at (0, 0)
// shows (150, 50) while B at (100, 0) shows (50, 50).
TEST(HumanPlayerControllerTest, ArrowsReachFromEachSelectedTownToTheFinger) {
    TouchBattle b;
    b.press(b.at("A"));
    EXPECT_TRUE(b.view("A").arrowEnabled);
    EXPECT_EQ(b.view("A").arrow, float2(0, 0)) << "the finger is on the town";
    b.moveTo({30, 40});
    EXPECT_EQ(b.view("A").arrow, float2(30, 40));
    EXPECT_EQ(b.touch._cursor_position, float2(30, 40));

    b.moveTo(b.at("B"));
    b.rest(0.35f);
    b.moveTo({150, 50});
    EXPECT_EQ(b.view("A").arrow, float2(150, 50));
    EXPECT_EQ(b.view("B").arrow, float2(50, 50));
    EXPECT_TRUE(b.view("B").arrowEnabled);
    EXPECT_EQ(b.touch._selection, (std::vector<Town*>{&b.town("A"), &b.town("B")})) << "in the order selected";

    // The regions swell once when selected and settle once on release.
    b.release(b.at("C"));
    for (const char* name : {"A", "B"}) {
        EXPECT_EQ(b.view(name).pressAnimations, 1) << name;
        EXPECT_EQ(b.view(name).releaseAnimations, 1) << name;
        EXPECT_FALSE(b.view(name).arrowEnabled) << name;
    }
    // C was only the target of the release, never selected, so its region does not swell.
    EXPECT_EQ(b.view("C").pressAnimations, 0);
}

// The counts run over everything recorded since the battle began, so an unchanged total of 2 after
// the last rest shows that taking A out added neither sound nor vibration.
TEST(HumanPlayerControllerTest, SelectingBuzzesAndClicksOnceTakingOutIsQuiet) {
    TouchBattle b;
    const auto selects = [&] { return std::count(b.feedback.sounds.begin(), b.feedback.sounds.end(), SoundType::TerritorySelect); };
    const auto buzzes = [&] {
        return std::count(b.feedback.vibrations.begin(), b.feedback.vibrations.end(), VibrationType::MediumImpact);
    };
    b.press(b.at("C"));
    EXPECT_EQ(selects(), 0) << "an enemy town is not selected";
    b.moveTo(b.at("A"));
    b.rest(0.35f);
    EXPECT_EQ(selects(), 1);
    EXPECT_EQ(buzzes(), 1);
    b.moveTo(b.at("B"));
    b.rest(0.35f);
    EXPECT_EQ(selects(), 2);
    b.moveTo(b.at("A"));
    b.rest(0.35f);
    EXPECT_EQ(selects(), 2) << "taking A out";
    EXPECT_EQ(buzzes(), 2);
    EXPECT_EQ(b.view("A").releaseAnimations, 1);
    EXPECT_FALSE(b.view("A").arrowEnabled);
}

// The log goes to stderr, so the capture must begin before the first press and is read back only
// after both gestures.
TEST(HumanPlayerControllerTest, PressAndReleaseAreLoggedWithTheTownAndTheTarget) {
    TouchBattle b;
    ::testing::internal::CaptureStderr();
    b.press(b.at("A"));
    b.release(b.at("C"));
    b.press(b.at("ground"));
    b.release(b.at("ground"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("PRESSED Town (0.00, 0.00) of USER"), std::string::npos) << log;
    EXPECT_NE(log.find("Picked town: (0.00, 100.00)"), std::string::npos) << log;
    // Over open ground the lines end after their fixed words.
    EXPECT_NE(log.find("PRESSED \n"), std::string::npos) << log;
    // The newline right after the space shows that no town was written; searching for the fixed
    // words alone would also match the first gesture's line.
    EXPECT_NE(log.find("Picked town: \n"), std::string::npos) << log;
}

TEST(HumanPlayerControllerTest, WithoutAPointerViewTheSeatOnlyTakesOrdersFromOutside) {
    TouchBattle b;
    b.game.pointer = nullptr;
    // Changes the input directly instead of through frame(), so the clock stands still. The fake
    // screen holds a real press on A, but the controller can no longer reach it through the game.
    b.screen.input.press(ScriptedPointer::worldToScreen(b.at("A")));
    b.touch.processControlls();
    b.screen.input.release(ScriptedPointer::worldToScreen(b.at("C")));
    b.touch.processControlls();
    EXPECT_TRUE(b.touch._selection.empty());
    EXPECT_FALSE(b.touch._isPressed);
    EXPECT_TRUE(b.feedback.sounds.empty());
    EXPECT_EQ(b.driver.unIdles, 0);
    EXPECT_EQ(b.orders(), "");

    // A scripted order is left alone.
    TownSpawn::send(b.game, b.town("A"), b.town("C"));
    // Another run without a pointer must neither cancel nor replace an order that came from
    // elsewhere.
    b.touch.processControlls();
    EXPECT_EQ(b.orders(), "A>C");
    EXPECT_EQ(b.touch.type(), PlayerControllerType::HUMAN);
}

}  // namespace
}  // namespace territory
