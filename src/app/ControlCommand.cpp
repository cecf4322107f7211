/*
 * Plays the game or the ads demo without a window, driven by JSON steps read one per line, each
 * answered by one line of JSON. Controller::run checks a step, turns it into pointer events, keys
 * or plain frames for a ControlledRun, then collects the state from that same run. GameRun and
 * AdsDemoControl put the two targets behind one interface, so the step code does not know which of
 * them it drives. A step that cannot be done throws StepError, which becomes an error answer, and
 * the session carries on. Frame count, pointer and screenshot renderer live in the Controller and
 * carry over from step to step.
 */
#include "app/ControlCommand.h"

#include <cmath>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "app/CommandWords.h"
#include "app/AdsDemo.h"
#include "audio/GameSounds.h"
#include "app/GameSession.h"
#include "battle/Boost.h"
#include "battle/HumanPlayerController.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "engine/FloatText.h"
#include "engine/Log.h"
#include "engine/UiCanvas.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SdlTextLayout.h"
#include "meta/UserDataManager.h"
#include "services/online/OnlinePlatform.h"
#include "scene/GameMain.h"
#include "scene/SceneLoading.h"
#include "services/Audio.h"
#include "services/ads/AdPlacements.h"
#include "services/ads/HouseAdNetwork.h"
#include "screens/UiKit.h"
#include "world/GameScene.h"

namespace territory {
namespace {

using json = nlohmann::ordered_json;

// Printed only after an argument that is not expected; a known option with a bad value gets its
// own message instead.
constexpr std::string_view controlUsage =
    "usage: territory play --headless --control [--dev] [--size WxH] [--seed S] [--ad-fill F] [--server URL]\n";
// Steps given in seconds are turned into whole frames with this length, so they come out right
// only while one step of the run moves its clock by the same amount.
constexpr float frameTime = 1.0f / 60.0f;
// A finger lifted from a button waits this long: the press effect plays out and the double-tap guard
// (half a second) lets go, so the next tap lands.
constexpr float tapSettle = 0.55f;
// The longest run one step may ask for, in game seconds.
constexpr double longestRun = 24.0 * 3600.0;

// A step that cannot be carried out; the game goes on.
struct StepError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A boost's name as the state writes it, or null for none.
json boostName(BoostType type) {
    // Only these three types have a name in the state; each other value is written as null, so a
    // new boost stays invisible here until it is added to this test.
    const bool one = type == BoostType::Shield || type == BoostType::Parachute || type == BoostType::Cage;
    return one ? json(std::string(toString(type))) : json(nullptr);
}

// Every shown named element of the canvases, bottom to top.
std::vector<ui::NamedElement> shownElements(const std::vector<UiCanvas*>& canvases) {
    // The order matters to tap, which takes the last element of a name as the topmost; sorting or
    // reversing this list would make it press a covered one.
    std::vector<ui::NamedElement> all;
    for (UiCanvas* canvas : canvases) {
        std::vector<ui::NamedElement> shown = ui::shownNamedElements(*canvas);
        all.insert(all.end(), shown.begin(), shown.end());
    }
    return all;
}

// Every shown named element of the canvases as the state lists it.
json uiState(const std::vector<UiCanvas*>& canvases) {
    // Made an array from the start, because a default json value is null and a screen without
    // named elements should be listed as [].
    json elements = json::array();
    for (const ui::NamedElement& e : shownElements(canvases)) {
        // The rect is written as [x, y, width, height]; tap reads the same fields to find an
        // element's middle.
        elements.push_back({{"name", e.name},
                            {"rect", {shortestDouble(e.rect.x), shortestDouble(e.rect.y), shortestDouble(e.rect.z),
                                      shortestDouble(e.rect.w)}},
                            {"text", e.text},
                            {"interactable", e.interactable}});
    }
    return elements;
}

// An empty name stands for no ad on screen, which the state shows as null rather than "".
json adState(const std::string& ad) { return ad.empty() ? json(nullptr) : json(ad); }

// The names are what an "until" step compares with its phase, so changing one breaks the scripts
// that wait for it. The return after the switch serves a value that matches no case.
const char* phaseName(GameMain::Phase phase) {
    switch (phase) {
        case GameMain::Phase::Menu: return "menu";
        case GameMain::Phase::Intro: return "intro";
        case GameMain::Phase::Zoom: return "zoom";
        case GameMain::Phase::Running: return "running";
        case GameMain::Phase::Paused: return "paused";
        case GameMain::Phase::Ended: return "ended";
    }
    return "menu";
}


// What the control interface plays: the game, or the ads demo. Each takes the pointer a frame at a
// time and adds what it knows to the state.
class ControlledRun {
public:
    // The Controller owns its run through a pointer to this base class, so the destructor must be
    // virtual for the session or demo inside to be destroyed.
    virtual ~ControlledRun() = default;
    virtual void step(const PointerInput& pointer) = 0;
    virtual void render(IRenderDevice& device, ITextLayout* text) = 0;
    // The canvases on screen, bottom to top.
    virtual std::vector<UiCanvas*> canvases() = 0;
    virtual double time() = 0;
    virtual void back() = 0;
    virtual void focusChanged(bool focused) = 0;
    virtual void quit() = 0;
    // Whether the condition key holds for value; throws StepError for a key the run does not know.
    virtual bool holds(const std::string& key, const json& value) = 0;
    // The screen point of town index i of the battle; throws StepError when there is none.
    virtual float2 townPoint(const json& index) = 0;
    // The run's own fields of the state, after the frame and the time.
    virtual void addState(json& s) = 0;
    // The ad network fills that share of its loads from now on.
    virtual void setAdFillRate(float fillRate) = 0;
    // A key other than the back key; false when nothing took it.
    virtual bool key(const std::string&) { return false; }
};


// The game, started as scripts/run starts it.
class GameRun final : public ControlledRun {
public:
    // The screen size is kept beside the session because worldToScreen needs it whenever a town's
    // position is asked for.
    GameRun(float2 screen, GameSession::Options options) : screen_(screen), session_(screen, std::move(options)) {}

    void step(const PointerInput& pointer) override { session_.step(pointer); }
    void render(IRenderDevice& device, ITextLayout* text) override { session_.render(device, text); }
    std::vector<UiCanvas*> canvases() override { return session_.canvases(); }
    double time() override { return session_.loop().clock().time(); }
    void back() override { session_.back(); }
    void focusChanged(bool focused) override { session_.focusChanged(focused); }
    void quit() override { session_.quit(); }
    void setAdFillRate(float fillRate) override { session_.setAdFillRate(fillRate); }
    bool key(const std::string& name) override { return session_.key(name); }

    // Expects values already checked by Controller::holds: a string for the named keys, null only
    // for popup, result and ad, a boolean for videoReady. A get with another type would throw a
    // json exception.
    bool holds(const std::string& key, const json& value) override {
        if (key == "phase") return value.get<std::string>() == phase();
        // Several panels can be open together, so the condition holds when the named one is among
        // them.
        if (key == "panel") {
            for (const std::string& p : session_.openPanels()) {
                if (p == value.get<std::string>()) return true;
            }
            return false;
        }
        // The session says "None" when no popup is open; a condition may ask for that with null,
        // which is also how addState writes it.
        if (key == "popup") {
            const std::string popup = session_.openPopup();
            return value.is_null() ? popup == "None" : popup == value.get<std::string>();
        }
        // With no result yet the optional is empty and equals neither "win" nor "lose", so waiting
        // for either goes on until a battle has ended.
        if (key == "result") return value.is_null() ? !resultName().has_value() : resultName() == value.get<std::string>();
        if (key == "ad") {
            const std::string ad = session_.currentAd();
            return value.is_null() ? ad.empty() : ad == value.get<std::string>();
        }
        if (key == "videoReady") return value.get<bool>() == session_.videoReady();
        throw StepError("until knows phase, panel, popup, result, ad and videoReady, not " + key);
    }

    // The index counts in activeTowns, as do the state's towns, selection and highlighted lists,
    // so a script can pass on a number it read there. The conditions run left to right: the type
    // is tested before the value is read, and the scene before its town list.
    float2 townPoint(const json& index) override {
        GameMain* game = session_.sceneGame();
        const GameScene* scene = game ? game->scene.get() : nullptr;
        if (!index.is_number_integer() || !scene || index.get<long long>() < 0 ||
            index.get<long long>() >= static_cast<long long>(scene->activeTowns.size())) {
            throw StepError("drag names towns by their index in the battle's town list");
        }
        // The check above let only a non-null scene through, and that comes from a non-null game,
        // so both can be used from here on.
        const Town& town = *scene->activeTowns[static_cast<std::size_t>(index.get<long long>())];
        return game->camera.worldToScreen(town.center, screen_);
    }

    // The fields keep the order they are assigned in, since json here is the ordered kind. Fields
    // with nothing to tell are still written, as null, zero or an empty list, so a reader finds
    // the same keys in each scene.
    void addState(json& s) override {
        s["phase"] = phase();
        UserDataManager* users = UserDataManager::Instance;
        s["level"] = users ? users->GetUserLevel() : 0;
        s["coins"] = users ? users->GetCoinsCount() : 0;
        // The account the game is signed in to on the game server, or null (offline, signed out).
        const online::OnlinePlatform* online = online::OnlinePlatform::Default;
        // Both the platform and its auth service may be absent; either case counts as signed out
        // instead of being dereferenced.
        const auto user = online && online->auth ? online->auth->CurrentUser() : std::nullopt;
        s["signedIn"] = user ? json(user->UserId) : json(nullptr);
        s["panels"] = session_.openPanels();
        const std::string popup = session_.openPopup();
        s["popup"] = popup == "None" ? json(nullptr) : json(popup);
        s["ui"] = uiState(session_.canvases());
        json towns = json::array();
        json selection = json::array();
        json highlighted = json::array();
        GameMain* battle = session_.sceneGame();
        const GameScene* scene = battle ? battle->scene.get() : nullptr;
        // In the main menu scene the towns are left out while the phase is Menu, and the three
        // lists stay empty. In another scene that has a game, the towns are listed in that phase
        // too.
        if (scene && (session_.sceneName() != SceneLoadUtills::_MainMenuSceneName ||
                      battle->phase() != GameMain::Phase::Menu)) {
            const GameMain& game = *battle;
            const HumanPlayerController* human = nullptr;
            // The cast gives null when the current player is not steered by a human controller;
            // selection then stays empty.
            if (game.currentPlayer) human = dynamic_cast<const HumanPlayerController*>(game.currentPlayer->controller.get());
            for (std::size_t i = 0; i < scene->activeTowns.size(); ++i) {
                const Town& town = *scene->activeTowns[i];
                const float2 at = game.camera.worldToScreen(town.center, screen_);
                // A town without a player counts as neutral as well, which is what allows the
                // fields below to call through town.player.
                const bool neutral = town.isNeutral() || !town.player;
                towns.push_back({{"owner", neutral ? "" : town.player->name()},
                                 {"type", neutral ? std::string("NEUTRAL") : std::string(toString(town.player->type()))},
                                 {"units", static_cast<long long>(town.units)},
                                 {"screen", {shortestDouble(at.x), shortestDouble(at.y)}},
                                 {"boost", town.temporaryEffect ? boostName(town.temporaryEffect->GetBoostType())
                                                                : json(nullptr)}});
                // Indices are stored, not names, so entry 2 here means the third item of "towns".
                if (game.highlitedTowns.contains(scene->activeTowns[i])) highlighted.push_back(i);
                if (human) {
                    // Selected towns are matched by address, and the outer loop makes the indices
                    // come out in town order, not in the order the player picked them.
                    for (const Town* selected : human->_selection) {
                        if (selected == &town) selection.push_back(i);
                    }
                }
            }
        }
        s["towns"] = std::move(towns);
        s["selection"] = std::move(selection);
        // Outside the town condition above, so the picked boost is reported in the menu phase too,
        // as long as the scene has a game.
        s["boostPicked"] = battle ? boostName(battle->pickedBoost) : json(nullptr);
        s["highlighted"] = std::move(highlighted);
        s["hint"] = session_.hintShown();
        const auto result = resultName();
        s["result"] = result ? json(*result) : json(nullptr);
        s["ad"] = adState(session_.currentAd());
        s["videoReady"] = session_.videoReady();
        const auto story = session_.storyStatus();
        // The three story fields come from one status and are null together when there is none.
        s["storyState"] = story ? json(story->state) : json(nullptr);
        s["dialogIndex"] = story ? json(story->dialogIndex) : json(nullptr);
        s["tutorial"] = story ? json(story->tutorial) : json(nullptr);
        json sounds = json::array();
        // Walks the enum by number from 0 up to and including done; a sound numbered after done
        // would not be reported.
        for (int t = 0; t <= static_cast<int>(SoundType::done); ++t) {
            if (session_.audio().IsPlaying(static_cast<SoundType>(t))) {
                sounds.push_back(std::string(soundTypeName(static_cast<SoundType>(t))));
            }
        }
        s["sounds"] = std::move(sounds);
        s["volumes"] = {{"sound", session_.soundVolume()}, {"music", session_.musicVolume()}};
    }

private:
    // Three outcomes: empty while there is no game or no result, otherwise "win" or "lose" from
    // the stored flag.
    std::optional<std::string> resultName() {
        GameMain* game = session_.sceneGame();
        if (!game || !game->lastResult) return std::nullopt;
        return *game->lastResult ? "win" : "lose";
    }

    // "splash" and "story" for those scenes; in the main scene, where its driver stands.
    std::string phase() {
        // The scene name decides first, so splash and story win over whatever phase a game might
        // have. A main scene whose game is not there yet reads as "menu".
        const std::string scene = session_.sceneName();
        if (scene == SceneLoadUtills::_SplashSceneName) return "splash";
        if (scene == SceneLoadUtills::_StorySceneName) return "story";
        GameMain* game = session_.sceneGame();
        return game ? phaseName(game->phase()) : "menu";
    }

    float2 screen_;
    GameSession session_;
};

// The ads demo: its buttons and the ad cards over the same network as the game's.
class AdsDemoControl final : public ControlledRun {
public:
    AdsDemoControl(float2 screen, AdsDemo::Options options) : demo_(screen, std::move(options)) {}

    void step(const PointerInput& pointer) override { demo_.step(pointer); }
    void render(IRenderDevice& device, ITextLayout* text) override { demo_.render(device, text); }
    std::vector<UiCanvas*> canvases() override { return {&demo_.ui()}; }
    double time() override { return demo_.loop().clock().time(); }
    // An Escape step is accepted here and does nothing except let its one frame pass.
    void back() override {}
    void focusChanged(bool focused) override { demo_.focusChanged(focused); }
    void quit() override {}
    // Reaches the network the demo already holds, so the new rate needs no restart.
    void setAdFillRate(float fillRate) override { demo_.ads().network.SetFillRate(fillRate); }

    bool holds(const std::string& key, const json& value) override {
        if (key != "ad") throw StepError("until knows only ad in the ads demo, not " + key);
        const std::string ad = demo_.currentAd();
        return value.is_null() ? ad.empty() : ad == value.get<std::string>();
    }

    // Drag asks for its points before it presses, so in the demo it fails without a single frame
    // passing.
    float2 townPoint(const json&) override { throw StepError("the ads demo has no towns to drag between"); }

    // Only these two fields are added to frame and time; the game's fields are left out
    // altogether, not set to null.
    void addState(json& s) override {
        s["ui"] = uiState({&demo_.ui()});
        s["ad"] = adState(demo_.currentAd());
    }

private:
    AdsDemo demo_;
};

}  // namespace

// Carries out steps one at a time on the run it owns. Checks are made here for the shape of a
// step, and left to the run where only it knows the answer, such as condition keys and town
// indices.
class ControlInterface::Controller {
public:
    Controller(float2 screen, std::unique_ptr<ControlledRun> run) : screen_(screen), run_(std::move(run)) {}

    json run(const json& step) {
        // The key count rejects mixed steps: {"tap": "Play", "frames": 3} has two keys where one
        // is allowed. An empty object fails too, so the last branch below can read the first key
        // without a further test.
        if (!step.is_object() || step.size() != stepKeys(step)) throw StepError("a step is one JSON object naming one step");
        // Stays empty for the other kinds of step, so the answer has an "until" field only when
        // one was asked for; false there means the time ran out, which is not an error.
        std::optional<bool> until;
        if (step.contains("frames")) {
            frames(wholeCount(step["frames"], "frames"));
        } else if (step.contains("seconds")) {
            frames(framesFor(seconds(step["seconds"], "seconds")));
        } else if (step.contains("until")) {
            until = runUntil(step["until"], step.contains("timeout") ? seconds(step["timeout"], "timeout") : 60.0);
        } else if (step.contains("tap")) {
            tap(step["tap"]);
        } else if (step.contains("press")) {
            // One event and one frame per step, with pointer_ kept between steps, so a script can
            // press, let frames pass, move and release in separate lines.
            pointerEvent(point(step["press"], "press"), &PointerInput::press);
        } else if (step.contains("move")) {
            pointerEvent(point(step["move"], "move"), &PointerInput::move);
        } else if (step.contains("release")) {
            pointerEvent(point(step["release"], "release"), &PointerInput::release);
        } else if (step.contains("drag")) {
            drag(step["drag"]);
        } else if (step.contains("key")) {
            key(step["key"]);
        } else if (step.contains("shot")) {
            shot(step["shot"]);
        } else if (step.contains("focus")) {
            focus(step["focus"]);
        } else if (step.contains("adFill")) {
            adFill(step["adFill"]);
        } else {
            // A lone "timeout" also ends up here, since it means something only beside "until".
            throw StepError("unknown step: " + step.begin().key());
        }
        // Read after the step is done, so the answer shows what the step led to. A step that
        // throws never gets here and is answered with the error alone.
        json state = this->state();
        if (until) state["until"] = *until;
        return state;
    }

    void quit() { run_->quit(); }

private:
    static std::size_t stepKeys(const json& step) {
        // "timeout" goes with "until" and "rest" lives inside "drag"; everything else is a step of its own.
        return step.contains("until") && step.contains("timeout") ? 2 : 1;
    }

    // Takes whole JSON numbers only: 5 passes, 5.0 does not. The upper limit of 1'000'000'000 is
    // itself allowed.
    static long long wholeCount(const json& v, const char* what) {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1'000'000'000) {
            throw StepError(std::string(what) + " must be a whole number of frames from 0");
        }
        return v.get<long long>();
    }

    // Also serves "timeout" and the "rest" of a drag, so the limit of longestRun holds for those
    // as well.
    static double seconds(const json& v, const char* what) {
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > longestRun) {
            throw StepError(std::string(what) + " must be a number of seconds from 0");
        }
        return v.get<double>();
    }

    // Rounds up, so a run is never shorter than asked: 0.01 s gives 1 frame, 0.4 s gives 24, and 0
    // gives none. The small subtraction keeps a quotient that lands a hair above a whole number
    // from costing an extra frame.
    static long long framesFor(double s) { return static_cast<long long>(std::ceil(s / frameTime - 1e-6)); }

    static float2 point(const json& v, const char* what) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>())) {
            throw StepError(std::string(what) + " needs a screen point [x, y]");
        }
        return float2(v[0].get<float>(), v[1].get<float>());
    }

    // The order is fixed: events are put into pointer_ before this call, the run sees them in
    // step, and only then does beginFrame prepare the pointer for the next frame. Calling
    // beginFrame first would put it between an event and the step that has to see it.
    void frame() {
        run_->step(pointer_);
        pointer_.beginFrame();
        ++frame_;
    }

    void frames(long long n) {
        for (long long i = 0; i < n; ++i) frame();
    }

    // Gives each event a frame of its own, so a press and its release never fall into the same
    // step.
    void pointerEvent(float2 at, void (PointerInput::*event)(float2)) {
        (pointer_.*event)(at);
        frame();
    }

    // The conditions must all hold. They are tested in the order written and the first false one
    // ends the test.
    bool holds(const json& cond) {
        if (!cond.is_object() || cond.empty()) throw StepError("until needs an object of conditions");
        for (const auto& [key, value] : cond.items()) {
            // Null means "none" for these three; for another key it is refused, before the run
            // tries to read it as a string.
            const bool nullable = key == "popup" || key == "result" || key == "ad";
            if (key == "videoReady" ? !value.is_boolean() : !value.is_string() && !(nullable && value.is_null())) {
                throw StepError("until's " + key + (key == "videoReady" ? " must be true or false" : " must be a name"));
            }
            if (!run_->holds(key, value)) return false;
        }
        return true;
    }

    bool runUntil(const json& cond, double timeout) {
        const long long limit = framesFor(timeout);
        // Tests before the first frame and once more after the last, so a condition that already
        // holds costs no time. With the default 60 s that is up to 3600 frames and 3601 tests; a
        // timeout of 0 is a plain question.
        for (long long i = 0;; ++i) {
            if (holds(cond)) return true;
            if (i >= limit) return false;
            frame();
        }
    }

    void tap(const json& target) {
        float2 at;
        if (target.is_string()) {
            const std::string name = target.get<std::string>();
            const auto shown = shownElements(run_->canvases());
            // The topmost of that name (a later canvas draws over an earlier one).
            const ui::NamedElement* element = nullptr;
            // No break on a match: the loop goes on so that the last one, drawn on top, is kept.
            // The pointer stays valid because shown lives to the end of this block.
            for (const ui::NamedElement& e : shown) {
                if (e.name == name) element = &e;
            }
            if (!element) throw StepError(name + " is not shown");
            if (!element->interactable) throw StepError(name + " cannot be pressed now");
            // The middle of the element: a rect of x 100, y 40, width 80 and height 20 is tapped
            // at (140, 50).
            at = float2(element->rect.x + element->rect.z * 0.5f, element->rect.y + element->rect.w * 0.5f);
        } else {
            at = point(target, "tap");
        }
        pointerEvent(at, &PointerInput::press);
        pointerEvent(at, &PointerInput::release);
        // With press and release a tap takes 2 + 33 = 35 frames, so the state in the answer is the
        // one after the settling time.
        frames(framesFor(tapSettle));
    }

    void drag(const json& d) {
        if (!d.is_object() || !d.contains("from") || !d.contains("to") || !d["from"].is_array() || d["from"].empty()) {
            throw StepError("drag needs {\"from\": [town, ...], \"to\": town}");
        }
        // Read before the press like the towns, so a bad value also leaves the finger up.
        const double rest = d.contains("rest") ? seconds(d["rest"], "rest") : 0.4;
        // Every town is checked before the finger goes down, so a bad index leaves nothing pressed.
        std::vector<float2> path;
        // Screen points are worked out once, before the drag begins, and not again while its
        // frames pass.
        for (const json& i : d["from"]) path.push_back(run_->townPoint(i));
        const float2 target = run_->townPoint(d["to"]);
        pointerEvent(path.front(), &PointerInput::press);
        // The first town was reached by the press, so moving starts at the second. Dragging from
        // [0, 3] to 5 takes 1 frame for the press, 1 + 24 for town 3 and 2 for the target, 28 in
        // all.
        for (std::size_t k = 1; k < path.size(); ++k) {
            pointerEvent(path[k], &PointerInput::move);
            frames(framesFor(rest));
        }
        // The finger reaches the target in one frame and lifts there in the next, without the rest
        // given to the towns on the way.
        pointerEvent(target, &PointerInput::move);
        pointerEvent(target, &PointerInput::release);
    }

    void key(const json& name) {
        if (!name.is_string()) throw StepError("key needs a key name");
        // Escape goes to the run's back action and is never offered to key, which only says
        // whether something took the name. An unknown name throws before the frame, so time stands
        // still.
        if (name.get<std::string>() == "Escape") {
            run_->back();
        } else if (!run_->key(name.get<std::string>())) {
            throw StepError("unknown key " + name.get<std::string>() + " (the developers' keys need --dev)");
        }
        frame();
    }

    // The window losing or regaining the player's attention, then one frame.
    void focus(const json& focused) {
        if (!focused.is_boolean()) throw StepError("focus needs true or false");
        run_->focusChanged(focused.get<bool>());
        frame();
    }

    // The ad network's fill rate from now on, then one frame.
    void adFill(const json& share) {
        // Written as a negated range so that a value which fails every comparison, such as NaN, is
        // refused too.
        if (!share.is_number() || !(share.get<double>() >= 0 && share.get<double>() <= 1)) {
            throw StepError("adFill needs a share of ad loads from 0 to 1");
        }
        run_->setAdFillRate(share.get<float>());
        frame();
    }

    void shot(const json& file) {
        if (!file.is_string() || file.get<std::string>().empty()) throw StepError("shot needs a file name");
        // Made at the first picture, so a run that takes none never creates a renderer or text
        // layout; later pictures use the same pair.
        if (!renderer_) {
            renderer_ = std::make_unique<HeadlessRenderer>(static_cast<int>(screen_.x), static_cast<int>(screen_.y));
            text_ = std::make_unique<SdlTextLayout>(FontStyle::Bold);
        }
        // Draws the run as it stands, without advancing a frame, so two shots in a row show the
        // same moment.
        run_->render(renderer_->device(), text_.get());
        if (!renderer_->saveScreenshot(file.get<std::string>())) {
            throw StepError("cannot write " + file.get<std::string>());
        }
    }

    // Frame and time come first for every run, followed by whatever the run adds itself.
    json state() {
        json s;
        s["frame"] = frame_;
        s["time"] = shortestDouble(static_cast<float>(run_->time()));
        run_->addState(s);
        return s;
    }

    float2 screen_;
    std::unique_ptr<ControlledRun> run_;
    PointerInput pointer_;
    long long frame_ = 0;
    std::unique_ptr<HeadlessRenderer> renderer_;
    std::unique_ptr<SdlTextLayout> text_;
};

namespace {

// The control interface's ads answer on exact frames, so a run with a seed repeats.
GameSession::Options controlOptions(std::optional<std::uint32_t> seed, std::optional<float> adFillRate, bool dev,
                                    std::optional<std::string> serverUrl) {
    GameSession::Options options;
    options.serverUrl = std::move(serverUrl);
    options.dev = dev;
    // The log request follows the level already set for the process, not an option of this
    // command.
    options.logRequested = Log::level() == Log::Level::Info;
    options.seed = seed;
    // Ties the session to frames rather than real time, which a repeatable run depends on.
    options.frameExact = true;
    options.adFillRate = adFillRate;
    return options;
}

// The demo's network likewise.
AdsDemo::Options demoOptions(std::optional<std::uint32_t> seed, std::optional<float> adFillRate) {
    // A copy of the loaded settings, so the changes below belong to this demo only. Without a
    // given rate the loaded fill rate stays.
    auto network = std::make_shared<adsdk::HouseAdsSettings>(adsdk::HouseAdsSettings::Load());
    network->latencySeconds = 0;
    if (adFillRate) network->fillRate = *adFillRate;
    AdsDemo::Options options;
    options.seed = seed;
    options.network = std::move(network);
    options.waitForNetwork = true;
    return options;
}

float2 screenOf(int width, int height) { return float2(static_cast<float>(width), static_cast<float>(height)); }

}  // namespace

ControlInterface::ControlInterface(int width, int height, std::optional<std::uint32_t> seed,
                                   std::optional<float> adFillRate, bool dev, std::optional<std::string> serverUrl)
    : controller_(std::make_unique<Controller>(
          screenOf(width, height), std::make_unique<GameRun>(screenOf(width, height),
                                                             controlOptions(seed, adFillRate, dev, std::move(serverUrl))))) {}

// The empty AdsDemoRun tag only picks this overload; the demo takes neither developer keys nor a
// server.
ControlInterface::ControlInterface(AdsDemoRun, int width, int height, std::optional<std::uint32_t> seed,
                                   std::optional<float> adFillRate)
    : controller_(std::make_unique<Controller>(
          screenOf(width, height),
          std::make_unique<AdsDemoControl>(screenOf(width, height), demoOptions(seed, adFillRate)))) {}

// Defined here because Controller is a complete type only in this file, which deleting it
// requires.
ControlInterface::~ControlInterface() = default;

// Malformed JSON and steps that cannot be done both come back as {"error": ...}, and the
// controller remains usable for the next line. Other exceptions are not caught here. The dump has
// no indentation, so an answer is always a single line.
std::string ControlInterface::answer(std::string_view line) {
    json result;
    try {
        result = controller_->run(json::parse(line));
    } catch (const json::exception& e) {
        result = {{"error", std::string("not a JSON step: ") + e.what()}};
    } catch (const StepError& e) {
        result = {{"error", e.what()}};
    }
    return result.dump();
}

void ControlInterface::quit() { controller_->quit(); }

// Returns 2 for a bad argument, before any game is created, and 0 once the input ends, even if
// some steps were answered with errors. An option given twice keeps its last value.
int controlCommand(const std::vector<std::string_view>& words, std::istream& in, std::ostream& out,
                   std::ostream& err, ControlTarget target) {
    int width = 540, height = 960;
    std::optional<std::uint32_t> seed;
    std::optional<float> adFill;
    std::optional<std::string> server;
    bool dev = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view option = words[i];
        // Passed over before the test for a value, as these two words take none and may stand
        // last.
        if (option == "--headless" || option == "--control") continue;
        // For the ads demo --dev is not taken here and ends as an unexpected argument below,
        // whether or not a word follows it.
        if (option == "--dev" && target == ControlTarget::Game) {
            dev = true;
            continue;
        }
        // From here on each option needs a value, so this guards the read of the next word; a
        // known option left without one is reported as unexpected.
        if (i + 1 >= words.size()) {
            err << "territory play: unexpected argument " << option << '\n' << controlUsage;
            return 2;
        }
        const std::string_view value = words[++i];
        if (option == "--size") {
            // "800x600" gives 800 and 600, while "8x600" is refused because a side must have at
            // least 16 pixels.
            const auto size = pictureSize(value);
            if (!size) {
                err << "territory play: --size needs WIDTHxHEIGHT in pixels, not " << value << '\n';
                return 2;
            }
            std::tie(width, height) = *size;
        } else if (option == "--seed") {
            // The upper bound is the largest 32-bit value, so the cast below cannot lose digits.
            const auto n = wholeNumber(value, 0, UINT32_MAX);
            if (!n) {
                err << "territory play: --seed needs a number from 0 to 4294967295, not " << value << '\n';
                return 2;
            }
            seed = static_cast<std::uint32_t>(*n);
        } else if (option == "--ad-fill") {
            const auto share = shareNumber(value);
            if (!share) {
                err << "territory play: --ad-fill needs a share of ad loads from 0 to 1, not " << value << '\n';
                return 2;
            }
            adFill = *share;
        } else if (option == "--server" && target == ControlTarget::Game) {
            server = std::string(value);
        } else {
            err << "territory play: unexpected argument " << option << '\n' << controlUsage;
            return 2;
        }
    }

    // Both branches construct the object directly in game, so nothing is copied or moved.
    ControlInterface game = target == ControlTarget::Game
                                ? ControlInterface(width, height, seed, adFill, dev, std::move(server))
                                : ControlInterface(ControlInterface::AdsDemoRun{}, width, height, seed, adFill);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines get no answer, so answers match the non-blank lines one to one. The carriage
        // return is in the set because getline leaves it in place when lines end in CR LF.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed each time, since a program on the other end of a pipe may wait for this answer
        // before it sends the next step.
        out << game.answer(line) << '\n' << std::flush;
    }
    // The end of the input is the end of play, so the run is told to quit before it is destroyed.
    game.quit();
    return 0;
}

}  // namespace territory
