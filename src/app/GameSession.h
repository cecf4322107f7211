// One run of the game as a player sees it, whatever shows it: the player's record, the content, the
// services, sound and online layer that live across its scenes, and the scene on screen (the splash,
// the first start's story, the main scene). The window and the control interface both feed it a
// pointer and step it frame by frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Vec.h"

namespace territory {

class GameMain;
class IAudioManager;
class IRenderDevice;
class ITextLayout;
class UiCanvas;

class GameSession {
public:
    // Opens an address in the device's browser.
    using OpenUrl = std::function<void(const std::string&)>;

    struct Options {
        // Makes every battle of the run, and the ad network's answers, repeat exactly.
        std::optional<std::uint32_t> seed;
        // Where the addresses the game opens go (the privacy policy); none: they are logged.
        OpenUrl openUrl;
        // Headless runs: the ad network answers at once, and scenes load, on the same frames every run.
        bool frameExact = false;
        // The share of ad loads that get an ad, in place of the shipped one.
        std::optional<float> adFillRate;
        // The display's refresh rate (0: not known), and what paces the window at the frame rate the
        // splash chooses from it (30 to 60); every scene then steps 1/rate seconds a frame.
        int refreshRate = 0;
        std::function<void(int)> setFrameRate;
        // A development run: the cheats panel and the developers' keys, logging on, no build label.
        // A normal run carries the build label, which turns logging off unless logRequested.
        bool dev = false;
        bool logRequested = false;
        // The window's run: vibrations rumble a connected game controller, and sound plays.
        bool realDevices = false;
        // The music is rendered (in the background) to be heard; headless runs mostly go without.
        bool renderMusic = false;
        // The game server given on the command line (--server URL); unset: $TERRITORY_SERVER, then
        // assets/OnlineSettings.json. No server at all: the game plays offline on its local record.
        std::optional<std::string> serverUrl;
    };

    // A run on a screen of that size.
    GameSession(float2 screen, Options options);
    explicit GameSession(float2 screen);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The run's frame loop (its clock and the long-lived services' timers).
    FrameLoop& loop();
    // The current scene's battle driver (the main scene's, or the story's for its tutorial); game()
    // throws in the splash, sceneGame() gives null there.
    GameMain& game();
    GameMain* sceneGame();
    // The current scene's canvas and name.
    UiCanvas& ui();
    std::string sceneName() const;
    // The canvases that take the finger now, bottom to top: the scene's, then the device's own
    // dialogs'; while the device shows its dialog or page, only the device's.
    std::vector<UiCanvas*> canvases();

    // One frame with the pointer as the player left it: the screen's controls take their part
    // first, the battle and the map drag get the rest.
    void step(const PointerInput& pointer);
    void render(IRenderDevice& device, ITextLayout* text);
    void resize(float2 screen);
    // The window gained or lost focus.
    void focusChanged(bool focused);
    // The back key: closes the open popup as its close button would, or opens the exit popup of a
    // running battle; elsewhere nothing.
    void back();
    // A key other than the back key, by name ("W", ","); false when nothing took it.
    bool key(const std::string& name);

    // In the story scene: the story's state ("Start", "Space", ...), the dialog on screen and the
    // tutorial battle's phase ("idle", "zoom", "running", "paused", "finished").
    struct StoryStatus {
        std::string state;
        int dialogIndex = 0;
        std::string tutorial;
    };
    std::optional<StoryStatus> storyStatus() const;
    // The game is closing: the record is saved.
    void quit();

    // What the screens show, for the control interface: the open panels in order, the open popup
    // ("None" when none), whether the hint hand shows.
    std::vector<std::string> openPanels() const;
    std::string openPopup() const;
    bool hintShown() const;
    // The ad on screen: "banner", "interstitial", "rewarded", "appopen", or "" for none.
    std::string currentAd() const;
    // Whether a rewarded video is ready to be shown.
    bool videoReady() const;
    // The run's sound service (what plays now, for the control interface and the tests).
    IAudioManager& audio();
    // The mixer's sound and music channels in dB (0 on, -80 off).
    float soundVolume() const;
    float musicVolume() const;
    // From now on the ad network fills that share of its loads.
    void setAdFillRate(float fillRate);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace territory
