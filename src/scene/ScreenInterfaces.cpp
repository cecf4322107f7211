/*
 * Turns panel and popup kinds into their names with one switch for each enum, and falls back to
 * the bare number for a value without a name.
 */
#include "scene/ScreenInterfaces.h"

namespace territory {

std::string toString(PanelType type) {
    switch (type) {
        case PanelType::MainMenu: return "MainMenu";
        case PanelType::Shop: return "Shop";
        case PanelType::Battle: return "Battle";
        case PanelType::Settings: return "Settings";
        case PanelType::BoostInfo: return "BoostInfo";
        case PanelType::TerritoryEffect: return "TerritoryEffect";
        case PanelType::GameOver: return "GameOver";
    }
    // The values have gaps, so a cast from 3 matches no case and gives "3".
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string toString(PopupType type) {
    switch (type) {
        case PopupType::None: return "None";
        case PopupType::ExitBattle: return "ExitBattle";
        case PopupType::NoMoney: return "NoMoney";
        case PopupType::NoMoneyWithAds: return "NoMoneyWithAds";
        case PopupType::VideoRewardFail: return "VideoRewardFail";
        case PopupType::Notification: return "Notification";
    }
    // Likewise, 1 is no popup and gives "1".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace territory
