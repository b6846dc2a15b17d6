/*
 * Starts coroutines on a component, steps the world and checks when they resume and what ends
 * them. A routine runs to its first wait inside StartRoutine and goes on as frames are stepped;
 * the Sequencer records its progress for the tests to read between steps. Delayed calls and the
 * clock's fixed steps are checked too.
 */
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

class Sequencer : public Component {
  public:
    std::vector<std::string> steps;
    double resumedAt = -1;
    bool finished = false;

    Routine WaitThenMark(double seconds) {
        steps.push_back("begin");
        co_await Wait(seconds);
        resumedAt = Time::time();
        steps.push_back("end");
        finished = true;
    }
    Routine RealtimeMark(double seconds) {
        co_await WaitRealtime(seconds);
        finished = true;
    }
    // Never returns, so it must be ended from outside. Each resume adds one tick, which makes the
    // size of steps a count of resumes.
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine Child() {
        co_await Wait(0.5);
        steps.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        steps.push_back("parent");
    }
};

class RoutineTest : public WorldTest {
  protected:
    // The base fixture is built before this initializer runs, so world is ready to create the
    // object.
    Sequencer* seq = world.CreateObject("Seq")->AddComponent<Sequencer>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
    seq->StartRoutine(seq->WaitThenMark(1.0));
    EXPECT_THAT(seq->steps, ::testing::ElementsAre("begin"));
}

TEST_F(RoutineTest, WaitResumesInFirstFrameAtOrPastItsTime) {
    StepFrames(1);
    double startedAt = Time::time();
    seq->StartRoutine(seq->WaitThenMark(1.5));
    // 1.5 s is 90 frames at 60 a second: after 89 the routine still waits, and the 90th resumes
    // it.
    StepFrames(89);
    EXPECT_FALSE(seq->finished);
    StepFrames(1);
    EXPECT_TRUE(seq->finished);
    EXPECT_NEAR(seq->resumedAt - startedAt, 1.5, 1e-4);
}

TEST_F(RoutineTest, ZeroWaitResumesOnTheNextFrame) {
    seq->StartRoutine(seq->WaitThenMark(0));
    EXPECT_FALSE(seq->finished);
    StepFrames(1);
    EXPECT_TRUE(seq->finished);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
    auto* other = world.CreateObject("Other")->AddComponent<Sequencer>();
    seq->StartRoutine(seq->WaitThenMark(0.5));
    other->StartRoutine(other->RealtimeMark(0.5));
    world.SetTimeScale(0);
    // Two seconds of frames pass, but scaled time stands still, so the 0.5 s wait is not used up
    // at all and ends only after the scale returns to 1.
    StepSeconds(2);
    EXPECT_FALSE(seq->finished);
    EXPECT_TRUE(other->finished);
    world.SetTimeScale(1);
    StepSeconds(0.6);
    EXPECT_TRUE(seq->finished);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
    RoutineHandle h = seq->StartRoutine(seq->Forever());
    StepFrames(2);
    seq->StopRoutine(h);
    StepFrames(3);
    // One tick came from StartRoutine and two from the frames before the stop; the three later
    // frames add none.
    EXPECT_EQ(seq->steps.size(), 3u);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsTheRoutine) {
    seq->StartRoutine(seq->Forever());
    StepFrames(1);
    Destroy(seq->gameObject());
    StepFrames(3);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsTheRoutine) {
    seq->StartRoutine(seq->WaitThenMark(0.1));
    seq->gameObject()->SetActive(false);
    // Switching the object back on does not revive the routine, though the second stepped below is
    // far longer than its 0.1 s wait.
    seq->gameObject()->SetActive(true);
    StepSeconds(1);
    EXPECT_FALSE(seq->finished);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesAfterIt) {
    seq->StartRoutine(seq->Parent());
    StepSeconds(0.4);
    EXPECT_TRUE(seq->steps.empty());
    StepSeconds(0.2);
    EXPECT_THAT(seq->steps, ::testing::ElementsAre("child", "parent"));
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrame) {
    int tests = 0;
    bool ready = false;
    // The coroutine reaches its captures through this lambda object, so the lambda has to be a
    // named local that outlives the routine; a temporary would leave it dangling.
    auto body = [&]() -> Routine {
        co_await WaitUntil{[&] {
            ++tests;
            return ready;
        }};
        seq->finished = true;
    };
    seq->StartRoutine(body());
    StepFrames(3);
    EXPECT_EQ(tests, 3);
    ready = true;
    StepFrames(1);
    EXPECT_TRUE(seq->finished);
}

TEST_F(RoutineTest, InvokeCallsOnceAfterItsDelay) {
    int calls = 0;
    seq->Invoke("NewSpawn", 2.0, [&] { ++calls; });
    EXPECT_TRUE(seq->IsInvoking("NewSpawn"));
    StepSeconds(1.9);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    // Another three seconds would be enough for a second call if the delay repeated.
    StepSeconds(3);
    EXPECT_EQ(calls, 1);
}

TEST(FrameClockTest, FixedStepsFollowScaledTimeAndAreCapped) {
    FrameClock c;
    int steps = 0;
    // A frame of 1/60 s is shorter than a 0.02 s step, so the clock has to carry the remainder
    // from frame to frame to reach 50.
    for (int i = 0; i < 60; ++i)
        steps += c.Advance(1.0 / 60).fixedSteps;
    EXPECT_EQ(steps, 50); // 1 s at 0.02 s a step
    c.timeScale = 0;
    EXPECT_EQ(c.Advance(1.0 / 60).fixedSteps, 0);
    c.timeScale = 1;
    c.fixedDeltaTime = 0.001;
    // Five seconds at 0.001 s a step would ask for 5000 steps. Both the frame length and the step
    // count are limited, so one stall cannot cause a long catch-up.
    EXPECT_EQ(c.Advance(5.0).fixedSteps, FrameClock::kMaxFixedSteps); // clamped stall
    EXPECT_NEAR(c.unscaledDeltaTime, FrameClock::kMaxFrameSeconds, 1e-12);
}

} // namespace
} // namespace ty::test
