// The UI sync leaves alone what did not change; on the game's own scene, played through a
// won level (the run, the joust, the wheel, the won panel), it must leave everything exactly
// where walking every node at every stage would.
#include "app/HeadlessGame.h"
#include "platform/ui/UISystem.h"
#include "tests/support/UiStateDigest.h"

#include <gtest/gtest.h>

namespace ty {
namespace {

std::vector<uint64_t> UiDigestsOfALevel(bool skipUnchanged) {
    Options options;
    options.seed = 5;
    options.autoplay = Autoplay::Win;
    options.levels = 1;
    HeadlessSession session(options, std::make_unique<MemoryStore>());
    session.world().System<UISystem>().skipUnchanged = skipUnchanged;
    std::vector<uint64_t> frames;
    while (session.StepFrame())
        frames.push_back(test::UiStateDigest(session.world()));
    return frames;
}

TEST(UiSyncOnPlayTest, SkippingWhatDidNotChangeGivesWhatAFullWalkGivesFrameByFrame) {
    const std::vector<uint64_t> skipping = UiDigestsOfALevel(true);
    const std::vector<uint64_t> walking = UiDigestsOfALevel(false);
    ASSERT_GT(walking.size(), 1000u);
    ASSERT_EQ(skipping.size(), walking.size());
    for (size_t i = 0; i < walking.size(); ++i)
        ASSERT_EQ(skipping[i], walking[i]) << "first differs at frame " << i;
}

} // namespace
} // namespace ty
