/*
 * Drives the ads demo in two ways: directly, by stepping it with pointer input, and through the
 * command line and the control interface. The fixture finds buttons by name among the elements
 * shown, taps their centres and counts 60 steps to a second, so waiting for an ad takes steps
 * rather than real time. The checks read the name of the current ad, which is empty when there is
 * none, and the status text.
 */
#include "app/AdsDemo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/ControlCommand.h"
#include "app/RunTerritory.h"
#include "engine/UiCanvas.h"
#include "screens/UiKit.h"
#include "services/ads/AdPlacements.h"
#include "services/ads/AdsUtility.h"

namespace territory {
namespace {

// The demo over a network that always fills at once, driven as the control interface would drive it.
class AdsDemoTest : public testing::Test {
protected:
    // Starts from the loaded settings and overrides the two that would bring chance and waiting
    // into the tests.
    static AdsDemo::Options options() {
        auto network = std::make_shared<adsdk::HouseAdsSettings>(adsdk::HouseAdsSettings::Load());
        network->fillRate = 1;
        network->latencySeconds = 0;
        return {std::uint32_t{2}, network, true};
    }

    // Adding 0.5 before the cast rounds to the nearest frame: 0.6 s gives 36 frames and 0.1 s
    // gives 6. However short the time, at least one frame runs.
    void run(float seconds) {
        const int frames = std::max(1, static_cast<int>(seconds * 60 + 0.5f));
        for (int i = 0; i < frames; ++i) demo.step(PointerInput{});
    }
    // The result points into elements, which the next call replaces, so it must be used before
    // shown is called again. It is null when no such element is shown.
    const ui::NamedElement* shown(std::string_view name) {
        elements = ui::shownNamedElements(demo.ui());
        return ui::findShown(elements, name);
    }
    // Press and release go to the demo in two separate steps, with beginFrame starting a new input
    // frame between them. A successful tap then runs another 36 frames, and this time counts
    // towards any ad it opened. An element that is absent or not interactable gives false without
    // a single step.
    bool tap(std::string_view name) {
        const ui::NamedElement* e = shown(name);
        if (e == nullptr || !e->interactable) return false;
        // The rect keeps its corner in x and y and its size in z and w, so half the size is added
        // to reach the centre.
        const float2 centre{e->rect.x + e->rect.z / 2, e->rect.y + e->rect.w / 2};
        PointerInput pointer;
        pointer.press(centre);
        demo.step(pointer);
        pointer.beginFrame();
        pointer.release(centre);
        demo.step(pointer);
        run(0.6f);
        return true;
    }
    bool statusSays(const std::string& line) {
        const ui::NamedElement* status = shown("Demo.Status");
        return status != nullptr && status->text.find(line) != std::string::npos;
    }

    AdsDemo demo{{540, 960}, options()};
    std::vector<ui::NamedElement> elements;
};

TEST_F(AdsDemoTest, EveryButtonShowsItsAd) {
    run(0.5f);
    EXPECT_EQ(demo.currentAd(), "banner") << "the demo's banner shows from the start";
    EXPECT_TRUE(statusSays("BannerLoaded"));
    // The value is copied because the element pointer does not outlast the next lookup. It is the
    // button's place while the banner shows, the reference for the moves below.
    const float restingY = shown("Demo.Banner")->rect.y;

    ASSERT_TRUE(tap("Demo.Interstitial"));
    EXPECT_EQ(demo.currentAd(), "interstitial");
    // A refused tap steps nothing, so this check uses up none of the countdown.
    EXPECT_FALSE(tap("Ad.Skip")) << "the countdown is not a button yet";
    run(5);
    ASSERT_TRUE(tap("Ad.Close"));
    EXPECT_EQ(demo.currentAd(), "banner");
    EXPECT_TRUE(statusSays("InterstitialClosed"));

    ASSERT_TRUE(tap("Demo.Rewarded"));
    EXPECT_EQ(demo.currentAd(), "rewarded");
    // No close button is tapped here: the rewarded ad has to end by itself within this time and
    // report its reward.
    run(17);
    EXPECT_EQ(demo.currentAd(), "banner");
    EXPECT_TRUE(statusSays("VideoAdRewardReceived True"));

    ASSERT_TRUE(tap("Demo.Banner"));
    EXPECT_EQ(demo.currentAd(), "");
    // Screen y grows downwards, so a larger value is a lower button.
    EXPECT_GT(shown("Demo.Banner")->rect.y, restingY) << "the buttons go back down without the banner";
    EXPECT_EQ(shown("Demo.Banner")->text, "Show banner");
    ASSERT_TRUE(tap("Demo.Banner"));
    EXPECT_EQ(demo.currentAd(), "banner");
    // Exact equality also requires the buttons to have finished moving within the 0.6 s that tap
    // runs.
    EXPECT_EQ(shown("Demo.Banner")->rect.y, restingY);

    demo.focusChanged(false);
    demo.focusChanged(true);
    run(0.1f);
    EXPECT_EQ(demo.currentAd(), "appopen");
}

TEST(AdsDemoCommand, BadArgumentsAreRefusedAndShotsAreWritten) {
    EXPECT_EQ(test::territory({"ads-demo", "--bogus"}).status, 2);
    EXPECT_EQ(test::territory({"ads-demo", "--seed", "x"}).status, 2);
    const auto dir = std::filesystem::temp_directory_path() / "territory-ads-demo-shots";
    // Cleared first, so that pictures left by an earlier run cannot satisfy the checks below.
    std::filesystem::remove_all(dir);
    const test::Outcome run = test::territory({"ads-demo", "--shots", dir.string(), "--seed", "4"});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* name : {"banner.png", "interstitial.png", "rewarded.png", "appopen.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    }
    std::filesystem::remove_all(dir);
}

// The demo through the control interface: the interstitial's countdown runs on the steps' seconds,
// and a demo has no towns to drag between.
TEST(AdsDemoCommand, TheControlInterfacePlaysTheDemo) {
    using json = nlohmann::json;
    ControlInterface demo(ControlInterface::AdsDemoRun{}, 540, 960, 3, 1.0f);
    const auto step = [&demo](const json& s) { return json::parse(demo.answer(s.dump())); };
    EXPECT_EQ(step({{"seconds", 1}})["ad"], "banner");
    json s = step({{"tap", "Demo.Interstitial"}});
    EXPECT_EQ(s["ad"], "interstitial");
    EXPECT_EQ(step({{"tap", "Ad.Skip"}})["error"], "Ad.Skip cannot be pressed now");
    step({{"seconds", 5}});
    s = step({{"tap", "Ad.Close"}});
    // contains is used because operator[] on a json object that is not const would insert the
    // missing key.
    EXPECT_FALSE(s.contains("error"));
    EXPECT_EQ(s["ad"], "banner");
    EXPECT_TRUE(step({{"drag", {{"from", {0}}, {"to", 1}}}}).contains("error"));
    EXPECT_TRUE(step({{"until", {{"phase", "menu"}}}}).contains("error"));
}

}  // namespace
}  // namespace territory
