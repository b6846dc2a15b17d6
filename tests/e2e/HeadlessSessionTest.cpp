// The headless session as benchmarks and soaks drive it, and the level line it reports.
#include "app/HeadlessGame.h"
#include "app/LevelReport.h"

#include <gmock/gmock.h>

namespace ty {
namespace {

// Plays two won levels in process to check that each one's line reaches the callback while the
// session keeps the latest, then formats hand-made snapshots to pin down how totals are printed.
TEST(HeadlessSessionTest, EachLevelLineIsHandedOnAndOnlyTheLastIsKept) {
    Options options;
    options.seed = 3;
    options.autoplay = Autoplay::Win;
    options.levels = 2;
    HeadlessSession session(options, std::make_unique<MemoryStore>());
    std::vector<std::string> heard;
    // Set before the first step, so the line of the first level is caught too.
    session.onLevelEnded = [&](const std::string& line) { heard.push_back(line); };
    while (session.StepFrame()) {
    }
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_THAT(heard[0], ::testing::StartsWith("level 1: won"));
    EXPECT_EQ(session.lastLevelLine(), heard[1]);
}

TEST(LevelLineTest, TotalsPrintInFullAtAnySize) {
    struct Case {
        double total;
        const char* text;
    };
    // The third total is 2^63, one more than a signed 64-bit integer can hold, so converting to
    // such an integer before printing would break the last three cases.
    const Case cases[] = {{0, "total 0"},
                          {-2, "total -2"},
                          {9.2233720368547758e18, "total 9223372036854775808"},
                          {1e19, "total 10000000000000000000"},
                          {-1e19, "total -10000000000000000000"}};
    for (const Case& c : cases) {
        LevelSnapshot s;
        s.level = 4;
        s.total = c.total;
        // This flag makes the line say lost; the coins keep their default and print as 0.
        s.lostPanelSeen = true;
        EXPECT_EQ(FormatLevelLine(s), std::string("level 4: lost, 0 coins, ") + c.text);
    }
}

} // namespace
} // namespace ty
