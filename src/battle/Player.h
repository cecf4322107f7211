// A side in one battle: its look, its description, its state in the match, its controller and what
// it owns now. The neutral side is one shared player that never takes part in the match.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/PlayerController.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"
#include "world/GameTypes.h"
#include "world/PlayerData.h"

namespace territory {

class BattleContext;
class Town;
class Unit;

enum class PlayerState : std::int32_t { NONE = 0, IN_GAME = 1, WON = 2, LOST = 3 };

// The name of a state as reports print it.
const char* toString(PlayerState state);

class Player {
public:
    explicit Player(std::optional<PlayerData> pd = PlayerData{}, const ColorPack& colors = {});
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player();

    Sprite icon_image;
    Sprite unit_image;
    Color color_main;
    Color color_faint;
    Color color_detail;
    std::optional<PlayerData> data;
    PlayerState state = PlayerState::NONE;
    std::unique_ptr<IPlayerController> controller;
    std::vector<Town*> ownedTowns;   // a set, kept in the order towns were gained
    std::vector<Unit*> ownedUnits;   // a set; each unit knows its slot (see UnitRegistry)

    // data.type, or NONE without data.
    PlayerType type() const { return data ? data->type : PlayerType::NONE; }
    // Writes data.type when there is data.
    void setType(PlayerType t);
    // Name of the side ("" without data).
    const std::string& name() const;

    // Takes the side's pictures from its description and asks the game for its controller.
    void setUp(BattleContext& game);
    void setController(std::unique_ptr<IPlayerController> c) { controller = std::move(c); }
    void startControlls();
    void processControlls();
    // A side that owns neither towns nor units has lost; it never comes back.
    void updateState();

    bool owns(const Town* town) const;

    // The neutral side, shared by the whole process.
    static Player& defaultPlayer();
};

}  // namespace territory
