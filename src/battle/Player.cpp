/*
 * Implements a side of the battle: its pictures, its controller and the test for having lost.
 * Calls to start or process the controls pass straight to the controller and do nothing while
 * there is none. The neutral side is built on first request and shared from then on.
 */
#include "battle/Player.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/Town.h"
#include "battle/Unit.h"
#include "engine/Log.h"

namespace territory {

const char* toString(PlayerState state) {
    switch (state) {
        case PlayerState::NONE: return "NONE";
        case PlayerState::IN_GAME: return "IN_GAME";
        case PlayerState::WON: return "WON";
        case PlayerState::LOST: return "LOST";
    }
    // Reached by a value outside the enum, such as one cast from a number.
    return "NONE";
}

Player::Player(std::optional<PlayerData> pd, const ColorPack& colors)
    : icon_image{"icon_empty", "", 0}, color_main(colors.main), color_faint(colors.faint),
      color_detail(colors.detail), data(std::move(pd)) {}

Player::~Player() = default;

void Player::setType(PlayerType t) {
    if (data) data->type = t;
}

const std::string& Player::name() const {
    // A static empty string, so the returned reference stays valid when there is no data.
    static const std::string none;
    return data ? data->name : none;
}

void Player::setUp(BattleContext& game) {
    icon_image = Sprite{data ? data->icon : "", "", 0};
    unit_image = Sprite{data ? data->unit : "", "units", 1};
    if (game.controllers) {
        game.controllers->setPlayerController(game, *this);
    } else {
        // A game without a controller source still gets a side that can be started and processed.
        EmptyPlayerController::install(*this);
    }
}

void Player::startControlls() {
    if (controller) controller->onStart();
}

void Player::processControlls() {
    if (controller) controller->processControlls();
}

void Player::updateState() {
    // Both must be empty: a side without towns but with one unit still walking stays in, as that
    // unit may yet take a town.
    if (ownedTowns.empty() && ownedUnits.empty()) state = PlayerState::LOST;
}

bool Player::owns(const Town* town) const { return town && town->player == this; }

Player& Player::defaultPlayer() {
    // Built once and never deleted, so towns can still refer to it while the process shuts down.
    static Player* neutral = [] {
        // The neutral side is grey in all three shades and acts through the empty controller.
        const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
        auto* p = new Player(PlayerData{}, ColorPack{grey, grey, grey});
        p->icon_image = Sprite{"", "", 0};
        p->unit_image = Sprite{"", "units", 1};
        Log::info("EmptyPlayerControler used!");
        EmptyPlayerController::install(*p);
        return p;
    }();
    return *neutral;
}

}  // namespace territory
