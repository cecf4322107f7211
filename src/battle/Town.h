// A capturable region with its garrison: production up to a limit, the deliveries of the frame
// resolved against the garrison in first-delivery order, and the change of owner.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/Actions.h"
#include "battle/BattleFeedback.h"
#include "engine/Vec.h"
#include "world/GameTypes.h"

namespace territory {

class BattleContext;
class IBoost;
class Player;
class Polygon;

class Town : public IActionHolder {
public:
    explicit Town(BattleContext& game);
    Town(const Town&) = delete;
    Town& operator=(const Town&) = delete;
    ~Town() override;

    std::unique_ptr<ITownView> view;
    Player* player = nullptr;
    float2 center;
    std::vector<float2> contour;
    float scale = 1;
    float units = 0;
    float maxUnits = 0;
    float generationRate = 0;
    IBoost* temporaryEffect = nullptr;  // owned by the boost manager
    TerritoryEffectType permanentEffect = TerritoryEffectType::None;
    AbilitySlot passiveAbility;
    // Units delivered this frame per player, in the order each player first delivered here.
    std::vector<std::pair<Player*, float>> unitInputs;
    // The scene node's position (world, with depth) and whether the town is shown.
    float3 nodePosition;
    bool visible = true;

    // Sets owner, size and outline from the region; moves the node by the region's centre.
    void init(const Polygon& poly, Player& owner, float townScale, std::unique_ptr<ITownView> the_view);
    // Books units delivered by unit_owner this frame.
    void inputUnits(Player& unit_owner, float count);
    // Production of the frame, then the frame's deliveries against the garrison.
    void resolveIncomingUnits();
    // Hands the town to another player; new_units >= 0 replaces the garrison.
    void changePlayer(Player& newOwner, float new_units = -1, bool no_effects = false);
    // Refreshes the fill colour and the garrison label.
    void SetUnits_visual(float count);
    // Shows the drag arrow (when hidden) reaching from the centre to pos; BAD_FLOAT2 hides it.
    void SetArrow(float2 pos);
    void HideArrow();
    // The region's press and release animations: the town joins or leaves the drag selection.
    void PlayPressAnimation();
    void PlayReleaseAnimation();
    void Highlight(bool enabled = true);
    // Installs a permanent territory effect.
    void SetEffect(TerritoryEffectType type);
    // Shows or hides the town and its view.
    void setVisible(bool on);
    // Destroys the view and the town (scene teardown).
    void remove();

    // The garrison limit and production per second in effect now (effect and neutral rules).
    float effectiveLimit() const;
    float effectiveRate() const;
    bool isNeutral() const;
    // Whether a boost of that kind acts on the town now.
    bool hasBoost(BoostType type) const;

    BattleContext& game() const { return game_; }

    // The town as the logs write it: "Town (x, y)" at its centre, then its owner's type.
    std::string text() const;

private:
    BattleContext& game_;
};

// A map position as the logs write it: "(x, y)" with two decimals.
std::string positionText(float2 pos);

}  // namespace territory
