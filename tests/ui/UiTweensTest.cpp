#include "platform/ui/UiTweens.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "tests/ui/UiFixture.h"

namespace ty::test {
namespace {

using UiTweensTest = UiTest;

TEST_F(UiTweensTest, AnchorPosEndsExactlyAndMovesTheScreenRect) {
    RectTransform* knob = AddRect("Knob", canvas(), {-33, 0}, {40, 40});
    bool done = false;
    Tweens::AnchorPos(knob, {32, 0}, 0.25f).OnComplete([&] { done = true; });
    StepFrames(6);
    EXPECT_GT(knob->anchoredPosition().x, -33);
    EXPECT_LT(knob->anchoredPosition().x, 32);
    StepFrames(10);
    EXPECT_TRUE(done);
    EXPECT_EQ(knob->anchoredPosition(), (Vector2{32, 0}));
    EXPECT_FLOAT_EQ(knob->ScreenRect().center().x, 270 + 16);
}

// The coin flight: a nudge of the anchored position, then a world-position tween to the
// coin's parent in the same frame; the flight starts from the nudged place and lands there.
TEST_F(UiTweensTest, AWorldPositionTweenOfAnElementStartsFromItsAnchoredPlace) {
    RectTransform* target = AddRect("TargetCoinsPos", canvas(), {300, 600}, {50, 50});
    RectTransform* coin = AddRect("Coin", target->transform(), {250, -350}, {40, 40});
    StepFrames(1);
    coin->SetAnchoredPosition(coin->anchoredPosition() + Vector2{-100, 50});
    Vector2 startCentre = coin->ScreenRect().center();
    Tweens::Move(coin->transform(), target->transform()->position(), 1.0f).SetEase(Ease::Linear);
    StepFrames(1);
    Vector2 firstStep = coin->ScreenRect().center() - startCentre;
    Vector2 wholeWay = target->ScreenRect().center() - startCentre;
    EXPECT_NEAR(firstStep.x, wholeWay.x / 60, 0.05f);
    EXPECT_NEAR(firstStep.y, wholeWay.y / 60, 0.05f);
    StepSeconds(1.1);
    EXPECT_NEAR(coin->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(coin->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(UiTweensTest, ARealTimeAnchorPosMovesWhileGameTimeIsStopped) {
    RectTransform* knob = AddRect("Knob", canvas(), {26, 0}, {40, 40});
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
    Vector2 stopped = a->anchoredPosition();
    world.Destroy(b->gameObject());
    StepSeconds(1.5);
    EXPECT_EQ(a->anchoredPosition(), stopped);
}

} // namespace
} // namespace ty::test
