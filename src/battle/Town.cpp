/*
 * Runs a town's garrison from production to capture. inputUnits gathers the frame's deliveries per
 * player in unitInputs; resolveIncomingUnits adds production, then plays each delivery against the
 * garrison and calls changePlayer when one matches or exceeds it. A change of owner ends the
 * town's order and boost, updates both owners' town lists and refreshes the view. Drawing goes
 * through the view, which starts headless, so the rules run the same without graphics.
 */
#include "battle/Town.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/BattleContext.h"
#include "battle/Boost.h"
#include "battle/Player.h"
#include "battle/TownAADef.h"
#include "geometry/Polygon.h"
#include "world/GameNums.h"

namespace territory {

Town::Town(BattleContext& game) : view(std::make_unique<HeadlessTownView>()), game_(game) {}

Town::~Town() = default;

void Town::init(const Polygon& poly, Player& owner, float townScale, std::unique_ptr<ITownView> the_view) {
    player = &owner;
    scale = townScale;
    contour = poly.verts;
    center = poly.center;
    // Adds the centre to the node's existing position and keeps its depth, so a second init would
    // shift the town again.
    nodePosition = float3(nodePosition.xy() + center, nodePosition.z);
    if (the_view) view = std::move(the_view);
    SetUnits_visual(units);
}

bool Town::isNeutral() const { return player == &Player::defaultPlayer(); }

bool Town::hasBoost(BoostType type) const { return temporaryEffect && temporaryEffect->GetBoostType() == type; }

float Town::effectiveLimit() const {
    const GameNums& k = GameNums::Instance();
    float limit = maxUnits;
    if (permanentEffect == TerritoryEffectType::InfiniteProduction) limit = k.max_possible_units;
    if (permanentEffect == TerritoryEffectType::IncreasedLimits) limit = maxUnits * k.increased_limit_k;
    // The neutral cut comes after the effect: with maxUnits 50 and no effect, a neutral town stops
    // producing at 10.
    return isNeutral() ? limit * 0.2f : limit;
}

float Town::effectiveRate() const {
    const GameNums& k = GameNums::Instance();
    float rate = generationRate;
    if (permanentEffect == TerritoryEffectType::IncreasedLimits) rate = generationRate * k.increased_gen_rate_k;
    return isNeutral() ? rate * 0.5f : rate;
}

void Town::inputUnits(Player& unit_owner, float count) {
    auto entry = std::find_if(unitInputs.begin(), unitInputs.end(), [&](const auto& e) { return e.first == &unit_owner; });
    // The entry is made even when the shield then turns the units away, so that player keeps its
    // place in the order for later deliveries.
    if (entry == unitInputs.end()) {
        unitInputs.emplace_back(&unit_owner, 0.0f);
        entry = std::prev(unitInputs.end());
    }
    // The owner's own reinforcements pass through the shield.
    if (&unit_owner != player && hasBoost(BoostType::Shield)) {
        temporaryEffect->PlayHitAnimation();
        return;
    }
    entry->second += count;
    view->PlayIconScaleAnimation();
    if (unit_owner.type() == PlayerType::USER) {
        if (!player || player->type() != PlayerType::USER) game_.vibration->Vibrate(VibrationType::MediumImpact);
        if (!game_.sound->IsPlaying(SoundType::UnitIn) && !game_.sound->IsPlaying(SoundType::TerritoryTakeover)) {
            game_.sound->PlaySound(SoundType::UnitIn);
        }
    }
}

void Town::resolveIncomingUnits() {
    const float limit = effectiveLimit();
    // Production stops exactly at the limit but never cuts a garrison that deliveries have raised
    // above it.
    if (units < limit) units = std::min(limit, units + effectiveRate() * game_.frameTime());

    // Entries are never added while resolving, so walking by index is walking the snapshot.
    for (std::size_t i = 0; i < unitInputs.size(); ++i) {
        Player* p = unitInputs[i].first;
        const float x = unitInputs[i].second;
        unitInputs[i].second = 0;
        // A player that delivered nothing this frame contests nothing: without this, a stale entry
        // would take an emptied town for free.
        if (x == 0) continue;
        // Garrison and owner are read afresh for each entry, so deliveries fight in turn. If A
        // holds 10 and B brings 15, B takes the town with 5; C's 8 then beat those 5 and C holds
        // it with 3. An equal delivery also captures, leaving 0 units.
        const float g = units;
        if (p == player) {
            units = g + x;
        } else if (x < g) {
            units = g - x;
        } else {
            changePlayer(*p, x - g, false);
            game_.vfx->PlayTownCapture(*this);
        }
    }
    SetUnits_visual(units);
}

void Town::changePlayer(Player& newOwner, float new_units, bool no_effects) {
    // The local copy keeps the order alive while abort() runs, even if activeAction is cleared
    // meanwhile.
    if (std::shared_ptr<IGameAction> order = activeAction) {
        order->abort();
        activeAction.reset();
    }
    if (IBoost* boost = temporaryEffect) {
        boost->Stop();
        temporaryEffect = nullptr;
    }
    Player* old = player;
    if (!no_effects) {
        // Losing a town is checked first; captures between other sides don't vibrate, though the
        // sound still plays.
        if (old && old->type() == PlayerType::USER) {
            game_.vibration->Vibrate(VibrationType::Failure);
        } else if (newOwner.type() == PlayerType::USER) {
            game_.vibration->Vibrate(VibrationType::Success);
        }
        game_.sound->PlaySound(SoundType::TerritoryTakeover);
    }
    Player& neutral = Player::defaultPlayer();
    // The shared neutral player keeps no town list, so it is skipped both when losing and when
    // gaining a town.
    if (old && old != &neutral) std::erase(old->ownedTowns, this);
    player = &newOwner;
    if (&newOwner != &neutral) newOwner.ownedTowns.push_back(this);
    // Zero is a real garrison, left by an equal delivery; only a negative count keeps the present
    // units.
    if (new_units >= 0) units = new_units;
    if (&newOwner != &neutral) view->ChangeState(false);
    SetUnits_visual(units);
    view->SetOutlineColor(newOwner.color_detail);
    if (!newOwner.icon_image.texture.empty()) view->ChangeIcon(newOwner.icon_image);
    game_.driver->TownsDirty();
}

void Town::SetUnits_visual(float count) {
    if (!player) return;
    if (!isNeutral()) {
        // A town with no limit at all is drawn full.
        const float t = maxUnits > 0 ? std::clamp(count / maxUnits, 0.0f, 1.0f) : 1.0f;
        Color fill = player->color_faint + (player->color_main - player->color_faint) * t;
        fill.a = 1;
        view->SetFillColor(fill);
    }
    // Garrisons far beyond any real battle still get a label, not an out-of-range conversion.
    const double shown = std::clamp(std::trunc(static_cast<double>(count)), -9.0e18, 9.0e18);
    // Clamping lets NaN through, and converting NaN to an integer is undefined, so it is shown as
    // 0.
    view->ChangeUnitsCount(std::isnan(shown) ? 0 : static_cast<long long>(shown));
}

void Town::SetArrow(float2 pos) {
    if (!view->IsArrowEnabled()) view->EnableArrow(true);
    // The view takes the arrow's tip as an offset from the town's centre.
    view->SetArrow(pos - center);
}

void Town::HideArrow() { view->EnableArrow(false); }

void Town::PlayPressAnimation() { view->PlayPressAnimation(); }

void Town::PlayReleaseAnimation() { view->PlayReleaseAnimation(); }

void Town::Highlight(bool enabled) {
    view->Highlight(enabled);
    if (temporaryEffect) temporaryEffect->Highlight(enabled);
}

void Town::SetEffect(TerritoryEffectType type) {
    // Setting the same effect again leaves a running passive ability undisturbed; any real change
    // stops the old ability before the new one is chosen.
    if (type == permanentEffect) return;
    permanentEffect = type;
    passiveAbility.stop();
    const char* material = nullptr;
    switch (type) {
        case TerritoryEffectType::None:
            view->SetEffectLayer(false, std::nullopt);
            return;
        case TerritoryEffectType::IncreasedLimits: material = "IncProd"; break;
        case TerritoryEffectType::FastAttack: material = "FastAtt"; break;
        case TerritoryEffectType::InfiniteProduction: material = "NoLim"; break;
        case TerritoryEffectType::AirDefenseSystem:
            passiveAbility.start(std::make_shared<TownAADef>(game_, *this));
            material = "AADef";
            break;
    }
    // A type without a case above still turns the layer on, but with no material.
    if (!material) {
        view->SetEffectLayer(true, std::nullopt);
        return;
    }
    view->SetEffectLayer(true, std::string(material));
}

void Town::setVisible(bool on) {
    visible = on;
    if (view) view->SetVisible(on);
}

void Town::remove() {
    if (view) view->Destroy();
    visible = false;
}

std::string Town::text() const {
    return "Town " + positionText(center) + " of " + std::string(toString(player ? player->type() : PlayerType::NONE));
}

std::string positionText(float2 pos) {
    char text[64];
    // snprintf cuts the text to 63 characters, so huge coordinates are shortened instead of
    // overrunning the buffer.
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(pos.x), static_cast<double>(pos.y));
    return text;
}

}  // namespace territory
