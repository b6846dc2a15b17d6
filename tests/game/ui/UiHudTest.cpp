/*
 * Checks the meters, fades and streak elements of the play screen over simulated time. The fixture
 * loads the scene in its constructor, so each test starts with loaded widgets. Tests set a fill or
 * call a display method, step to either side of a deadline and read the widgets again. Several
 * effects run as timed routines, so the sizes of the steps matter as much as the calls.
 */
#include "tests/game/ui/UiSceneTest.h"

#include "platform/services/PostProcessVolume.h"

#include <gmock/gmock.h>

#include <cmath>

namespace ty::test {
namespace {

using ::testing::FloatEq;
using ::testing::FloatNear;

class HudTest : public UiSceneTest {
  protected:
    HudTest() { Load(); }
    Image* tapMeter() { return ui()->progressImage.get(); }
    Image* brain() { return ui()->BrainScale.get(); }
    Image* opponentBrain() { return ui()->OpponentBrainScale.get(); }
    float vignette() {
        return ui()->globalVolume->GetComponent<PostProcessVolume>()->vignetteIntensity;
    }
};

TEST_F(HudTest, TapMeterFullAbovePointEightAndSnapsToOne) {
    struct Case {
        float fill;
        bool full;
        float after;
    };
    // The next float after 0.8f is the smallest fill that counts as full. As a double, 0.8f is
    // slightly above 0.8, so the first row holds only if the comparison is made in single
    // precision.
    const float above = std::nextafter(0.8f, 1.0f);
    for (Case c : {Case{0.8f, false, 0.8f}, Case{above, true, 1.0f}, Case{0.8001f, true, 1.0f},
                   Case{0.5f, false, 0.5f}}) {
        SCOPED_TRACE(c.fill);
        tapMeter()->SetFillAmount(c.fill);
        // Asking whether the meter is full also writes it: a full answer sets the fill to 1, which
        // is why the fill is read after the call.
        EXPECT_EQ(ui()->isTapProgressFull(), c.full);
        EXPECT_EQ(tapMeter()->fillAmount(), c.after);
    }
}

TEST_F(HudTest, TapMeterEmptyAtOrBelowOneHundredth) {
    // 0.01f widens to 0.0099999998: empty; the next float up is above 0.01 as a double.
    for (auto [fill, empty] : {std::pair{0.01f, true}, std::pair{0.0f, true},
                               std::pair{0.0100001f, false}, std::pair{0.7f, false}}) {
        tapMeter()->SetFillAmount(fill);
        EXPECT_EQ(ui()->isTapProgressEmpty(), empty) << fill;
    }
}

// Unclamped, the sums would be 1.03 and -0.095.
TEST_F(HudTest, TapMeterWritesAreClamped) {
    tapMeter()->SetFillAmount(0.95f);
    ui()->IncreaseProgress(0.08f);
    EXPECT_EQ(tapMeter()->fillAmount(), 1.0f);
    tapMeter()->SetFillAmount(0.005f);
    ui()->DecreaseProgress(0.1f);
    EXPECT_EQ(tapMeter()->fillAmount(), 0.0f);
}

// The limit itself does not count as empty; the fill has to be below it.
TEST_F(HudTest, BrainScalesEmptyBelowFiveHundredthsInSinglePrecision) {
    for (auto [fill, empty] : {std::pair{0.05f, false}, std::pair{0.0499f, true}}) {
        brain()->SetFillAmount(fill);
        opponentBrain()->SetFillAmount(fill);
        EXPECT_EQ(ui()->IsBrainScaleEmpty(), empty) << fill;
        EXPECT_EQ(ui()->IsOpponentBrainScaleEmpty(), empty) << fill;
    }
}

// The second call still reads the starting fill of 0.5, so both aim at 0.5 - 0.2 / 1.5, about
// 0.3667. If the costs added up, the end would be about 0.2333.
TEST_F(HudTest, TwoDecreasesInOneFrameBothTargetTheSameEnd) {
    ui()->DecreaseBrainScale(0.2f);
    ui()->DecreaseBrainScale(0.2f);
    ui()->DecreaseOpponentBrainScale(0.2f);
    StepSeconds(0.5);
    EXPECT_GT(brain()->fillAmount(), 0.3667f); // still on the way
    StepSeconds(0.6);
    EXPECT_THAT(brain()->fillAmount(), FloatNear(0.5f - 0.2f / 1.5f, 1e-6f));
    EXPECT_THAT(opponentBrain()->fillAmount(), FloatNear(0.5f - 0.2f / 1.5f, 1e-6f));
}

TEST_F(HudTest, ARiseBeyondFullHoldsTheFillAtOne) {
    // Amounts are divided by 1.5, so 0.6 adds 0.4.
    ui()->IncreaseBrainScale(0.6f); // 0.5 -> 0.9
    StepSeconds(1.1);
    EXPECT_THAT(brain()->fillAmount(), FloatNear(0.9f, 1e-6f));
    ui()->IncreaseBrainScale(0.6f); // 0.9 -> 1.3: the image clamps every write
    StepSeconds(0.5);
    EXPECT_EQ(brain()->fillAmount(), 1.0f);
    StepSeconds(0.6);
    EXPECT_EQ(ui()->GetBrainScaleAmount(), 1.0f);
}

TEST_F(HudTest, BrainScaleTweensStandStillWhileGameTimeIsStopped) {
    world.SetTimeScale(0);
    ui()->IncreaseOpponentBrainScale(0.2f);
    StepSeconds(2);
    EXPECT_EQ(ui()->GetOpponentBrainScaleAmount(), 0.5f);
}

// The running flag covers only the fade-in, which lasts 0.5 s. The second accepted pulse starts at
// 0.6 s, so its flag is clear by 1.15 s and both fade-outs are over by 1.75 s.
TEST_F(HudTest, HitPulseIgnoresCallsWhileFadingInAndAcceptsThemWhileFadingOut) {
    ui()->ShowHitEffect();
    EXPECT_TRUE(ui()->running);
    StepSeconds(0.2);
    ui()->ShowHitEffect(); // ignored: a second fade-in would still be rising at 0.5 s
    StepSeconds(0.3);
    EXPECT_THAT(vignette(), FloatEq(0.225f));
    EXPECT_FALSE(ui()->running); // cleared as the fade-out starts
    StepSeconds(0.1);
    EXPECT_LT(vignette(), 0.225f);
    ui()->ShowHitEffect(); // at 0.6 s: a new fade-in next to the fade-out
    EXPECT_TRUE(ui()->running);
    StepSeconds(0.55);
    EXPECT_FALSE(ui()->running);
    StepSeconds(0.6);
    EXPECT_EQ(vignette(), 0.0f);
}

TEST_F(HudTest, StreakDisplayShowsTheMeterAtSevenTenthsAndClearsItsTextHalfASecondIn) {
    const std::string hint = ui()->streakText->text;
    ASSERT_FALSE(hint.empty());
    ui()->ShowStreakUI();
    EXPECT_FALSE(ui()->BrainScaleGO->activeSelf());
    EXPECT_FALSE(ui()->OpponentBrainScaleGO->activeSelf());
    EXPECT_TRUE(ui()->progressHolder->activeSelf());
    EXPECT_EQ(tapMeter()->fillAmount(), 0.7f);
    EXPECT_TRUE(ui()->streakIcon->activeSelf());
    // This reads at 0.3 s and the next block at 0.55 s, on either side of the half-second mark
    // where the icon returns and the text is cleared.
    StepSeconds(0.3);
    EXPECT_FALSE(ui()->streakIcon->activeSelf()); // moved and hidden at 0.25 s
    EXPECT_EQ(ui()->streakText->text, hint);
    StepSeconds(0.25);
    EXPECT_TRUE(ui()->streakIcon->activeSelf());
    EXPECT_EQ(ui()->streakText->text, "");
}

TEST_F(HudTest, HideStreakTextStopsTheBlinkAndLeavesTheIconImageDisabled) {
    ui()->ShowStreakUI();
    StepSeconds(0.1);
    ui()->HideStreakText();
    EXPECT_FALSE(ui()->streakText->gameObject()->activeSelf());
    EXPECT_FALSE(ui()->handIcon->activeSelf());
    // Six checks a quarter second apart cover 1.5 s, three periods of the blink.
    for (int i = 0; i < 6; ++i) { // the routine would show the icon again every 0.5 s
        StepSeconds(0.25);
        EXPECT_FALSE(ui()->streakIcon->activeSelf());
    }
    ui()->ShowStreakUI();
    EXPECT_TRUE(ui()->streakIcon->activeSelf());
    // Showing the streak again activates the object but does not re-enable its image, so the icon
    // stays invisible.
    EXPECT_FALSE(ui()->streakIcon->GetComponent<Image>()->enabled());
}

// No blink routine exists yet, so hiding must work with nothing to stop.
TEST_F(HudTest, HideStreakTextBeforeAnyStreakHidesTheElements) {
    ui()->HideStreakText();
    EXPECT_FALSE(ui()->streakIcon->activeSelf());
    EXPECT_FALSE(ui()->handIcon->activeSelf());
}

TEST_F(HudTest, TurboBadgePunchesAndHidesWhenDone) {
    ui()->ShowTurbo();
    EXPECT_TRUE(ui()->Turbo->activeSelf());
    // The badge is still up at 1.1 s and gone by 1.3 s, with its scale back at 1 so that the next
    // punch starts from normal size.
    StepSeconds(1.1);
    EXPECT_TRUE(ui()->Turbo->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(ui()->Turbo->activeSelf());
    EXPECT_EQ(ui()->Turbo->transform()->localScale(), Vector3(1.0f));
}

} // namespace
} // namespace ty::test
