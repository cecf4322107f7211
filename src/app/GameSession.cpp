#include "app/GameSession.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <thread>

#include "app/CastomisationCatalogue.h"
#include "app/GameContent.h"
#include "app/GameServices.h"
#include "app/MainSceneRun.h"
#include "app/SceneRun.h"
#include "app/SplashSceneRun.h"
#include "app/StorySceneRun.h"
#include "app/TerritoryEffectContent.h"
#include "battle/TerritoryEffects.h"
#include "engine/DataFolder.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "meta/LevelUpItemsManager.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "presentation/ContentManager.h"
#include "scene/GameMain.h"
#include "scene/SceneLoading.h"
#include "audio/AudioManager.h"
#include "audio/GameSounds.h"
#include "audio/Mixer.h"
#include "audio/SilentMixer.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "services/Audio.h"
#include "services/VibrationManager.h"
#include "services/ads/AdPlacements.h"
#include "services/online/DesktopPermissions.h"
#include "services/AnalyticsManager.h"
#include "services/online/FirebaseCallbackManager.h"
#include "services/online/FirebaseOnlineStart.h"
#include "services/online/FirebaseRemoteConfigManager.h"
#include "services/online/OnlineSettings.h"
#include "services/online/ServerPlatform.h"
#include "screens/CheatController.h"
#include "screens/DevLogsText.h"
#include "screens/DeviceSettingsUI.h"
#include "screens/PermissionDialogUI.h"
#include "screens/UiKit.h"
#include "engine/UiCanvas.h"
#include "world/MapDataManager.h"
#include "world/MapPreset.h"
#include "world/PresetLoader.h"

namespace territory {

namespace {

// The share of a background load the painting takes; the world's generation takes the rest up to
// the 0.9 where a loaded scene waits.
constexpr float paintShare = 0.8f;
constexpr float loadedProgress = 0.9f;

}  // namespace

// A scene loading in the background: the pictures painted and the world generated on a worker
// thread, then, once allowed, the scene made on the main thread at the end of a frame.
class BackgroundLoad final : public SceneLoadOperation {
public:
    enum class Target { Main, Story };

    BackgroundLoad(Target t, std::vector<ArtName> names, const EntirePreset* generateFrom)
        : target(t), total_(std::max<std::size_t>(1, names.size())) {
        names_ = std::move(names);
        preset_ = generateFrom;
    }

    // Starts the work on its worker thread (or, frame-exact, does it all at once now).
    void start(bool frameExact) {
        auto work = [this] {
            PaintedContent painted = paintContent(std::move(names_), &painted_);
            if (preset_) MapDataManager::Generate(preset_);
            return painted;
        };
        if (frameExact) {
            std::promise<PaintedContent> done;
            done.set_value(work());
            result_ = done.get_future();
        } else {
            result_ = std::async(std::launch::async, work);
        }
    }

    float progress() const override {
        if (done_) return 1;
        if (workDone()) return loadedProgress;
        return paintShare * static_cast<float>(painted_.load()) / static_cast<float>(total_);
    }
    bool isDone() const override { return done_; }

    bool workDone() const {
        return result_.valid() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // The painted pictures, once the work is done (waits for it otherwise).
    PaintedContent take() { return result_.get(); }
    void finish() { done_ = true; }

    const Target target;

private:
    std::vector<ArtName> names_;
    const EntirePreset* preset_ = nullptr;
    std::atomic<std::size_t> painted_{0};
    std::size_t total_;
    std::future<PaintedContent> result_;
    bool done_ = false;
};

struct GameSession::Parts final : ISceneLoader {
    Parts(float2 s, Options o)
        : screen(s),
          options(std::move(o)),
          onlineSettings(online::OnlineSettings::Load()),
          server(onlineSettings,
                 online::ChooseServerUrl(options.serverUrl, std::getenv("TERRITORY_SERVER"), onlineSettings),
                 DataFolder::path()),
          platformWas(online::OnlinePlatform::Default),
          online(onlineSettings.accountEmailDomain),
          effects(territoryEffectDescriptions()),
          preset(PresetLoader::LoadMapPresets().value_or(PresetLoader::DefaultMapPresets())),
          services(loop.timers(),
                   GameServices::AdOptions{options.frameExact, options.adFillRate, options.seed, options.realDevices}),
          // The window plays through the audio device; headless runs mix silently, without music.
          mixer(options.realDevices ? openMixer() : std::make_unique<SilentMixer>()),
          clips(Resources::assetsDir(), options.renderMusic),
          soundRandom(options.seed ? SeededRandom(*options.seed) : SeededRandom::unseeded()),
          audio(*mixer, gameAudioDatas(), clips, loop.timers(), soundRandom),
          deviceUi(s, "Device"),
          deviceContext{deviceUi, loop.tweens(), loop.timers(), audio, services.vibration(), &content},
          permissionDialog(deviceContext),
          deviceSettings(deviceContext) {
        if (!options.dev) {
            // A player's build: the label names it and the log goes quiet (unless asked for).
            buildLabel = std::make_unique<DevLogsText>(deviceContext);
            if (options.logRequested) Log::setEnabled(true);
        } else {
            Log::setLevel(Log::Level::Info);
            CheatController::IsActive = true;
        }
        // The online layer of the run: sign-in and the cloud record over the game server (or offline
        // answers when there is none), and the usage events into their queue. A development run sends
        // no usage events.
        online::OnlinePlatform::Default = &server.platform();
        AnalyticsManager::service = &server.analytics();
        AnalyticsManager::DevelopmentBuild = options.dev;
        fillCatalogue(assets);
        SceneLoadUtills::SetLoader(this);
        // The device's dialog and notification page stand over every scene.
        services.permissions().dialog = &permissionDialog;
        services.permissions().settingsPage = &deviceSettings;
        loop.onUpdate([this](float dt) {
            pumpOnline();
            services.update(dt);
            deviceUi.update(dt);
        });
        loop.onLateUpdate([this](float dt) { deviceUi.lateUpdate(dt); });
    }
    ~Parts() override {
        scene.reset();
        AnalyticsManager::service = nullptr;
        AnalyticsManager::DevelopmentBuild = developmentBuildWas;
        online::OnlinePlatform::Default = platformWas;
        Log::setEnabled(logWasEnabled);
        Log::setLevel(logLevelWas);
        services.permissions().dialog = nullptr;
        services.permissions().settingsPage = nullptr;
        if (SceneLoadUtills::Loader() == this) SceneLoadUtills::SetLoader(nullptr);
    }

    // What the game server answered reaches the game first in the frame. Frame-exact runs (the control
    // interface) wait for every request under way, so an online run, too, sees each answer on the
    // frame after its request, whatever the network's speed.
    void pumpOnline() {
        server.Pump();
        if (!options.frameExact) return;
        while (server.Busy()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            server.Pump();
        }
    }

    // Once, after the run's first frame: the record manager takes the cloud connector and the remote
    // configuration registers its defaults and fetches the server's values.
    void afterFirstFrame() {
        if (firstFrameDone) return;
        firstFrameDone = true;
        users.AfterFirstFrame();
        remoteConfig.AfterFirstFrame();
    }

    // ISceneLoader: the next scene takes over at the end of the frame that asked for it.
    void LoadMainScene() override { pending = [this] { makeMainScene(); }; }
    std::shared_ptr<SceneLoadOperation> LoadMainSceneAsync() override {
        return startLoad(BackgroundLoad::Target::Main);
    }
    std::shared_ptr<SceneLoadOperation> LoadStorySceneAsync() override {
        return startLoad(BackgroundLoad::Target::Story);
    }

    std::shared_ptr<SceneLoadOperation> startLoad(BackgroundLoad::Target target) {
        std::vector<ArtName> names;
        if (!mainArtBooked) names = gameArtNames(preset);
        if (target == BackgroundLoad::Target::Story && !storyArtBooked) {
            const std::vector<ArtName> story = ContentArt::storyArtNames();
            names.insert(names.end(), story.begin(), story.end());
        }
        load = std::make_shared<BackgroundLoad>(target, std::move(names), worldGenerated ? nullptr : &preset);
        load->start(options.frameExact);
        return load;
    }

    // What happens at the end of each frame: a scene asked for takes over, a background load that is
    // done and allowed makes its scene.
    void endOfFrame() {
        if (pending) {
            auto next = std::move(pending);
            pending = nullptr;
            next();
        }
        if (load && load->allowSceneActivation && load->workDone()) {
            const std::shared_ptr<BackgroundLoad> done = std::move(load);
            book(done->take());
            worldGenerated = true;
            if (done->target == BackgroundLoad::Target::Story) {
                storyArtBooked = true;
                makeStoryScene();
            } else {
                makeMainScene();
            }
            done->finish();
        }
    }

    void book(PaintedContent painted) {
        if (painted.names.empty()) return;
        bookContent(content, std::move(painted));
        mainArtBooked = true;
    }

    // The main scene, over the pictures and the world made before it (made now when they were not).
    void makeMainScene() {
        if (!mainArtBooked) book(paintContent(gameArtNames(preset)));
        if (!worldGenerated) {
            MapDataManager::Generate(&preset);
            worldGenerated = true;
        }
        scene.reset();
        MainSceneRun::Needs needs;
        needs.screen = screen;
        needs.content = &content;
        needs.preset = &preset;
        needs.assets = &assets;
        needs.services = &services;
        needs.audio = &audio;
        needs.seed = options.seed;
        needs.frameRate = frameRate;
        needs.devTools = options.dev;
        needs.openUrl = options.openUrl;
        scene = std::make_unique<MainSceneRun>(std::move(needs));
    }

    // The story scene of the first start, over the pictures and the world made while the splash showed.
    void makeStoryScene() {
        scene.reset();
        StorySceneRun::Needs needs;
        needs.screen = screen;
        needs.content = &content;
        needs.preset = &preset;
        needs.audio = &audio;
        needs.vibration = &services.vibration();
        needs.seed = options.seed;
        needs.frameRate = frameRate;
        scene = std::make_unique<StorySceneRun>(std::move(needs));
    }

    // The first scene of every run.
    void makeSplashScene() {
        SplashSceneRun::Needs needs;
        needs.screen = screen;
        needs.online = &online;
        needs.audio = &audio;
        needs.vibration = &services.vibration();
        needs.content = &content;
        needs.refreshRate = options.refreshRate;
        needs.frameRate = frameRate;
        needs.setFrameRate = [this](int fps) {
            frameRate = fps;
            loop.setFixedDt(1.0f / static_cast<float>(fps));
            if (options.setFrameRate) options.setFrameRate(fps);
        };
        scene = std::make_unique<SplashSceneRun>(std::move(needs));
    }

    float2 screen;
    Options options;
    online::OnlineSettings onlineSettings;
    online::ServerPlatform server;  // the platform the online layer talks to (the game server, or none)
    online::OnlinePlatform* platformWas;
    bool developmentBuildWas = AnalyticsManager::DevelopmentBuild;
    // The cloud connector outlives the record manager, which keeps it; both live for the whole run.
    FirebaseCallbackManager cloud;
    FirebaseRemoteConfigManager remoteConfig;
    FirebaseOnlineStart online;  // the splash's online steps: the check, the connector, the sign-in
    FrameLoop loop{1.0f / 60.0f};  // the run's clock and the long-lived services' timers
    UserDataManager users;
    AssetsManager assets;
    LevelUpItemsManager items;
    TeritoryEffectManager effects;
    ContentManager content;
    EntirePreset preset;
    GameServices services;
    std::unique_ptr<IMixer> mixer;
    GameClipSource clips;
    SeededRandom soundRandom;  // where the battle playlist starts
    AudioManager audio;        // the run's sound and music, across its scenes
    UiCanvas deviceUi;     // what the device itself shows over the game
    ui::ScreenContext deviceContext;
    PermissionDialogUI permissionDialog;
    DeviceSettingsUI deviceSettings;
    std::unique_ptr<DevLogsText> buildLabel;
    // The process's logging (its switch, and the level a development run raises) goes back as it was
    // when the run ends.
    bool logWasEnabled = Log::isEnabled();
    Log::Level logLevelWas = Log::level();
    int frameRate = 60;
    bool firstFrameDone = false;
    bool mainArtBooked = false;
    bool storyArtBooked = false;
    bool worldGenerated = false;
    std::unique_ptr<SceneRun> scene;
    std::function<void()> pending;
    std::shared_ptr<BackgroundLoad> load;
};

GameSession::GameSession(float2 screen, Options options) {
    if (!options.openUrl) options.openUrl = [](const std::string& url) { Log::info("Open policy " + url); };
    parts_ = std::make_unique<Parts>(screen, std::move(options));
    parts_->services.start();
    UserDataManager* users = UserDataManager::Instance;
    parts_->audio.Start(users ? users->GetSound() : true, users ? users->GetMusic() : true);
    parts_->makeSplashScene();
}

GameSession::GameSession(float2 screen) : GameSession(screen, Options()) {}

GameSession::~GameSession() = default;

FrameLoop& GameSession::loop() { return parts_->loop; }
GameMain& GameSession::game() {
    GameMain* game = sceneGame();
    if (!game) throw std::logic_error(std::string("the ") + sceneName() + " has no battle driver");
    return *game;
}
GameMain* GameSession::sceneGame() { return parts_->scene ? parts_->scene->game() : nullptr; }
UiCanvas& GameSession::ui() { return parts_->scene->ui(); }
std::string GameSession::sceneName() const { return parts_->scene ? parts_->scene->name() : ""; }

void GameSession::step(const PointerInput& pointer) {
    Parts& p = *parts_;
    // The device's dialogs take the finger first; what they take the scene does not see.
    if (pointer.down || pointer.up) p.deviceUi.layout();
    p.deviceUi.processPointer(pointer);
    p.loop.runFrame();  // the services first: what the ad network answered reaches the scene
    p.scene->step(p.deviceUi.consumedPointer() ? PointerInput{} : pointer);
    p.endOfFrame();
    p.afterFirstFrame();
}

void GameSession::render(IRenderDevice& device, ITextLayout* text) {
    parts_->scene->render(device, text, &parts_->deviceUi);
}

void GameSession::resize(float2 screen) {
    parts_->screen = screen;
    parts_->deviceUi.setScreenSize(screen);
    parts_->scene->resize(screen);
}

std::vector<UiCanvas*> GameSession::canvases() {
    Parts& p = *parts_;
    if (p.permissionDialog.shown() || p.deviceSettings.shown()) return {&p.deviceUi};
    return {&p.scene->ui(), &p.deviceUi};
}

void GameSession::focusChanged(bool focused) {
    parts_->users.OnApplicationFocus(focused);
    parts_->services.focusChanged(focused);
    parts_->scene->focusChanged(focused);
}

bool GameSession::key(const std::string& name) { return parts_->scene->key(name); }

std::optional<GameSession::StoryStatus> GameSession::storyStatus() const {
    const auto* story = dynamic_cast<const StorySceneRun*>(parts_->scene.get());
    if (!story) return std::nullopt;
    return StoryStatus{story->storyState(), story->dialogIndex(), story->tutorialPhase()};
}

void GameSession::back() {
    Parts& p = *parts_;
    if (p.deviceSettings.BackPressed() || p.permissionDialog.BackPressed()) return;
    p.scene->back();
}

void GameSession::quit() { parts_->users.OnApplicationQuit(); }

std::vector<std::string> GameSession::openPanels() const { return parts_->scene->openPanels(); }
std::string GameSession::openPopup() const { return parts_->scene->openPopup(); }
bool GameSession::hintShown() const { return parts_->scene->hintShown(); }
std::string GameSession::currentAd() const { return parts_->scene->currentAd(); }
IAudioManager& GameSession::audio() { return parts_->audio; }
float GameSession::soundVolume() const { return parts_->mixer->getFloat(AudioManager::MIXER_SOUND); }
float GameSession::musicVolume() const { return parts_->mixer->getFloat(AudioManager::MIXER_MUSIC); }

bool GameSession::videoReady() const { return parts_->services.ads().rewardedAd.IsReady(); }
void GameSession::setAdFillRate(float fillRate) { parts_->services.ads().network.SetFillRate(fillRate); }

}  // namespace territory
