/*
 * Drives the world and sim commands through territory(), which takes the argument list and hands
 * back the exit status and the captured output and error text. Input and output files go through
 * the system's temporary folder, and JSON results are parsed again to check their structure. The
 * tests cover repeatable output, generation from a preset, and refusal of bad input with status 2
 * and a message that names the fault.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunTerritory.h"

namespace territory {
namespace {

using nlohmann::json;

using test::Outcome;
using test::territory;

// Names are fixed, so a later run overwrites the files of an earlier one, and two tests that must
// not disturb each other need different names.
std::string temp(const std::string& name) { return (std::filesystem::temp_directory_path() / name).string(); }

std::string write(const std::string& name, const std::string& text) {
    const std::string path = temp(name);
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is handed to a command. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(WorldCommand, WritesTheShippedWorldTheSameOnEveryRun) {
    const Outcome first = territory({"world", "--json", temp("world_a.json"), "--svg", temp("world_a.svg")});
    ASSERT_EQ(first.status, 0) << first.err;
    // This run leaves out --svg, so the comparison below also shows that drawing the picture does
    // not alter the JSON.
    const Outcome second = territory({"world", "--json", temp("world_b.json")});
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string text = readAll(temp("world_a.json"));
    EXPECT_EQ(text, readAll(temp("world_b.json")));

    const json world = json::parse(text);
    // Fatal, because packs 0 and 1 are indexed below.
    ASSERT_GE(world["packs"].size(), 6u);
    EXPECT_GE(world["contour"].size(), 3u);
    const json& pack = world["packs"][0];
    EXPECT_EQ(pack["color"].size(), 3u);
    const json& level = pack["levels"][0];
    EXPECT_EQ(level["global_index"], 0);
    EXPECT_EQ(level["isTutorial"], true);
    EXPECT_EQ(level["players"][0], "USER");
    const json& town = level["towns"][0];
    for (const char* key : {"region", "owner", "units", "max_units", "production_rate", "effect"}) {
        EXPECT_TRUE(town.contains(key)) << key;
    }
    for (const char* key : {"verts", "spawn", "center"}) EXPECT_TRUE(town["region"].contains(key)) << key;
    EXPECT_EQ(pack["levels"][1]["global_index"], 1);
    // The global index runs on across packs: if pack 0 holds 5 levels, they take 0 to 4 and pack 1
    // starts at 5.
    EXPECT_EQ(world["packs"][1]["levels"][0]["global_index"], pack["levels"].size());

    const std::string svg = readAll(temp("world_a.svg"));
    EXPECT_THAT(svg, testing::StartsWith("<svg"));
    EXPECT_THAT(svg, testing::HasSubstr("<polygon"));
    EXPECT_THAT(svg, testing::HasSubstr("<circle"));
}

TEST(WorldCommand, ADesignersPresetIsGeneratedAndSummarised) {
    // The corners run counter-clockwise, as a contour must. The pack names only its biom, so the 2
    // levels and 20 towns of the summary come from defaults.
    const std::string path = write("preset_small.json", R"({"contour": [{"x": 0, "y": 0}, {"x": 30, "y": 0},
        {"x": 30, "y": 40}, {"x": 0, "y": 40}], "packs": [{"biom": "vale"}]})");
    const Outcome run = territory({"world", "--preset", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "packs 1, levels 2, towns 20\n");
}

TEST(WorldCommand, BrokenPresetsAreReportedAsBadInput) {
    // Each preset breaks one rule, paired with a part of the message it must cause. The clockwise
    // case turns right at its second corner: (0, 10) cross (10, 0) is -100, where a
    // counter-clockwise turn gives a positive value.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"packs\": [\n  {\"biom\": }\n]}", "line 2, column"},
        {R"({"contour": [{"x": 0, "y": 0}, {"x": 0, "y": 10}, {"x": 10, "y": 10}]})",
         "contour: vertices must run counter-clockwise"},
        {R"({"contour": [{"x": 0, "y": 0}, {"x": 10, "y": 0}]})", "contour: needs at least 3 vertices"},
        {R"({"packs": [{"levels": [{"towns": [{"effect": 9}]}]}]})", "packs[0].levels[0].towns[0].effect"},
        // Two packs seeded at the same place leave one of them a sliver that cannot be divided.
        {R"({"contour": [{"x": 0, "y": 0}, {"x": 30, "y": 0}, {"x": 30, "y": 30}, {"x": 0, "y": 30}],
             "packs": [{"position": {"x": 5, "y": 5}}, {"position": {"x": 5, "y": 5}}]})",
         "pack 1: the region is too small for its gaps"},
    };
    for (const auto& [text, message] : cases) {
        // Every case rewrites the same file, which works because each command has finished before
        // the next text is written.
        const Outcome run = territory({"world", "--preset", write("preset_broken.json", text)});
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_THAT(run.err, testing::HasSubstr(message));
    }
    const Outcome missing = territory({"world", "--preset", "/nonexistent/preset.json"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.err, testing::HasSubstr("/nonexistent/preset.json"));
    // An unknown option gives the same status as a broken preset.
    EXPECT_EQ(territory({"world", "--colour"}).status, 2);
}

TEST(LevelSimulation, PlaysALevelOfTheWorldTheSameForTheSameSeed) {
    const Outcome first = territory({"sim", "--level", "1", "--seed", "3"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(territory({"sim", "--level", "1", "--seed", "3"}).out, first.out);
    const json r = json::parse(first.out);
    EXPECT_THAT(r["result"].get<std::string>(), testing::AnyOf("win", "lose", "timeout"));
    EXPECT_EQ(r["players"][0]["name"], "USER");
    EXPECT_GE(r["towns"].size(), 6u);

    // Level and seed stay the same, so a different output can come only from the strategy in the
    // user's seat.
    const Outcome passive = territory({"sim", "--level", "1", "--seed", "3", "--user-ai", "AI_PASSIVE"});
    ASSERT_EQ(passive.status, 0) << passive.err;
    EXPECT_NE(passive.out, first.out) << "the user's seat plays the strategy it is given";
}

TEST(LevelSimulation, LevelsPastTheWorldWrapIntoAHarderPass) {
    // A dash as the file name sends the JSON to standard output, where the outcome captures it.
    const json world = json::parse(territory({"world", "--json", "-"}).out);
    int levels = 0;
    for (const json& pack : world["packs"]) levels += static_cast<int>(pack["levels"].size());
    // Level numbers start at 0, so the number one past the count wraps to level 1 of pack 0. With
    // 12 levels, 13 mod 12 is 1.
    const Outcome run = territory({"sim", "--level", std::to_string(levels + 1), "--seed", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["towns"].size(), world["packs"][0]["levels"][1]["towns"].size());
}

TEST(LevelSimulation, BadOptionsAreRefused) {
    // USER is a player type but no computer strategy, and the long seed is larger than 32 bits can
    // hold (4294967295). The last two cases are options that are valid alone but not together.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"sim", "--level", "-1"}, "--level needs a level number"},
        {{"sim", "--level", "two"}, "--level needs a level number"},
        {{"sim", "--level", "1", "--user-ai", "USER"}, "--user-ai needs a computer strategy"},
        {{"sim", "--level", "1", "--seed", "99999999999"}, "--seed needs a number"},
        {{"sim", "--level", "1", "--scenario", "x.json"}, "give either --scenario FILE or --level N"},
        {{"sim", "--scenario", "x.json", "--seed", "4"}, "--user-ai and --seed go with --level"},
    };
    for (const auto& [args, message] : cases) {
        const Outcome run = territory(args);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_THAT(run.err, testing::HasSubstr(message));
    }
}

}  // namespace
}  // namespace territory
