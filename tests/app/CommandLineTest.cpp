/*
 * Runs the sim and constants commands with argument lists and judges them by exit status, standard
 * output and error output. Good runs print JSON, which the tests parse and check for the winner,
 * the towns and the players; a trace file is read back and compared with the report. Bad input
 * follows one contract: status 2, a message that says what is wrong, and nothing on standard
 * output. The battles have to be repeatable, since the tests expect fixed outcomes.
 */
#include "app/CommandLine.h"
#include "app/RunTerritory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace territory {
namespace {

using nlohmann::json;

std::string scenarioPath(const std::string& name) { return std::string(TERRITORY_TEST_DATA_DIR) + "/scenarios/" + name; }

using test::Outcome;
using test::territory;

// A failed run is recorded with its error text but does not stop here, as ASSERT cannot be used in
// a function that returns a value. If the output is not JSON, json::parse throws and the calling
// test fails.
json sim(const std::string& scenario) {
    const Outcome run = territory({"sim", "--scenario", scenarioPath(scenario)});
    EXPECT_EQ(run.status, 0) << run.err;
    return json::parse(run.out);
}

// Only forms the path and creates nothing; the tests that use it remove their files themselves.
std::filesystem::path tempFile(const std::string& name) { return std::filesystem::temp_directory_path() / name; }

TEST(SimCommand, ScriptedOrdersLetTheUserWin) {
    const json r = sim("user_captures.json");
    EXPECT_EQ(r["result"], "win");
    EXPECT_EQ(r["winner"], "Ann");
    // Orders run by time, not by listing: the capped order of 0.5 s is replaced at 0.6 s, before its
    // first wave, by the uncapped one, so all 40 leave (listed order would send one wave of 5) and
    // take Idle's 12; the user wins as the opponent's last town falls, neutral towns aside.
    EXPECT_EQ(r["towns"][0], json::parse(R"({"owner": "Ann", "units": 0})"));
    EXPECT_EQ(r["towns"][1]["owner"], "Ann");
    // An empty owner name stands for the neutral side, which has no entry among the players.
    EXPECT_EQ(r["towns"][2], json::parse(R"({"owner": "", "units": 3})"));
    EXPECT_EQ(r["players"], json::parse(R"([{"name": "Ann", "state": "WON"}, {"name": "Idle", "state": "LOST"}])"));
}

TEST(SimCommand, AnAggressiveNeighbourOverrunsAWeakUser) {
    const json r = sim("user_overrun.json");
    EXPECT_EQ(r["result"], "lose");
    EXPECT_EQ(r["winner"], "Brute");
    EXPECT_EQ(r["towns"][0]["owner"], "Brute");
    // The aggressive side decides first 10 s after the start; the user cannot have lost before.
    EXPECT_GT(r["time"].get<double>(), 10.0);
}

TEST(SimCommand, ComputerBattleEndsWhenOneSideIsLeft) {
    const json r = sim("computer_duel.json");
    // A battle between computers ends as "decided", where the battles with a user above end as
    // "win" or "lose".
    ASSERT_EQ(r["result"], "decided");
    // The side still standing is worked out from the player states, so the winner field is checked
    // against something other than itself.
    std::vector<std::string> standing;
    for (const auto& p : r["players"]) {
        if (p["state"] != "LOST") standing.push_back(p["name"]);
    }
    // An ASSERT, because standing[0] is read below and an empty list has no such entry.
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_EQ(r["winner"], standing[0]);
    // Neutral towns may be left over at the end; what must not remain is a town of a beaten side.
    for (const auto& t : r["towns"]) EXPECT_THAT(t["owner"].get<std::string>(), testing::AnyOf("", standing[0]));
    EXPECT_LT(r["time"].get<double>(), 300.0);
}

TEST(SimCommand, PassiveSidesTimeOutAndProductionFollowsTheEffects) {
    const json r = sim("quiet_standoff.json");
    EXPECT_EQ(r["result"], "timeout");
    EXPECT_TRUE(r["winner"].is_null());
    // 60 frames for 3 s make a step of 0.05 s. That step has no exact binary form, so the time
    // below is compared with a tolerance.
    EXPECT_EQ(r["frames"], 60);
    EXPECT_NEAR(r["time"].get<double>(), 3.0, 1e-4);
    // From 19 at 1 unit per second for 3 s: the plain town stops at its limit of 20, the unlimited
    // one reaches 22, the raised limit of 24 stops the faster town (1.75 per second), and the
    // neutral town grows at half the rate up to a fifth of its limit.
    const double expected[] = {20, 22, 24, 4};
    // The third town tests its limit by a small margin: 19 + 3 * 1.75 = 24.25, against a limit of
    // 24. The tolerance of 0.001 is far below that 0.25, so a limit that was not applied would
    // show.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(r["towns"][i]["units"].get<double>(), expected[i], 1e-3) << i;
    EXPECT_EQ(r["towns"][3]["owner"], "");
}

TEST(SimCommand, SameScenarioGivesByteIdenticalReportsAndTraces) {
    // Each run gets its own trace file, as both have to exist for the comparison.
    const auto trace1 = tempFile("territory_trace_1.jsonl"), trace2 = tempFile("territory_trace_2.jsonl");
    const Outcome a = territory({"sim", "--scenario", scenarioPath("computer_duel.json"), "--trace", trace1.string()});
    const Outcome b = territory({"sim", "--scenario", scenarioPath("computer_duel.json"), "--trace", trace2.string()});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    // Binary mode keeps the line ends as they were written, so the comparison really is byte by
    // byte. The empty braces make the end-of-stream iterator.
    const auto slurp = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string t1 = slurp(trace1);
    EXPECT_EQ(t1, slurp(trace2));

    // One line per frame, each with the towns in scenario order and every player's live units.
    std::istringstream lines(t1);
    std::string line;
    int count = 0;
    // Declared outside the loop because the final line is compared with the report afterwards.
    json last;
    while (std::getline(lines, line)) {
        last = json::parse(line);
        // Frames are numbered from 1 without gaps. Counting in the same expression leaves count at
        // the number of lines, which is checked against the report below.
        EXPECT_EQ(last["frame"], ++count);
        EXPECT_EQ(last["towns"].size(), 5u);
        EXPECT_EQ(last["units"].size(), 3u);
    }
    const json report = json::parse(a.out);
    EXPECT_EQ(count, report["frames"].get<int>());
    // The last frame is the state the report gives.
    EXPECT_EQ(last["time"], report["time"]);
    for (std::size_t i = 0; i < 5; ++i) {
        // The trace writes a town as the pair [owner, units], the report as an object with named
        // fields, so the pair is rebuilt from the report here. The comparison is exact: both must
        // give the same state with the same digits.
        EXPECT_EQ(last["towns"][i], json::array({report["towns"][i]["owner"], report["towns"][i]["units"]})) << i;
    }
    for (const auto& p : report["players"]) EXPECT_TRUE(last["units"].contains(p["name"].get<std::string>()));
    std::filesystem::remove(trace1);
    std::filesystem::remove(trace2);
}

// Without --scenario the command plays a battle of its own; the counts below belong to that battle
// and have to change with it.
TEST(SimCommand, SimAloneDropsFourComputersIntoTheBuiltInBattle) {
    const Outcome run = territory({"sim"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json r = json::parse(run.out);
    EXPECT_EQ(r["towns"].size(), 13u);
    EXPECT_EQ(r["players"].size(), 4u);
}

// One scenario that must be refused. The name goes into both the temporary file's name and the
// GoogleTest case name, so it has to be unique and made of letters, digits and underscores. The
// expected text need only be a part of the message.
struct Malformed {
    const char* name;
    std::string scenario;
    std::string expectedInMessage;
};

// The rest is pasted into the same JSON object right after the towns, so it has to bring its own
// leading comma, as in , "dt": -1 for the step. Player A has type 3, the USER seat, and B is the
// opponent.
std::string withTowns(const std::string& towns, const std::string& rest = "") {
    return R"({"players": [{"name": "A", "type": 3}, {"name": "B", "type": 21}], "town_size": 10, "towns": )" + towns +
           rest + "}";
}

// Two towns that are valid as they stand, so a case that adds orders, boosts or a step can fail
// only on what it adds. Town 0 belongs to A and town 1 to B, and the boost cases depend on this.
const std::string goodTowns =
    R"([{"x": 0, "y": 0, "owner": "A", "units": 5, "max_units": 10, "production_rate": 1, "effect": 0},
        {"x": 50, "y": 0, "owner": "B", "units": 5, "max_units": 10, "production_rate": 1, "effect": 0}])";

class MalformedScenario : public testing::TestWithParam<Malformed> {};

// Writes the case's scenario to a file and plays it. This covers refusals while reading as well as
// those that come only when the battle runs: in the last case the Shield is well formed, but A
// plays it on B's town.
TEST_P(MalformedScenario, IsReportedByNameWithStatusTwo) {
    const auto path = tempFile(std::string("territory_bad_") + GetParam().name + ".json");
    {
        // The unnamed stream is closed at the end of this statement, so the whole text is in the
        // file before the command opens it.
        std::ofstream(path, std::ios::binary) << GetParam().scenario;
    }
    const Outcome run = territory({"sim", "--scenario", path.string()});
    // Removed ahead of the checks, so the file is gone whether they pass or not.
    std::filesystem::remove(path);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, testing::HasSubstr(GetParam().expectedInMessage));
    EXPECT_TRUE(run.out.empty());
}

// The cases go from the outside in: JSON syntax, the top-level object, players, towns, orders, the
// step and boosts. Several also fix the order of the checks: two_users has an empty town list, yet
// the message must be about the second USER seat. In type_out_of_range the number is 2^64 - 1,
// which a plain cast to int would typically turn into -1, so the range has to be checked before
// converting. The lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScenario,
    testing::Values(
        Malformed{"bad_json", "{\"players\": [", "not valid JSON"},
        Malformed{"not_object", "[1, 2]", "must be an object"},
        Malformed{"no_players", R"({"town_size": 10, "towns": []})", "players is missing"},
        Malformed{"type_mistyped", R"({"players": [{"name": "A", "type": "USER"}], "town_size": 10, "towns": []})",
                  "players[0].type must be an integer"},
        Malformed{"type_out_of_range",
                  R"({"players": [{"name": "A", "type": 18446744073709551615}], "town_size": 10, "towns": []})",
                  "players[0].type is out of range (18446744073709551615)"},
        Malformed{"type_unknown", R"({"players": [{"name": "A", "type": 7}], "town_size": 10, "towns": []})",
                  "players[0].type is not a player type"},
        Malformed{"two_users", R"({"players": [{"name": "A", "type": 3}, {"name": "B", "type": 3}], "town_size": 10, "towns": []})",
                  "players[1].type is a second USER seat"},
        Malformed{"unknown_owner",
                  withTowns(R"([{"x": 0, "y": 0, "owner": "Zed", "units": 5, "max_units": 10, "production_rate": 1, "effect": 0}])"),
                  "towns[0].owner names no player"},
        Malformed{"missing_units",
                  withTowns(R"([{"x": 0, "y": 0, "owner": "A", "max_units": 10, "production_rate": 1, "effect": 0}])"),
                  "towns[0].units is missing"},
        Malformed{"town_size_zero",
                  R"({"players": [{"name": "A", "type": 21}], "town_size": 0, "towns": []})", "town_size must be greater than 0"},
        Malformed{"same_place",
                  withTowns(R"([{"x": 0, "y": 0, "owner": "A", "units": 5, "max_units": 10, "production_rate": 1, "effect": 0},
                                {"x": 0, "y": 0, "owner": "B", "units": 5, "max_units": 10, "production_rate": 1, "effect": 0}])"),
                  "towns[1] stands at the same place as towns[0]"},
        Malformed{"flat_contour",
                  withTowns(R"([{"x": 0, "y": 0, "owner": "A", "units": 5, "max_units": 10, "production_rate": 1, "effect": 0,
                                 "contour": [[0, 0], [1, 1], [2, 2]]}])"),
                  "towns[0].contour must enclose an area"},
        Malformed{"order_out_of_range", withTowns(goodTowns, R"(, "orders": [{"time": 1, "from": 0, "to": 2, "max_units": 0}])"),
                  "orders[0].to is not a town index (2, there are 2 towns)"},
        Malformed{"order_without_limit", withTowns(goodTowns, R"(, "orders": [{"time": 1, "from": 0, "to": 1}])"),
                  "orders[0].max_units is missing"},
        Malformed{"order_to_itself", withTowns(goodTowns, R"(, "orders": [{"time": 1, "from": 1, "to": 1, "max_units": 0}])"),
                  "orders[0] sends a town to itself"},
        Malformed{"bad_dt", withTowns(goodTowns, R"(, "dt": -1)"), "dt must be greater than 0"},
        Malformed{"boost_type", withTowns(goodTowns, R"(, "boosts": [{"time": 1, "type": "Bomb", "town": 0, "by": "A"}])"),
                  "boosts[0].type is not a boost"},
        Malformed{"boost_player", withTowns(goodTowns, R"(, "boosts": [{"time": 1, "type": "Shield", "town": 0, "by": "Zed"}])"),
                  "boosts[0].by names no player (\"Zed\")"},
        Malformed{"boost_town", withTowns(goodTowns, R"(, "boosts": [{"time": 1, "type": "Shield", "town": 5, "by": "A"}])"),
                  "boosts[0].town is not a town index (5, there are 2 towns)"},
        Malformed{"boost_drop_without_start",
                  withTowns(goodTowns, R"(, "boosts": [{"time": 1, "type": "Parachute", "town": 0, "by": "A"}])"),
                  "boosts[0].from is missing"},
        Malformed{"boost_start_not_a_drop",
                  withTowns(goodTowns, R"(, "boosts": [{"time": 1, "type": "Cage", "town": 1, "by": "A", "from": [0, 0]}])"),
                  "boosts[0].from is only for the parachute"},
        Malformed{"boost_duration", withTowns(goodTowns, R"(, "boosts": [{"time": 1, "type": "Cage", "town": 1, "by": "A", "duration": 0}])"),
                  "boosts[0].duration must be greater than 0"},
        Malformed{"boost_invalid_target",
                  withTowns(goodTowns, R"(, "boosts": [{"time": 1, "type": "Shield", "town": 1, "by": "A"}])"),
                  "boosts[0]: Shield by \"A\" cannot be played on town 1, which belongs to \"B\""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SimCommand, MissingScenarioFileOrOptionIsBadInput) {
    // A folder is a path that exists but can be neither read nor written as a file.
    const std::string folder = std::filesystem::temp_directory_path().string();
    // Each row has one thing wrong. The --trace and --fast rows name a good scenario, so the
    // complaint can only be about the other option.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"sim", "--scenario", "/nonexistent/scenario.json"}, "cannot read the scenario file /nonexistent/scenario.json"},
        {{"sim", "--scenario", folder}, "cannot read the scenario file " + folder},
        {{"sim", "--scenario", scenarioPath("user_captures.json"), "--trace", folder}, "cannot write the trace file"},
        {{"sim", "--scenario", scenarioPath("user_captures.json"), "--fast"}, "unexpected argument --fast"},
        {{"fly"}, "unknown command fly"},
    };
    for (const auto& [args, message] : cases) {
        const Outcome run = territory(args);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_THAT(run.err, testing::HasSubstr(message));
        // For the trace row this means that no report is printed when the trace file cannot be
        // written.
        EXPECT_TRUE(run.out.empty()) << message;
    }
}

TEST(ConstantsCommand, PrintsEveryDefault) {
    const Outcome run = territory({"constants"});
    ASSERT_EQ(run.status, 0);
    const json c = json::parse(run.out);
    EXPECT_EQ(c["num_lanes"], 5);
    // The exact size makes a constant that is added or dropped fail here until the number is
    // adjusted.
    EXPECT_EQ(c.size(), 41u);
}

}  // namespace
}  // namespace territory
