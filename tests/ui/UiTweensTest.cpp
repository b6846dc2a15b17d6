/*
 * Runs tweens on UI elements in a headless canvas world and checks what they leave behind. Each
 * test places rectangles under the canvas, starts tweens, steps frames of a sixtieth of a second
 * and reads back anchored positions, screen rectangles or scales. The later part hides and shows
 * twin panels to compare a pulse that is quiet while hidden with one that keeps running. There the
 * order matters: both twins must be made, hidden, changed and shown at the same points of the
 * frame, or their scales could differ for reasons unrelated to quietness.
 */
#include "platform/ui/UiTweens.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "tests/ui/UiFixture.h"

#include <cstring>
#include <vector>

namespace ty::test {
namespace {

using UiTweensTest = UiTest;

TEST_F(UiTweensTest, AnchorPosEndsExactlyAndMovesTheScreenRect) {
    RectTransform* knob = AddRect("Knob", canvas(), {-33, 0}, {40, 40});
    bool done = false;
    // 0.25 s is 15 frames: the 6 frames below stop midway, and the 10 after them pass the end.
    Tweens::AnchorPos(knob, {32, 0}, 0.25f).OnComplete([&] { done = true; });
    StepFrames(6);
    EXPECT_GT(knob->anchoredPosition().x, -33);
    EXPECT_LT(knob->anchoredPosition().x, 32);
    StepFrames(10);
    EXPECT_TRUE(done);
    EXPECT_EQ(knob->anchoredPosition(), (Vector2{32, 0}));
    // The canvas scale is 0.5, so 32 units right of the centre are 16 pixels right of 270.
    EXPECT_FLOAT_EQ(knob->ScreenRect().center().x, 270 + 16);
}

// The coin flight: a nudge of the anchored position, then a world-position tween to the
// coin's parent in the same frame; the flight starts from the nudged place and lands there.
TEST_F(UiTweensTest, AWorldPositionTweenOfAnElementStartsFromItsAnchoredPlace) {
    RectTransform* target = AddRect("TargetCoinsPos", canvas(), {300, 600}, {50, 50});
    RectTransform* coin = AddRect("Coin", target->transform(), {250, -350}, {40, 40});
    StepFrames(1);
    coin->SetAnchoredPosition(coin->anchoredPosition() + Vector2{-100, 50});
    // Read after the nudge and before any frame, so the rectangle must already reflect the new
    // anchored position, (150, -300).
    Vector2 startCentre = coin->ScreenRect().center();
    // Linear easing makes the first of 60 frames cover exactly 1/60 of the way, which the checks
    // below rely on.
    Tweens::Move(coin->transform(), target->transform()->position(), 1.0f).SetEase(Ease::Linear);
    StepFrames(1);
    Vector2 firstStep = coin->ScreenRect().center() - startCentre;
    Vector2 wholeWay = target->ScreenRect().center() - startCentre;
    EXPECT_NEAR(firstStep.x, wholeWay.x / 60, 0.05f);
    EXPECT_NEAR(firstStep.y, wholeWay.y / 60, 0.05f);
    StepSeconds(1.1);
    // The target is the coin's parent, so landing on it means an anchored position of zero.
    EXPECT_NEAR(coin->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(coin->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(UiTweensTest, ARealTimeAnchorPosMovesWhileGameTimeIsStopped) {
    RectTransform* knob = AddRect("Knob", canvas(), {26, 0}, {40, 40});
    // Game time stands still from here, so only a tween on real time can reach the end value.
    world.SetTimeScale(0);
    Tweens::AnchorPos(knob, {-33, 0}, 0.25f).SetUpdate(true);
    StepSeconds(0.5);
    EXPECT_EQ(knob->anchoredPosition(), (Vector2{-33, 0}));
}

TEST_F(UiTweensTest, KillingTheObjectEndsItAndADeadElementIsNoTrouble) {
    RectTransform* a = AddRect("A", canvas(), {0, 0}, {40, 40});
    RectTransform* b = AddRect("B", canvas(), {0, 0}, {40, 40});
    Tweens::AnchorPos(a, {100, 0}, 1.0f);
    Tweens::AnchorPos(b, {100, 0}, 1.0f);
    StepFrames(1);
    EXPECT_EQ(Tweens::Kill(a->gameObject()), 1);
    // Read after the kill; the 1.5 s below outlast what was left of both one-second tweens, so a
    // tween still running would move `a`.
    Vector2 stopped = a->anchoredPosition();
    world.Destroy(b->gameObject());
    StepSeconds(1.5);
    EXPECT_EQ(a->anchoredPosition(), stopped);
}

// Switches panels on from LateUpdate, after the tween step.
class LatePanelSwitch : public Component {
  public:
    // Not owned. Both twins go in one list so that they are switched on in the same LateUpdate.
    std::vector<GameObject*> panels;
    int showIn = -1; // frames from now; -1: never
    void LateUpdate() override {
        // The decrement takes 0 to -1, so the panels are shown once. A value of 2 lets two
        // LateUpdates pass and shows them in the third.
        if (showIn >= 0 && showIn-- == 0)
            for (GameObject* p : panels)
                p->SetActive(true);
    }
};

// Decides whether the frame that shows the panels still has its tween step ahead or already behind
// it.
enum class ShowFrom { BetweenFrames, LateUpdate };
enum class WhileHidden { Nothing, Killed, ScaleWritten };
struct QuietCase {
    const char* name;
    ShowFrom show;
    WhileHidden meanwhile;
};

class QuietPulse : public UiTweensTest, public ::testing::WithParamInterface<QuietCase> {};

// Twin panels with the same endless pulse on a child, one quiet while hidden: whenever the
// child is shown its scale is the loud one's, bit for bit, and while hidden it is not written.
TEST_P(QuietPulse, ShowsWhatTheLoudOneShows) {
    const QuietCase& c = GetParam();
    struct Twin {
        GameObject* panel;
        Transform* child;
        // Holds only the pulse made last, the 0.2 one; the other is reached through Tweens::Kill
        // on the child's object.
        Tween pulse;
    };
    auto make = [&](const char* name, bool quiet) {
        Twin t;
        t.panel = AddRect(name, canvas(), {0, 0}, {400, 400})->gameObject();
        t.child = AddRect("Control", t.panel->transform(), {0, 0}, {200, 100})->transform();
        // Two pulses share the value, as the game's claim control has.
        for (float amount : {0.05f, 0.2f}) {
            Tween tw = Tweens::PunchScale(t.child, Vector3{amount}, 0.7f, 3, 0.3f)
                           .SetLoops(-1, LoopType::Restart)
                           .SetEase(Ease::InOutSine);
            if (quiet) tw.SetQuietWhileHidden();
            t.pulse = tw;
        }
        return t;
    };
    Twin loud = make("Loud", false), quiet = make("Quiet", true);
    auto* late = canvasObject->AddComponent<LatePanelSwitch>();
    late->panels = {loud.panel, quiet.panel};
    auto same = [&] {
        // Compares bytes, since == would accept 0 and -0 as equal and a tolerance would hide small
        // drift.
        return std::memcmp(&loud.child->localScale(), &quiet.child->localScale(),
                           sizeof(Vector3)) == 0;
    };
    StepFrames(13);
    ASSERT_TRUE(same());

    loud.panel->SetActive(false);
    quiet.panel->SetActive(false);
    // Taken after the panels are hidden, so only writes made during the hidden frames count.
    const uint64_t hidden = ChangeMarks::Stamp();
    StepFrames(29);
    EXPECT_FALSE(quiet.child->LocalChangedSince(hidden));
    if (c.meanwhile == WhileHidden::Killed) {
        loud.pulse.Kill(); // one, then the rest: the last to leave writes the rest value
        quiet.pulse.Kill();
        StepFrames(3);
        Tweens::Kill(loud.child->gameObject());
        Tweens::Kill(quiet.child->gameObject());
    } else if (c.meanwhile == WhileHidden::ScaleWritten) {
        loud.child->SetLocalScale(Vector3{1.5f});
        quiet.child->SetLocalScale(Vector3{1.5f});
    }
    // With the 29 frames before, at least 46 are spent hidden, more than one 42-frame loop, so
    // catching up has to cross a restart.
    StepFrames(17);

    if (c.show == ShowFrom::BetweenFrames) {
        loud.panel->SetActive(true);
        quiet.panel->SetActive(true);
        // No frame has run since the switch, so the scale must be right as soon as the panel is
        // active.
        EXPECT_TRUE(same());
    } else {
        // Fires in the LateUpdate of the loop's first frame, after that frame's tween step, yet
        // the scales must already match when it ends.
        late->showIn = 0;
    }
    // 90 frames cover two full 0.7 s loops, so a phase error that shows only later in the pulse is
    // caught too.
    for (int frame = 0; frame < 90; ++frame) {
        StepFrames(1);
        ASSERT_TRUE(same()) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuietPulse,
    ::testing::Values(QuietCase{"BetweenFrames", ShowFrom::BetweenFrames, WhileHidden::Nothing},
                      QuietCase{"FromLateUpdate", ShowFrom::LateUpdate, WhileHidden::Nothing},
                      QuietCase{"OneKilledWhileHidden", ShowFrom::LateUpdate, WhileHidden::Killed},
                      QuietCase{"ScaleWrittenWhileHidden", ShowFrom::BetweenFrames,
                                WhileHidden::ScaleWritten}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ty::test
