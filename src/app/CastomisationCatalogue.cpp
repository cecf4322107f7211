#include "app/CastomisationCatalogue.h"

namespace territory {
namespace {

// The skins and unit skins owned from the start are free; the rest climb from two wins' worth.
// Ad items are given for a rewarded video in the shop, and cost coins when a level offers them.
CastomisationItemSO skin(int id, int cost, int level, const char* name, const char* picture, bool ads = false) {
    return {id, cost, level, name, ads, {picture, "", 0}, {}, {}};
}

CastomisationItemSO unit(int id, int cost, int level, const char* name, const char* picture, bool ads = false) {
    return {id, cost, level, name, ads, {picture, "units", 0}, {}, {}};
}

// A map's icon is one shared picture tinted with its scheme: the main shade fills, the dark shade outlines.
CastomisationItemSO map(int id, int cost, int level, const char* name, Color fill, Color outline, bool ads = false) {
    return {id, cost, level, name, ads, {"map_icon", "", 0}, fill, outline};
}

}  // namespace

CastomisationCatalogue castomisationCatalogue() {
    CastomisationCatalogue c;
    c.skins = {
        skin(0, 0, 0, "Classic", "skin_classic"),
        skin(1, 0, 0, "Crown", "skin_crown"),
        skin(2, 1000, 2, "Knight", "skin_knight"),
        skin(3, 1500, 4, "Viking", "skin_viking"),
        skin(4, 2000, 5, "Pirate", "skin_pirate", true),
        skin(5, 2500, 7, "Samurai", "skin_samurai"),
        skin(6, 3000, 9, "Pharaoh", "skin_pharaoh"),
        skin(7, 3500, 12, "Astronaut", "skin_astronaut"),
        skin(8, 4000, 15, "Wizard", "skin_wizard", true),
        skin(9, 5000, 18, "Dragon", "skin_dragon"),
        skin(10, 6000, 22, "Robot", "skin_robot"),
        skin(11, 8000, 26, "Emperor", "skin_emperor"),
    };
    c.units = {
        unit(0, 0, 0, "Soldier", "unit_soldier"),
        unit(1, 800, 1, "Archer", "unit_archer"),
        unit(2, 1200, 3, "Knight", "unit_knight"),
        unit(3, 1600, 5, "Cavalry", "unit_cavalry"),
        unit(4, 2000, 6, "Tank", "unit_tank", true),
        unit(5, 2500, 8, "Ninja", "unit_ninja"),
        unit(6, 3000, 10, "Robot", "unit_robot"),
        unit(7, 3500, 13, "Zombie", "unit_zombie"),
        unit(8, 4000, 16, "Alien", "unit_alien", true),
        unit(9, 5000, 19, "Dino", "unit_dino"),
        unit(10, 6000, 23, "Ghost", "unit_ghost"),
        unit(11, 7500, 27, "Dragon", "unit_dragon"),
    };
    // Map k uses palette scheme k; the colours are that scheme's main and dark shades.
    c.maps = {
        map(0, 0, 0, "Blue", {0.29f, 0.36f, 1}, {0, 0.07f, 0.31f}),
        map(1, 600, 1, "Magenta", {0.92f, 0, 0.82f}, {0.26f, 0, 0.23f}),
        map(2, 900, 2, "Emerald", {0, 0.79f, 0.51f}, {0, 0.28f, 0.18f}),
        map(3, 1200, 3, "Red", {1, 0.215f, 0.215f}, {0.34f, 0, 0}),
        map(4, 1500, 5, "Orange", {1, 0.66f, 0}, {0.47f, 0.3f, 0}),
        map(5, 1800, 6, "Steel", {0.466f, 0.466f, 0.466f}, {0.15f, 0.15f, 0.15f}, true),
        map(6, 2100, 8, "Yellow", {0.98f, 1, 0}, {0.486f, 0.494f, 0}),
        map(7, 2500, 10, "Cyan", {0, 0.878f, 1}, {0, 0.192f, 0.372f}),
        map(8, 3000, 12, "Violet", {0.694f, 0.254f, 1}, {0.208f, 0, 0.306f}),
        map(9, 3500, 14, "Crimson", {1, 0.094f, 0.419f}, {0.349f, 0, 0.125f}, true),
        map(10, 4000, 17, "Lime", {0.086f, 0.925f, 0.168f}, {0, 0.313f, 0.031f}),
        map(11, 5000, 20, "Olive", {0.678f, 0.682f, 0.407f}, {0.313f, 0.317f, 0.09f}),
    };
    return c;
}

void fillCatalogue(AssetsManager& assets) {
    CastomisationCatalogue c = castomisationCatalogue();
    assets.skinDatas = std::move(c.skins);
    assets.unitDatas = std::move(c.units);
    assets.mapDatas = std::move(c.maps);
}

}  // namespace territory
