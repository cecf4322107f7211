/*
 * Runs a small scene around the house ads in one of three ways: in a window, headless into a
 * folder of pictures, or through the control command. Parts holds the loop, the canvas, the
 * placements and the ad cards, and the AdsDemo constructor wires them together before it starts
 * the placements. A frame is step() and then render(): the pointer reaches the canvas first, the
 * loop's update pumps the placements, and the late update refreshes the texts. The buttons and the
 * headless run go through the same Show methods, and what these write to AdsUtility is read back
 * from its recent lines into the log panel.
 */
#include "app/AdsDemo.h"

#include <climits>
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/CastomisationCatalogue.h"
#include "app/CommandWords.h"
#include "app/ControlCommand.h"
#include "engine/Camera2D.h"
#include "engine/FrameBuilder.h"
#include "engine/FrameRate.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UiCanvas.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SdlTextLayout.h"
#include "engine/sdl/SdlWindow.h"
#include "presentation/AssetsManager.h"
#include "screens/BlockUIManager.h"
#include "screens/HouseAdCards.h"
#include "screens/UiKit.h"
#include "services/Audio.h"
#include "services/ads/AdPlacements.h"
#include "services/ads/AdsUtility.h"

namespace territory {

namespace {

namespace wrapper = QuendrixMobileAdsWrapper;
using ui::ButtonLook;

// One value drives the loop's step, the window's pacing and the conversion from seconds to frames
// in writeShots, so all three agree on how long a frame is.
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr Color kSea{0.12f, 0.36f, 0.52f, 1};
constexpr std::size_t kStatusLines = 9;

// The demo's layout, in canvas units: the header from the top edge, the buttons from the bottom edge.
constexpr float2 kHeaderSize{940, 230};
constexpr float kHeaderY = -175;
constexpr float2 kStatusSize{940, 680};
constexpr float kStatusY = 280;  // from the centre, clear of the buttons when the banner lifts them
constexpr float2 kButtonSize{720, 150};
// Steps of 180 with a height of 150 leave 30 units between neighbouring buttons.
constexpr float kButtonsY[] = {600, 420, 240};

}  // namespace

// The order of the members is the order of their construction. ctx refers to the canvas, the loop,
// the audio and the vibrator, ads uses the loop's timers, and cards needs ctx, the network in ads
// and the filled assets. Moving one of them up past something it uses would hand out a member that
// does not exist yet.
struct AdsDemo::Parts {
    Parts(float2 screen, const Options& options)
        : loop(kFrameTime),
          canvas(screen),
          ctx{canvas, loop.tweens(), loop.timers(), audio, vibration, nullptr},
          blocker(loop.timers()),
          ads(loop.timers(), options.network ? *options.network : adsdk::HouseAdsSettings::Load(),
              wrapper::SettingsSO::Load(), placementOptions(options)),
          cards(ctx, ads.network, housePromotions(&catalogue())) {}

    static AdPlacements::Options placementOptions(const Options& options) {
        AdPlacements::Options o;
        o.bannerFromStart = true;  // the demo's banner shows from the start, as the placement's default does
        o.seed = options.seed;
        o.waitForNetwork = options.waitForNetwork;
        return o;
    }
    // Called from the initializer of cards, while Parts is still being built; it works because
    // assets is declared, and so constructed, before cards.
    const AssetsManager& catalogue() {
        fillCatalogue(assets);
        return assets;
    }

    FrameLoop loop;
    UiCanvas canvas;
    QuietAudio audio;
    QuietVibrator vibration;
    ui::ScreenContext ctx;
    BlockUIManager blocker;
    AssetsManager assets;
    AdPlacements ads;
    HouseAdCards cards;

    Scene background{"AdsDemoScene"};
    Camera2D camera;
    FrameBuilder frame;

    // Kept after creation because the banner's shift list needs the buttons and ToggleBanner
    // changes a label.
    ui::Button interstitial, banner, rewarded;
    // Null until the AdsDemo constructor makes the two text elements, which happens before the
    // first frame can run.
    UiText* ready = nullptr;
    ui::UiParagraph* status = nullptr;
    // The lines now in the status paragraph, compared each frame so that its text is rebuilt only
    // after a change.
    std::vector<std::string> shownLines;
    // Starts true to agree with bannerFromStart and with the button's first label, "Hide banner".
    bool bannerShown = true;
};

AdsDemo::AdsDemo(float2 screen) : AdsDemo(screen, Options{}) {}

// The callbacks set here capture this and reach everything through parts_, so the demo has to stay
// at one address; the deleted copy operations see to that.
AdsDemo::AdsDemo(float2 screen, Options options) : parts_(std::make_unique<Parts>(screen, options)) {
    Parts& p = *parts_;
    // The flag belongs to the process, not to this object: the destructor clears it again, so the
    // demo is meant to exist once at a time.
    wrapper::AdsUtility::demo = true;
    ui::ScreenContext& ctx = p.ctx;

    UiPanel& sea = p.canvas.create<UiPanel>("demoBackground");
    sea.fill();
    sea.background = UiBackground{kSea, nullptr};
    sea.raycastTarget = false;  // the ad cards, made first, bring themselves back on top

    UiPanel& header = ui::card(ctx, "demoHeader", nullptr, {0.5f, 1}, {0, kHeaderY}, kHeaderSize);
    ui::text(ctx, "Demo.Title", &header, {0.5f, 1}, {0, -80}, {860, 90}, "House ads", ui::fonts::header,
             ui::colors::ink);
    p.ready = &ui::text(ctx, "Demo.Ready", &header, {0.5f, 0}, {0, 55}, {860, 60}, "", ui::fonts::small,
                        ui::colors::border);

    UiPanel& log = ui::card(ctx, "demoLog", nullptr, float2{0.5f, 0.5f}, {0, kStatusY}, kStatusSize);
    ui::text(ctx, "demoLogTitle", &log, {0.5f, 1}, {0, -60}, {860, 60}, "What the placements say",
             ui::fonts::body, ui::colors::ink);
    p.status = &ui::paragraph(ctx, "Demo.Status", &log, {0.5f, 1}, {0, -370}, {860, 500}, "", ui::fonts::small * 0.8f,
                              ui::colors::ink);

    p.interstitial = ui::button(ctx, "Demo.Interstitial", nullptr, {0.5f, 0}, {0, kButtonsY[0]}, kButtonSize,
                                "Interstitial", ButtonLook::Primary, [this] { ShowInterstitial(); });
    p.rewarded = ui::button(ctx, "Demo.Rewarded", nullptr, {0.5f, 0}, {0, kButtonsY[1]}, kButtonSize,
                            "Rewarded video", ButtonLook::Gold, [this] { ShowRewarded(); }, ui::picture("coin"));
    p.banner = ui::button(ctx, "Demo.Banner", nullptr, {0.5f, 0}, {0, kButtonsY[2]}, kButtonSize, "Hide banner",
                          ButtonLook::Secondary, [this] { ToggleBanner(); });

    // Filled once the three buttons exist, and before Start(), so that the first banner to load
    // already finds what it has to move.
    p.ads.banner.itemsToShift = {p.interstitial.button, p.rewarded.button, p.banner.button};
    p.ads.banner.OnAdLoadedEvent = [this] {
        wrapper::AdsUtility::Write("BannerLoaded");
        parts_->ads.banner.ShiftItems();
    };

    // Pump() comes before the canvas update, so an answer handed over in this frame can already
    // affect the canvas in the same frame.
    p.loop.onUpdate([this](float dt) {
        parts_->ads.Pump();
        parts_->canvas.update(dt);
    });
    // Runs after the updates, so lines written by a click or by a placement in this frame are
    // shown in this frame.
    p.loop.onLateUpdate([this](float dt) {
        Parts& q = *parts_;
        q.canvas.lateUpdate(dt);
        const std::vector<std::string> lines = wrapper::AdsUtility::RecentLines();
        const std::size_t first = lines.size() > kStatusLines ? lines.size() - kStatusLines : 0;
        std::vector<std::string> last(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end());
        if (last != q.shownLines) {
            q.shownLines = last;
            std::string text;
            // The break goes before a line and is left out while the text is empty, so "A" and "B"
            // become two rows with no empty row at the end.
            for (const std::string& line : last) text += (text.empty() ? "" : "\n") + line;
            q.status->setText(text);
        }
        // Readiness is asked for in each frame instead of being followed through events, so the
        // text also returns to "loading" once an ad is no longer ready.
        q.ready->text = std::string("Interstitial ") + (q.ads.interstitial.IsInterstitialAdReady() ? "ready" : "loading") +
                        "   \xC2\xB7   Video " + (q.ads.rewarded.IsRewardedAdReady() ? "ready" : "loading");
    });
    // Comes last because the load handler, the shift list and the loop callbacks must be in place
    // before the first answer arrives.
    p.ads.Start();
}

AdsDemo::~AdsDemo() { wrapper::AdsUtility::demo = false; }

FrameLoop& AdsDemo::loop() { return parts_->loop; }
UiCanvas& AdsDemo::ui() { return parts_->canvas; }
AdPlacements& AdsDemo::ads() { return parts_->ads; }

// The canvas takes the pointer before the loop runs, so what a click starts is already seen by
// this frame's updates.
void AdsDemo::step(const PointerInput& pointer) {
    parts_->canvas.processPointer(pointer);
    parts_->loop.runFrame();
}

// Draws the present state without moving time on, so it can be called while no steps are made, as
// the window does when paused.
void AdsDemo::render(IRenderDevice& device, ITextLayout* text) {
    drawFrame(parts_->frame, parts_->background, parts_->camera, parts_->canvas, device, text, kSea);
}

void AdsDemo::resize(float2 screen) { parts_->canvas.setScreenSize(screen); }

void AdsDemo::focusChanged(bool focused) { parts_->ads.OnAppStateChanged(focused); }

std::string AdsDemo::currentAd() const { return parts_->cards.currentAd(); }

void AdsDemo::ShowInterstitial() {
    parts_->ads.interstitial.ShowInterstitialAd([] { wrapper::AdsUtility::Write("InterstitialClosed"); });
}

// Showing goes with shifting and hiding with resetting, so the buttons' places match the banner.
// The label names what the next click does, not the present state.
void AdsDemo::ToggleBanner() {
    Parts& p = *parts_;
    p.bannerShown = !p.bannerShown;
    if (p.bannerShown) {
        p.ads.banner.ShowBanner();
        p.ads.banner.ShiftItems();
    } else {
        p.ads.banner.HideBanner();
        p.ads.banner.ResetShiftedItems();
    }
    ui::setLabel(p.banner, p.bannerShown ? "Hide banner" : "Show banner");
}

// Without a ready video the click only leaves a line in the log. A finished one logs whether the
// reward was earned; the demo pays out nothing.
void AdsDemo::ShowRewarded() {
    if (!parts_->ads.rewarded.IsRewardedAdReady()) {
        wrapper::AdsUtility::Write("Rewarded ad is not ready yet.");
        return;
    }
    parts_->ads.rewarded.ShowRewardedAd([](bool earned) {
        wrapper::AdsUtility::Write(std::string("VideoAdRewardReceived ") + Log::boolText(earned));
    });
}

// ---- the command ----------------------------------------------------------------------------------

namespace {

int runWindow(SdlWindow& window, AdsDemo::Options options) {
    SdlTextLayout text(FontStyle::Bold);
    SdlRenderDevice& device = window.device();
    const auto screenSize = [&device] {
        return float2(static_cast<float>(device.width()), static_cast<float>(device.height()));
    };
    AdsDemo demo(screenSize(), std::move(options));
    window.focusChanged.connect([&demo](bool focused) { demo.focusChanged(focused); });
    PointerInput pointer;
    bool quit = false;
    // The added 0.5 rounds to the nearest whole rate, so a quotient slightly below 60 gives 60 and
    // is not cut to 59.
    FramePacer pacer(static_cast<int>(1.0f / kFrameTime + 0.5f));
    while (!quit) {
        window.pollEvents(pointer, quit);
        demo.resize(screenSize());
        // A paused window still polls events and draws, but makes no step, so the loop's timers
        // and the ad countdowns stand still.
        if (!window.isPaused()) demo.step(pointer);
        demo.render(device, &text);
        pacer.waitForNextFrame();
    }
    return 0;
}

// Draws every ad of the demo headless: the banner over the demo, each card while it counts and once
// it has counted down, and the welcome-back card.
int writeShots(const std::filesystem::path& dir, std::optional<std::uint32_t> seed, std::ostream& out,
               std::ostream& err) {
    // The overload with an error code does not throw, and ec is not read: whether the folder can
    // be used is decided by each saveScreenshot below.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto network = std::make_shared<adsdk::HouseAdsSettings>(adsdk::HouseAdsSettings::Load());
    // Full fill and no latency, together with waitForNetwork below, make the ads arrive at the
    // same frames in each run. The values must be set before the demo is built, since its
    // constructor passes the settings on.
    network->fillRate = 1;
    network->latencySeconds = 0;
    HeadlessRenderer renderer(540, 960);
    SdlTextLayout text(FontStyle::Bold);
    AdsDemo demo({540, 960}, {seed ? seed : std::optional<std::uint32_t>(5), network, true});
    PointerInput idle;
    const auto run = [&](float seconds) {
        // Rounds to whole frames and makes at least one: 0.5 seconds are 30 frames, 0.1 seconds
        // are 6, and zero seconds still step once.
        const int frames = std::max(1, static_cast<int>(seconds / kFrameTime + 0.5f));
        for (int i = 0; i < frames; ++i) demo.step(idle);
    };
    bool ok = true;
    // A failed write is reported and remembered, but the run goes on, so the other pictures are
    // still attempted and the exit code becomes 1.
    const auto shot = [&](const char* name) {
        demo.render(renderer.device(), &text);
        const std::filesystem::path file = dir / name;
        if (!renderer.saveScreenshot(file)) {
            err << "territory ads-demo: cannot write " << file.string() << '\n';
            ok = false;
            return;
        }
        out << file.string() << "  (" << (demo.currentAd().empty() ? "no ad" : demo.currentAd()) << ")\n";
    };
    run(0.5f);
    shot("banner.png");
    demo.ShowInterstitial();
    run(1.2f);
    shot("interstitial.png");
    // The card has already been up for 1.2 seconds, so waiting the whole skip time again ends well
    // past the countdown.
    run(network->interstitialSkipSeconds);
    shot("interstitial-close.png");
    demo.ads().interstitial.onAdClosed = nullptr;
    run(0.1f);
    // The card closes as its close button would.
    for (const auto& e : ui::shownNamedElements(demo.ui())) {
        if (e.name != "Ad.Close") continue;
        PointerInput tap;
        // z and w of the rect are its width and height: x 400 with z 80 gives a centre at 440.
        const float2 centre{e.rect.x + e.rect.z / 2, e.rect.y + e.rect.w / 2};
        tap.press(centre);
        // Press and release need a frame each, with beginFrame() between them, for the button to
        // see a complete click.
        demo.step(tap);
        tap.beginFrame();
        tap.release(centre);
        demo.step(tap);
        break;
    }
    run(1.0f);
    demo.ShowRewarded();
    run(4.0f);
    shot("rewarded.png");
    // Four seconds have been played before the last picture, so a 15 second video would run 11.3
    // more and stop 0.3 past its end.
    run(network->rewardedVideoSeconds - 4.0f + 0.3f);  // the video has ended; its card stays a moment
    shot("rewarded-earned.png");
    run(2.0f);
    // Losing and regaining focus imitates a player who leaves and comes back, which is what brings
    // up the app-open card.
    demo.focusChanged(false);
    demo.focusChanged(true);
    run(0.5f);
    shot("appopen.png");
    return ok ? 0 : 1;
}

}  // namespace

int adsDemoCommand(const std::vector<std::string_view>& words, std::ostream& out, std::ostream& err) {
    // Looked for before the other options are read: wherever --control stands, the whole list goes
    // to the control command, which reads the remaining words itself.
    for (const std::string_view word : words) {
        if (word == "--control") return controlCommand(words, std::cin, out, err, ControlTarget::AdsDemo);
    }
    std::optional<std::filesystem::path> shots;
    AdsDemo::Options options;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // An option that is the last word has no value and fails both tests, so it ends in the
        // usage message with exit code 2.
        if (words[i] == "--shots" && i + 1 < words.size()) {
            shots = std::filesystem::path(std::string(words[++i]));
        } else if (words[i] == "--seed" && i + 1 < words.size()) {
            const auto seed = wholeNumber(words[++i], 0, UINT32_MAX);
            if (!seed) {
                err << "territory ads-demo: --seed takes a whole number\n";
                return 2;
            }
            options.seed = static_cast<std::uint32_t>(*seed);
        } else {
            err << "territory ads-demo: unexpected argument " << words[i]
                << "\nusage: territory ads-demo [--shots DIR] [--seed S] | --control [--size WxH] [--seed S] [--ad-fill F]\n";
            return 2;
        }
    }
    // Decided before a window is opened, so the pictures need no display.
    if (shots) return writeShots(*shots, options.seed, out, err);
    std::unique_ptr<SdlWindow> window;
    // Only opening the window is inside the try; an exception from the running demo is not
    // reported as a missing display.
    try {
        window = std::make_unique<SdlWindow>();
    } catch (const std::exception& e) {
        err << "territory ads-demo: the demo needs a display to open its window on (" << e.what()
            << "); --shots DIR draws its ads headless\n";
        return 1;
    }
    return runWindow(*window, std::move(options));
}

}  // namespace territory
