// The tuning numbers of map generation, level sizing and the battle rules, read once from the
// "Constants" resource and shared by the whole process.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Vec.h"

namespace territory {

// A constants file that is present but cannot be used; the message names the key at fault.
class ConstantsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GameNums {
    float min_dist_area_k = 0.25f;
    float border_gap_area_k = 0.5f;
    float poly_edges_shift_k = 0.01f;
    float poly_edges_shift_common_k = 1.3f;
    float2 global_coordinate_scale_k{1.0f, 1.2f};
    int num_lanes = 5;
    float wave_send_time = 0.3f;
    float game_idle_time = 10.0f;
    float max_send_factor = 1.5f;
    float max_possible_units = 999999.0f;
    float increased_limit_k = 1.2f;
    float increased_gen_rate_k = 1.75f;
    float air_deffence_value_k = 0.5f;
    float air_deffence_limit_k = 0.5f;
    float air_deffence_delay = 0.05f;
    float air_drop_fly_time = 0.5f;
    float air_drop_send_interval = 0.05f;
    float air_drop_group_value = 1.0f;
    float parachute_boost_fly_time = 0.5f;
    float parachute_boost_max_units = 50.0f;
    float level_camera_zoom_time = 1.5f;
    float level_area_lin_k = 0.8f;
    float level_town_size_k = 0.15f;
    float level_town_icon_size_k = 3.0f;
    float level_town_pick_size_k = 3.0f;
    float level_arrow_size_k = 3.0f;
    float level_decor_icon_size_k = 2.0f;
    float level_unit_town_k = 0.6f;
    float level_unit_speed_k = 4.0f;
    float level_lane_width_k = 1.0f;
    Color level_default_color{0.7f, 0.7f, 0.7f, 1.0f};
    float town_text_scale = 0.8f;
    float town_pick_time = 0.3f;
    float town_send_max_time = 5.0f;
    float unit_die_time = 0.2f;
    float unit_splash_scale = 1.0f;
    float town_splash_scale = 3.0f;
    std::string map_border_material = "map_borders";
    Color map_border_color{0.75f, 0.66f, 0.05f, 1.0f};
    Color map_pack_color{0.35f, 0.75f, 0.25f, 1.0f};
    float some_test_value = 100500.0f;

    static constexpr const char* constants_file_name = "Constants";

    // The shared record, loaded on the first read.
    static const GameNums& Instance();
    // Replaces the shared record.
    static void setInstance(const GameNums& nums);
    // Reads the "Constants" resource. A missing or unreadable resource gives the defaults with a
    // logged warning; a malformed one throws ConstantsError.
    static GameNums Load();
    // Parses constants text; keys that are absent keep their defaults, unknown keys are ignored.
    // Throws ConstantsError naming the key (or the JSON fault).
    static GameNums Parse(std::string_view json);
    // The record as indented JSON with every field, in field order.
    static std::string ToJson(const GameNums& data);
    // Writes the record to GetExportPath(), replacing the file (an authoring tool).
    static void Save(const GameNums& data);
    // Where the constants resource lives in the source tree.
    static std::filesystem::path GetExportPath();
};

}  // namespace territory
