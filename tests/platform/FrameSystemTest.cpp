#include "platform/FrameSystem.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

using FrameSystemTest = WorldTest;

template <int N> struct Extra : FrameSystem {
    int fixedSteps = 0;
    void FixedStep(World&, double) override { ++fixedSteps; }
};

// Creates systems from inside its own fixed step, as a first sound played by a contact
// callback creates the mixer.
struct Creator : FrameSystem {
    bool done = false;
    void FixedStep(World& w, double) override {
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

} // namespace
} // namespace ty::test
