/*
 * Turns the tuning record into JSON and back, and keeps the one copy the process shares. Reading
 * and writing both walk forEachField, which pairs every file key with its field, so the two
 * directions cannot drift apart. Instance loads the record on first use through Load and Parse,
 * unless setInstance has supplied one before. Parse starts from the built-in defaults and
 * overwrites only what the text names, and it throws ConstantsError for text it cannot use.
 */
#include "world/GameNums.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/FloatText.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace territory {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Reads one field from the file object when the key is present, checking its type.
class FieldReader {
public:
    // Keeps a reference, so the parsed document must outlive the reader.
    explicit FieldReader(const json& object) : obj_(object) {}

    // Whole numbers are accepted here too: 5 reads as 5.0. An absent key leaves out untouched,
    // which is how defaults survive in all the overloads.
    void read(const char* key, float& out) const {
        if (const json* v = find(key)) out = number(*v, key);
    }
    void read(const char* key, int& out) const {
        const json* v = find(key);
        if (!v) return;
        // A number written with a fraction is refused even when it is whole, so 5.0 fails for
        // num_lanes while 5 passes.
        if (!v->is_number_integer()) fail(key, "an integer");
        // Read into a wider type first, so that 3000000000 is reported as out of range instead of
        // being cut down to a wrong int.
        const auto value = v->get<long long>();
        if (value < INT32_MIN || value > INT32_MAX) fail(key, "a 32-bit integer");
        out = static_cast<int>(value);
    }
    void read(const char* key, std::string& out) const {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_string()) fail(key, "a string");
        out = v->get<std::string>();
    }
    void read(const char* key, float2& out) const {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_object()) fail(key, "an object with \"x\" and \"y\"");
        // Each part falls back to its present value: {"x": 2} for global_coordinate_scale_k gives
        // (2, 1.2).
        out.x = component(*v, key, "x", out.x);
        out.y = component(*v, key, "y", out.y);
    }
    void read(const char* key, Color& out) const {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_object()) fail(key, "an object with \"r\", \"g\", \"b\", \"a\"");
        out.r = component(*v, key, "r", out.r);
        out.g = component(*v, key, "g", out.g);
        out.b = component(*v, key, "b", out.b);
        out.a = component(*v, key, "a", out.a);
    }

private:
    const json* find(const char* key) const {
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    static float number(const json& v, const std::string& key) {
        if (!v.is_number()) fail(key, "a number");
        return v.get<float>();
    }
    static float component(const json& v, const char* key, const char* part, float fallback) {
        auto it = v.find(part);
        if (it == v.end()) return fallback;
        // The error names the part as well, for example "map_pack_color.g".
        return number(*it, std::string(key) + "." + part);
    }
    [[noreturn]] static void fail(const std::string& key, const char* expected) {
        throw ConstantsError("Constants: \"" + key + "\" must be " + expected);
    }
    const json& obj_;
};

// Visits every field with its file key, in field order; shared by reading and writing.
template <class Nums, class Visitor>
void forEachField(Nums& n, Visitor&& v) {
    // A field missing from this list is neither read nor written, so a new member of GameNums
    // needs a line here. Nums is deduced as const when writing and non-const when reading. The
    // order of the lines is the order of keys in the saved file.
    v("min_dist_area_k", n.min_dist_area_k);
    v("border_gap_area_k", n.border_gap_area_k);
    v("poly_edges_shift_k", n.poly_edges_shift_k);
    v("poly_edges_shift_common_k", n.poly_edges_shift_common_k);
    v("global_coordinate_scale_k", n.global_coordinate_scale_k);
    v("num_lanes", n.num_lanes);
    v("wave_send_time", n.wave_send_time);
    v("game_idle_time", n.game_idle_time);
    v("max_send_factor", n.max_send_factor);
    v("max_possible_units", n.max_possible_units);
    v("increased_limit_k", n.increased_limit_k);
    v("increased_gen_rate_k", n.increased_gen_rate_k);
    v("air_deffence_value_k", n.air_deffence_value_k);
    v("air_deffence_limit_k", n.air_deffence_limit_k);
    v("air_deffence_delay", n.air_deffence_delay);
    v("air_drop_fly_time", n.air_drop_fly_time);
    v("air_drop_send_interval", n.air_drop_send_interval);
    v("air_drop_group_value", n.air_drop_group_value);
    v("parachute_boost_fly_time", n.parachute_boost_fly_time);
    v("parachute_boost_max_units", n.parachute_boost_max_units);
    v("level_camera_zoom_time", n.level_camera_zoom_time);
    v("level_area_lin_k", n.level_area_lin_k);
    v("level_town_size_k", n.level_town_size_k);
    v("level_town_icon_size_k", n.level_town_icon_size_k);
    v("level_town_pick_size_k", n.level_town_pick_size_k);
    v("level_arrow_size_k", n.level_arrow_size_k);
    v("level_decor_icon_size_k", n.level_decor_icon_size_k);
    v("level_unit_town_k", n.level_unit_town_k);
    v("level_unit_speed_k", n.level_unit_speed_k);
    v("level_lane_width_k", n.level_lane_width_k);
    v("level_default_color", n.level_default_color);
    v("town_text_scale", n.town_text_scale);
    v("town_pick_time", n.town_pick_time);
    v("town_send_max_time", n.town_send_max_time);
    v("unit_die_time", n.unit_die_time);
    v("unit_splash_scale", n.unit_splash_scale);
    v("town_splash_scale", n.town_splash_scale);
    v("map_border_material", n.map_border_material);
    v("map_border_color", n.map_border_color);
    v("map_pack_color", n.map_pack_color);
    v("some_test_value", n.some_test_value);
}

// Widening a float directly to the double that JSON stores would print 0.3f as
// 0.30000001192092896, hence the conversion through shortestDouble.
ordered_json toJsonValue(float v) { return shortestDouble(v); }
ordered_json toJsonValue(int v) { return v; }
ordered_json toJsonValue(const std::string& v) { return v; }
// The JSON library takes a braced list of pairs that each start with a string as an object, not as
// an array.
ordered_json toJsonValue(float2 v) { return {{"x", toJsonValue(v.x)}, {"y", toJsonValue(v.y)}}; }
ordered_json toJsonValue(Color c) {
    return {{"r", toJsonValue(c.r)}, {"g", toJsonValue(c.g)}, {"b", toJsonValue(c.b)}, {"a", toJsonValue(c.a)}};
}

// Being local to the function, the pointer is set up on the first call, whichever source file's
// static initialisation makes it.
std::unique_ptr<GameNums>& shared() {
    static std::unique_ptr<GameNums> instance;
    return instance;
}

}  // namespace

const GameNums& GameNums::Instance() {
    auto& instance = shared();
    // If Load throws, the pointer stays null and the next call tries again. The error reaches
    // whoever first asked for the numbers.
    if (!instance) instance = std::make_unique<GameNums>(Load());
    return *instance;
}

// The new copy is made before the old record is freed, so nums may be the current Instance()
// itself. References obtained from Instance() earlier end with the old record and must be fetched
// again.
void GameNums::setInstance(const GameNums& nums) { shared() = std::make_unique<GameNums>(nums); }

GameNums GameNums::Load() {
    std::optional<std::string> text = Resources::readText(constants_file_name);
    // Only absent text falls back to defaults. Text that was read but is malformed, an empty file
    // included, makes Parse throw.
    if (!text) {
        Log::warn("Constants resource " + Resources::pathOf(constants_file_name).string() +
                  " is missing or unreadable; using the built-in defaults");
        return GameNums{};
    }
    return Parse(*text);
}

GameNums GameNums::Parse(std::string_view text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw ConstantsError(std::string("Constants: the file is not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object()) throw ConstantsError("Constants: the file must hold one JSON object");
    GameNums nums;
    FieldReader reader(doc);
    // The type of each field picks the matching read overload. Any failure leaves by exception, so
    // a half-filled record is never returned.
    forEachField(nums, [&](const char* key, auto& field) { reader.read(key, field); });
    return nums;
}

std::string GameNums::ToJson(const GameNums& data) {
    ordered_json out = ordered_json::object();
    forEachField(data, [&](const char* key, const auto& field) { out[key] = toJsonValue(field); });
    // ordered_json keeps keys in insertion order, where plain json would sort them by name.
    return out.dump(4) + "\n";
}

void GameNums::Save(const GameNums& data) {
    // Binary mode keeps the line ends as "\n" on every platform. Saving does not touch the shared
    // record.
    std::ofstream file(GetExportPath(), std::ios::binary | std::ios::trunc);
    file << ToJson(data);
}

std::filesystem::path GameNums::GetExportPath() { return Resources::pathOf(constants_file_name); }

}  // namespace territory
