/*
 * Drives a four-state rider controller through its parameters and checks which state the Animator
 * is in and how far it has played. A test sets parameters or calls Play, steps the world, then
 * reads the state name or normalized time, because transitions are expected to happen in a step
 * and not in the setter. The expected times follow from the 0.5 s length of Run and React.
 */
#include "platform/anim/Animator.h"
#include "platform/GameObject.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace ty::test {
namespace {

using Cond = AnimatorCondition;

// A rider: runs on a bool, reacts once per trigger (from any state), falls on a float.
std::shared_ptr<const AnimatorController> RiderController() {
    // Only Idle to Run has a blend duration, so the other condition-driven changes are expected to
    // be complete after one frame. React to Run has no condition and waits for exit time 1, the
    // end of React's 0.5 s.
    return std::make_shared<AnimatorController>(AnimatorController{
        .parameters = {AnimatorParameter::Bool("isRunning"), AnimatorParameter::Trigger("React"),
                       AnimatorParameter::Float("hurt")},
        .states = {{.name = "Idle"},
                   {.name = "Run", .length = 0.5f},
                   {.name = "React", .length = 0.5f, .loop = false},
                   {.name = "Fall", .length = 1, .loop = false}},
        .transitions = {{.from = kAnyState, .to = "React", .conditions = {Cond::Trigger("React")}},
                        {.from = "Idle",
                         .to = "Run",
                         .conditions = {Cond::BoolIs("isRunning", true)},
                         .duration = 0.25f},
                        {.from = "Run",
                         .to = "Idle",
                         .conditions = {Cond::BoolIs("isRunning", false)}},
                        {.from = "Run", .to = "Fall", .conditions = {Cond::Greater("hurt", 0.5f)}},
                        {.from = "React", .to = "Run", .hasExitTime = true, .exitTime = 1}},
    });
}

class AnimatorTest : public WorldTest {
  protected:
    // The member initializer runs before the constructor body, so the component exists when its
    // controller is set; `world` belongs to the base class and is ready earlier still.
    Animator* anim = world.CreateObject("Rider")->AddComponent<Animator>();
    AnimatorTest() { anim->controller = RiderController(); }
};

TEST_F(AnimatorTest, BoolCrossFadesIntoRunAndBackOut) {
    StepFrames(1);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    anim->SetBool("isRunning", true);
    // One frame only opens the 0.25 s fade: Run is the next state until the fade is over, then
    // becomes the current one. The way back has no duration, so a single frame is enough.
    StepFrames(1);
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_EQ(anim->nextStateName(), "Run");
    StepSeconds(0.25);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_EQ(anim->currentStateName(), "Run");
    anim->SetBool("isRunning", false);
    StepFrames(1);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsUsedOnceThenTheStateReturns) {
    anim->Play("Run");
    // With the bool left false, Run's transition to Idle would be open, and the rider could not
    // stay in Run after the reaction.
    anim->SetBool("isRunning", true);
    anim->SetTrigger("React");
    anim->SetTrigger("React"); // set twice before use: still one reaction
    StepFrames(1);
    EXPECT_EQ(anim->currentStateName(), "React");
    // Read as a bool, a trigger tells whether it is still waiting; false shows the transition used
    // it up.
    EXPECT_FALSE(anim->GetBool("React"));
    StepSeconds(0.5);
    EXPECT_EQ(anim->currentStateName(), "Run");
    StepSeconds(1);
    EXPECT_EQ(anim->currentStateName(), "Run");
}

TEST_F(AnimatorTest, TriggerOnABoolSetsItAndFloatConditionsCompare) {
    anim->SetTrigger("isRunning"); // the respawned opponent's horse raises its bool this way
    EXPECT_TRUE(anim->GetBool("isRunning"));
    StepSeconds(0.5);
    EXPECT_EQ(anim->currentStateName(), "Run");
    // The comparison is strict: 0.5 is not greater than the threshold 0.5, so the rider keeps
    // running, while 0.6 makes it fall.
    anim->SetFloat("hurt", 0.5f);
    StepFrames(2);
    EXPECT_EQ(anim->currentStateName(), "Run");
    anim->SetFloat("hurt", 0.6f);
    StepFrames(1);
    EXPECT_EQ(anim->currentStateName(), "Fall");
}

TEST_F(AnimatorTest, DisabledOrStoppedAnimatorHoldsItsPose) {
    anim->SetBool("isRunning", true);
    anim->Play("Run");
    StepSeconds(0.25);
    // 0.25 s of the 0.5 s Run state gives 0.5.
    float held = anim->normalizedTime();
    EXPECT_NEAR(held, 0.5f, 1e-3f);

    anim->SetEnabled(false);
    // Set while disabled, the trigger is kept and not acted on; the checks after re-enabling rely
    // on it still waiting.
    anim->SetTrigger("React");
    StepSeconds(1);
    EXPECT_EQ(anim->normalizedTime(), held);
    EXPECT_EQ(anim->currentStateName(), "Run");

    // Speed 0 still takes the waiting trigger, but time stands still in the new state.
    anim->SetEnabled(true);
    anim->speed = 0;
    StepSeconds(1);
    EXPECT_EQ(anim->currentStateName(), "React");
    EXPECT_EQ(anim->normalizedTime(), 0);

    anim->speed = 2;
    StepFrames(6); // 0.1 s at double speed: 0.2 s of a 0.5 s state
    EXPECT_NEAR(anim->normalizedTime(), 0.4f, 1e-3f);
}

TEST_F(AnimatorTest, ScaledTimeStopsItUnlessItPlaysOnRealTime) {
    anim->SetBool("isRunning", true);
    anim->Play("Run");
    world.SetTimeScale(0);
    StepSeconds(0.25);
    EXPECT_EQ(anim->normalizedTime(), 0);
    // The time stepped at scale 0 must not be caught up: the 0.5 expected below comes from the
    // second 0.25 s alone.
    anim->useUnscaledTime = true;
    StepSeconds(0.25);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownParametersAndMissingControllersAreHarmless) {
    anim->SetBool("Win", true);
    anim->SetTrigger("Attack");
    anim->ResetTrigger("Attack");
    anim->SetFloat("Nope", 1);
    anim->SetInteger("Nope", 3);
    anim->SetFloat("isRunning", 1); // wrong kind: also nothing
    EXPECT_FALSE(anim->GetBool("Win"));
    EXPECT_EQ(anim->GetInteger("Nope"), 0);
    EXPECT_FALSE(anim->GetBool("isRunning"));
    StepFrames(3);
    EXPECT_EQ(anim->currentStateName(), "Idle");

    // An Animator without a controller has no state to enter, so Play changes nothing and the name
    // stays empty. The log check at the end covers both animators: ignored calls must not write
    // warnings.
    auto* bare = world.CreateObject("Bare")->AddComponent<Animator>();
    bare->SetBool("isClicked", true);
    bare->Play("Spin");
    StepFrames(3);
    EXPECT_EQ(bare->currentStateName(), "");
    EXPECT_EQ(bare->normalizedTime(), 0);
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(AnimatorTest, DestroyedAnimatorDropsOut) {
    Destroy(anim->gameObject());
    StepFrames(2);
    auto* next = world.CreateObject("Next")->AddComponent<Animator>();
    next->controller = RiderController();
    next->SetBool("isRunning", true);
    next->Play("Run");
    // After the frames stepped without the destroyed animator, a new one must advance at the
    // normal rate, again 0.25 s of 0.5 s.
    StepSeconds(0.25);
    EXPECT_NEAR(next->normalizedTime(), 0.5f, 1e-3f);
}

} // namespace
} // namespace ty::test
