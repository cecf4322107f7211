/*
 * Pins down the numeric, conversion and collection helpers of Utils, together with the delayed
 * calls it builds on Timers. Many tests are tables of inputs with expected values, chosen at
 * rounding ties, range limits and empty input. Those tests share no state; the delayed-call tests
 * use a fixture that owns a clock and its timers and moves them by hand, so no real time has to
 * pass. Exact comparison is used where a value or its bits are fixed, and a tolerance where
 * arithmetic may round.
 */
#include "geometry/Utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "engine/Clock.h"
#include "engine/Timers.h"

namespace territory {
namespace {

using ::testing::ElementsAre;

constexpr float kPi = std::numbers::pi_v<float>;

TEST(UtilsMarkers, OnlyPositiveInfinityIsBad) {
    EXPECT_TRUE(Utils::is_bad(Utils::BAD_FLOAT));
    EXPECT_FALSE(Utils::is_bad(-Utils::BAD_FLOAT));
    // The largest finite float is still an ordinary value, so a check by magnitude must not catch
    // it.
    EXPECT_FALSE(Utils::is_bad(std::numeric_limits<float>::max()));
    EXPECT_TRUE(Utils::is_bad(Utils::BAD_FLOAT2));
    // A point is missing only when both coordinates are.
    EXPECT_FALSE(Utils::is_bad(float2(Utils::BAD_FLOAT, 0)));
}

TEST(UtilsVectors, AzimuthCrossAndPerpendiculars) {
    // The arguments are x, then y: swapped, this call would give 0. The next case fixes the end of
    // the range, where the negative x axis maps to +pi and not to -pi.
    EXPECT_FLOAT_EQ(Utils::calcAzimuth(0, 1), kPi / 2);
    EXPECT_FLOAT_EQ(Utils::calcAzimuth(float2(-1, 0)), kPi);
    EXPECT_FLOAT_EQ(Utils::calcAzimuth(float2(1, -1)), -kPi / 4);
    EXPECT_EQ(Utils::cross({1, 0}, {0, 1}), 1);
    EXPECT_EQ(Utils::cross({0, 1}, {1, 0}), -1);
    EXPECT_EQ(Utils::perpCW({1, 2}), float2(2, -1));
    EXPECT_EQ(Utils::perpCCW({1, 2}), float2(-2, 1));
    // The counter-clockwise perpendicular is a left turn, the clockwise one a right turn.
    EXPECT_GT(Utils::cross({3, 1}, Utils::perpCCW({3, 1})), 0);
    EXPECT_LT(Utils::cross({3, 1}, Utils::perpCW({3, 1})), 0);
}

TEST(UtilsAngles, ConversionsUseTheFloatConstants) {
    // Exact equality ties the conversion to multiplying by this float constant. The comparison
    // with kPi below allows a few units in the last place and would not notice a slightly
    // different constant.
    EXPECT_EQ(Utils::deg2rad(180), 180 * 0.017453292f);
    EXPECT_FLOAT_EQ(Utils::deg2rad(180), kPi);
    EXPECT_FLOAT_EQ(Utils::rad2deg(kPi / 2), 90);
    EXPECT_FLOAT_EQ(Utils::rad2rev(kPi), 0.5f);
    EXPECT_FLOAT_EQ(Utils::rev2rad(0.25f), kPi / 2);
}

TEST(UtilsBits, FloatAndIntShareTheirBits) {
    EXPECT_EQ(Utils::floatToIntBits(1.0f), 0x3F800000);
    // Negative zero has just the sign bit set, which read as a 32-bit integer is the minimum.
    // Converting the value instead of the bits would give 0.
    EXPECT_EQ(Utils::floatToIntBits(-0.0f), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Utils::intToFloatBits(0x40490FDB), kPi);
    EXPECT_EQ(Utils::intToFloatBits(Utils::floatToIntBits(-123.456f)), -123.456f);
}

TEST(UtilsHash, XorsTheCoordinatesTruncatedTowardZero) {
    // A plain cast of an infinite or too large float to an integer is undefined in C++, so kMin
    // for such coordinates is a rule that the hash itself has to keep.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        float2 v;
        std::int32_t expected;
    };
    // Truncation turns -1.7 into -1, and -1 ^ 2 is -3; rounding down would start from -2 and give
    // -4. When both coordinates are bad, kMin ^ kMin cancels to 0, the same hash as the origin's.
    const Case cases[] = {
        {{5.9f, 3.2f}, 5 ^ 3},
        {{-1.7f, 2.0f}, -1 ^ 2},
        {{0.99f, -0.99f}, 0},
        {{Utils::BAD_FLOAT, 6.5f}, kMin ^ 6},
        {{3e9f, 0}, kMin},
        {Utils::BAD_FLOAT2, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::hash(c.v), c.expected) << c.v.x << "," << c.v.y;
}

TEST(UtilsRounders, RoundToTheNearestMultipleWithTiesToEven) {
    const auto round = Utils::makeFloatRounder(0.5f);
    struct Case {
        float in, out;
    };
    // Each input is measured in steps of 0.5 and ties go to the even step, so 0.75 and 1.25 both
    // land on 1.0. For -0.25 a negative zero would pass as well, since it compares equal to 0.0f.
    const Case cases[] = {
        {0.75f, 1.0f},   // 1.5 halves to 2
        {1.25f, 1.0f},   // 2.5 halves to 2
        {1.74f, 1.5f},   {-0.75f, -1.0f}, {-0.25f, 0.0f},  // -0.5 halves to 0
        {0.2f, 0.0f},    {3.0f, 3.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(round(c.in), c.out) << c.in;
    // 0.1 has no exact float form, yet the result must be the very float that the literal 0.3f
    // denotes.
    EXPECT_EQ(Utils::makeFloatRounder(0.1f)(0.26f), 0.3f);
}

TEST(UtilsRounders, NoPrecisionMeansNoRounding) {
    // EPSILON itself still counts as no precision, as do zero and negative steps, and the input
    // must come back unchanged.
    for (const float precision : {0.0f, Utils::EPSILON, -1.0f}) {
        const auto round = Utils::makeFloatRounder(precision);
        EXPECT_EQ(round(0.123456f), 0.123456f) << precision;
        EXPECT_EQ(round(-7.77f), -7.77f) << precision;
    }
    EXPECT_EQ(Utils::makeFloat2Rounder()(float2(0.3f, -2.6f)), float2(0.3f, -2.6f));
}

TEST(UtilsRounders, PointRounderRoundsBothCoordinates) {
    // In steps of 2, 3 is the tie 1.5 and goes to 2 steps, while 4.9 is 2.45 steps and also goes
    // to 2, so both coordinates become 4.
    EXPECT_EQ(Utils::makeFloat2Rounder(2)(float2(3, 4.9f)), float2(4, 4));
    EXPECT_EQ(Utils::makeFloat2Rounder(0.25f)(float2(-0.13f, 0.6f)), float2(-0.25f, 0.5f));
}

TEST(UtilsScales, InscribeFitsInsideAndCircumscribeCovers) {
    struct Case {
        float2 self, target;
        float inscribe, circumscribe;
    };
    // The inscribe scale is the smaller of the two side ratios and the circumscribe scale the
    // larger: {2, 1} into {4, 4} has ratios 2 and 4.
    const Case cases[] = {
        {{2, 1}, {4, 4}, 2, 4},
        {{1, 2}, {4, 4}, 2, 4},
        {{4, 2}, {2, 2}, 0.5f, 1},
        {{3, 3}, {6, 6}, 2, 2},
    };
    for (const Case& c : cases) {
        const float in = Utils::inscribeScale(c.self, c.target);
        const float out = Utils::circumscribeScale(c.self, c.target);
        EXPECT_FLOAT_EQ(in, c.inscribe);
        EXPECT_FLOAT_EQ(out, c.circumscribe);
        // These bounds need no tolerance because the ratios in the table are exact in float.
        EXPECT_LE(c.self.x * in, c.target.x);
        EXPECT_LE(c.self.y * in, c.target.y);
        EXPECT_GE(c.self.x * out, c.target.x);
        EXPECT_GE(c.self.y * out, c.target.y);
    }
}

TEST(UtilsToColor, ThreeValuesAreOpaqueAndOtherLengthsFail) {
    EXPECT_EQ(Utils::ToColor(float3(0.1f, 0.2f, 0.3f)), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(Utils::ToColor(float4(0.1f, 0.2f, 0.3f, 0.4f)), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(Utils::ToColor(std::vector<float>{0.5f, 0.6f, 0.7f}), Color(0.5f, 0.6f, 0.7f, 1));
    EXPECT_EQ(Utils::ToColor(std::array<float, 4>{0.5f, 0.6f, 0.7f, 0.25f}), Color(0.5f, 0.6f, 0.7f, 0.25f));
    for (const std::vector<float>& wrong : {std::vector<float>{}, {1, 1}, {1, 1, 1, 1, 1}}) {
        try {
            Utils::ToColor(wrong);
            // This is reached when no exception was thrown; it records a failure and the loop goes
            // on to the next length.
            ADD_FAILURE() << "length " << wrong.size() << " was accepted";
        } catch (const std::invalid_argument& e) {
            // The text is matched letter by letter, including its spelling, so editing the message
            // breaks this test.
            EXPECT_STREQ(e.what(), "Incorrect float arrey length!");
        }
    }
}

TEST(UtilsBaricentric, RoundTripsAndMarksTheCorners) {
    const float2 A(0, 0), B(4, 0), C(0, 2);
    // The weights x, y and z belong to A, B and C in that order, so a corner has 1 in its own
    // place and 0 in the others.
    const float3 atB = Utils::toBaricentric(B, A, B, C);
    EXPECT_FLOAT_EQ(atB.x, 0);
    EXPECT_FLOAT_EQ(atB.y, 1);
    EXPECT_FLOAT_EQ(atB.z, 0);
    const float3 mid = Utils::toBaricentric(Utils::center(A, B, C), A, B, C);
    EXPECT_FLOAT_EQ(mid.x, 1.0f / 3);
    EXPECT_FLOAT_EQ(mid.y, 1.0f / 3);
    EXPECT_FLOAT_EQ(mid.z, 1.0f / 3);
    // The last two points lie outside the triangle, where weights turn negative: (-2, 5) gives -1,
    // -0.5 and 2.5, which still sum to 1 and lead back to the point.
    for (const float2 p : {float2(1, 0.5f), float2(3, -1), float2(-2, 5)}) {
        const float2 back = Utils::fromBaricentric(Utils::toBaricentric(p, A, B, C), A, B, C);
        EXPECT_NEAR(back.x, p.x, 1e-5f);
        EXPECT_NEAR(back.y, p.y, 1e-5f);
    }
}

TEST(UtilsBaricentric, WeightsPullTowardTheHeavierCorner) {
    // The products are 0.5 * 1, 0.25 * 2 and 0.25 * 0, which already sum to 1.
    const float3 w = Utils::applyWeight({0.5f, 0.25f, 0.25f}, {1, 2, 0});
    EXPECT_FLOAT_EQ(w.x, 0.5f);
    EXPECT_FLOAT_EQ(w.y, 0.5f);
    EXPECT_FLOAT_EQ(w.z, 0);
}

// A clock and its timers, stepped frame by frame as the game loop does.
class UtilsDelayedCallTest : public ::testing::Test {
protected:
    // The clock has to move first, because update() is given no time and finds due calls from the
    // clock. In the other order a call would run one step late.
    void step(float dt) {
        clock.advance(dt);
        timers.update();
    }
    // Declared before timers, which is constructed from it and destroyed before it.
    Clock clock;
    Timers timers{clock};
    int calls = 0;
};

TEST_F(UtilsDelayedCallTest, RunsOnceAfterTheDelayOfGameTime) {
    const Timers::Handle handle = Utils::DelayedCall(timers, 1.0f, [this] { ++calls; });
    EXPECT_NE(handle, Timers::Handle{0});
    step(0.6f);
    EXPECT_EQ(calls, 0);
    step(0.6f);
    EXPECT_EQ(calls, 1);
    step(5.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilsDelayedCallTest, HandleCancelsTheCall) {
    // The delay would run out within the following step, so zero calls can only come from the
    // cancellation.
    timers.cancel(Utils::DelayedCall(timers, 0.5f, [this] { ++calls; }));
    step(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(UtilsDelayedCallTest, CallerStartsAFreshDelayEachTimeItRuns) {
    // The two invocations are independent: the first, at 0.5, is due at 1.5 and the second, at
    // 1.0, is due at 2.0. The last steps reach 1.6 and 2.1, running one call each; a second
    // invocation does not restart the first.
    const auto caller = Utils::DelayedCaller(timers, 1.0f, [this] { ++calls; });
    step(0.5f);
    EXPECT_EQ(timers.pending(), 0u);  // nothing starts before the caller is invoked
    caller();
    step(0.5f);
    caller();
    EXPECT_EQ(timers.pending(), 2u);
    step(0.6f);
    EXPECT_EQ(calls, 1);
    step(0.5f);
    EXPECT_EQ(calls, 2);
}

TEST(UtilsCollections, RangesCountUpAndAreEmptyWhenReversed) {
    std::vector<int> seen;
    for (const int i : Utils::range(4)) seen.push_back(i);
    EXPECT_THAT(seen, ElementsAre(0, 1, 2, 3));
    seen.clear();
    for (const int i : Utils::range(-2, 1)) seen.push_back(i);
    EXPECT_THAT(seen, ElementsAre(-2, -1, 0));
    for ([[maybe_unused]] const int i : Utils::range(3, 1)) ADD_FAILURE() << "reversed range yielded " << i;
    for ([[maybe_unused]] const int i : Utils::range(0)) ADD_FAILURE() << "empty range yielded " << i;
}

TEST(UtilsCollections, ListRangeFollowsAGrowingList) {
    std::vector<int> list{10, 20};
    std::vector<std::size_t> seen;
    // The list's size is read again on each step. At index 1 the loop meets 20 and appends 30, so
    // index 2 is visited too; 30 appends nothing, and the loop ends.
    for (const std::size_t i : Utils::range(list)) {
        seen.push_back(i);
        if (list[i] == 20) list.push_back(30);
    }
    EXPECT_THAT(seen, ElementsAre(0u, 1u, 2u));
}

TEST(UtilsCollections, FillMakeListAndInsertAfter) {
    std::vector<int> list{1};
    // Fill appends and keeps what is already there. Without a value, as in the second call, it
    // appends zeros.
    Utils::fill(list, 3, 7);
    EXPECT_THAT(list, ElementsAre(1, 7, 7, 7));
    EXPECT_GE(list.capacity(), 3u);
    Utils::fill(list, 2);
    EXPECT_THAT(list, ElementsAre(1, 7, 7, 7, 0, 0));

    const std::vector<float2> made = Utils::makeList(3, float2(1, 2));
    EXPECT_THAT(made, ElementsAre(float2(1, 2), float2(1, 2), float2(1, 2)));
    EXPECT_TRUE(Utils::makeList<int>().empty());

    std::vector<int> ordered{1, 2, 4};
    // The second argument is an index, not a value: 3 goes in behind index 1, which holds 2.
    Utils::InsertAfter(ordered, 1, 3);
    Utils::InsertAfter(ordered, 3, 5);  // after the last element: appended
    EXPECT_THAT(ordered, ElementsAre(1, 2, 3, 4, 5));
}

}  // namespace
}  // namespace territory
