/*
 * Opens the game's window and runs it until it is closed. playCommand sorts its words: with
 * --control they go to controlCommand, otherwise runGame drives a GameSession; watchCommand gives
 * a level to runWindow, which drives a GameMain directly. Both loops poll events, resize, step
 * unless the window is paused, draw, and wait for the next frame. When no window opens, play has
 * the menu drawn to a picture and watch ends with status 1.
 */
#include "app/WindowCommand.h"

#include <climits>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "app/CastomisationCatalogue.h"
#include "app/CommandWords.h"
#include "app/ControlCommand.h"
#include "app/GameSession.h"
#include "app/GameContent.h"
#include "app/ShotCommand.h"
#include "engine/DataFolder.h"
#include "engine/FrameLoop.h"
#include "engine/FrameRate.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/sdl/SdlTextLayout.h"
#include "engine/sdl/SdlWindow.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "presentation/MapMovement.h"
#include "world/MapPreset.h"
#include "world/PresetLoader.h"
#include "scene/GameMain.h"

namespace territory {

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr float replayWait = 3.0f;  // seconds a finished battle stays on screen before it starts again

// Runs the window on a level with computers on every seat, replaying it a moment after it ends,
// until the window is closed.
int runWindow(SdlWindow& window, std::optional<int> watchLevel) {
    SdlTextLayout text;
    UserDataManager users;
    AssetsManager assets;
    fillCatalogue(assets);
    FrameLoop loop(frameTime);
    SdlRenderDevice& device = window.device();
    GameMain game(loop, float2(static_cast<float>(device.width()), static_cast<float>(device.height())));
    const EntirePreset preset = PresetLoader::LoadMapPresets().value_or(PresetLoader::DefaultMapPresets());
    fillGameContent(game.content, preset);
    game.Init(&preset);

    // Dereferences watchLevel, so it may be called only when a level was given; both callers
    // check.
    const auto startLevel = [&] {
        game.WatchLevel(*watchLevel);
        game.FrameBattle();
    };
    if (watchLevel) {
        startLevel();
    } else {
        game.UpdateProgressVisuals();
        game.PrepositionCamera();
    }
    // The map is handed over as a function, so drag sees whatever game.map holds at the time of
    // use and not a pointer taken now.
    MapMovement drag(game.cameraScript, [&game] { return game.map.get(); });
    drag.ChangeState(!watchLevel);
    // The handler refers to a local, so window events are polled only in the loop below.
    window.focusChanged.connect([&users](bool focused) { users.OnApplicationFocus(focused); });

    PointerInput pointer;
    float finishedFor = 0;
    loop.onUpdate([&](float dt) { game.update(dt); });
    loop.onLateUpdate([&](float dt) {
        game.lateUpdate(dt);
        // The map follows the pointer only when no control took it; processPointer has already run
        // in the same turn of the loop.
        if (!game.ui.consumedPointer()) drag.LateUpdate(pointer, dt);
        // Time counts only once the match is over: at 1/60 s a frame, 3 s are about 180 frames.
        // The count is then cleared so that the next ending waits in full.
        if (watchLevel && game.match && !game.match->isOn && (finishedFor += dt) >= replayWait) {
            finishedFor = 0;
            startLevel();
        }
    });

    bool quit = false;
    // The added 0.5 rounds to the nearest whole rate, so a float just under 60 would not become
    // 59.
    FramePacer pacer(static_cast<int>(1.0f / frameTime + 0.5f));
    while (!quit) {
        window.pollEvents(pointer, quit);
        game.ui.processPointer(pointer);  // the screen's controls take their presses before the map
        game.resize(float2(static_cast<float>(device.width()), static_cast<float>(device.height())));
        // A paused window stops the game's time, but it is still resized and drawn.
        if (!window.isPaused()) loop.runFrame();
        game.render(device, &text);
        pacer.waitForNextFrame();
    }
    users.OnApplicationQuit();
    return 0;
}

// Plays the game in the window until it is closed.
int runGame(SdlWindow& window, bool dev, std::optional<std::string> serverUrl) {
    SdlTextLayout text(FontStyle::Bold);
    SdlRenderDevice& device = window.device();
    const auto screenSize = [&device] {
        return float2(static_cast<float>(device.width()), static_cast<float>(device.height()));
    };
    // The policy opens in the system's browser; a desktop without one says why in the log.
    const auto openUrl = [](const std::string& url) {
        Log::info("Open policy " + url);
        if (SDL_OpenURL(url.c_str()) != 0) Log::warn(std::string("Cannot open the browser: ") + SDL_GetError());
    };
    // Declared before session, whose setFrameRate option refers to it, so it is destroyed later.
    FramePacer pacer(static_cast<int>(1.0f / frameTime + 0.5f));
    GameSession::Options options;
    options.openUrl = openUrl;
    options.dev = dev;
    options.serverUrl = std::move(serverUrl);
    // True at exactly the Info level and at no other.
    options.logRequested = Log::level() == Log::Level::Info;
    options.realDevices = true;
    options.renderMusic = true;
    // The splash chooses the frame rate the display suits; the window is paced at it from then on.
    options.refreshRate = window.refreshRate();
    options.setFrameRate = [&pacer](int fps) { pacer.setTargetFrameRate(fps); };
    GameSession session(screenSize(), std::move(options));
    window.focusChanged.connect([&session](bool focused) { session.focusChanged(focused); });
    window.backPressed.connect([&session] { session.back(); });
    window.keyPressed.connect([&session](const std::string& key) { session.key(key); });

    PointerInput pointer;
    bool quit = false;
    while (!quit) {
        window.pollEvents(pointer, quit);
        session.resize(screenSize());
        if (!window.isPaused()) session.step(pointer);
        session.render(device, &text);
        pacer.waitForNextFrame();
    }
    session.quit();
    return 0;
}

// Turns an exception from SdlWindow into null and a reason, so each command can choose its own
// fallback.
std::unique_ptr<SdlWindow> openWindow(std::string& why) {
    try {
        return std::make_unique<SdlWindow>();
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

}  // namespace

int playCommand(const std::vector<std::string_view>& words, std::ostream& out, std::ostream& err) {
    bool control = false;
    bool dev = false;
    std::optional<std::string> server;
    std::vector<std::string_view> controlWords;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Without a word after it, the option falls through to controlWords and is refused below
        // or left to controlCommand.
        if (words[i] == "--data-dir" && i + 1 < words.size()) {
            // Takes effect at once, before a window or session is made.
            DataFolder::setPath(std::string(words[++i]));
        } else if (words[i] == "--server" && i + 1 < words.size()) {
            server = std::string(words[++i]);
        } else if (words[i] == "--dev") {
            dev = true;
            // Kept in both places: controlCommand gets it as a word, runGame as the flag.
            controlWords.push_back(words[i]);
        } else {
            control = control || words[i] == "--control";
            controlWords.push_back(words[i]);
        }
    }
    if (control) {
        // The added view points into server, which lives until controlCommand returns.
        if (server) controlWords.insert(controlWords.end(), {"--server", *server});
        return controlCommand(controlWords, std::cin, out, err);
    }
    // Whatever is left after this is unknown to the windowed game: --dev --seed 5 leaves --seed
    // and 5, and --seed is reported.
    std::erase(controlWords, std::string_view("--dev"));
    if (!controlWords.empty()) {
        err << "territory play: unexpected argument " << controlWords.front()
            << " (--headless, --size, --seed and --ad-fill go with --control)\n";
        return 2;
    }
    std::string why;
    if (auto window = openWindow(why)) return runGame(*window, dev, std::move(server));
    const std::string file = (DataFolder::path() / "menu.png").string();
    out << "The game's window cannot open (" << why << "); drawing the menu map headless instead.\n";
    // A failure to make the folder is not reported here; the status is the one shotCommand
    // returns.
    std::error_code ignored;
    std::filesystem::create_directories(DataFolder::path(), ignored);
    return shotCommand({"--scene", "menu", "--out", file}, out, err);
}

int watchCommand(const std::vector<std::string_view>& words, std::ostream&, std::ostream& err) {
    // The upper bound is the largest 32-bit int, so the cast to int below loses nothing.
    const auto level = words.size() == 2 && words[0] == "--level" ? wholeNumber(words[1], 0, INT32_MAX) : std::nullopt;
    if (!level) {
        err << "usage: territory watch --level N\n";
        return 2;
    }
    std::string why;
    auto window = openWindow(why);
    if (!window) {
        err << "territory watch: no display to open the window on (" << why << ")\n";
        return 1;
    }
    return runWindow(*window, static_cast<int>(*level));
}

}  // namespace territory
