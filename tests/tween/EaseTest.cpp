/*
 * Checks the easing curves through Evaluate, at chosen points within 1e-4 and at both ends
 * exactly. The points run as one parameterized suite, while the ends are checked by a loop over
 * the enum's numbers.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace ty::test {
namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

class EaseAt : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAt, KnownPoint) {
    EXPECT_NEAR(Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-4f);
}

// InOutQuad shows the two mirrored halves: 2 * 0.25² = 0.125 at a quarter, and 1 - 2 * 0.25² =
// 0.875 at three quarters.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseAt,
    ::testing::Values(
        EasePoint{Ease::Linear, 0.25f, 0.25f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
        EasePoint{Ease::InQuad, 0.5f, 0.25f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
        EasePoint{Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{Ease::InOutSine, 0.25f, 0.146447f},
        EasePoint{Ease::InOutSine, 0.5f, 0.5f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
        // the back curves overshoot by about 10 %
        EasePoint{Ease::OutBack, 0.5f, 1.087698f}, EasePoint{Ease::InOutBack, 0.1f, -0.037518f},
        EasePoint{Ease::InOutBack, 0.9f, 1.037518f},
        // progress outside 0..1 is clamped
        EasePoint{Ease::OutQuad, -1.0f, 0.0f}, EasePoint{Ease::OutQuad, 2.0f, 1.0f}));

TEST(EaseTest, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    // Walks the enum by number, so a curve numbered after OutBounce is not reached.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
}

} // namespace
} // namespace ty::test
