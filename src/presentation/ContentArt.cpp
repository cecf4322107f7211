/*
 * Turns a picture's name and group into a painted image, and lists the names that can be asked
 * for. make picks painters by group and returns the first result it gets, so the order of the
 * attempts decides who owns a name. knownNames paints nothing: it assembles name and group pairs
 * from the tables below and the caller's bioms. A name added to a table therefore also needs a
 * painter that make reaches under the same group.
 */
#include "presentation/ContentArt.h"

#include <algorithm>

namespace territory::ContentArt {
namespace {

// The animals of the shipped casts: each has a player icon "icon_<animal>" and a unit "unit_<animal>".
constexpr std::string_view kAnimals[] = {"knight", "hedgehog", "owl",   "hare",       "jackal", "scorpion", "camel",
                                         "walrus", "fox",      "wolf",  "salamander", "boar",   "phoenix",  "toad",
                                         "heron",  "otter",    "eagle", "ram",        "lynx",   "bat"};
// These names are listed exactly as written, unlike the animals, which get a prefix.
constexpr std::string_view kDefaultIcons[] = {"Smal=Knight", "Smal=Indian", "Smal=Mummy"};
constexpr std::string_view kDefaultUnits[] = {"Property=2", "Property=3", "Property=4"};
constexpr std::string_view kSkins[] = {"skin_classic", "skin_crown",   "skin_knight",    "skin_viking",
                                       "skin_pirate",  "skin_samurai", "skin_pharaoh",   "skin_astronaut",
                                       "skin_wizard",  "skin_dragon",  "skin_robot",     "skin_emperor"};
constexpr std::string_view kUnitSkins[] = {"unit_soldier", "unit_archer", "unit_knight", "unit_cavalry",
                                           "unit_tank",    "unit_ninja",  "unit_robot",  "unit_zombie",
                                           "unit_alien",   "unit_dino",   "unit_ghost",  "unit_dragon"};
// Each entry is listed twice, plain and with "_icon" appended: "NoLim" and "NoLim_icon".
constexpr std::string_view kEffectLayers[] = {"IncProd", "FastAtt", "NoLim", "AADef"};
constexpr std::string_view kInterface[] = {"arrow",         "hint_hand",     "icon_lock",    "icon_unlock",
                                           "icon_complete", "particle_soft", "particle_ring"};
constexpr std::string_view kBoosts[] = {"boost_shield",         "boost_parachute",         "boost_cage",
                                        "boost_shield_outline", "boost_parachute_outline", "boost_cage_outline",
                                        "boost_shield_dome",    "boost_cage_bars"};
constexpr std::string_view kBuiltInBioms[] = {"meadows", "desert"};

}  // namespace

// A painter answers nullopt for a name it doesn't draw, which passes the name on to the next one.
// The last painter's answer is returned as it is, so an unknown name ends as nullopt.
std::optional<Image> make(const std::string& name, const std::string& group) {
    if (group == "units") return paintUnit(name);
    if (group == "terrain") {
        // Regions drawn without a biome ask the terrain group for the plain land as well.
        if (auto ground = paintGround(name)) return ground;
        return paintTerrain(name);
    }
    // A group other than "units" and "terrain" has no painters, and its names don't fall back to
    // the ungrouped ones.
    if (!group.empty()) return std::nullopt;
    if (auto ground = paintGround(name)) return ground;
    if (auto layer = paintEffectLayer(name)) return layer;
    if (auto icon = paintEffectIcon(name)) return icon;
    if (auto picture = paintBoost(name)) return picture;
    if (auto picture = paintStory(name)) return picture;
    if (auto picture = paintInterface(name)) return picture;  // before icons: "icon_lock" is not a player icon
    return paintIcon(name);
}

std::vector<ArtName> knownNames(const std::vector<std::string>& bioms) {
    std::vector<ArtName> names;
    const auto add = [&names](std::string name, std::string group) {
        // Name and group are compared together, so "Water-01" stays once under "terrain" and once
        // without a group. Repeats are dropped: "unit_knight" comes from both the animals and the
        // unit skins but is listed once, at its first position.
        const bool known = std::any_of(names.begin(), names.end(), [&](const ArtName& n) {
            return n.name == name && n.group == group;
        });
        if (!known) names.push_back({std::move(name), std::move(group)});
    };
    // The built-in bioms follow the caller's, so they are listed even when bioms is empty; one the
    // caller also names adds nothing new.
    std::vector<std::string> allBioms(bioms);
    allBioms.insert(allBioms.end(), std::begin(kBuiltInBioms), std::end(kBuiltInBioms));
    for (const std::string& biom : allBioms) {
        // "desert" becomes "desert_main", "desert_bw" and "desert_bottom".
        for (const char* variant : {"_main", "_bw", "_bottom"}) add(biom + variant, "terrain");
    }
    // Listed under both groups because make tries paintGround for either.
    for (const char* ground : {"TerrainDefault", "Water-01"}) {
        add(ground, "terrain");
        add(ground, "");
    }
    for (const std::string_view animal : kAnimals) add("icon_" + std::string(animal), "");
    for (const std::string_view icon : kDefaultIcons) add(std::string(icon), "");
    for (const std::string_view skin : kSkins) add(std::string(skin), "");
    add("icon_empty", "");
    add("map_icon", "");
    // Unit pictures need the "units" group: without it make never reaches paintUnit.
    for (const std::string_view animal : kAnimals) add("unit_" + std::string(animal), "units");
    for (const std::string_view unit : kDefaultUnits) add(std::string(unit), "units");
    for (const std::string_view unit : kUnitSkins) add(std::string(unit), "units");
    for (const std::string_view layer : kEffectLayers) add(std::string(layer), "");
    for (const std::string_view layer : kEffectLayers) add(std::string(layer) + "_icon", "");
    for (const std::string_view picture : kInterface) add(std::string(picture), "");
    for (const std::string_view picture : kBoosts) add(std::string(picture), "");
    return names;
}

}  // namespace territory::ContentArt
