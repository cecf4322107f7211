// The feedback seam for sound and touch: the rules ask for a sound or a vibration through these
// interfaces and never depend on the answer. Headless runs plug in the quiet implementations; the
// audio layer plugs in the real ones.
#pragma once

namespace territory {

// Every sound the game plays, by the name its sound catalogue knows it under.
enum class SoundType : int {
    MainTheme = 0, BattleTheme = 1, Click = 2, Tab = 3, Toggle = 4, ShopOpen = 5, Buying = 6, Tap = 7,
    Dialog = 8, CoinsFly = 9, Win = 10, Lose = 11, Gift = 12, BattleStart = 13, TerritorySelect = 14,
    UnitOut = 15, UnitIn = 16, TerritoryTakeover = 17, Boost = 18, Shield = 19, Cage = 20,
    forest_loop = 21, between_screen = 22, space_loop = 23, Boom = 24, coin_appear = 25,
    fighting_loop = 26, who_are_you = 27, TutorialComplete = 28, done = 29,
};

// The kinds of vibration the game asks for.
enum class VibrationType : int {
    Default = 0, Warning = 1, Failure = 2, Success = 3, Selection = 4, LightImpact = 5,
    MediumImpact = 6, HeavyImpact = 7,
};

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void PlaySound(SoundType type) = 0;
    virtual bool IsPlaying(SoundType type) const = 0;
};

class IVibrator {
public:
    virtual ~IVibrator() = default;
    virtual void Vibrate(VibrationType type) = 0;
};

// Plays nothing; no sound is ever playing.
class QuietSoundPlayer final : public ISoundPlayer {
public:
    void PlaySound(SoundType) override {}
    bool IsPlaying(SoundType) const override { return false; }
};

// Never vibrates.
class QuietVibrator final : public IVibrator {
public:
    void Vibrate(VibrationType) override {}
};

}  // namespace territory
