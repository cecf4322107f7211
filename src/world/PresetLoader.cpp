/*
 * Converts the map preset between its JSON text and the record tree, and checks the world contour.
 * Loading parses the text into a JSON tree, then Reader walks it into a preset that starts out
 * with default values; saving runs Writer over the records and hands the finished text to the file
 * layer. Both walk the same visitFields overloads, which call themselves again through nested
 * records and lists. A path such as packs[0].levels[1] grows along the way, so that a PresetError
 * can name the exact spot.
 */
#include "world/PresetLoader.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <type_traits>

#include "engine/AtomicFile.h"
#include "engine/FileText.h"
#include "engine/FloatText.h"
#include "engine/Resources.h"
#include "geometry/Utils.h"

namespace territory {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Ignoring const lets one visitFields overload serve both directions: Reader passes a record it
// can change, Writer a const one.
template <class T, class Record>
concept RecordOf = std::same_as<std::remove_const_t<T>, Record>;

// The records that are JSON objects of their own keys; a null entry in an array of them stands
// for a newly created record.
template <class T>
constexpr bool isRecord = RecordOf<T, GenerationPreset> || RecordOf<T, PlayerPreset> || RecordOf<T, TownPreset> ||
                          RecordOf<T, LevelPreset> || RecordOf<T, PackPreset> || RecordOf<T, EntirePreset>;

// Every record's keys in file order, shared by the reader and the writer so that the two can never
// disagree on a name. A seed position goes through position(): an unset one is an absent key.
void visitFields(RecordOf<GenerationPreset> auto& g, auto& v) {
    // A key left out of the file keeps the default from the record's declaration, so changing a
    // default there also changes what existing files that omit the key mean.
    v.field("random_seed", g.random_seed);
    v.field("use_contour_points", g.use_contour_points);
    v.field("center_gap", g.center_gap);
    v.field("border_gap", g.border_gap);
    v.field("border_density", g.border_density);
    v.field("border_noise", g.border_noise);
    v.field("regions_number", g.regions_number);
    v.field("min_dist", g.min_dist);
    v.field("max_tries", g.max_tries);
    v.field("supra_scale", g.supra_scale);
    v.field("sort_dir", g.sort_dir);
    v.field("edge_scale", g.edge_scale);
    v.field("edge_shift", g.edge_shift);
    v.field("edge_round", g.edge_round);
}

void visitFields(RecordOf<PlayerPreset> auto& p, auto& v) {
    v.field("type", p.type);
    v.field("name", p.name);
    v.field("icon", p.icon);
    v.field("unit", p.unit);
    v.field("corner", p.corner);
}

// A town's position is left out on purpose: town regions are always placed by the generator.
void visitFields(RecordOf<TownPreset> auto& t, auto& v) {
    v.field("fixed_owner", t.fixed_owner);
    v.field("effect", t.effect);
    v.field("starting_units", t.starting_units);
    v.field("max_units", t.max_units);
    v.field("production_rate", t.production_rate);
}

// The order of these calls is the order of keys in the saved file, because Writer fills an
// insertion-ordered object. Reader looks keys up by name, so the order in a loaded file does not
// matter.
void visitFields(RecordOf<LevelPreset> auto& l, auto& v) {
    v.field("generation_props", l.generation_props);
    v.field("players", l.players);
    v.field("towns", l.towns);
    v.field("isTutorial", l.isTutorial);
    v.field("availableBoosts", l.availableBoosts);
    v.field("item_reward", l.item_reward);
    v.position("position", l.position);
}

void visitFields(RecordOf<PackPreset> auto& p, auto& v) {
    v.field("generation_props", p.generation_props);
    v.field("players", p.players);
    v.field("levels", p.levels);
    v.field("palete_ids", p.palete_ids);
    v.field("biom", p.biom);
    v.field("color", p.color);
    v.position("position", p.position);
}

void visitFields(RecordOf<EntirePreset> auto& e, auto& v) {
    v.field("generation_props", e.generation_props);
    v.field("contour", e.contour);
    v.field("packs", e.packs);
}

// The root has an empty path, so its keys get no leading dot: "packs" becomes "packs[1]" through
// element(), then "packs[1].biom" here.
std::string member(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

std::string element(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw PresetError((path.empty() ? std::string("the preset") : path) + ": " + what);
}

// nlohmann's messages start with "[json.exception.kind.id] "; the rest is what went wrong.
std::string withoutExceptionTag(const char* what) {
    std::string text(what);
    if (!text.empty() && text.front() == '[') {
        // Text with an opening bracket but no "] " after it is kept whole.
        if (const auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

// "line L, column C: <what>", both 1-based and counted in bytes. The parser reports the 1-based
// offset of the last byte it read, one past the end when the text stopped too early.
std::string describeParseError(std::string_view text, const json::parse_error& e) {
    std::string what = withoutExceptionTag(e.what());
    // Keep only the description; the position is worked out below from the offset.
    if (const auto at = what.find("column "); at != std::string::npos) {
        if (const auto colon = what.find(": ", at); colon != std::string::npos) what.erase(0, colon + 2);
    }
    // Byte 0 means that the parser gave no position, and subtracting 1 from it would wrap around.
    if (e.byte == 0) return what;
    const std::size_t offset = std::min<std::size_t>(e.byte - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1) + ": " + what;
}

// Reads one JSON object into a record field by field; a key left out keeps the field as it is.
struct Reader {
    // Held by reference, so the JSON value must outlive the Reader. Each Reader here lasts only
    // for the read of one object.
    const json& object;
    std::string path;

    template <class T>
    void field(const char* key, T& out) const {
        // Only a missing key keeps the old value. An explicit null reaches read(), and every
        // overload refuses it. Keys that no visitFields overload names are never looked up, so
        // they pass without an error.
        if (const auto it = object.find(key); it != object.end()) read(*it, member(path, key), out);
    }

    // A seed point: both coordinates or nothing. A null stands for unset, as some writers put an
    // infinite number.
    void position(const char* key, float2& out) const {
        const auto it = object.find(key);
        if (it == object.end() || it->is_null()) return;
        const std::string where = member(path, key);
        // Both keys are demanded here because the float2 reader accepts a lone one, which would
        // leave a point with one real coordinate and one unset.
        if (!it->is_object() || !it->contains("x") || !it->contains("y")) {
            fail(where, "expected an object with \"x\" and \"y\"");
        }
        read(*it, where, out);
    }

    static void read(const json& v, const std::string& path, float& out) {
        if (!v.is_number()) fail(path, "expected a number");
        const double d = v.get<double>();
        // The range is tested while the value is still a double: 1e39 is finite there but beyond
        // the largest float, and converting it would be undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            fail(path, "expected a number within the float range");
        }
        out = static_cast<float>(d);
    }
    static void read(const json& v, const std::string& path, int& out) {
        // The number must be written as an integer: 2.0 is refused with "expected an integer",
        // while 3000000000 is an integer but too large and gets the 32-bit message.
        if (!inInt32(v)) fail(path, v.is_number_integer() ? "expected a 32-bit integer" : "expected an integer");
        out = v.get<int>();
    }
    static void read(const json& v, const std::string& path, bool& out) {
        if (!v.is_boolean()) fail(path, "expected true or false");
        out = v.get<bool>();
    }
    static void read(const json& v, const std::string& path, std::string& out) {
        if (!v.is_string()) fail(path, "expected a string");
        out = v.get<std::string>();
    }
    static void read(const json& v, const std::string& path, float2& out) {
        if (!v.is_object()) fail(path, "expected an object with \"x\" and \"y\"");
        const Reader parts{v, path};
        // Either part may be missing and then keeps its value, so {"x": 0.1} for border_noise
        // leaves y at its default 0.
        parts.field("x", out.x);
        parts.field("y", out.y);
    }
    static void read(const json& v, const std::string& path, float3& out) {
        if (!v.is_object()) fail(path, "expected an object with \"x\", \"y\" and \"z\"");
        const Reader parts{v, path};
        parts.field("x", out.x);
        parts.field("y", out.y);
        parts.field("z", out.z);
    }
    static void read(const json& v, const std::string& path, PlayerType& out) {
        // The range test comes first because get would silently narrow a larger number, which
        // might then land on a valid type. Values in the gaps, such as 4 or 14, are refused by
        // isPlayerType.
        if (!inInt32(v) || !isPlayerType(v.get<std::int32_t>())) {
            fail(path, "expected a player type: one of 0..3, 10..13, 20..25");
        }
        out = static_cast<PlayerType>(v.get<std::int32_t>());
    }
    static void read(const json& v, const std::string& path, TerritoryEffectType& out) {
        // The highest value accepted. An effect added after this one is refused until this
        // constant names it; ItemType below has the same dependency on Map.
        constexpr int last = static_cast<int>(TerritoryEffectType::AirDefenseSystem);
        out = static_cast<TerritoryEffectType>(enumValue(v, path, last));
    }
    static void read(const json& v, const std::string& path, ItemType& out) {
        out = static_cast<ItemType>(enumValue(v, path, static_cast<int>(ItemType::Map)));
    }
    static void read(const json& v, const std::string& path, BoostType& out) {
        constexpr int all = static_cast<int>(BoostType::All);
        // Any bit outside 14 is refused, combinations within it are accepted: 6 is Shield with
        // Parachute and passes, while 1 and 16 each leave a bit after masking.
        if (!inInt32(v) || v.get<int>() < 0 || (v.get<int>() & ~all) != 0) {
            fail(path, "expected boost flags within 14 (Shield 2, Parachute 4, Cage 8)");
        }
        out = static_cast<BoostType>(v.get<int>());
    }
    static void read(const json& v, const std::string& path, LevelItem& out) {
        if (!v.is_object()) fail(path, "expected an object with \"itemType\" and \"itemId\"");
        const Reader parts{v, path};
        parts.field("itemType", out.itemType);
        parts.field("itemId", out.itemId);
    }
    template <class T>
    static void read(const json& v, const std::string& path, std::vector<T>& out) {
        if (!v.is_array()) fail(path, "expected an array");
        // The list is built aside from new entries and replaces the old one whole, never merging
        // with the defaults. A level with "towns": [] therefore has no towns, and one with three
        // entries has three instead of the default ten. If an entry fails, out is left untouched.
        std::vector<T> entries(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            if constexpr (isRecord<T>) {
                if (v[i].is_null()) continue;  // an empty entry: the new record stays
            }
            read(v[i], element(path, i), entries[i]);
        }
        out = std::move(entries);
    }
    template <class R>
        requires isRecord<R>
    static void read(const json& v, const std::string& path, R& out) {
        if (!v.is_object()) fail(path, "expected an object");
        const Reader fields{v, path};
        // Nested records and lists come back to the read overloads through field(), one level of
        // the path deeper each time.
        visitFields(out, fields);
    }

private:
    static bool inInt32(const json& v) {
        if (!v.is_number_integer()) return false;
        // Unsigned values are compared as unsigned, since reading them as int64 first would turn
        // 18446744073709551615 into -1 and let it through.
        if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
        const auto value = v.get<std::int64_t>();
        return value >= INT32_MIN && value <= INT32_MAX;
    }
    // An enumeration numbered 0..last.
    static int enumValue(const json& v, const std::string& path, int last) {
        if (!inInt32(v) || v.get<int>() < 0 || v.get<int>() > last) {
            fail(path, "expected one of 0.." + std::to_string(last));
        }
        return v.get<int>();
    }
};

// Builds the JSON object of a record field by field.
struct Writer {
    // Refers to the object under construction, which the caller owns and returns once the fields
    // are in.
    ordered_json& object;
    std::string path;

    template <class T>
    void field(const char* key, const T& value) const {
        object[key] = write(value, member(path, key));
    }
    void position(const char* key, float2 value) const {
        // Leaving the key out completes the round trip: Reader then keeps the BAD_FLOAT2 that a
        // new record starts with.
        if (!Utils::is_bad(value)) object[key] = write(value, member(path, key));
    }

    // JSON has no infinities nor NaN: such a number would come back as null and spoil the file.
    static ordered_json write(float v, const std::string& path) {
        if (!std::isfinite(v)) fail(path, "not a finite number, cannot be written");
        // Widening 0.1f straight to double would print as 0.10000000149011612, so the value goes
        // through shortestDouble instead.
        return shortestDouble(v);
    }
    static ordered_json write(int v, const std::string&) { return v; }
    static ordered_json write(bool v, const std::string&) { return v; }
    static ordered_json write(const std::string& v, const std::string& path) {
        // The trial dump makes the library check the encoding while the path is still known. Left
        // to the final dump in PresetToJson, the same failure would surface as a library exception
        // that names no field.
        ordered_json text = v;
        try {
            (void)text.dump();
        } catch (const json::type_error&) {
            fail(path, "not valid UTF-8 text, cannot be written");
        }
        return text;
    }
    static ordered_json write(float2 v, const std::string& path) {
        return {{"x", write(v.x, path + ".x")}, {"y", write(v.y, path + ".y")}};
    }
    static ordered_json write(float3 v, const std::string& path) {
        return {{"x", write(v.x, path + ".x")}, {"y", write(v.y, path + ".y")}, {"z", write(v.z, path + ".z")}};
    }
    // Enumerations are stored as their numbers, so renumbering one changes the meaning of files
    // already saved.
    static ordered_json write(PlayerType v, const std::string&) { return static_cast<std::int32_t>(v); }
    static ordered_json write(TerritoryEffectType v, const std::string&) { return static_cast<std::int32_t>(v); }
    static ordered_json write(ItemType v, const std::string&) { return static_cast<std::int32_t>(v); }
    static ordered_json write(BoostType v, const std::string&) { return static_cast<int>(v); }
    // LevelItem has no visitFields overload, so its two key names are spelled both here and in
    // Reader and must be changed together.
    static ordered_json write(const LevelItem& v, const std::string&) {
        return {{"itemType", static_cast<std::int32_t>(v.itemType)}, {"itemId", v.itemId}};
    }
    template <class T>
    static ordered_json write(const std::vector<T>& values, const std::string& path) {
        // Starting from an explicit array makes an empty list come out as []. A
        // default-constructed value would be null, which Reader refuses for a list.
        ordered_json out = ordered_json::array();
        for (std::size_t i = 0; i < values.size(); ++i) out.push_back(write(values[i], element(path, i)));
        return out;
    }
    template <class R>
        requires isRecord<R>
    static ordered_json write(const R& record, const std::string& path) {
        ordered_json out = ordered_json::object();
        const Writer fields{out, path};
        visitFields(record, fields);
        return out;
    }
};

// Blank text (an empty file, or one an editor left with a newline) describes no world at all.
bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

// Missing or blank text gives nullopt, leaving the caller to choose a world; text that is present
// but wrong throws, with the resource's path put before the message.
std::optional<EntirePreset> PresetLoader::LoadMapPresets() {
    const std::optional<std::string> text = Resources::readText(level_file_name);
    if (!text || isBlank(*text)) return std::nullopt;
    try {
        return ParseMapPresets(*text);
    } catch (const PresetError& e) {
        throw PresetError(Resources::pathOf(level_file_name).string() + ": " + e.what());
    }
}

// Unlike the resource version, a file that cannot be read is an error here, and so is a blank one,
// since the parser refuses empty input.
EntirePreset PresetLoader::LoadMapPresets(const std::string& fname) {
    const auto text = FileText::read(fname);
    if (!text) throw PresetError("cannot read the map preset file " + fname);
    try {
        return ParseMapPresets(*text);
    } catch (const PresetError& e) {
        throw PresetError(fname + ": " + e.what());
    }
}

EntirePreset PresetLoader::ParseMapPresets(std::string_view text) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // This handler must stay ahead of the general one, because parse_error derives from
        // exception and only it carries a byte offset. A number such as 1e400 goes to the general
        // handler, while 1e39 parses and is refused later by Reader, with its path.
        throw PresetError(describeParseError(text, e));
    } catch (const json::exception& e) {  // a number too large for any float, for one
        throw PresetError("not valid JSON: " + withoutExceptionTag(e.what()));
    }
    // Reading starts from a full default preset, so the document {} yields the default world with
    // its two packs. The contour's shape is not judged here; CheckPreset does that separately.
    EntirePreset preset;
    Reader::read(doc, "", preset);
    return preset;
}

void PresetLoader::SaveMapPresets(const EntirePreset& data) { SaveMapPresets(data, GetExportPath()); }

void PresetLoader::SaveMapPresets(const EntirePreset& data, const std::string& fname) {
    const std::string text = PresetToJson(data);  // refuses an unwritable preset before the file is touched
    try {
        AtomicFile::write(fname, text);
    } catch (const std::system_error& e) {
        // Turns the file layer's system error into a PresetError, so that callers handle one type
        // for both bad content and a failed write.
        throw PresetError("cannot write the map preset file " + fname + " (" + e.what() + ")");
    }
}

std::string PresetLoader::PresetToJson(const EntirePreset& data) { return Writer::write(data, "").dump(4) + "\n"; }

std::string PresetLoader::GetExportPath() {
    // The path is relative and so depends on the working directory. The extension is appended as
    // text because replace_extension would cut off anything after a dot in the name.
    return (std::filesystem::path("Assets") / "Resources" / level_file_name).string() + ".json";
}

EntirePreset PresetLoader::DefaultMapPresets() { return EntirePreset{}; }

// Collects every problem instead of throwing at the first; an empty result means that the contour
// passed. Nothing but the contour is examined.
std::vector<std::string> PresetLoader::CheckPreset(const EntirePreset& data) {
    std::vector<std::string> problems;
    bool finite = true;
    for (std::size_t i = 0; i < data.contour.size(); ++i) {
        if (!std::isfinite(data.contour[i].x) || !std::isfinite(data.contour[i].y)) {
            problems.push_back(element("contour", i) + ": coordinates must be finite numbers");
            finite = false;
        }
    }
    // The orientation is tested only with enough vertices and finite coordinates, as the area
    // means nothing otherwise. Writing it as !(area > 0) also catches a NaN from overflowing
    // products, which area <= 0 would miss. The default contour, (0,0) (10,0) (10,20) (0,20),
    // passes; the same points in reverse order are reported.
    if (data.contour.size() < 3) {
        problems.emplace_back("contour: needs at least 3 vertices");
    } else if (finite && !(Utils::area(data.contour) > 0)) {
        // The generator spaces its seeds by the contour's area and fits regions inside it.
        problems.emplace_back("contour: vertices must run counter-clockwise");
    }
    return problems;
}

}  // namespace territory
