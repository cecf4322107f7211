// The battle driver's values the studio can change on the game server without a release (remote
// configuration). Each lookup falls back to the value the game ships with when the online layer has
// no such value (offline runs before the defaults are registered, tests without it) or when the
// server's value makes no sense.
#pragma once

namespace territory::RemoteTuning {

// Seconds between two interstitials after results and rematches (0 to one hour).
float InterstitialInterval(float shipped);
// The factor of a win's or a loss's extra reward (a watched video's), applied to the level's reward
// in place of the level's own factor (0 to 10).
float BonusRewardFactor(float shipped);

}  // namespace territory::RemoteTuning
