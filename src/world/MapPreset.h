// The map preset: the description of the whole world the game ships with. The world holds packs,
// a pack holds levels and its cast of players, a level holds towns; every world, pack and level
// node says how its area is split into its children's regions. The map is generated from it.
#pragma once

#include <string>
#include <vector>

#include "engine/Vec.h"
#include "geometry/Utils.h"
#include "world/GameTypes.h"

namespace territory {

// How one node's area is split into the regions of its children (-1 = derived automatically).
struct GenerationPreset {
    int random_seed = 10133;
    bool use_contour_points = false;  // contour vertices seed the node's border (inactive) regions
    float center_gap = -1;            // inset within which seeds are placed
    float border_gap = -1;            // inset of the contour the child regions are fitted to
    float border_density = 0;         // jitter points per world unit of region edge; <= 0 = straight
    float2 border_noise{0, 0};        // jitter along and across an edge, fractions of its length
    int regions_number = 0;           // least number of child regions
    float min_dist = -1;              // least distance between seeds
    int max_tries = 100;              // consecutive sampling failures allowed
    float supra_scale = 5;            // enclosing-rectangle scale of the triangulation
    float2 sort_dir{0, 0};            // children ordered by ascending projection on it when not zero
    float edge_scale = 1;             // radial scale of each child region; 1 = none
    float edge_shift = 0;             // edge shift of each child region (times poly_edges_shift_common_k)
    float edge_round = 0;             // corner-rounding radius; 0 = sharp

    friend bool operator==(const GenerationPreset&, const GenerationPreset&) = default;
};

// Something a preset seed point can be read from and written to.
class IPosition {
public:
    virtual ~IPosition() = default;
    virtual float2 Position() const = 0;
    virtual void Position(float2 value) = 0;
    // Nothing of its own to compare; lets the records below compare field by field.
    bool operator==(const IPosition&) const = default;
};

// One member of a pack's cast.
struct PlayerPreset {
    PlayerType type = PlayerType::NONE;
    std::string name;
    std::string icon;  // icon texture
    std::string unit;  // unit texture (content group "units")
    float2 corner{-1, 0};  // direction of the player's home on a level

    friend bool operator==(const PlayerPreset&, const PlayerPreset&) = default;
};

// One town of a level.
struct TownPreset : IPosition {
    std::string fixed_owner;  // the level player owning it at the start; "" = none
    TerritoryEffectType effect = TerritoryEffectType::None;
    float starting_units = 10;
    float max_units = 100;
    float production_rate = 2;
    float2 position = Utils::BAD_FLOAT2;  // never read or written: towns are placed by the generator

    float2 Position() const override { return position; }
    void Position(float2 value) override { position = value; }
    friend bool operator==(const TownPreset&, const TownPreset&) = default;
};

// One level: one battle.
struct LevelPreset : IPosition {
    GenerationPreset generation_props;
    std::vector<std::string> players{"USER", "AI_1", "AI_2"};
    std::vector<TownPreset> towns = std::vector<TownPreset>(10);
    bool isTutorial = true;
    BoostType availableBoosts = BoostType::None;
    LevelItem item_reward;
    float2 position = Utils::BAD_FLOAT2;

    float2 Position() const override { return position; }
    void Position(float2 value) override { position = value; }
    friend bool operator==(const LevelPreset&, const LevelPreset&) = default;
    // towns[i], or a new default town past the end.
    TownPreset getTown(int i) const;
};

// One pack (country) of levels.
struct PackPreset : IPosition {
    GenerationPreset generation_props;
    std::vector<PlayerPreset> players = defaultPlayers();
    std::vector<LevelPreset> levels = std::vector<LevelPreset>(2);
    std::vector<int> palete_ids{0, 3, 1, 7, 4, 5, 9, 8, 6, 2, 11, 10};
    std::string biom;
    float3 color{0.5f, 0.5f, 0.5f};
    float2 position = Utils::BAD_FLOAT2;

    float2 Position() const override { return position; }
    void Position(float2 value) override { position = value; }
    friend bool operator==(const PackPreset&, const PackPreset&) = default;
    // levels[i], or a new default level past the end.
    LevelPreset getLevel(int i) const;
    // The first cast member with exactly that name, or null.
    const PlayerPreset* getPlayer(const std::string& name) const;
    // The default cast: "USER", "AI_1" and "AI_2".
    static std::vector<PlayerPreset> defaultPlayers();
};

// The whole world.
struct EntirePreset {
    GenerationPreset generation_props;
    std::vector<float2> contour{{0, 0}, {10, 0}, {10, 20}, {0, 20}};  // counter-clockwise
    std::vector<PackPreset> packs = defaultPacks();

    friend bool operator==(const EntirePreset&, const EntirePreset&) = default;

    // packs[i], or a new default pack past the end.
    PackPreset getPack(int i) const;
    // Two default packs, "meadows" and "desert".
    static std::vector<PackPreset> defaultPacks();
};

}  // namespace territory
