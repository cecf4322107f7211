// `territory sound`: what a designer sees of the clips and the files they get.
#include "app/RunTerritory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/Wav.h"

namespace territory {
namespace {

using test::Outcome;
using test::territory;

std::filesystem::path tempWav(const std::string& name) { return std::filesystem::temp_directory_path() / name; }

TEST(SoundCommand, ListsEveryTypeWithItsClipsAndLengths) {
    const Outcome run = territory({"sound", "--list"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The fragments span line breaks, so a match ties a type to the clip listed right beneath it.
    // A leading newline pins the type's name to the start of a line, and fragments ending in a
    // space leave the clip's length open.
    for (const char* line : {"MainTheme volume 0.8 loop\n  menu_theme ", "  battle_legend ", "\nClick volume 0.5\n  Click 0.080 s\n",
                             "\ndone volume 0.5\n  done "}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    }
    EXPECT_EQ(run.out.find("missing"), std::string::npos);
}

TEST(SoundCommand, RendersATypesClipOrANamedClipToWav) {
    const auto file = tempWav("territory-sound-story.wav");
    // Clips are numbered from 0, so --clip 2 asks for the type's third clip, and the output must
    // begin with that clip's name.
    Outcome run = territory({"sound", "--render", "BattleTheme", "--clip", "2", "--out", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("battle_legend ", 0), 0u) << run.out;
    EXPECT_GT(readWav(file, "x").length(), 30.0);

    // The same file is written again, so a length of 1.1 s after one above 30 s also shows that
    // the longer clip was replaced, not kept or added to.
    run = territory({"sound", "--render", "TerritoryTakeover", "--out", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(readWav(file, "x").length(), 1.1, 1e-3);
    std::filesystem::remove(file);
}

// Status 2 marks a request that is wrong in itself, while 1 marks a sound request whose file
// cannot be written. The refused renders share one output path, so a single check at the end shows
// that none of them left a file.
TEST(SoundCommand, BadRequestsAreRefused) {
    const std::string out = tempWav("territory-sound-refused.wav").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"sound"}, 2, "give --list, or --render NAME"},
        {{"sound", "--render", "Click"}, 2, "give --list, or --render NAME"},
        {{"sound", "--render", "Thunder", "--out", out}, 2, "no sound type or clip named Thunder"},
        {{"sound", "--render", "Click", "--clip", "1", "--out", out}, 2, "Click has 1 clip (--clip 0 to 0), not 1"},
        {{"sound", "--render", "Click", "--clip", "first", "--out", out}, 2, "--clip needs a clip number"},
        {{"sound", "--list", "--verbose"}, 2, "unexpected argument --verbose"},
        {{"sound", "--render", "Click", "--out", "/nonexistent/dir/x.wav"}, 1, "cannot write /nonexistent/dir/x.wav"},
    };
    for (const Case& c : cases) {
        const Outcome run = territory(c.args);
        EXPECT_EQ(run.status, c.status) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace territory
