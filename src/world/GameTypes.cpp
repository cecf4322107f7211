/*
 * Turns the player and boost enumerations into their text names and tests raw integers against the
 * player values. The empty string is the answer for a value with no case, and the integer test
 * relies on that.
 */
#include "world/GameTypes.h"

namespace territory {

std::string_view toString(PlayerType type) {
    switch (type) {
        case PlayerType::NONE: return "NONE";
        case PlayerType::NEUTRAL: return "NEUTRAL";
        case PlayerType::OBSERVER: return "OBSERVER";
        case PlayerType::USER: return "USER";
        case PlayerType::HUMAN0: return "HUMAN0";
        case PlayerType::HUMAN1: return "HUMAN1";
        case PlayerType::HUMAN2: return "HUMAN2";
        case PlayerType::HUMAN3: return "HUMAN3";
        case PlayerType::AI_DEFAULT: return "AI_DEFAULT";
        case PlayerType::AI_PASSIVE: return "AI_PASSIVE";
        case PlayerType::AI_AGGRESSIVE: return "AI_AGGRESSIVE";
        case PlayerType::AI_LATE: return "AI_LATE";
        case PlayerType::AI_DEFENSIVE: return "AI_DEFENSIVE";
        case PlayerType::AI_COUNTER: return "AI_COUNTER";
    }
    return "";
}

std::string_view toString(BoostType type) {
    switch (type) {
        case BoostType::None: return "None";
        case BoostType::Shield: return "Shield";
        case BoostType::Parachute: return "Parachute";
        case BoostType::Cage: return "Cage";
        case BoostType::All: return "All";
    }
    return "";
}

// An enumerator added without a case in toString would be refused here, and so by the preset
// reader. For example, 14 matches no case, gives "" and yields false.
bool isPlayerType(std::int32_t value) { return !toString(static_cast<PlayerType>(value)).empty(); }

}  // namespace territory
