/*
 * Plays scripted pointer frames into an input processor and compares the calls a recording driver
 * collects: a drag while the pointer is held, a release on the frame it goes up, and nothing
 * otherwise. The processor remembers the press between frames, so results depend on the order in
 * which frames are fed to it.
 */
#include "battle/InputProcessor.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Input.h"
#include "support/BattleFixture.h"

namespace territory {
namespace {

using test::RecordingDriver;
using Call = RecordingDriver::PointerCall;

TEST(InputProcessorTest, ReleasesAndHeldFramesReachTheDriverAtThePointersPixel) {
    struct Frame {
        const char* name;
        bool down, up;
        float2 at;
        std::vector<Call> calls;
    };
    const Frame frames[] = {
        {"nothing pressed yet", false, false, {5, 5}, {}},
        {"the press frame already counts as held", true, false, {10, 20}, {{"drag", {10, 20}}}},
        {"held and moved", false, false, {30, 40}, {{"drag", {30, 40}}}},
        {"the release is the whole frame", false, true, {50, 60}, {{"released", {50, 60}}}},
        {"let go", false, false, {70, 80}, {}},
        {"press and release in one frame: only the release", true, true, {90, 100}, {{"released", {90, 100}}}},
        {"still let go after the tap", false, false, {1, 1}, {}},
        {"a release without a press it saw is still reported", false, true, {2, 3}, {{"released", {2, 3}}}},
    };
    // Processor and pointer live through the whole table, so a row starts from the state the row
    // before it left. "held and moved" expects a drag only because the earlier row pressed; moving
    // rows changes their expected calls.
    InputProcessor processor;
    RecordingDriver driver;
    PointerInput pointer;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        pointer.beginFrame();
        if (f.down) pointer.press(f.at);
        if (f.up) pointer.release(f.at);
        pointer.move(f.at);
        driver.pointerCalls.clear();
        processor.ProcessGameInputs(pointer, driver);
        EXPECT_EQ(driver.pointerCalls, f.calls);
    }
    EXPECT_EQ(driver.unIdles, 0) << "the processor only reports the pointer";
}

TEST(InputProcessorTest, OneProcessorForTheProcessThatResetsForgetsAHeldPointer) {
    InputProcessor& processor = InputProcessor::Instance();
    EXPECT_EQ(&processor, &InputProcessor::Instance());
    RecordingDriver driver;
    PointerInput pointer;
    pointer.press({4, 4});
    processor.ProcessGameInputs(pointer, driver);
    EXPECT_TRUE(processor._isPressed);
    processor.reset();
    // The pointer is never released here. Without the reset this frame would count as held, like
    // "held and moved" above, and add a second drag.
    pointer.beginFrame();
    processor.ProcessGameInputs(pointer, driver);
    EXPECT_EQ(driver.pointerCalls, (std::vector<Call>{{"drag", {4, 4}}})) << "no drag after the reset";
    EXPECT_FALSE(processor._isPressed);
}

}  // namespace
}  // namespace territory
