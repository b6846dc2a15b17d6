/*
 * Checks when a frame system created during a pass joins in, and in which order systems sharing a
 * hook run. World::System makes a system on the first request and returns the same one later, so
 * the tests use it both to create systems and to read their counts.
 */
#include "platform/FrameSystem.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

#include <vector>

namespace ty::test {
namespace {

using FrameSystemTest = WorldTest;

// Each N is a type of its own and therefore a separate system.
template <int N> struct Extra : FrameSystem {
    int fixedSteps = 0;
    void FixedStep(World&, double) override { ++fixedSteps; }
};

// Creates systems from inside its own fixed step, as a first sound played by a contact
// callback creates the mixer.
struct Creator : FrameSystem {
    bool done = false;
    void FixedStep(World& w, double) override {
        // Without this guard a later step would ask for the five again.
        if (done) return;
        done = true;
        w.System<Extra<0>>();
        w.System<Extra<1>>();
        w.System<Extra<2>>();
        w.System<Extra<3>>();
        w.System<Extra<4>>();
    }
};

TEST_F(FrameSystemTest, ASystemCreatedInsideAHookJoinsTheFrameSafely) {
    world.SetFixedDeltaTime(kFrame);
    world.System<Creator>();
    StepFrames(1);
    EXPECT_EQ(world.System<Extra<0>>().fixedSteps, 1) << "it takes part in the same pass";
    EXPECT_EQ(world.System<Extra<4>>().fixedSteps, 1);
    StepFrames(1);
    EXPECT_EQ(world.System<Extra<4>>().fixedSteps, 2);
}

// Records its turn in the shared tween step under a declared place.
template <SystemOrder Place> struct Placed : FrameSystem {
    // The place is read from the type, so each order value yields a different system with its own
    // turn.
    static constexpr SystemOrder kOrder = Place;
    std::vector<int>* turns = nullptr;
    bool makesCamerasOnce = false;
    void TweenStep(World& w, double, double) override {
        if (turns) turns->push_back(static_cast<int>(Place));
        if (makesCamerasOnce) {
            // Cleared first, so that the request is made in one pass only.
            makesCamerasOnce = false;
            w.System<Placed<SystemOrder::Cameras>>().turns = turns;
        }
    }
};

TEST_F(FrameSystemTest, SystemsSharingAHookRunInTheDeclaredOrderWhicheverCameFirst) {
    std::vector<int> turns;
    world.System<Placed<SystemOrder::Feedback>>().turns = &turns;
    world.System<Placed<SystemOrder::Tweens>>().turns = &turns;
    world.System<Placed<SystemOrder::Ui>>().turns = &turns;
    // It has no kOrder and notes nothing, so it must merely leave the order of the others alone.
    world.System<Extra<9>>(); // unlisted: after every declared place
    world.System<Placed<SystemOrder::Physics>>().turns = &turns;
    StepFrames(1);
    using O = SystemOrder;
    EXPECT_THAT(turns, ::testing::ElementsAre(int(O::Physics), int(O::Ui), int(O::Tweens),
                                              int(O::Feedback)));
}

TEST_F(FrameSystemTest, ASystemPlacedBeforeItsMakerStartsWithTheNextPass) {
    std::vector<int> turns;
    auto& maker = world.System<Placed<SystemOrder::Tweens>>();
    maker.turns = &turns;
    // Cameras goes in ahead of the running maker and pushes it one place back; a walk that just
    // went on to the next index would run the maker twice in the first pass.
    maker.makesCamerasOnce = true;
    StepFrames(2);
    using O = SystemOrder;
    EXPECT_THAT(turns, ::testing::ElementsAre(int(O::Tweens), int(O::Cameras), int(O::Tweens)))
        << "the maker runs once per pass; the new system from the next pass, in its place";
}

} // namespace
} // namespace ty::test
