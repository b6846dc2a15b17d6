/*
 * Checks the summary FrameTimes makes of its ring of recent frames: percentiles, averages of the
 * parts and marks, and the list of slowest frames. Each test adds known times and compares the
 * figures with ones worked out by hand.
 */
#include "platform/FrameTimes.h"

#include <gtest/gtest.h>

namespace ty::test {
namespace {

TEST(FrameTimesTest, NothingMeasuredReadsAsZero) {
    FrameTimes::Summary s = FrameTimes().Summarize();
    EXPECT_EQ(s.frames, 0);
    EXPECT_EQ(s.p50, 0);
    EXPECT_EQ(s.p95, 0);
}

TEST(FrameTimesTest, PercentilesAreNearestRank) {
    struct Case {
        int frames; // times 1, 2, ... frames ms, added in reverse
        double p50, p95;
    } cases[] = {{1, 1, 1}, {2, 1, 2}, {20, 10, 19}, {100, 50, 95}};
    for (const Case& c : cases) {
        FrameTimes times;
        for (int i = c.frames; i >= 1; --i)
            times.Add(i);
        FrameTimes::Summary s = times.Summarize();
        EXPECT_EQ(s.frames, c.frames);
        EXPECT_EQ(s.p50, c.p50) << c.frames << " frames";
        EXPECT_EQ(s.p95, c.p95) << c.frames << " frames";
    }
}

TEST(FrameTimesTest, AFullRingForgetsTheOldestFrames) {
    FrameTimes times;
    // Fills the ring once, so that the second loop must replace every one of these.
    for (int i = 0; i < FrameTimes::kFrames; ++i)
        times.Add(100); // a slow start-up ...
    // Half the frames take 1 ms and half 2 ms, which puts the p50 rank on the last 1. This needs
    // kFrames to be even.
    for (int i = 0; i < FrameTimes::kFrames; ++i)
        times.Add(i % 2 ? 1 : 2); // ... then steady play
    FrameTimes::Summary s = times.Summarize();
    EXPECT_EQ(s.frames, FrameTimes::kFrames);
    EXPECT_EQ(s.p50, 1);
    EXPECT_EQ(s.p95, 2);
}

TEST(FrameTimesTest, SlowFramesAreSplitIntoTheirPartsAndMarks) {
    FrameTimes times;
    // 95 quiet frames of 1 ms, then five slow ones: the slowest two changed the scene's shape.
    for (int i = 0; i < 95; ++i)
        times.Add(1, {0.1f, 0.3f, 0.4f, 0.2f, 0});
    const float slow[] = {6, 9, 5, 12, 7};
    for (float ms : slow) {
        uint8_t marks = ms > 8 ? FrameTimes::kShapeChanged | FrameTimes::kLogged : 0;
        // The step part takes what the other three leave, 1 + 2 + 1 = 4, so the parts add up to
        // the frame's time.
        times.Add(ms, {1, ms - 4, 2, 1, marks});
    }
    FrameTimes::Summary s = times.Summarize();
    // Rank 95 is the last quiet frame, so the slow set is the five above it, averaging 39 / 5 =
    // 7.8 ms.
    EXPECT_EQ(s.p95, 1);
    EXPECT_EQ(s.slow.frames, 5);
    EXPECT_DOUBLE_EQ(s.slow.ms, 7.8);
    EXPECT_DOUBLE_EQ(s.slow.bot, 1);
    EXPECT_NEAR(s.slow.step, 3.8, 1e-6);
    EXPECT_DOUBLE_EQ(s.slow.walk, 2);
    EXPECT_DOUBLE_EQ(s.slow.submit, 1);
    EXPECT_EQ(s.slow.marked[0], 2); // kShapeChanged
    EXPECT_EQ(s.slow.marked[1], 2); // kLogged
    EXPECT_EQ(s.slow.marked[2], 0);
    EXPECT_EQ(s.all.frames, 100);
    EXPECT_EQ(s.all.marked[0], 2);
    // The marked frames took 9 and 12 ms.
    EXPECT_DOUBLE_EQ(s.all.markedMs[0], 10.5);
    EXPECT_EQ(s.all.markedMs[2], 0);
    EXPECT_NEAR(s.all.walk, (95 * 0.4 + 5 * 2) / 100, 1e-6);

    // Slowest first, by frame number (1 is the first added); quiet frames fill the rest.
    ASSERT_EQ(s.slowestCount, FrameTimes::kSlowest);
    // The slow frames are numbers 96 to 100 with 6, 9, 5, 12 and 7 ms.
    const uint32_t order[] = {99, 97, 100, 96, 98};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.slowest[i].number, order[i]) << i;
    EXPECT_EQ(s.slowest[0].parts.marks, FrameTimes::kShapeChanged | FrameTimes::kLogged);
    EXPECT_EQ(s.slowest[5].ms, 1);
}

TEST(FrameTimesTest, TheSlowestAreOnlyFramesStillKept) {
    FrameTimes times;
    times.Add(50); // gone once the ring has gone round
    for (int i = 0; i < FrameTimes::kFrames; ++i)
        times.Add(i == 100 ? 3 : 1);
    FrameTimes::Summary s = times.Summarize();
    EXPECT_EQ(s.slowest[0].ms, 3);
    // Numbers count every frame ever added, not places in the ring: the 50 was 1, so i == 100 is
    // 102.
    EXPECT_EQ(s.slowest[0].number, 102u);
}

} // namespace
} // namespace ty::test
