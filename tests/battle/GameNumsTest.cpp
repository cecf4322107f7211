/*
 * Checks the constants record on its way between JSON text, the record and the Constants.json
 * resource. Parse starts from the defaults and overrides what the text gives, ToJson writes every
 * field in a fixed order, and Load and Save do the same through the assets folder. Most tests
 * compare two records by their written text, so the first test ties that text to the expected
 * defaults. The resource tests swap the global assets folder and put it back afterwards.
 */
#include "world/GameNums.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "battle/Route.h"
#include "engine/Resources.h"
#include "support/BattleFixture.h"
#include "support/ScopedConstants.h"

namespace territory {
namespace {

using nlohmann::ordered_json;
using test::ScopedConstants;

// Every key of the constants file with the value a record has when the file does not give it.
constexpr const char* kDefaults = R"({
    "min_dist_area_k": 0.25,
    "border_gap_area_k": 0.5,
    "poly_edges_shift_k": 0.01,
    "poly_edges_shift_common_k": 1.3,
    "global_coordinate_scale_k": {"x": 1, "y": 1.2},
    "num_lanes": 5,
    "wave_send_time": 0.3,
    "game_idle_time": 10,
    "max_send_factor": 1.5,
    "max_possible_units": 999999,
    "increased_limit_k": 1.2,
    "increased_gen_rate_k": 1.75,
    "air_deffence_value_k": 0.5,
    "air_deffence_limit_k": 0.5,
    "air_deffence_delay": 0.05,
    "air_drop_fly_time": 0.5,
    "air_drop_send_interval": 0.05,
    "air_drop_group_value": 1,
    "parachute_boost_fly_time": 0.5,
    "parachute_boost_max_units": 50,
    "level_camera_zoom_time": 1.5,
    "level_area_lin_k": 0.8,
    "level_town_size_k": 0.15,
    "level_town_icon_size_k": 3,
    "level_town_pick_size_k": 3,
    "level_arrow_size_k": 3,
    "level_decor_icon_size_k": 2,
    "level_unit_town_k": 0.6,
    "level_unit_speed_k": 4,
    "level_lane_width_k": 1,
    "level_default_color": {"r": 0.7, "g": 0.7, "b": 0.7, "a": 1},
    "town_text_scale": 0.8,
    "town_pick_time": 0.3,
    "town_send_max_time": 5,
    "unit_die_time": 0.2,
    "unit_splash_scale": 1,
    "town_splash_scale": 3,
    "map_border_material": "map_borders",
    "map_border_color": {"r": 0.75, "g": 0.66, "b": 0.05, "a": 1},
    "map_pack_color": {"r": 0.35, "g": 0.75, "b": 0.25, "a": 1},
    "some_test_value": 100500
})";

// Compares two constants documents key by key, in order, numbers as the 32-bit floats the record holds.
void expectSameConstants(const ordered_json& actual, const ordered_json& expected, const std::string& path = "") {
    if (expected.is_object()) {
        // An ASSERT leaves only the current call of this recursion, so a mismatch in one nested
        // object does not stop the comparison of its siblings.
        ASSERT_TRUE(actual.is_object()) << path;
        ASSERT_EQ(actual.size(), expected.size()) << path;
        auto a = actual.begin();
        // Both objects are walked in step, which the equal sizes checked above make possible;
        // otherwise one iterator could run past its end. Order is meaningful because ordered_json
        // keeps keys as they were written.
        for (auto e = expected.begin(); e != expected.end(); ++e, ++a) {
            ASSERT_EQ(a.key(), e.key()) << "key order at " << path;
            expectSameConstants(*a, *e, path + "." + e.key());
        }
    } else if (expected.is_number()) {
        ASSERT_TRUE(actual.is_number()) << path;
        // Both sides are narrowed to float first. As doubles, 0.01 parsed from text and a 0.01f
        // that was widened before writing would differ.
        EXPECT_EQ(actual.get<float>(), expected.get<float>()) << path;
    } else {
        EXPECT_EQ(actual, expected) << path;
    }
}

// Stands in for an equality test on whole records: two records count as equal if they write the
// same text.
std::string json(const GameNums& n) { return GameNums::ToJson(n); }

TEST(GameNumsTest, WriterGivesEveryFieldWithItsDefaultInFieldOrder) {
    const std::string text = GameNums::ToJson(GameNums{});
    expectSameConstants(ordered_json::parse(text), ordered_json::parse(kDefaults));
    EXPECT_NE(text.find("\n    \"num_lanes\""), std::string::npos) << "indented output";
}

TEST(GameNumsTest, EmptyObjectAndUnknownKeysGiveTheDefaults) {
    for (const char* text : {"{}", R"({"no_such_constant": 12, "another": {"x": 1}})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(json(GameNums::Parse(text)), json(GameNums{}));
    }
}

TEST(GameNumsTest, OnlyNumLanesGivesThreeLaneRoutesAndDefaultsElsewhere) {
    GameNums nums = GameNums::Parse(R"({"num_lanes": 3})");
    EXPECT_EQ(nums.num_lanes, 3);
    {
        // Has to be in place before the fixture is built, or the level would be set up with the
        // default 5 lanes.
        ScopedConstants constants(nums);
        test::BattleFixture f;  // the level takes its lane count from the shared record
        int a = 0, b = 0;
        // Only the addresses of a and b are passed, as two distinct ends for the route.
        const Route& route = f.game.physics.getRoute(&a, &b, {0, 0}, {100, 0});
        EXPECT_EQ(route.getLanesNumber(), 3);
        // Lanes are numbered around the middle one, so three lanes are -1, 0 and 1.
        EXPECT_NO_THROW({
            route.getLane(0);
            route.getLane(-1);
            route.getLane(1);
        });
    }
    // With the one given field put back to its default, any remaining difference would be a field
    // that Parse changed unasked.
    nums.num_lanes = GameNums{}.num_lanes;
    EXPECT_EQ(json(nums), json(GameNums{}));
}

TEST(GameNumsTest, PartlyGivenVectorsAndColoursKeepTheirOtherDefaults) {
    const GameNums nums = GameNums::Parse(R"({"global_coordinate_scale_k": {"x": 2}, "map_pack_color": {"g": 0}})");
    // Only x was given, so y keeps 1.2. The colour below likewise loses its green and keeps the
    // other three parts.
    EXPECT_EQ(nums.global_coordinate_scale_k, float2(2.0f, 1.2f));
    EXPECT_EQ(nums.map_pack_color, Color(0.35f, 0.0f, 0.25f, 1.0f));
}

TEST(GameNumsTest, BadFilesThrowNamingTheFault) {
    struct Case {
        const char* text;
        const char* named;  // what the message must mention
    };
    // The cases cover broken syntax, a top level that is no object, and wrong types, including
    // inside vectors and colours. A lane count must be a whole number in int range: 2.5 is not
    // rounded, and 99999999999 is beyond the 2147483647 of a 32-bit int. An explicit null is an
    // error too, unlike a missing key.
    const Case cases[] = {
        {R"({"num_lanes": 3)", "JSON"},
        {"not json at all", "JSON"},
        {"[1, 2, 3]", "object"},
        {R"({"num_lanes": "three"})", "num_lanes"},
        {R"({"num_lanes": 2.5})", "num_lanes"},
        {R"({"num_lanes": 99999999999})", "num_lanes"},
        {R"({"wave_send_time": true})", "wave_send_time"},
        {R"({"wave_send_time": null})", "wave_send_time"},
        {R"({"max_send_factor": "1.5"})", "max_send_factor"},
        {R"({"global_coordinate_scale_k": [1, 2]})", "global_coordinate_scale_k"},
        {R"({"global_coordinate_scale_k": {"x": "wide"}})", "global_coordinate_scale_k"},
        {R"({"level_default_color": {"r": 1, "g": "green"}})", "level_default_color"},
        {R"({"map_border_material": 7})", "map_border_material"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Caught by hand because the message is examined as well as the type. An exception of
        // another type escapes and fails the test.
        try {
            GameNums::Parse(c.text);
            ADD_FAILURE() << "no error";
        } catch (const ConstantsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST(GameNumsTest, WriterOutputReadsBackToTheSameRecord) {
    // The values are picked to strain the writer: 1/3 has no finite decimal form, 3.4e38 lies just
    // under the largest float, 1e-30 needs an exponent, and the string holds characters that JSON
    // must escape.
    GameNums n;
    n.min_dist_area_k = 0.1f;
    n.num_lanes = -7;
    n.wave_send_time = 1.0f / 3.0f;
    n.max_possible_units = 3.4e38f;
    n.air_deffence_delay = 1e-30f;
    n.global_coordinate_scale_k = {-2.5f, 1e-7f};
    n.level_default_color = {0.1f, 0.2f, 0.3f, 0.4f};
    n.map_border_material = "borders \"quoted\" \\ and unicode \u00e9";
    n.some_test_value = 123456.789f;

    const GameNums back = GameNums::Parse(GameNums::ToJson(n));
    EXPECT_EQ(json(back), json(n));
    // Equal texts alone would not reveal digits dropped by the writer, since the shortened value
    // would be written the same way again. Comparing the fields exactly does.
    EXPECT_EQ(back.min_dist_area_k, n.min_dist_area_k);
    EXPECT_EQ(back.num_lanes, n.num_lanes);
    EXPECT_EQ(back.wave_send_time, n.wave_send_time);
    EXPECT_EQ(back.max_possible_units, n.max_possible_units);
    EXPECT_EQ(back.air_deffence_delay, n.air_deffence_delay);
    EXPECT_EQ(back.global_coordinate_scale_k, n.global_coordinate_scale_k);
    EXPECT_EQ(back.level_default_color, n.level_default_color);
    EXPECT_EQ(back.map_border_material, n.map_border_material);
    EXPECT_EQ(back.some_test_value, n.some_test_value);
}

// Points the named resources at a fresh temporary folder for one test.
class ConstantsResourceTest : public ::testing::Test {
protected:
    // The old folder is remembered before it is replaced. Process id and test name make the new
    // one unique, so tests running in parallel do not share a Constants.json, and anything left by
    // an earlier process with the same id is cleared first.
    void SetUp() override {
        previous_ = Resources::assetsDir();
        dir_ = std::filesystem::temp_directory_path() /
               ("territory-constants-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Resources::setAssetsDir(dir_);
    }
    // The global setting is restored first, so it does not point at a deleted folder and later
    // tests see their usual resources.
    void TearDown() override {
        Resources::setAssetsDir(previous_);
        std::filesystem::remove_all(dir_);
    }
    void writeConstants(const std::string& text) const {
        // The temporary stream closes with the statement, so a Load that follows reads the
        // complete text.
        std::ofstream(dir_ / "Constants.json", std::ios::binary) << text;
    }

    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

TEST_F(ConstantsResourceTest, MissingResourceFallsBackToTheDefaults) {
    // SetUp leaves the folder empty, so there is no Constants.json to find.
    EXPECT_EQ(json(GameNums::Load()), json(GameNums{}));
}

TEST_F(ConstantsResourceTest, LoadReadsTheResourceAndRejectsAMalformedOne) {
    writeConstants(R"({"num_lanes": 4, "unit_die_time": 0.5})");
    const GameNums nums = GameNums::Load();
    EXPECT_EQ(nums.num_lanes, 4);
    EXPECT_EQ(nums.unit_die_time, 0.5f);
    EXPECT_EQ(nums.wave_send_time, GameNums{}.wave_send_time);

    // Only a missing resource falls back to the defaults; one that exists but cannot be read as
    // constants must throw, so a mistake in it does not go unnoticed.
    writeConstants(R"({"num_lanes": "four"})");
    EXPECT_THROW(GameNums::Load(), ConstantsError);
}

TEST_F(ConstantsResourceTest, SavedRecordLoadsBack) {
    GameNums n;
    n.num_lanes = 9;
    n.town_send_max_time = 7.25f;
    // An empty object would load as the defaults, so the comparison below passes only if Save
    // really replaced this text with 9 lanes and 7.25.
    writeConstants("{}");
    GameNums::Save(n);
    EXPECT_EQ(json(GameNums::Load()), json(n));
}

}  // namespace
}  // namespace territory
