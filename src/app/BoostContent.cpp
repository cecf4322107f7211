#include "app/BoostContent.h"

namespace territory {
namespace {

BoostSO boost(BoostType type, const char* title, const char* description, int cost, float duration,
              const char* picture, float2 visualOffset) {
    BoostSO data;
    data.boostType = type;
    data.title = title;
    data.description = description;
    data.LoadData(cost, duration);
    data.icon = Sprite{picture, "", 0};
    data.outline = Sprite{std::string(picture) + "_outline", "", 0};
    data.visualOffset = visualOffset;
    return data;
}

}  // namespace

// A win pays 500 coins and a loss 200: a shield or a cage costs about a loss, the drop (a whole
// army) about half a win. A shield holds long enough to break one or two attacks; the cage, which
// only stops sending, holds longer; the drop lands a wave about every half second.
std::vector<BoostSO> makeBoostDatas() {
    return {
        boost(BoostType::Shield, "Shield",
              "Covers one of your towns for a while: every enemy soldier that reaches it bounces off.", 150, 10.0f,
              "boost_shield", {0, 0.25f}),
        boost(BoostType::Parachute, "Paratroopers",
              "Drops ; of your soldiers onto any town: reinforce your own or storm an enemy's.", 250, 4.5f,
              "boost_parachute", {0, 0}),
        boost(BoostType::Cage, "Cage",
              "Locks an enemy town for a while: it cannot send a single soldier, though it still grows.", 200, 12.0f,
              "boost_cage", {0, 0.25f}),
    };
}

}  // namespace territory
