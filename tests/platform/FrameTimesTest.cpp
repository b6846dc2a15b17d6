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
    for (int i = 0; i < FrameTimes::kFrames; ++i)
        times.Add(100); // a slow start-up ...
    for (int i = 0; i < FrameTimes::kFrames; ++i)
        times.Add(i % 2 ? 1 : 2); // ... then steady play
    FrameTimes::Summary s = times.Summarize();
    EXPECT_EQ(s.frames, FrameTimes::kFrames);
    EXPECT_EQ(s.p50, 1);
    EXPECT_EQ(s.p95, 2);
}

} // namespace
} // namespace ty::test
