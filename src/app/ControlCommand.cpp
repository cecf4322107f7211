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
#include "app/GameSession.h"
#include "battle/Boost.h"
#include "battle/HumanPlayerController.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "engine/FloatText.h"
#include "engine/UiCanvas.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SdlTextLayout.h"
#include "meta/UserDataManager.h"
#include "scene/GameMain.h"
#include "screens/UiKit.h"
#include "world/GameScene.h"

namespace territory {
namespace {

using json = nlohmann::ordered_json;

constexpr std::string_view controlUsage =
    "usage: territory play --headless --control [--size WxH] [--seed S] [--ad-fill F]\n";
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
    switch (type) {
        case BoostType::Shield: return "Shield";
        case BoostType::Parachute: return "Parachute";
        case BoostType::Cage: return "Cage";
        default: return nullptr;
    }
}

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

}  // namespace

class ControlInterface::Controller {
public:
    Controller(float2 screen, GameSession::Options options) : screen_(screen), session_(screen, std::move(options)) {}

    json run(const json& step) {
        if (!step.is_object() || step.size() != stepKeys(step)) throw StepError("a step is one JSON object naming one step");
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
        } else {
            throw StepError("unknown step: " + step.begin().key());
        }
        json state = this->state();
        if (until) state["until"] = *until;
        return state;
    }

    void quit() { session_.quit(); }

private:
    static std::size_t stepKeys(const json& step) {
        // "timeout" goes with "until" and "rest" lives inside "drag"; everything else is a step of its own.
        return step.contains("until") && step.contains("timeout") ? 2 : 1;
    }

    static long long wholeCount(const json& v, const char* what) {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1'000'000'000) {
            throw StepError(std::string(what) + " must be a whole number of frames from 0");
        }
        return v.get<long long>();
    }

    static double seconds(const json& v, const char* what) {
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > longestRun) {
            throw StepError(std::string(what) + " must be a number of seconds from 0");
        }
        return v.get<double>();
    }

    static long long framesFor(double s) { return static_cast<long long>(std::ceil(s / frameTime - 1e-6)); }

    static float2 point(const json& v, const char* what) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>())) {
            throw StepError(std::string(what) + " needs a screen point [x, y]");
        }
        return float2(v[0].get<float>(), v[1].get<float>());
    }

    void frame() {
        session_.step(pointer_);
        pointer_.beginFrame();
        ++frame_;
    }

    void frames(long long n) {
        for (long long i = 0; i < n; ++i) frame();
    }

    void pointerEvent(float2 at, void (PointerInput::*event)(float2)) {
        (pointer_.*event)(at);
        frame();
    }

    bool holds(const json& cond) {
        if (!cond.is_object() || cond.empty()) throw StepError("until needs an object of phase, panel, popup or result");
        for (const auto& [key, value] : cond.items()) {
            if (!value.is_string() && !(key == "popup" && value.is_null()) && !(key == "result" && value.is_null())) {
                throw StepError("until's " + key + " must be a name");
            }
            if (key == "phase") {
                if (value.get<std::string>() != phaseName(session_.game().phase())) return false;
            } else if (key == "panel") {
                bool open = false;
                for (const std::string& p : session_.openPanels()) open = open || p == value.get<std::string>();
                if (!open) return false;
            } else if (key == "popup") {
                const std::string popup = session_.openPopup();
                if (value.is_null() ? popup != "None" : popup != value.get<std::string>()) return false;
            } else if (key == "result") {
                if (value.is_null() ? resultName().has_value() : resultName() != value.get<std::string>()) return false;
            } else {
                throw StepError("until knows phase, panel, popup and result, not " + key);
            }
        }
        return true;
    }

    bool runUntil(const json& cond, double timeout) {
        const long long limit = framesFor(timeout);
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
            const auto shown = ui::shownNamedElements(session_.ui());
            const ui::NamedElement* element = ui::findShown(shown, name);
            if (!element) throw StepError(name + " is not shown");
            if (!element->interactable) throw StepError(name + " cannot be pressed now");
            at = float2(element->rect.x + element->rect.z * 0.5f, element->rect.y + element->rect.w * 0.5f);
        } else {
            at = point(target, "tap");
        }
        pointerEvent(at, &PointerInput::press);
        pointerEvent(at, &PointerInput::release);
        frames(framesFor(tapSettle));
    }

    float2 townPoint(const json& index) {
        const GameScene* scene = session_.game().scene.get();
        if (!index.is_number_integer() || !scene || index.get<long long>() < 0 ||
            index.get<long long>() >= static_cast<long long>(scene->activeTowns.size())) {
            throw StepError("drag names towns by their index in the battle's town list");
        }
        const Town& town = *scene->activeTowns[static_cast<std::size_t>(index.get<long long>())];
        return session_.game().camera.worldToScreen(town.center, screen_);
    }

    void drag(const json& d) {
        if (!d.is_object() || !d.contains("from") || !d.contains("to") || !d["from"].is_array() || d["from"].empty()) {
            throw StepError("drag needs {\"from\": [town, ...], \"to\": town}");
        }
        const double rest = d.contains("rest") ? seconds(d["rest"], "rest") : 0.4;
        // Every town is checked before the finger goes down, so a bad index leaves nothing pressed.
        std::vector<float2> path;
        for (const json& i : d["from"]) path.push_back(townPoint(i));
        const float2 target = townPoint(d["to"]);
        pointerEvent(path.front(), &PointerInput::press);
        for (std::size_t k = 1; k < path.size(); ++k) {
            pointerEvent(path[k], &PointerInput::move);
            frames(framesFor(rest));
        }
        pointerEvent(target, &PointerInput::move);
        pointerEvent(target, &PointerInput::release);
    }

    void key(const json& name) {
        if (!name.is_string()) throw StepError("key needs a key name");
        if (name.get<std::string>() != "Escape") throw StepError("unknown key " + name.get<std::string>());
        session_.back();
        frame();
    }

    // The window losing or regaining the player's attention, then one frame.
    void focus(const json& focused) {
        if (!focused.is_boolean()) throw StepError("focus needs true or false");
        session_.focusChanged(focused.get<bool>());
        frame();
    }

    void shot(const json& file) {
        if (!file.is_string() || file.get<std::string>().empty()) throw StepError("shot needs a file name");
        if (!renderer_) {
            renderer_ = std::make_unique<HeadlessRenderer>(static_cast<int>(screen_.x), static_cast<int>(screen_.y));
            text_ = std::make_unique<SdlTextLayout>(FontStyle::Bold);
        }
        session_.render(renderer_->device(), text_.get());
        if (!renderer_->saveScreenshot(file.get<std::string>())) {
            throw StepError("cannot write " + file.get<std::string>());
        }
    }

    std::optional<std::string> resultName() {
        const auto& result = session_.game().lastResult;
        if (!result) return std::nullopt;
        return *result ? "win" : "lose";
    }

    json state() {
        GameMain& game = session_.game();
        json s;
        s["frame"] = frame_;
        s["time"] = shortestDouble(game.loop.clock().time());
        s["phase"] = phaseName(game.phase());
        UserDataManager* users = UserDataManager::Instance;
        s["level"] = users ? users->GetUserLevel() : 0;
        s["coins"] = users ? users->GetCoinsCount() : 0;
        s["panels"] = session_.openPanels();
        const std::string popup = session_.openPopup();
        s["popup"] = popup == "None" ? json(nullptr) : json(popup);
        json elements = json::array();
        for (const ui::NamedElement& e : ui::shownNamedElements(session_.ui())) {
            elements.push_back({{"name", e.name},
                                {"rect", {shortestDouble(e.rect.x), shortestDouble(e.rect.y), shortestDouble(e.rect.z),
                                          shortestDouble(e.rect.w)}},
                                {"text", e.text},
                                {"interactable", e.interactable}});
        }
        s["ui"] = std::move(elements);
        json towns = json::array();
        json selection = json::array();
        json highlighted = json::array();
        if (const GameScene* scene = game.scene.get(); scene && game.phase() != GameMain::Phase::Menu) {
            const HumanPlayerController* human = nullptr;
            if (game.currentPlayer) human = dynamic_cast<const HumanPlayerController*>(game.currentPlayer->controller.get());
            for (std::size_t i = 0; i < scene->activeTowns.size(); ++i) {
                const Town& town = *scene->activeTowns[i];
                const float2 at = game.camera.worldToScreen(town.center, screen_);
                const bool neutral = town.isNeutral() || !town.player;
                towns.push_back({{"owner", neutral ? "" : town.player->name()},
                                 {"type", neutral ? std::string("NEUTRAL") : std::string(toString(town.player->type()))},
                                 {"units", static_cast<long long>(town.units)},
                                 {"screen", {shortestDouble(at.x), shortestDouble(at.y)}},
                                 {"boost", town.temporaryEffect ? boostName(town.temporaryEffect->GetBoostType())
                                                                : json(nullptr)}});
                if (game.highlitedTowns.contains(scene->activeTowns[i])) highlighted.push_back(i);
                if (human) {
                    for (const Town* selected : human->_selection) {
                        if (selected == &town) selection.push_back(i);
                    }
                }
            }
        }
        s["towns"] = std::move(towns);
        s["selection"] = std::move(selection);
        s["boostPicked"] = boostName(game.pickedBoost);
        s["highlighted"] = std::move(highlighted);
        s["hint"] = session_.hintShown();
        const std::string ad = session_.currentAd();
        s["ad"] = ad.empty() ? json(nullptr) : json(ad);
        const auto result = resultName();
        s["result"] = result ? json(*result) : json(nullptr);
        return s;
    }

    float2 screen_;
    GameSession session_;
    PointerInput pointer_;
    long long frame_ = 0;
    std::unique_ptr<HeadlessRenderer> renderer_;
    std::unique_ptr<SdlTextLayout> text_;
};

namespace {

// The control interface's ads answer on exact frames, so a run with a seed repeats.
GameSession::Options controlOptions(std::optional<std::uint32_t> seed, std::optional<float> adFillRate) {
    GameSession::Options options;
    options.seed = seed;
    options.frameExactAds = true;
    options.adFillRate = adFillRate;
    return options;
}

}  // namespace

ControlInterface::ControlInterface(int width, int height, std::optional<std::uint32_t> seed,
                                   std::optional<float> adFillRate)
    : controller_(std::make_unique<Controller>(float2(static_cast<float>(width), static_cast<float>(height)),
                                               controlOptions(seed, adFillRate))) {}

ControlInterface::~ControlInterface() = default;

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

int controlCommand(const std::vector<std::string_view>& words, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    int width = 540, height = 960;
    std::optional<std::uint32_t> seed;
    std::optional<float> adFill;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view option = words[i];
        if (option == "--headless" || option == "--control") continue;
        if (i + 1 >= words.size()) {
            err << "territory play: unexpected argument " << option << '\n' << controlUsage;
            return 2;
        }
        const std::string_view value = words[++i];
        if (option == "--size") {
            const auto size = pictureSize(value);
            if (!size) {
                err << "territory play: --size needs WIDTHxHEIGHT in pixels, not " << value << '\n';
                return 2;
            }
            std::tie(width, height) = *size;
        } else if (option == "--seed") {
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
        } else {
            err << "territory play: unexpected argument " << option << '\n' << controlUsage;
            return 2;
        }
    }

    ControlInterface game(width, height, seed, adFill);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << game.answer(line) << '\n' << std::flush;
    }
    game.quit();
    return 0;
}

}  // namespace territory
