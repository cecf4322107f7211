// Small enumerations and value records shared by the world, the battle and the player's progress.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Vec.h"

namespace territory {

// What kind of seat a side of a battle is.
enum class PlayerType : std::int32_t {
    NONE = 0,
    NEUTRAL = 1,
    OBSERVER = 2,
    USER = 3,
    HUMAN0 = 10,
    HUMAN1 = 11,
    HUMAN2 = 12,
    HUMAN3 = 13,
    AI_DEFAULT = 20,
    AI_PASSIVE = 21,
    AI_AGGRESSIVE = 22,
    AI_LATE = 23,
    AI_DEFENSIVE = 24,
    AI_COUNTER = 25,
};

// The name of a player type as it is logged; "" for a value outside the enumeration.
std::string_view toString(PlayerType type);
// Whether the integer is one of the PlayerType values.
bool isPlayerType(std::int32_t value);

// A town's permanent territory effect.
enum class TerritoryEffectType : std::int32_t {
    None = 0,
    IncreasedLimits = 1,
    FastAttack = 2,
    InfiniteProduction = 3,
    AirDefenseSystem = 4,
};

// The boosts a user can play in a battle, as flags (a level's set of allowed boosts).
enum class BoostType : std::uint8_t {
    None = 0,
    Shield = 2,
    Parachute = 4,
    Cage = 8,
    All = 14,
};
constexpr BoostType operator|(BoostType a, BoostType b) {
    return static_cast<BoostType>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
// The name of a boost type as logs, traces and the control interface write it ("Shield", "None",
// "All"); "" for a value that names no type (a mix of flags).
std::string_view toString(BoostType type);

constexpr bool hasFlag(BoostType set, BoostType flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) == static_cast<std::uint8_t>(flag) &&
           flag != BoostType::None;
}

// The kinds of customisation item a level can award.
enum class ItemType : std::int32_t { None = 0, Skin = 1, Unit = 2, Map = 3 };

// The reward a level carries.
struct LevelItem {
    ItemType itemType = ItemType::None;
    int itemId = 0;
    friend bool operator==(const LevelItem&, const LevelItem&) = default;
};

// A side's colour scheme: the main colour and its light and dark shades.
struct ColorPack {
    Color main;
    Color faint;
    Color detail;
};

}  // namespace territory
