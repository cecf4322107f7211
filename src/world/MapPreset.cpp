#include "world/MapPreset.h"

#include <cstddef>

namespace territory {
namespace {

// The generator asks for one child per region it made, so the index may run past the listed
// children; those regions get a fresh default record that is not added to the list.
template <class Record>
Record entryOrDefault(const std::vector<Record>& entries, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= entries.size()) return Record{};
    return entries[static_cast<std::size_t>(i)];
}

PlayerPreset castMember(PlayerType type, const char* name, float2 corner, const char* icon, const char* unit) {
    PlayerPreset p;
    p.type = type;
    p.name = name;
    p.icon = icon;
    p.unit = unit;
    p.corner = corner;
    return p;
}

}  // namespace

TownPreset LevelPreset::getTown(int i) const { return entryOrDefault(towns, i); }

LevelPreset PackPreset::getLevel(int i) const { return entryOrDefault(levels, i); }

const PlayerPreset* PackPreset::getPlayer(const std::string& name) const {
    for (const PlayerPreset& p : players) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

std::vector<PlayerPreset> PackPreset::defaultPlayers() {
    // The user starts in the lower left; the two computer sides face it from the top corners.
    return {
        castMember(PlayerType::USER, "USER", {-1, -1}, "Smal=Knight", "Property=4"),
        castMember(PlayerType::AI_DEFAULT, "AI_1", {1, 1}, "Smal=Indian", "Property=2"),
        castMember(PlayerType::AI_DEFAULT, "AI_2", {-1, 1}, "Smal=Mummy", "Property=3"),
    };
}

PackPreset EntirePreset::getPack(int i) const { return entryOrDefault(packs, i); }

std::vector<PackPreset> EntirePreset::defaultPacks() {
    std::vector<PackPreset> result(2);
    result[0].biom = "meadows";
    result[1].biom = "desert";
    return result;
}

}  // namespace territory
