/*
 * Pushes pointer events into the world and checks what Input reports frame by frame. A pushed
 * event shows only after the next step, and the pressed and released answers last one frame, so
 * the tests alternate between pushing and stepping. Touches use ids from 0 up; the mouse uses -1
 * and drives the same pointer without counting as a touch.
 */
#include "backends/headless/ScriptedInput.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

using Kind = PointerEvent::Kind;

class InputTest : public WorldTest {
  protected:
    void Push(Kind k, int id, Vector2 p = {0, 0}) { world.input().Push({k, id, p}); }
};

TEST_F(InputTest, SeveralTouchesBeginningInOneFrameAreOnePress) {
    for (int finger = 0; finger < 4; ++finger)
        Push(Kind::Down, finger, {10.0f * finger, 5});
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Checked first because an index out of range also reads as Began, which would let the next
    // line pass with too few touches.
    ASSERT_EQ(Input::touchCount(), 4);
    EXPECT_EQ(Input::GetTouch(3).phase, TouchPhase::Began);
    StepFrames(1);
    EXPECT_FALSE(Input::GetPointerDown()); // held is not pressed again
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, ATouchGoesThroughItsPhases) {
    Push(Kind::Down, 7, {1, 1});
    StepFrames(1);
    Push(Kind::Move, 7, {2, 3});
    StepFrames(1);
    // The argument is a place in the list of touches, not the finger's id: finger 7 is alone, so
    // it is found at 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(2, 3));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    Push(Kind::Up, 7, {2, 3});
    StepFrames(1);
    // A lifted touch stays in the list for the frame in which it ends, so its last phase can be
    // read, and is gone a frame later.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began); // out of range: a blank touch
}

TEST_F(InputTest, AFingerLiftedAndPressedAgainBetweenFramesBeginsAnew) {
    Push(Kind::Down, 0, {1, 1});
    StepFrames(1);
    // Both events reach the same frame. The new press wins: one touch at the new position, neither
    // an ended touch nor a moved one.
    Push(Kind::Up, 0, {1, 1});
    Push(Kind::Down, 0, {8, 9});
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(8, 9));
    EXPECT_EQ(Input::pointerPosition(), Vector2(8, 9));
}

TEST_F(InputTest, TheMouseIsThePrimaryPointerToo) {
    Push(Kind::Down, -1, {30, 40});
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
    Push(Kind::Down, -1, {30, 40}); // a repeated down while held is no new press
    StepFrames(1);
    EXPECT_FALSE(Input::GetPointerDown());
    Push(Kind::Up, -1, {31, 41});
    StepFrames(1);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ScriptedPressesLandOnTheirFramesEachCountingOnce) {
    // 0.5 s is frame 30; two presses due in one frame go to consecutive frames.
    ScriptedInput script({{1.0, {5, 6}}, {0.5, {100, 200}}, {1.0 + 1e-3, {7, 8}}});
    std::vector<std::pair<int, Vector2>> presses;
    for (int frame = 0; frame < 90; ++frame) {
        // Feeding before the step lets a press that is due be seen in that same frame.
        script.Feed(world);
        world.Step(kFrame);
        if (Input::GetPointerDown()) presses.push_back({frame, Input::pointerPosition()});
    }
    using P = std::pair<int, Vector2>;
    // The script names 1.0 s before 0.5 s, yet the presses come out by time. The one at 1.001 s
    // would share frame 60 and is put off to 61, so it still counts as a press.
    EXPECT_THAT(presses, ::testing::ElementsAre(P{30, {100, 200}}, P{60, {5, 6}}, P{61, {7, 8}}));
    EXPECT_TRUE(script.done());
}

} // namespace
} // namespace ty::test
