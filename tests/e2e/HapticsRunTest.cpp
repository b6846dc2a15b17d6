// Whole levels of the real scene: the vibration switch holds for every haptic the game plays.
#include "app/HeadlessGame.h"
#include "backends/headless/Recorders.h"
#include "platform/SaveStore.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace ty {
namespace {

// Plays one seeded level in process with a winning or losing autoplayer, then compares what
// reached the haptics backend with what the feedback lists played. PlayLevel puts the vibration
// switch in a memory store, installs recorders before the first frame, steps the session to its
// end and boils the recordings down to two counts and a set of patterns per list. The tests expect
// silence with the switch at 0, and one vibration per haptic entry with it at 1.
struct HapticRun {
    size_t vibrations = 0;                                          // what the motor got
    int hapticEntries = 0;                                          // haptic entries played
    std::map<std::string, std::set<std::vector<float>>> patternsBy; // feedback list -> patterns
};

HapticRun PlayLevel(Autoplay mode, int vibration) {
    Options o;
    o.headless = true;
    o.seed = 4;
    o.autoplay = mode;
    auto store = std::make_unique<MemoryStore>();
    // Set before the session takes the store over, so the level runs with this switch from its
    // first frame.
    store->SetInt("IsVibrationOn", vibration);
    HeadlessSession s(o, std::move(store));
    HeadlessRecorders rec = InstallRecorders(s.world().services());
    while (s.StepFrame()) {
    }
    HapticRun run;
    run.vibrations = rec.haptics->patterns.size();
    for (const auto& e : rec.feedback->played)
        if (auto* h = std::get_if<HapticPulse>(&e.feedback)) {
            ++run.hapticEntries;
            // Equal patterns collapse in the set, so a size of 1 means the list played the same
            // pattern each time, however often it played.
            run.patternsBy[e.player].insert(h->pattern().seconds);
        }
    return run;
}

TEST(HapticsRunTest, WithVibrationOffNothingVibratesInAWonOrALostLevel) {
    for (Autoplay mode : {Autoplay::Win, Autoplay::Lose}) {
        HapticRun run = PlayLevel(mode, 0);
        EXPECT_EQ(run.vibrations, 0u);
        EXPECT_EQ(run.hapticEntries, 0);
    }
}

TEST(HapticsRunTest, WithVibrationOnEachHapticEventIsOnePatternAndEachKindFeelsItsOwn) {
    HapticRun won = PlayLevel(Autoplay::Win, 1);
    HapticRun lost = PlayLevel(Autoplay::Lose, 1);
    for (HapticRun* run : {&won, &lost}) {
        EXPECT_GT(run->hapticEntries, 0);
        EXPECT_EQ(run->vibrations, size_t(run->hapticEntries));
    }
    const auto& success = won.patternsBy["successHapticsFeedback"];
    const auto& failure = lost.patternsBy["failureHapticsFeedback"];
    const auto& hit = lost.patternsBy["HitVFXFeedback"];
    // A list that never played gives an empty set through operator[], so these stop the test
    // before begin() is dereferenced below.
    ASSERT_EQ(success.size(), 1u);
    ASSERT_EQ(failure.size(), 1u);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_NE(*success.begin(), *failure.begin());
    EXPECT_NE(*success.begin(), *hit.begin());
    EXPECT_NE(*failure.begin(), *hit.begin());
}

} // namespace
} // namespace ty
