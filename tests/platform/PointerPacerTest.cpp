/*
 * Pushes pointer events into a pacer, releases them into the world's input frame by frame and
 * checks what the game then sees. One release lets through at most one press, so taps that arrive
 * together are spread over successive frames in their order. When the hold is full, moves give way
 * while presses and lifts stay.
 */
#include "platform/PointerPacer.h"
#include "tests/support/WorldFixture.h"

namespace ty::test {
namespace {

using Kind = PointerEvent::Kind;

class PointerPacerTest : public WorldTest {
  protected:
    PointerPacer pacer;

    void Tap(float x, float y, int finger = 0) {
        pacer.Push({Kind::Down, finger, {x, y}});
        pacer.Push({Kind::Up, finger, {x, y}});
    }
    // Steps one frame; true when the game saw a press in it.
    bool Frame() {
        // Events have to reach the input before the step, or this frame would not see them.
        pacer.Release(world.input());
        world.Step(kFrame);
        return Input::GetPointerDown();
    }
    int PressesOver(int frames) {
        int presses = 0;
        for (int i = 0; i < frames; ++i)
            presses += Frame() ? 1 : 0;
        return presses;
    }
};

TEST_F(PointerPacerTest, TapsBetweenTwoFramesEachCountAsAPress) {
    for (int i = 0; i < 7; ++i)
        Tap(10.0f * i, 20.0f, i % 2);
    // Seven presses take seven frames and the last lift an eighth; the remaining frames show that
    // no press is counted twice.
    EXPECT_EQ(PressesOver(20), 7);
    EXPECT_EQ(pacer.held(), 0u);
}

TEST_F(PointerPacerTest, EachPressKeepsItsOwnPosition) {
    Tap(100, 200);
    Tap(300, 400);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Input::pointerPosition(), Vector2(100, 200));
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Input::pointerPosition(), Vector2(300, 400));
}

TEST_F(PointerPacerTest, AQuickTapBeginsInOneFrameAndEndsInTheNext) {
    Tap(5, 6);
    ASSERT_TRUE(Frame());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The lift was held back a frame, because a Down and Up of one finger in the same frame would
    // hide the touch's Began phase.
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerPacerTest, TwoFingersDownTogetherArePacedButMovesAndLiftsOfOthersFlow) {
    pacer.Push({Kind::Down, 0, {1, 1}});
    pacer.Push({Kind::Move, 0, {2, 2}});
    pacer.Push({Kind::Up, 1, {3, 3}}); // a finger that pressed earlier
    pacer.Push({Kind::Down, 1, {4, 4}});
    // The first release passes finger 0's press and move and finger 1's earlier lift, then stops
    // at the second Down, which is left for the next call.
    EXPECT_EQ(pacer.Release(world.input()), 3u);
    EXPECT_EQ(pacer.Release(world.input()), 1u);
}

TEST_F(PointerPacerTest, AFloodDropsMovesFirstAndNeverAPress) {
    for (size_t i = 0; i < PointerPacer::kMaxHeld + 50; ++i)
        pacer.Push({Kind::Move, 0, {1, 1}});
    EXPECT_EQ(pacer.held(), PointerPacer::kMaxHeld);
    Tap(1, 1);
    // The tap adds two events yet the count stays at the cap, so two held moves made room for it.
    EXPECT_EQ(pacer.held(), PointerPacer::kMaxHeld);
    int presses = 0;
    while (pacer.held() > 0)
        presses += Frame() ? 1 : 0;
    EXPECT_EQ(presses, 1);
}

TEST_F(PointerPacerTest, PressesPastTheCapAreAllKeptAndMovesAmongThemDropped) {
    constexpr int kTaps = 300;
    for (int i = 0; i < kTaps; ++i)
        Tap(static_cast<float>(i), 1);
    pacer.Push({Kind::Move, 0, {1, 1}});
    // 300 taps are 600 events, and the hold keeps them all; the move pushed last is the one left
    // out.
    EXPECT_EQ(pacer.held(), 2u * kTaps);
    int presses = 0;
    while (pacer.held() > 0)
        presses += Frame() ? 1 : 0;
    EXPECT_EQ(presses, kTaps);
}

TEST_F(PointerPacerTest, PressesKeepTheirOrderWhenTheHoldWrapsAroundAndGrows) {
    // Some held and some released first, so the hold grows while its oldest is not first.
    int next = 0, seen = 0;
    auto tapNext = [&] { Tap(static_cast<float>(next++), 1); };
    auto expectNext = [&] { // each frame lifts the last finger and presses the next
        ASSERT_TRUE(Frame());
        EXPECT_EQ(Input::pointerPosition().x, static_cast<float>(seen++));
    };
    for (int i = 0; i < 40; ++i)
        tapNext();
    for (int i = 0; i < 25; ++i)
        expectNext();
    // By now 25 presses and 24 lifts of the 80 events are gone, leaving 31; these taps bring the
    // hold to 331.
    for (int i = 0; i < 150; ++i)
        tapNext();
    while (seen < next)
        expectNext();
    EXPECT_FALSE(Frame()); // the last lift
    EXPECT_EQ(pacer.held(), 0u);
}

} // namespace
} // namespace ty::test
