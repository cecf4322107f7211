/*
 * Checks how a world preset moves between its records and JSON text: the built-in defaults,
 * reading, writing, files on disk and the contour check. Most tests parse a small text and compare
 * the records, or catch a PresetError and compare its message, because the messages name the place
 * of the mistake by path or by line and column. unusualPreset feeds the round trips, so a field
 * added to the records needs a non-default value there to be covered. Tests on the PresetFiles
 * fixture work in a temporary folder that also serves as the assets folder, and the others need no
 * files.
 */
#include "world/PresetLoader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "support/TempAssetsFolder.h"

namespace territory {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that the bytes compare exactly with the text the loader produced. A file that
// cannot be opened gives an empty string, not a failure.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder of the test's own, which the named resources are read from while it lives.
class PresetFiles : public ::testing::Test {
protected:
    // Replaces the resource that LoadMapPresets() reads when it is given no path. The stream is a
    // temporary, so it is flushed and closed at the end of the statement, before the test loads
    // the file.
    void writeResource(const std::string& text) const {
        std::ofstream(dir_ / "map_preset.json", std::ios::binary) << text;
    }

    // Must stay declared before dir_: members are initialised in declaration order, and dir_
    // refers to the path held inside this object.
    test::TempAssetsFolder assets_;
    const fs::path& dir_ = assets_.path();
};

// Every field away from its default, positions set and unset.
EntirePreset unusualPreset() {
    // Starts from the default world and overwrites it, so a field that writing or reading drops
    // comes back as its default and the comparison fails.
    EntirePreset p;
    p.generation_props.random_seed = -7;
    p.generation_props.use_contour_points = true;
    p.generation_props.center_gap = 0.1f;
    // One third has no finite binary or decimal form, so it returns as the same float only if
    // enough digits are written. The 1e-7f of min_dist does the same for a very small value.
    p.generation_props.border_gap = 1.0f / 3.0f;
    p.generation_props.border_density = 2.5f;
    p.generation_props.border_noise = {0.05f, -0.125f};
    p.generation_props.regions_number = 4;
    p.generation_props.min_dist = 1e-7f;
    p.generation_props.max_tries = 12;
    p.generation_props.supra_scale = 7;
    p.generation_props.sort_dir = {0, -1};
    p.generation_props.edge_scale = 0.9f;
    p.generation_props.edge_shift = -0.3f;
    p.generation_props.edge_round = 0.2f;
    p.contour = {{-1.5f, -2}, {30, -2}, {30, 41.7f}};

    PackPreset pack;
    pack.generation_props.sort_dir = {1, 0};
    // The second name holds quotation marks, which JSON must escape, and a letter outside ASCII.
    // Its icon is empty, which has to survive as an empty string.
    pack.players = {PlayerPreset{PlayerType::USER, "Me", "Smal=Knight", "Property=4", {0, -1}},
                    PlayerPreset{PlayerType::AI_COUNTER, "Ra \"the sun\" \u00e9", "", "Property=1", {0.5f, 0.25f}}};
    LevelPreset level;
    level.generation_props.regions_number = 12;
    level.players = {"Me", "Ra \"the sun\" \u00e9"};
    // Only the middle of the three towns is changed, so default and altered records sit side by
    // side and a mix-up of indices shows.
    level.towns.resize(3);
    level.towns[1].fixed_owner = "Me";
    level.towns[1].effect = TerritoryEffectType::AirDefenseSystem;
    level.towns[1].starting_units = 0;
    level.towns[1].max_units = 250.5f;
    level.towns[1].production_rate = 0.1f;
    level.isTutorial = false;
    // The flags combine by their bits: Shield 2 and Cage 8 make 10, the number the written text is
    // searched for later.
    level.availableBoosts = BoostType::Shield | BoostType::Cage;
    level.item_reward = {ItemType::Map, 11};
    level.position = {3.25f, -4};
    pack.levels = {level, LevelPreset{}};
    pack.palete_ids = {11, 0};
    pack.biom = "snow";
    pack.color = {0.1f, 0.2f, 0.3f};
    pack.position = {5, 6};
    p.packs = {pack, PackPreset{}};
    // A new pack already has palette ids and levels. Emptying both lists checks that an empty list
    // is written as such: if its key were left out, reading would bring the defaults back.
    p.packs[1].palete_ids.clear();
    p.packs[1].levels.clear();
    return p;
}

// Looks at the last pack, its last level and that level's last town, so the defaults are seen to
// reach the end of each list and not just its first entry.
TEST(MapPreset, DefaultWorldHasTheBuiltInCastPacksLevelsAndTowns) {
    const EntirePreset p = PresetLoader::DefaultMapPresets();
    EXPECT_EQ(p.contour, (std::vector<float2>{{0, 0}, {10, 0}, {10, 20}, {0, 20}}));
    EXPECT_EQ(p.generation_props, GenerationPreset{});
    ASSERT_EQ(p.packs.size(), 2u);
    EXPECT_EQ(p.packs[0].biom, "meadows");
    EXPECT_EQ(p.packs[1].biom, "desert");

    const PackPreset& pack = p.packs[1];
    const std::vector<PlayerPreset> cast{
        {PlayerType::USER, "USER", "Smal=Knight", "Property=4", {-1, -1}},
        {PlayerType::AI_DEFAULT, "AI_1", "Smal=Indian", "Property=2", {1, 1}},
        {PlayerType::AI_DEFAULT, "AI_2", "Smal=Mummy", "Property=3", {-1, 1}},
    };
    EXPECT_EQ(pack.players, cast);
    EXPECT_EQ(pack.palete_ids, (std::vector<int>{0, 3, 1, 7, 4, 5, 9, 8, 6, 2, 11, 10}));
    EXPECT_EQ(pack.color, float3(0.5f, 0.5f, 0.5f));
    // The default world gives no positions. An unset point is recognised with is_bad, not by
    // comparing it with the origin, which is a valid place.
    EXPECT_TRUE(Utils::is_bad(pack.position));
    ASSERT_EQ(pack.levels.size(), 2u);

    const LevelPreset& level = pack.levels[1];
    EXPECT_EQ(level.players, (std::vector<std::string>{"USER", "AI_1", "AI_2"}));
    EXPECT_TRUE(level.isTutorial);
    EXPECT_EQ(level.availableBoosts, BoostType::None);
    EXPECT_EQ(level.item_reward, LevelItem{});
    EXPECT_TRUE(Utils::is_bad(level.position));
    ASSERT_EQ(level.towns.size(), 10u);

    const TownPreset& town = level.towns[9];
    EXPECT_EQ(town.fixed_owner, "");
    EXPECT_EQ(town.effect, TerritoryEffectType::None);
    EXPECT_EQ(town.starting_units, 10);
    EXPECT_EQ(town.max_units, 100);
    EXPECT_EQ(town.production_rate, 2);
}

// An index equal to the count is already past the end: two packs make getPack(2) a miss, three
// towns make getTown(3) one, and the emptied second pack misses at level 0. A negative index is
// treated the same way. The closing comparison with the copy proves that no lookup made the lists
// grow.
TEST(MapPreset, LookupsPastTheListedChildrenGiveNewDefaultsWithoutStoringThem) {
    EntirePreset p = unusualPreset();
    const EntirePreset before = p;
    EXPECT_EQ(p.getPack(0), p.packs[0]);
    EXPECT_EQ(p.getPack(2), PackPreset{});  // a new pack has no biome: only the default world names them
    EXPECT_EQ(p.getPack(-1), PackPreset{});
    EXPECT_EQ(p.packs[0].getLevel(0), p.packs[0].levels[0]);
    EXPECT_EQ(p.packs[1].getLevel(0), LevelPreset{});
    EXPECT_EQ(p.packs[0].levels[0].getTown(1), p.packs[0].levels[0].towns[1]);
    EXPECT_EQ(p.packs[0].levels[0].getTown(3), TownPreset{});
    EXPECT_EQ(p, before);
}

// A new pack already has an AI_1 of type AI_DEFAULT, so the AI_LATE player added here is a
// duplicate name further down the list. Getting AI_DEFAULT back shows that the earlier entry wins.
// Names match by case, and a name that is not found, the empty one included, gives null.
TEST(MapPreset, GetPlayerFindsTheFirstExactName) {
    PackPreset pack;
    pack.players.push_back({PlayerType::AI_LATE, "AI_1", "", "", {}});
    ASSERT_NE(pack.getPlayer("AI_1"), nullptr);
    EXPECT_EQ(pack.getPlayer("AI_1")->type, PlayerType::AI_DEFAULT);
    EXPECT_EQ(pack.getPlayer("ai_1"), nullptr);
    EXPECT_EQ(pack.getPlayer("AI_3"), nullptr);
    EXPECT_EQ(pack.getPlayer(""), nullptr);
}

// Defaults are kept key by key at each depth: giving min_dist alone leaves the random seed at
// 10133, and a town with just max_units still starts with 10 units. Lists behave differently,
// since a list that is given replaces the default one whole: one pack in the text means one pack
// in the result.
TEST(PresetLoader, MissingKeysKeepTheDefaultsOfANewRecord) {
    EXPECT_EQ(PresetLoader::ParseMapPresets("{}"), EntirePreset{});

    const EntirePreset p = PresetLoader::ParseMapPresets(R"({
        "packs": [{
            "biom": "swamp",
            "players": [{"name": "Solo", "corner": {"x": 2}}],
            "levels": [{"towns": [{"max_units": 40, "position": {"x": 1, "y": 2}}]}],
            "generation_props": {"min_dist": 0.5}
        }]
    })");
    ASSERT_EQ(p.packs.size(), 1u);
    const PackPreset& pack = p.packs[0];
    EXPECT_EQ(pack.biom, "swamp");
    EXPECT_EQ(pack.palete_ids, PackPreset{}.palete_ids);
    EXPECT_EQ(pack.generation_props.min_dist, 0.5f);
    EXPECT_EQ(pack.generation_props.random_seed, 10133);
    EXPECT_TRUE(Utils::is_bad(pack.position));
    ASSERT_EQ(pack.players.size(), 1u);
    EXPECT_EQ(pack.players[0].type, PlayerType::NONE);
    EXPECT_EQ(pack.players[0].corner, float2(2, 0));  // only "x" given: "y" keeps its default

    ASSERT_EQ(pack.levels.size(), 1u);
    const LevelPreset& level = pack.levels[0];
    EXPECT_TRUE(level.isTutorial);
    EXPECT_EQ(level.availableBoosts, BoostType::None);
    EXPECT_EQ(level.players, LevelPreset{}.players);
    ASSERT_EQ(level.towns.size(), 1u);
    EXPECT_EQ(level.towns[0].max_units, 40);
    EXPECT_EQ(level.towns[0].starting_units, 10);
    EXPECT_TRUE(Utils::is_bad(level.towns[0].position));  // towns are always placed by the generator
}

// Neighbouring fields get different values, 1 to 15 through generation_props, so two swapped keys
// cannot cancel out. The expected records are filled in by field order, which makes this test
// depend on the order in which the record declares its fields.
TEST(PresetLoader, EveryKeyIsReadUnderItsOwnName) {
    const EntirePreset p = PresetLoader::ParseMapPresets(R"({
        "generation_props": {"random_seed": 1, "use_contour_points": true, "center_gap": 2, "border_gap": 3,
            "border_density": 4, "border_noise": {"x": 5, "y": 6}, "regions_number": 7, "min_dist": 8,
            "max_tries": 9, "supra_scale": 10, "sort_dir": {"x": 11, "y": 12}, "edge_scale": 13,
            "edge_shift": 14, "edge_round": 15},
        "contour": [{"x": 0, "y": 0}, {"x": 4, "y": 0}, {"x": 0, "y": 4}],
        "packs": [{
            "players": [{"type": 21, "name": "P", "icon": "i", "unit": "u", "corner": {"x": 0.5, "y": -0.5}}],
            "levels": [{
                "generation_props": {"max_tries": 3},
                "players": ["P"],
                "towns": [{"fixed_owner": "P", "effect": 3, "starting_units": 1, "max_units": 2,
                           "production_rate": 3}],
                "isTutorial": false, "availableBoosts": 4, "item_reward": {"itemType": 1, "itemId": 6},
                "position": {"x": 1, "y": 2}
            }],
            "palete_ids": [4], "biom": "b", "color": {"x": 0.25, "y": 0.5, "z": 0.75}, "position": {"x": 3, "y": 4}
        }]
    })");
    EntirePreset expected;
    expected.generation_props = {1, true, 2, 3, 4, {5, 6}, 7, 8, 9, 10, {11, 12}, 13, 14, 15};
    expected.contour = {{0, 0}, {4, 0}, {0, 4}};
    PackPreset pack;
    pack.players = {{PlayerType::AI_PASSIVE, "P", "i", "u", {0.5f, -0.5f}}};
    LevelPreset level;
    level.generation_props.max_tries = 3;
    level.players = {"P"};
    level.towns.resize(1);
    level.towns[0].fixed_owner = "P";
    level.towns[0].effect = TerritoryEffectType::InfiniteProduction;
    level.towns[0].starting_units = 1;
    level.towns[0].max_units = 2;
    level.towns[0].production_rate = 3;
    level.isTutorial = false;
    level.availableBoosts = BoostType::Parachute;
    level.item_reward = {ItemType::Skin, 6};
    level.position = {1, 2};
    pack.levels = {level};
    pack.palete_ids = {4};
    pack.biom = "b";
    pack.color = {0.25f, 0.5f, 0.75f};
    pack.position = {3, 4};
    expected.packs = {pack};
    // Compared inside EXPECT_TRUE so that a failure prints the parsed world as JSON.
    EXPECT_TRUE(p == expected) << PresetLoader::PresetToJson(p);
}

// A null in a list of records still takes up its place: [null, {"effect": 2}] gives two towns, and
// the effect belongs to the second. This holds for list entries that are records; a null in a list
// of names, or in place of generation_props, is refused.
TEST(PresetLoader, NullEntriesAreNewDefaultRecords) {
    const EntirePreset p = PresetLoader::ParseMapPresets(R"({
        "packs": [null, {"players": [null], "levels": [null, {"towns": [null, {"effect": 2}]}]}]
    })");
    ASSERT_EQ(p.packs.size(), 2u);
    EXPECT_EQ(p.packs[0], PackPreset{});
    ASSERT_EQ(p.packs[1].players.size(), 1u);
    EXPECT_EQ(p.packs[1].players[0], PlayerPreset{});
    ASSERT_EQ(p.packs[1].levels.size(), 2u);
    EXPECT_EQ(p.packs[1].levels[0], LevelPreset{});
    ASSERT_EQ(p.packs[1].levels[1].towns.size(), 2u);
    EXPECT_EQ(p.packs[1].levels[1].towns[0], TownPreset{});
    EXPECT_EQ(p.packs[1].levels[1].towns[1].effect, TerritoryEffectType::FastAttack);
}

TEST(PresetLoader, WrittenTextReadsBackAsTheSameWorld) {
    const EntirePreset p = unusualPreset();
    const std::string text = PresetLoader::PresetToJson(p);
    const EntirePreset back = PresetLoader::ParseMapPresets(text);
    EXPECT_TRUE(back == p) << text;
    // Writing the world that was read back must give the same text again, so loading and saving a
    // file repeatedly does not change it.
    EXPECT_EQ(PresetLoader::PresetToJson(back), text);

    // The keys as the records spell them, enumerations as numbers, indented.
    EXPECT_NE(text.find("\n    \"packs\": ["), std::string::npos);
    EXPECT_NE(text.find("\"palete_ids\""), std::string::npos);
    EXPECT_NE(text.find("\"biom\": \"snow\""), std::string::npos);
    EXPECT_NE(text.find("\"availableBoosts\": 10"), std::string::npos);
    EXPECT_NE(text.find("\"type\": 25"), std::string::npos);
    EXPECT_NE(text.find("\"item_reward\": {\n"), std::string::npos);
    EXPECT_NE(text.find("\"itemType\": 3"), std::string::npos);
    // Set positions: the pack's and its first level's; the unset ones and every town's are left out.
    std::size_t positions = 0;
    // The search includes the quotation marks, so it finds whole keys, and it resumes one
    // character after the last hit so that the loop moves forward.
    for (auto at = text.find("\"position\""); at != std::string::npos; at = text.find("\"position\"", at + 1)) {
        ++positions;
    }
    EXPECT_EQ(positions, 2u);
    // Unset positions are left out altogether, not written as null, although null is accepted for
    // a position when reading.
    EXPECT_EQ(text.find("null"), std::string::npos);
}

TEST(PresetLoader, WrongTypesAndValuesAreNamedByTheirPath) {
    // Indices in the paths count from 0, and null entries count too, so the pack after two nulls
    // is packs[2]. Several values sit just outside what is allowed: effect 5 is one past the last,
    // and player type 4 falls in the gap between 3 and 10. Others would look valid if they were
    // cut down: 270 is 256 + 14, whose low byte is a legal set of boosts, and 4294967296 is 2^32,
    // which becomes 0 in 32 bits. 1e39 fits a double but exceeds the largest float, about 3.4e38.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"[]", "the preset: expected an object"},
        {R"({"contour": {"x": 1}})", "contour: expected an array"},
        {R"({"contour": [{"x": 1, "y": "2"}]})", "contour[0].y: expected a number"},
        {R"({"packs": [{}, {"biom": 3}]})", "packs[1].biom: expected a string"},
        {R"({"packs": [null, null, {"levels": [{"towns": [null, null, null, {"effect": 5}]}]}]})",
         "packs[2].levels[0].towns[3].effect: expected one of 0..4"},
        {R"({"packs": [{"levels": [{"towns": [{"effect": "FastAttack"}]}]}]})",
         "packs[0].levels[0].towns[0].effect: expected one of 0..4"},
        {R"({"packs": [{"players": [{"type": 4}]}]})",
         "packs[0].players[0].type: expected a player type: one of 0..3, 10..13, 20..25"},
        {R"({"packs": [{"levels": [{"availableBoosts": 1}]}]})",
         "packs[0].levels[0].availableBoosts: expected boost flags within 14 (Shield 2, Parachute 4, Cage 8)"},
        {R"({"packs": [{"levels": [{"availableBoosts": 270}]}]})",
         "packs[0].levels[0].availableBoosts: expected boost flags within 14 (Shield 2, Parachute 4, Cage 8)"},
        {R"({"packs": [{"levels": [{"item_reward": {"itemType": 4}}]}]})",
         "packs[0].levels[0].item_reward.itemType: expected one of 0..3"},
        {R"({"packs": [{"levels": [{"item_reward": {"itemId": 2.5}}]}]})",
         "packs[0].levels[0].item_reward.itemId: expected an integer"},
        {R"({"packs": [{"levels": [{"isTutorial": 0}]}]})", "packs[0].levels[0].isTutorial: expected true or false"},
        {R"({"packs": [{"levels": [{"players": ["USER", null]}]}]})",
         "packs[0].levels[0].players[1]: expected a string"},
        {R"({"packs": [{"levels": [{"position": {"x": 1}}]}]})",
         "packs[0].levels[0].position: expected an object with \"x\" and \"y\""},
        {R"({"packs": [{"palete_ids": [1, 4294967296]}]})", "packs[0].palete_ids[1]: expected a 32-bit integer"},
        {R"({"packs": [{"color": {"x": 1, "y": 1, "z": 1e39}}]})",
         "packs[0].color.z: expected a number within the float range"},
        {R"({"generation_props": {"random_seed": 10133.5}})", "generation_props.random_seed: expected an integer"},
        {R"({"generation_props": null})", "generation_props: expected an object"},
    };
    for (const auto& c : cases) {
        try {
            PresetLoader::ParseMapPresets(c.text);
            // Reached only when the bad text was accepted. ADD_FAILURE records the failure without
            // leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const PresetError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

// The accepting side of the checks above: 14 is 2 + 4 + 8, all the boosts at once, and an item id
// may be negative. A null position means unset and is no error, unlike a null generation_props.
TEST(PresetLoader, ValidEnumerationValuesAreRead) {
    const EntirePreset p = PresetLoader::ParseMapPresets(R"({"packs": [{
        "players": [{"type": 24}, {"type": 13}],
        "levels": [{"availableBoosts": 14, "item_reward": {"itemType": 2, "itemId": -1}, "position": null}]
    }]})");
    EXPECT_EQ(p.packs[0].players[0].type, PlayerType::AI_DEFENSIVE);
    EXPECT_EQ(p.packs[0].players[1].type, PlayerType::HUMAN3);
    EXPECT_EQ(p.packs[0].levels[0].availableBoosts, BoostType::All);
    EXPECT_EQ(p.packs[0].levels[0].item_reward, (LevelItem{ItemType::Unit, -1}));
    EXPECT_TRUE(Utils::is_bad(p.packs[0].levels[0].position));
}

TEST(PresetLoader, TextThatIsNotJsonIsReportedByLineAndColumn) {
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"", "line 1, column 1: "},
        {"{\n  \"packs\": [\n    {\"biom\": meadows}\n  ]\n}", "line 3, column 14: "},
        {"{\n  \"contour\": [\n", "line 3, column 1: "},
        {"{\"packs\": [],}", "line 1, column 14: "},
    };
    for (const auto& c : cases) {
        try {
            PresetLoader::ParseMapPresets(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const PresetError& e) {
            const std::string message = e.what();
            // rfind with position 0 can match at the start only, so this asks whether the message
            // begins with the place.
            EXPECT_EQ(message.rfind(c.where, 0), 0u) << message;
            EXPECT_NE(message.find("syntax error"), std::string::npos) << message;
            // The JSON library's own exception tag must not show through in a message meant for
            // whoever edits the preset.
            EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
        }
    }
    // Too large even for a double, unlike the 1e39 above, so the number fails while the text is
    // being parsed. It must still arrive as a PresetError and not as the library's own exception
    // type.
    EXPECT_THROW(PresetLoader::ParseMapPresets(R"({"contour": [{"x": 1e400}]})"), PresetError);
}

// Missing, empty and blank resources all count as no preset and give an empty optional, so a
// caller can tell them from a broken one, which throws. ParseMapPresets is stricter: handed an
// empty text, it reports a syntax error.
TEST_F(PresetFiles, ResourceYieldsNothingWhenMissingOrBlank) {
    EXPECT_FALSE(PresetLoader::LoadMapPresets().has_value());
    writeResource("");
    EXPECT_FALSE(PresetLoader::LoadMapPresets().has_value());
    writeResource("\n");
    EXPECT_FALSE(PresetLoader::LoadMapPresets().has_value());

    writeResource(R"({"packs": [{"biom": "tundra"}]})");
    const std::optional<EntirePreset> p = PresetLoader::LoadMapPresets();
    ASSERT_TRUE(p.has_value());
    ASSERT_EQ(p->packs.size(), 1u);
    EXPECT_EQ(p->packs[0].biom, "tundra");

    writeResource(R"({"packs": [{"biom": false}]})");
    try {
        PresetLoader::LoadMapPresets();
        ADD_FAILURE() << "a broken resource was accepted";
    } catch (const PresetError& e) {
        // The path inside the preset is preceded by the file's own path, so the message says both
        // which file and which key is wrong.
        EXPECT_EQ(std::string(e.what()), (dir_ / "map_preset.json").string() + ": packs[0].biom: expected a string");
    }
}

// The file starts with other content, so the comparison also proves that saving replaces what was
// there and does not append to it.
TEST_F(PresetFiles, SavedFileHoldsTheWrittenTextAndLoadsBack) {
    const std::string file = (dir_ / "world.json").string();
    std::ofstream(file) << "an older world";
    const EntirePreset p = unusualPreset();
    PresetLoader::SaveMapPresets(p, file);
    EXPECT_EQ(readFile(file), PresetLoader::PresetToJson(p));
    EXPECT_TRUE(PresetLoader::LoadMapPresets(file) == p);

    EXPECT_EQ(PresetLoader::GetExportPath(), "Assets/Resources/map_preset.json");
    // Created by the test because saving does not make missing folders; it fails with a
    // PresetError instead.
    fs::create_directories(dir_ / "Assets" / "Resources");
    {
        // The export path is relative to the folder the editor runs in.
        struct WorkingFolder {
            // Runs when restore is constructed, before the working folder changes, so it holds the
            // original folder. The destructor puts it back even if saving throws. That matters
            // because the working folder belongs to the whole process, and dir_ is deleted when
            // the test ends.
            fs::path previous = fs::current_path();
            ~WorkingFolder() { fs::current_path(previous); }
        } restore;
        fs::current_path(dir_);
        PresetLoader::SaveMapPresets(p);
    }
    EXPECT_EQ(readFile(dir_ / "Assets" / "Resources" / "map_preset.json"), PresetLoader::PresetToJson(p));
}

// Naming a file explicitly makes its absence an error, where the missing resource above was merely
// an empty result.
TEST_F(PresetFiles, FileProblemsNameTheFile) {
    const std::string missing = (dir_ / "absent.json").string();
    try {
        PresetLoader::LoadMapPresets(missing);
        ADD_FAILURE() << "a missing file was read";
    } catch (const PresetError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }

    const std::string broken = (dir_ / "broken.json").string();
    std::ofstream(broken) << "{\n  \"packs\": [}";
    try {
        PresetLoader::LoadMapPresets(broken);
        ADD_FAILURE() << "a broken file was read";
    } catch (const PresetError& e) {
        // The closing brace stands where a list entry or a bracket should be: two spaces, "packs",
        // a colon, a space and the bracket fill 12 columns of the second line, which puts it at
        // column 13.
        EXPECT_EQ(std::string(e.what()).rfind(broken + ": line 2, column 13: ", 0), 0u) << e.what();
    }

    const std::string nowhere = (dir_ / "no-folder" / "world.json").string();
    try {
        PresetLoader::SaveMapPresets(EntirePreset{}, nowhere);
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const PresetError& e) {
        EXPECT_NE(std::string(e.what()).find(nowhere), std::string::npos) << e.what();
    }
}

// JSON has no form for NaN, so the writer refuses it and gives the path of the field. The file
// must still hold its old {} afterwards: a save that fails may not cost the world saved before.
TEST_F(PresetFiles, ANumberJsonCannotHoldIsRefusedAndTheFileKept) {
    const std::string file = (dir_ / "world.json").string();
    std::ofstream(file) << "{}";
    EntirePreset p;
    p.packs[1].levels[0].towns[2].max_units = std::numeric_limits<float>::quiet_NaN();
    try {
        PresetLoader::SaveMapPresets(p, file);
        ADD_FAILURE() << "wrote a NaN";
    } catch (const PresetError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "packs[1].levels[0].towns[2].max_units: not a finite number, cannot be written");
    }
    EXPECT_EQ(readFile(file), "{}");

    // Half a position is not the unset point: it cannot be left out, nor written.
    p = EntirePreset{};
    // One coordinate is set and the other is not. Leaving the position out would lose the 1, so
    // writing has to throw.
    p.packs[0].position = {1, Utils::BAD_FLOAT};
    EXPECT_THROW(PresetLoader::PresetToJson(p), PresetError);
}

// CheckPreset returns its findings as a list and does not throw, so one call can report several.
// Orientation follows from the signed area: the 10 by 20 rectangle gives +200, the same corners in
// reverse give -200, and three points on a line give 0, which is reported like a clockwise
// contour. Bad coordinates are listed first, each with its index, and the vertex count is still
// checked after them, but no orientation is reported for a contour that contains them.
TEST(PresetLoader, CheckPresetReportsAContourTheGeneratorCannotUse) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        std::vector<float2> contour;
        std::vector<std::string> problems;
    } cases[] = {
        {{{0, 0}, {10, 0}, {10, 20}, {0, 20}}, {}},
        {{{0, 0}, {1, 0}, {0, 1}}, {}},
        {{}, {"contour: needs at least 3 vertices"}},
        {{{0, 0}, {10, 0}}, {"contour: needs at least 3 vertices"}},
        {{{0, 0}, {0, 20}, {10, 20}, {10, 0}}, {"contour: vertices must run counter-clockwise"}},
        {{{0, 0}, {5, 5}, {10, 10}}, {"contour: vertices must run counter-clockwise"}},
        {{{0, 0}, {nan, 0}, {10, 20}, {0, Utils::BAD_FLOAT}},
         {"contour[1]: coordinates must be finite numbers", "contour[3]: coordinates must be finite numbers"}},
        {{{0, 0}, {nan, 0}}, {"contour[1]: coordinates must be finite numbers", "contour: needs at least 3 vertices"}},
    };
    for (const auto& c : cases) {
        EntirePreset p;
        p.contour = c.contour;
        EXPECT_EQ(PresetLoader::CheckPreset(p), c.problems) << c.contour.size() << " vertices";
    }
}

}  // namespace
}  // namespace territory
