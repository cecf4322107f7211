// The battle driver with recording screens and services: a small world of two packs, the fakes the
// driver drives, and a fixture that runs its frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "battle/Player.h"
#include "battle/TerritoryEffects.h"
#include "battle/Town.h"
#include "engine/FrameLoop.h"
#include "meta/LevelUpItemsManager.h"
#include "meta/UserDataManager.h"
#include "presentation/AssetsManager.h"
#include "presentation/ColorSelector.h"
#include "presentation/RegionView.h"
#include "scene/GameMain.h"
#include "support/TempDataFolder.h"
#include "support/WorldPresets.h"
#include "world/GameNums.h"
#include "world/GameScene.h"

namespace territory::test {


struct FakeMenu final : IMainMenu {
    int shown = 0, hidden = 0;
    void ShowMenuPanel() override { ++shown; }
    void HideMenuPanel() override { ++hidden; }
};

struct FakeBattleScreen final : IBattleScreen {
    UiAction close;
    bool shown = false;
    std::vector<BoostUIData> boosts;
    std::vector<std::pair<BoostType, int>> updates;
    bool boostRow = false;
    void Init(std::vector<BoostUIData> datas, UiAction closeClick) override {
        boosts = std::move(datas);
        boostRow = !boosts.empty();
        close = std::move(closeClick);
    }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    CanvasArea clickableArea() const override { return {{0, -80}, {1000, 1500}}; }
    void ActiveBoostsElement(bool active) override { boostRow = active; }
    void UpdateBoostItem(BoostType type, int count) override { updates.emplace_back(type, count); }
    float2 parachuteBoostStartPos() const override { return {0, -860}; }
};

struct FakeGameOver final : IGameOverScreen {
    struct Shown {
        bool isWon, hasVideo;
        int reward, rewardWithAds;
        std::function<void(bool)> onContinue;
        UiAction onVideo, onRematch;
    };
    std::vector<Shown> shows;
    std::optional<Offer> item;
    int videoCompletes = 0;
    void ShowGameOver(bool isWon, bool hasVideo, int reward, int rewardWithAds, std::function<void(bool)> c,
                      UiAction v, UiAction r) override {
        shows.push_back({isWon, hasVideo, reward, rewardWithAds, std::move(c), std::move(v), std::move(r)});
    }
    void SetCastomisationUnlockByLevel(std::optional<Offer> offer) override { item = std::move(offer); }
    void Hide(UiAction done) override {
        if (done) done();
    }
    void VideoRewardComplete() override { ++videoCompletes; }
};

struct FakeHand final : IHintHand {
    std::vector<std::pair<float2, float2>> hands;
    int hides = 0;
    bool shown = true;
    void ShowHand(float2 start, float2 end) override { hands.emplace_back(start, end); }
    void HideHand() override { ++hides; }
    void SetShown(bool s) override { shown = s; }
};

struct FakeIntro final : ITerritoryEffectIntro {
    std::vector<const TerritiryEffectSO*> effects;
    UiAction close;
    int shows = 0;
    void Init(std::vector<const TerritiryEffectSO*> e, Sprite, UiAction c) override {
        effects = std::move(e);
        close = std::move(c);
    }
    void Show() override { ++shows; }
};

// Popups that close at once: the hide callback runs immediately.
struct FakePopups final : IPopups {
    PopupType open = PopupType::None;
    UiAction main, right, close, settings;
    void ShowPopup(PopupType type, UiAction m, UiAction r, UiAction c) override {
        if (open != PopupType::None) return;
        open = type;
        main = std::move(m), right = std::move(r), close = std::move(c);
    }
    void ShowBattleExitPopup(UiAction m, UiAction r, UiAction c, UiAction s) override {
        ShowPopup(PopupType::ExitBattle, std::move(m), std::move(r), std::move(c));
        settings = std::move(s);
    }
    void HideActivePopup(UiAction done) override {
        if (open == PopupType::None) return;
        open = PopupType::None;
        if (done) done();
    }
    bool IsAnyPopupActive() const override { return open != PopupType::None; }
    PopupType GetCurrentOpenPopup() const override { return open; }
};

// Ads that report back at once, or, when held, only when the test lets them finish. Like the real
// placement, no video is ready while one is on screen; a video skipped (skip()) never reports back.
struct FakeAds final : IRewardedAd, IInterstitialAd {
    bool ready = false;
    bool completes = true;
    bool held = false;
    bool videoOnScreen = false;
    int rewardedShown = 0, interstitials = 0;
    std::function<void()> finish;
    bool IsReady() const override { return ready && !videoOnScreen; }
    void ShowAd(std::function<void(bool)> done) override {
        ++rewardedShown;
        videoOnScreen = true;
        finish = [this, done] {
            videoOnScreen = false;
            done(completes);
        };
        if (!held) finish();
    }
    void skip() {
        videoOnScreen = false;
        finish = nullptr;
    }
    void ShowAd(std::function<void()> closed) override {
        ++interstitials;
        finish = [closed] {
            if (closed) closed();
        };
        if (!held) finish();
    }
};

// A banner that records whether it shows.
struct FakeBanner final : IBannerAd {
    bool shown = false;
    int shifts = 0;
    void ShowBanner() override { shown = true; }
    void HideBanner() override { shown = false; }
    void SetLoadedHandler(std::function<void()>) override {}
    void ShiftItems() override { ++shifts; }
};

// Two packs of two levels; every level a user and two computers on six towns; level 1 rewards an item.
inline EntirePreset world() {
    EntirePreset preset = test::squareWorld({2, 2}, 6);
    preset.packs[0].levels[1].item_reward = {ItemType::Skin, 2};
    // The first level allows every boost, the second only the shield.
    preset.packs[0].levels[0].availableBoosts = BoostType::All;
    preset.packs[0].levels[1].availableBoosts = BoostType::Shield;
    // Only the second level is a tutorial level (aiming a boost pauses it).
    for (auto& pack : preset.packs) {
        for (auto& level : pack.levels) level.isTutorial = false;
    }
    preset.packs[0].levels[1].isTutorial = true;
    return preset;
}

class GameMainFlow : public testing::Test {
protected:
    GameMainFlow() {
        game.Init(&preset);
        game.screens = {&menu, &battle, &gameOver, &hand, &intro, &popups, nullptr, nullptr};
        game.rewarded = &ads;
        game.interstitial = &ads;
        game.banner = &banner;
        users.SetUserLevel(0);
        CastomisationItemSO skin;
        skin.id = 2;
        assets.skinDatas = {CastomisationItemSO{}, skin};
    }

    void run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) loop.runFrame();
    }
    // Starts the user's level and runs through the zoom into the running match.
    void startRunning() {
        game.StartMatch();
        run(GameNums::Instance().level_camera_zoom_time + 0.1f);
        ASSERT_EQ(game.phase(), GameMain::Phase::Running);
    }
    float zoom() const { return GameNums::Instance().level_camera_zoom_time; }

    test::TempDataFolder data;
    UserDataManager users{false};
    AssetsManager assets;
    LevelUpItemsManager items;
    TeritoryEffectManager effects{{{TerritoryEffectType::IncreasedLimits, "Rich Land", "Holds more.", 0, {}}}};
    EntirePreset preset = world();
    FrameLoop loop;
    GameMain game{loop, {540, 960}};
    FakeMenu menu;
    FakeBattleScreen battle;
    FakeGameOver gameOver;
    FakeHand hand;
    FakeIntro intro;
    FakePopups popups;
    FakeAds ads;
    FakeBanner banner;
};

}  // namespace territory::test
