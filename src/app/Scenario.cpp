/*
 * Reads a scenario from JSON text and checks it completely, so that whoever receives the result
 * need not check it again for the rules enforced here. Small readers each take a JSON value and
 * its path in the document, and throw a ScenarioError naming that path at the first problem.
 * parseScenario calls them in order of dependence: players come first because towns name their
 * owners, and towns come before the orders and boosts that point at them by index. Keys that no
 * reader asks for are ignored. Orders and boosts end up sorted by time.
 */
#include "app/Scenario.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "geometry/Utils.h"

namespace territory {
namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ScenarioError("scenario: " + where + " " + what);
}

// The result refers into the document, which must outlive it. A key whose value is null counts as
// present and is left to the type check that follows.
const json& require(const json& obj, const std::string& where, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) fail(where + "." + key, "is missing");
    return *it;
}

// Null is returned only for an absent key; a key written as null is returned like any other value
// and then fails its type check.
const json* optional(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

float finiteNumber(const json& v, const std::string& where) {
    if (!v.is_number()) fail(where, "must be a number");
    const double d = v.get<double>();
    // The limit is checked while the value is still a double, since a number such as 1e39 does not
    // fit in a float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) fail(where, "must be a finite number");
    return static_cast<float>(d);
}

float nonNegative(const json& v, const std::string& where) {
    const float f = finiteNumber(v, where);
    if (f < 0) fail(where, "must not be negative");
    return f;
}

long long integer(const json& v, const std::string& where) {
    // A number written as 2.0 is stored as floating point and is refused, even though it is whole.
    if (!v.is_number_integer()) fail(where, "must be an integer");
    // Above the signed range the value would wrap and be reported as some other number.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
        fail(where, "is out of range (" + v.dump() + ")");
    }
    return v.get<long long>();
}

std::string string(const json& v, const std::string& where) {
    if (!v.is_string()) fail(where, "must be a string");
    return v.get<std::string>();
}

// Hands back the same value it checked, so the call can wrap a lookup.
const json& array(const json& v, const std::string& where) {
    if (!v.is_array()) fail(where, "must be a list");
    return v;
}

const json& object(const json& v, const std::string& where) {
    if (!v.is_object()) fail(where, "must be an object");
    return v;
}

float2 point(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2) fail(where, "must be a pair [x, y]");
    return {finiteNumber(v[0], where + "[0]"), finiteNumber(v[1], where + "[1]")};
}

ScenarioPlayer readPlayer(const json& v, const std::string& where) {
    object(v, where);
    ScenarioPlayer p;
    p.name = string(require(v, where, "name"), where + ".name");
    if (p.name.empty()) fail(where + ".name", "must not be empty (\"\" is the neutral side)");
    const long long type = integer(require(v, where, "type"), where + ".type");
    // The range is tested before the cast: 4294967296 would otherwise be cut to 0 and judged as
    // that type.
    if (type < INT32_MIN || type > INT32_MAX || !isPlayerType(static_cast<std::int32_t>(type))) {
        fail(where + ".type", "is not a player type (" + std::to_string(type) + ")");
    }
    p.type = static_cast<PlayerType>(type);
    return p;
}

// Needs the players already in the scenario, because the owner is looked up there.
ScenarioTown readTown(const json& v, const std::string& where, const Scenario& s) {
    object(v, where);
    ScenarioTown t;
    t.position = {finiteNumber(require(v, where, "x"), where + ".x"), finiteNumber(require(v, where, "y"), where + ".y")};
    t.owner = string(require(v, where, "owner"), where + ".owner");
    // An empty owner is the neutral side and skips the lookup.
    if (!t.owner.empty() && s.playerIndex(t.owner) < 0) fail(where + ".owner", "names no player (\"" + t.owner + "\")");
    t.units = nonNegative(require(v, where, "units"), where + ".units");
    t.max_units = nonNegative(require(v, where, "max_units"), where + ".max_units");
    t.production_rate = nonNegative(require(v, where, "production_rate"), where + ".production_rate");
    const long long effect = integer(require(v, where, "effect"), where + ".effect");
    if (effect < 0 || effect > static_cast<long long>(TerritoryEffectType::AirDefenseSystem)) {
        fail(where + ".effect", "is not a territory effect (0 to 4)");
    }
    t.effect = static_cast<TerritoryEffectType>(effect);
    if (const json* c = optional(v, "contour")) {
        array(*c, where + ".contour");
        std::vector<float2> points;
        for (std::size_t k = 0; k < c->size(); ++k) points.push_back(point((*c)[k], where + ".contour[" + std::to_string(k) + "]"));
        if (points.size() < 3) fail(where + ".contour", "needs at least three points");
        // The absolute value accepts either winding direction, and the negated comparison also
        // refuses an area that is not a number.
        if (!(std::fabs(Utils::area(points)) > 0)) fail(where + ".contour", "must enclose an area");
        t.contour = std::move(points);
    }
    return t;
}

// Only the number of towns is needed, as an order refers to them by their place in the list,
// counted from 0.
ScenarioOrder readOrder(const json& v, const std::string& where, std::size_t towns) {
    object(v, where);
    ScenarioOrder o;
    o.time = nonNegative(require(v, where, "time"), where + ".time");
    // Shared by both ends of the order; with 3 towns it accepts 0 to 2 and reports 3 under the key
    // it was asked for.
    const auto townIndex = [&](const char* key) {
        const long long i = integer(require(v, where, key), where + "." + key);
        if (i < 0 || i >= static_cast<long long>(towns)) {
            fail(where + "." + key, "is not a town index (" + std::to_string(i) + ", there are " +
                                        std::to_string(towns) + " towns)");
        }
        return static_cast<int>(i);
    };
    o.from = townIndex("from");
    o.to = townIndex("to");
    if (o.from == o.to) fail(where, "sends a town to itself");
    o.max_units = nonNegative(require(v, where, "max_units"), where + ".max_units");
    return o;
}

ScenarioBoost readBoost(const json& v, const std::string& where, const Scenario& s) {
    object(v, where);
    ScenarioBoost b;
    b.time = nonNegative(require(v, where, "time"), where + ".time");
    const std::string type = string(require(v, where, "type"), where + ".type");
    b.type = boostTypeNamed(type);
    // The name "None" is refused here too, since the lookup gives None for it as for an unknown
    // word.
    if (b.type == BoostType::None) fail(where + ".type", "is not a boost (\"Shield\", \"Parachute\" or \"Cage\", not \"" + type + "\")");
    const long long town = integer(require(v, where, "town"), where + ".town");
    if (town < 0 || town >= static_cast<long long>(s.towns.size())) {
        fail(where + ".town", "is not a town index (" + std::to_string(town) + ", there are " +
                                  std::to_string(s.towns.size()) + " towns)");
    }
    b.town = static_cast<int>(town);
    b.by = string(require(v, where, "by"), where + ".by");
    if (s.playerIndex(b.by) < 0) fail(where + ".by", "names no player (\"" + b.by + "\")");
    // When left out, the duration stays unset instead of getting a number here.
    if (const json* d = optional(v, "duration")) {
        b.duration = finiteNumber(*d, where + ".duration");
        if (!(*b.duration > 0)) fail(where + ".duration", "must be greater than 0");
    }
    // The start point is tied to the type both ways: required for a parachute, an error for the
    // other boosts.
    if (const json* from = optional(v, "from")) {
        if (b.type != BoostType::Parachute) fail(where + ".from", "is only for the parachute");
        b.from = point(*from, where + ".from");
    } else if (b.type == BoostType::Parachute) {
        fail(where + ".from", "is missing (the parachute's start point [x, y])");
    }
    return b;
}

}  // namespace

// Searches by comparing with boostTypeName, so the two directions cannot drift apart. The match is
// exact, including case; a new boost type must be added to this list to be readable.
BoostType boostTypeNamed(std::string_view name) {
    for (BoostType t : {BoostType::Shield, BoostType::Parachute, BoostType::Cage}) {
        if (boostTypeName(t) == name) return t;
    }
    return BoostType::None;
}

std::string_view boostTypeName(BoostType type) {
    const std::string_view name = toString(type);
    return name.empty() ? "None" : name;
}

// A town without its own contour gets a square centred on its position. With a town_size of 2 and
// a position of (5, 5) the corners are (4, 4), (6, 4), (6, 6) and (4, 6). An index past the last
// town throws std::out_of_range.
std::vector<float2> Scenario::contourOf(std::size_t i) const {
    const ScenarioTown& t = towns.at(i);
    if (t.contour) return *t.contour;
    const float h = town_size / 2;
    const float2 c = t.position;
    return {c + float2(-h, -h), c + float2(h, -h), c + float2(h, h), c + float2(-h, h)};
}

// Returns the first exact match, or -1. In a parsed scenario an empty name gives -1, since no
// player may have one.
int Scenario::playerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

Scenario parseScenario(std::string_view text) {
    json doc;
    // Only syntax errors are translated here, so that callers see the same exception type for
    // broken JSON as for broken rules.
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw ScenarioError(std::string("scenario: not valid JSON (") + e.what() + ")");
    }
    object(doc, "the scenario");
    Scenario s;

    const json& players = array(require(doc, "scenario", "players"), "scenario.players");
    if (players.empty()) fail("scenario.players", "must name at least one player");
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::string where = "players[" + std::to_string(i) + "]";
        ScenarioPlayer p = readPlayer(players[i], where);
        // Compared with the players read so far, before this one is added, so the later of two
        // equal names is the one reported.
        if (s.playerIndex(p.name) >= 0) fail(where + ".name", "repeats the name \"" + p.name + "\"");
        if (p.type == PlayerType::USER &&
            std::any_of(s.players.begin(), s.players.end(), [](const auto& q) { return q.type == PlayerType::USER; })) {
            fail(where + ".type", "is a second USER seat (at most one is allowed)");
        }
        s.players.push_back(std::move(p));
    }

    s.town_size = finiteNumber(require(doc, "scenario", "town_size"), "scenario.town_size");
    // Tested after the conversion to float, so a tiny value such as 1e-50, which becomes 0, is
    // refused as well. The size must be set before the check for shared places below, which uses
    // it for towns without a contour.
    if (!(s.town_size > 0)) fail("scenario.town_size", "must be greater than 0");

    const json& towns = array(require(doc, "scenario", "towns"), "scenario.towns");
    if (towns.empty()) fail("scenario.towns", "must list at least one town");
    for (std::size_t i = 0; i < towns.size(); ++i) {
        s.towns.push_back(readTown(towns[i], "towns[" + std::to_string(i) + "]", s));
    }
    // Routes between two towns at one spot would have no direction.
    for (std::size_t i = 0; i < s.towns.size(); ++i) {
        // Compares the centres of the outlines, not the written positions, so two towns with
        // different x and y still clash if their contours share a centre. Each pair is tested
        // once: with 3 towns, 1 with 0, then 2 with 0 and 2 with 1. Only exactly equal centres
        // count.
        const float2 ci = Utils::center(s.contourOf(i));
        for (std::size_t j = 0; j < i; ++j) {
            if (ci == Utils::center(s.contourOf(j))) {
                fail("towns[" + std::to_string(i) + "]", "stands at the same place as towns[" + std::to_string(j) + "]");
            }
        }
    }

    if (const json* orders = optional(doc, "orders")) {
        array(*orders, "scenario.orders");
        for (std::size_t i = 0; i < orders->size(); ++i) {
            s.orders.push_back(readOrder((*orders)[i], "orders[" + std::to_string(i) + "]", s.towns.size()));
        }
        // The stable sort keeps orders with the same time in the sequence they were written.
        std::stable_sort(s.orders.begin(), s.orders.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    if (const json* boosts = optional(doc, "boosts")) {
        array(*boosts, "scenario.boosts");
        for (std::size_t i = 0; i < boosts->size(); ++i) {
            s.boosts.push_back(readBoost((*boosts)[i], "boosts[" + std::to_string(i) + "]", s));
            // Remembers the place in the file before sorting moves the boost: times 5 and 2 come
            // out as 2 and 5, with listed 1 and 0.
            s.boosts.back().listed = i;
        }
        std::stable_sort(s.boosts.begin(), s.boosts.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    if (const json* seed = optional(doc, "seed")) {
        const long long v = integer(*seed, "scenario.seed");
        // Checked in the wider type, so neither a negative seed nor one above 32 bits can wrap
        // into another seed.
        if (v < 0 || v > UINT32_MAX) fail("scenario.seed", "must be between 0 and 4294967295");
        s.seed = static_cast<std::uint32_t>(v);
    }
    if (const json* dt = optional(doc, "dt")) {
        s.dt = finiteNumber(*dt, "scenario.dt");
        if (!(s.dt > 0) || s.dt > 1) fail("scenario.dt", "must be greater than 0 and at most 1 second");
    }
    if (const json* t = optional(doc, "max_time")) {
        s.max_time = finiteNumber(*t, "scenario.max_time");
        if (!(s.max_time > 0)) fail("scenario.max_time", "must be greater than 0");
    }
    // Stands outside the two optional blocks, because either value alone can push the count too
    // high when the other is left as it was. A max_time of 60 with a dt of 0.02 asks for about
    // 3000 frames.
    if (s.max_time / s.dt > 1e8f) fail("scenario.max_time", "asks for more than 100 million frames");
    return s;
}

}  // namespace territory
