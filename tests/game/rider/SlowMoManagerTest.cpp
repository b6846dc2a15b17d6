#include "tests/game/rider/RiderSceneTest.h"

#include "platform/FrameSystem.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

// Counts the physics steps of the world.
struct FixedStepCounter : FrameSystem {
    int steps = 0;
    void FixedStep(World&, double) override { ++steps; }
};

class SlowMoTest : public RiderSceneTest {
  protected:
    SlowMoTest() { Load(); }
    SlowMoManager* slowMo() { return scene.slowMo; }
    float scale() { return Time::timeScale(); }
    float fixedStep() { return Time::fixedDeltaTime(); }
};

TEST_F(SlowMoTest, TheTimeScaleClimbsBackToOneInOnePointNineRealSeconds) {
    slowMo()->DoSlowMotionEffect();
    EXPECT_EQ(scale(), 0.05f);
    StepSeconds(1.0);
    EXPECT_NEAR(scale(), 0.05f + 1.0f / 2.0f, 0.01f);
    StepSeconds(0.85);
    EXPECT_LT(scale(), 1.0f);
    StepSeconds(0.1);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(SlowMoTest, TheFixedStepFollowsTheTimeScaleAndEndsWhereItStarted) {
    ASSERT_FLOAT_EQ(fixedStep(), 0.02f);
    slowMo()->DoSlowMotionEffect();
    EXPECT_FLOAT_EQ(fixedStep(), SlowMoManager::kMinFixedStep); // 0.001 is below the floor
    StepSeconds(1.0);
    EXPECT_NEAR(fixedStep(), 0.02f * scale(), 1e-6);
    slowMo()->DoSlowMotionEffect(); // again before the climb ends
    StepSeconds(2.0);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(fixedStep(), 0.02f);
}

TEST_F(SlowMoTest, PhysicsKeepsFiftyStepsARealSecondThroughAndAfterTheEffect) {
    auto& counter = world.System<FixedStepCounter>();
    slowMo()->DoSlowMotionEffect();
    StepSeconds(1.9);
    // Never more steps than at full speed, but for the game time left over from before the
    // effect, which runs in the new finer steps (the clock caps a frame at 8).
    EXPECT_LE(counter.steps, 1.9 * 50 + 8);
    EXPECT_GT(counter.steps, 50);
    counter.steps = 0;
    StepSeconds(3.0);
    EXPECT_NEAR(counter.steps, 150, 2);
}

TEST_F(SlowMoTest, APauseFreezesTheClimb) {
    slowMo()->DoSlowMotionEffect();
    StepSeconds(0.5);
    game()->isGamePaused = true;
    world.SetTimeScale(0); // the settings panel's pause
    StepSeconds(1.0);
    EXPECT_EQ(scale(), 0.0f);
    game()->isGamePaused = false;
    world.SetTimeScale(1);
    StepFrames(1);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(fixedStep(), 0.02f);
}

} // namespace
} // namespace ty::test
