/*
 * Turns the words of the command into options, builds a whole game around an off-screen renderer,
 * puts it into the requested scene and writes one picture of it. Parsing finishes before anything
 * is built, so a refused word costs no set-up. The game is then filled with content, initialised,
 * switched to its scene and framed, in that order, and the requested number of frames is stepped
 * through the frame loop before the single render. The optional state file is taken from the same
 * game and screen size as the picture, so its coordinates match the pixels. Every failure ends
 * with status 2 and a message on err.
 */
#include "app/ShotCommand.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>

#include "app/CastomisationCatalogue.h"
#include "app/CommandWords.h"
#include "app/GameContent.h"
#include "battle/Player.h"
#include "battle/Town.h"
#include "engine/DataFolder.h"
#include "engine/FloatText.h"
#include "engine/FrameLoop.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SdlTextLayout.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "world/MapDataManager.h"
#include "world/MapPreset.h"
#include "world/PresetLoader.h"
#include "world/WorldRecords.h"
#include "scene/GameMain.h"

namespace territory {

namespace {

constexpr std::string_view shotUsage =
    "usage: territory shot [--scene menu|battle|preview-full|preview-level|preview-regions] [--level N] [--size WxH] [--frames K] [--data-dir DIR]\n"
    "                      [--seed S] --out FILE.png [--state FILE.json]\n";

// The values that hold when an option is left out. An empty out means it was not given, which is
// refused after parsing; state and seed are optional so that their absence can be told from a
// given value.
struct ShotOptions {
    std::string sceneName = "menu";
    int level = 0;
    int width = 540;
    int height = 960;
    int frames = 0;
    std::string out;
    std::optional<std::string> state;
    std::optional<std::uint32_t> seed;
};

// Narrows the result of wholeNumber to int, so low and high must themselves fit an int. An empty
// result makes the caller's condition false, and the option ends in the "bad option" branch.
std::optional<int> number(std::string_view text, int low, int high) {
    const auto n = wholeNumber(text, low, high);
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

// Every town of the battle: owner, garrison and where it stands on the picture.
std::string townState(const GameMain& game, float2 screen) {
    // Starts as an array rather than a null value, so a battle without towns still prints [].
    nlohmann::ordered_json towns = nlohmann::ordered_json::array();
    for (const Town* town : game.scene->activeTowns) {
        // The screen size must be the one the picture is drawn with, or x and y would not fall on
        // the drawn town.
        const float2 at = game.camera.worldToScreen(town->center, screen);
        towns.push_back({{"owner", town->isNeutral() || !town->player ? "" : town->player->name()},
                         {"units", shortestDouble(town->units)},
                         {"x", shortestDouble(at.x)},
                         {"y", shortestDouble(at.y)}});
    }
    return nlohmann::ordered_json{{"towns", towns}}.dump(1) + "\n";
}

}  // namespace

int shotCommand(const std::vector<std::string_view>& words, std::ostream& out, std::ostream& err) {
    ShotOptions o;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view option = words[i];
        // Options come in pairs, so a last word without a partner is refused whatever it is. For
        // example, with "--out a.png --seed" the loop reads the pair at 0 and 1, then stops at
        // index 2 because 3 is past the end.
        if (i + 1 >= words.size()) {
            err << "territory shot: unexpected argument " << option << '\n' << shotUsage;
            return 2;
        }
        const std::string_view value = words[++i];
        // The value is checked together with the option name, so an unknown scene falls through to
        // the "bad option" branch. The five names here must stay in step with the scene choice
        // further down.
        if (option == "--scene" && (value == "menu" || value == "battle" || value == "preview-full" ||
                                    value == "preview-level" || value == "preview-regions")) {
            o.sceneName = std::string(value);
        } else if (option == "--level" && number(value, 0, 1 << 30)) {
            o.level = *number(value, 0, 1 << 30);
        } else if (option == "--frames" && number(value, 0, 1 << 24)) {
            o.frames = *number(value, 0, 1 << 24);
        } else if (option == "--size") {
            const auto size = pictureSize(value);
            if (!size) {
                err << "territory shot: --size needs WIDTHxHEIGHT in pixels, not " << value << '\n';
                return 2;
            }
            std::tie(o.width, o.height) = *size;
        } else if (option == "--out") {
            o.out = std::string(value);
        } else if (option == "--state") {
            o.state = std::string(value);
        } else if (option == "--seed" && number(value, 0, INT32_MAX)) {
            o.seed = static_cast<std::uint32_t>(*number(value, 0, INT32_MAX));
        } else if (option == "--data-dir") {
            // Acts at once instead of going through ShotOptions, so the folder is set before the
            // presets are loaded and the managers are built.
            DataFolder::setPath(std::string(value));
        } else {
            err << "territory shot: bad option " << option << ' ' << value << '\n' << shotUsage;
            return 2;
        }
    }
    if (o.out.empty()) {
        err << "territory shot: --out FILE.png is required\n" << shotUsage;
        return 2;
    }

    // Without loadable presets the picture is made from the default world, so this is not an
    // error.
    const auto preset = PresetLoader::LoadMapPresets();
    const EntirePreset world = preset ? *preset : PresetLoader::DefaultMapPresets();

    HeadlessRenderer renderer(o.width, o.height);
    SdlTextLayout text;
    UserDataManager users;
    AssetsManager assets;
    fillCatalogue(assets);
    FrameLoop loop;
    const float2 screen(static_cast<float>(o.width), static_cast<float>(o.height));
    GameMain game(loop, screen);
    // Replaced before Init, so that whatever Init draws from the random source already follows the
    // seed.
    if (o.seed) game.random = SeededRandom(*o.seed);  // the same battle every run
    fillGameContent(game.content, world);
    game.Init(&world);
    // The level is used by the battle and preview-level scenes alone. The last branch serves both
    // preview-full and preview-regions, the two names left after the check in the parser.
    if (o.sceneName == "menu") {
        game.UpdateProgressVisuals();
        game.PrepositionCamera();
    } else if (o.sceneName == "battle") {
        game.WatchLevel(o.level);
        game.FrameBattle();
    } else if (o.sceneName == "preview-level") {
        game.ShowPreview(GameMain::Preview::Level, o.level);
        game.FrameBattle();
    } else {
        game.ShowPreview(o.sceneName == "preview-full" ? GameMain::Preview::Full : GameMain::Preview::Regions);
        game.FrameWorld();
    }
    loop.onUpdate([&](float dt) { game.update(dt); });
    loop.onLateUpdate([&](float dt) { game.lateUpdate(dt); });
    // With the default of 0 frames nothing is stepped, and the lateUpdate below is the only one
    // before the picture.
    for (int f = 0; f < o.frames; ++f) loop.runFrame();
    game.lateUpdate(0);  // the views of the last step are in place before drawing

    game.render(renderer.device(), &text);
    if (!renderer.saveScreenshot(o.out)) {
        err << "territory shot: cannot write " << o.out << '\n';
        return 2;
    }
    if (o.state) {
        std::ofstream file(*o.state, std::ios::binary | std::ios::trunc);
        file << townState(game, screen);
        // One test covers opening, writing and flushing, because a stream that failed earlier
        // stays failed. The picture has already been written by then.
        if (!file.flush()) {
            err << "territory shot: cannot write " << *o.state << '\n';
            return 2;
        }
    }
    out << "wrote " << o.out << " (" << o.width << "x" << o.height << ", " << renderer.rendererName() << ")\n";
    return 0;
}

}  // namespace territory
