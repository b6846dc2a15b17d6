/*
 * Drives the riders through a run in the loaded scene and checks their movement, start, tapping,
 * game over, ducking and shooting. A test sets up its state, usually starts the run, steps frames
 * or seconds, and then reads positions, meters, animator flags and recorded sounds. The player,
 * the ordinary opponent and the final opponent share one control class but react differently to
 * the same events, so several tests compare them.
 */
#include "tests/game/rider/RiderSceneTest.h"

#include "platform/audio/AudioSource.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

// Loads the scene in the constructor but leaves the run unstarted, so a test can also look at the
// riders while they wait.
class RiderTest : public RiderSceneTest {
  protected:
    RiderTest() { Load(); }
    float z(CharacterControl* rider) { return rider->transform()->localPosition().z; }
};

TEST_F(RiderTest, RidesATenthOfItsSpeedPerSecondOfGameTime) {
    scene.slowMo->SetEnabled(false); // holds the time scale where the case puts it
    StartRun();
    // The seconds stepped are not scaled: at a scale of 0.05 one of them moves the rider 0.5
    // units, a twentieth of the 10 at full scale.
    for (auto [scale, perSecond] : {std::pair{1.0f, 10.0f}, std::pair{0.05f, 0.5f}}) {
        SCOPED_TRACE(scale);
        world.SetTimeScale(scale);
        StepFrames(1); // the new scale applies from the next frame
        const Vector3 before = player()->transform()->localPosition();
        StepSeconds(1);
        const Vector3 after = player()->transform()->localPosition();
        EXPECT_NEAR(after.z - before.z, perSecond, 1e-3);
        EXPECT_EQ(after.x, before.x);
        EXPECT_EQ(after.y, before.y);
    }
}

TEST_F(RiderTest, WaitsForTheRunAndStopsAtGameOver) {
    const float start = z(player());
    StepSeconds(1);
    EXPECT_EQ(z(player()), start);
    StartRun();
    StepSeconds(1);
    EXPECT_GT(z(player()), start);
    // Raises the event directly, so the player stops at once, without a frame in between.
    game()->onGameOverLost.Invoke();
    const float stopped = z(player());
    StepSeconds(1);
    EXPECT_EQ(z(player()), stopped);
    EXPECT_GT(z(opponent()), start); // an opponent ignores the loss
}

TEST_F(RiderTest, AReverseRiderWaitsForTheEndOfTheRunThenComesBack) {
    StartRun();
    const float start = z(finalOpponent());
    StepSeconds(2);
    EXPECT_EQ(z(finalOpponent()), start);
    game()->isGameWon = true;
    StepFrames(1);
    // One frame at 60 per second moves it 10 / 60, about 0.167 units, towards smaller z, against
    // the direction of the player.
    EXPECT_NEAR(z(finalOpponent()), start - 10.0f / 60.0f, 1e-4);
}

TEST_F(RiderTest, StartingGivesThePlayerFiveSegmentsAndItsRunSound) {
    const float opponentScale = opponentBrainScale();
    StartRun();
    EXPECT_TRUE(player()->isGameStarted);
    EXPECT_EQ(lance(player()), 5);
    EXPECT_EQ(lance(opponent()), 1);
    EXPECT_TRUE(horseAnimator(player())->GetBool("isRunning"));
    AudioSource* run = player()->HorseAudioSource.get();
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->loop);
    EXPECT_EQ(run->clip, player()->horseRunSFX);
    EXPECT_EQ(Plays("horseRun"), 1);
    // Both opponents raise it in the same frame: both tweens aim at the same end value.
    StepSeconds(1.1);
    // The scale grows by 0.2 / 1.5, about 0.133, once. If the two opponents' raises added up, it
    // would be twice that.
    EXPECT_FLOAT_EQ(opponentBrainScale(), opponentScale + 0.2f / 1.5f);
}

TEST_F(RiderTest, AnOpponentWithoutALanceStartsRunningAllTheSame) {
    opponent()->spearLengthController = nullptr;
    // The final opponent must lose its lance as well, because it would otherwise raise the same
    // scale and hide the result.
    finalOpponent()->spearLengthController = nullptr;
    const float opponentScale = opponentBrainScale();
    StartRun();
    StepSeconds(1.1);
    EXPECT_TRUE(opponent()->isGameStarted);
    EXPECT_GT(z(opponent()), -4.0f);
    EXPECT_FLOAT_EQ(opponentBrainScale(), opponentScale);
}

TEST_F(RiderTest, OneRisePerFrameHoweverManyTouchesThenTheDrain) {
    StartRun();
    player()->startEndTaping = true;
    // From 0.95 the rise clamps at 1 before the drain: a drain first would end at 1.
    ui()->progressImage->SetFillAmount(0.95f);
    Tap(100, 100, 0);
    Tap(200, 100, 1);
    Tap(300, 100, 2);
    StepFrames(1);
    // The drain is 0.2 per second, so one frame leaves 1 - 0.2 / 60, about 0.9967. The next frame
    // has no tap and loses the same amount again.
    EXPECT_NEAR(tapMeter(), 1.0f - 0.2f / 60.0f, 1e-5);
    StepFrames(1);
    EXPECT_NEAR(tapMeter(), 1.0f - 0.4f / 60.0f, 1e-5);
}

TEST_F(RiderTest, AnEmptyMeterEndsTheTapping) {
    StartRun();
    player()->startEndTaping = true;
    ui()->handIcon->SetActive(true);
    // One frame drains about 0.0033, which takes 0.012 down to about 0.0087, under the 0.01 that
    // counts as empty.
    ui()->progressImage->SetFillAmount(0.012f);
    StepFrames(1);
    EXPECT_FALSE(player()->startEndTaping);
    EXPECT_FALSE(ui()->handIcon->activeSelf());
    // Once the tapping has ended, a further tap must not fill the meter again.
    Tap(100, 100);
    StepFrames(1);
    EXPECT_LE(tapMeter(), 0.01f);
}

TEST_F(RiderTest, TheControllersLossSequenceRunsThePlayersGameOverASecondTime) {
    StartRun();
    game()->onGameOverLost.Invoke(); // as the lost duel calls it directly
    EXPECT_TRUE(game()->isGameOver);
    EXPECT_FALSE(player()->isGameStarted);
    EXPECT_EQ(Plays("wrongSFX"), 1);
    EXPECT_TRUE(horseAnimator(player())->GetBool("Die"));
    // Clears the trigger by hand, so that finding it set later proves the second game over and not
    // the first.
    horseAnimator(player())->ResetTrigger("Die");

    StepFrames(5); // the controller's watch starts its sequence, which raises the event
    EXPECT_EQ(Plays("wrongSFX"), 2);
    EXPECT_TRUE(horseAnimator(player())->GetBool("Die"));
    EXPECT_FALSE(horseAnimator(opponent())->GetBool("Die"));
}

TEST_F(RiderTest, DuckLowersAStartedRiderOnly) {
    player()->Duck();
    StepSeconds(1.2);
    EXPECT_EQ(player()->transform()->localPosition().y, 0.0f);
    StartRun();
    player()->Duck();
    StepSeconds(0.5);
    // The duck dips to about -2.0 after half a second and settles at -1.4 by 1.1 s, so both points
    // are sampled.
    EXPECT_NEAR(player()->transform()->localPosition().y, -2.0f, 0.05f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(player()->transform()->localPosition().y, -1.4f);
}

TEST_F(RiderTest, ShootFiresACopyOfTheBallForward) {
    // Static because the rider keeps a pointer to it, which must stay valid while the scene is
    // torn down.
    static const Prefab ball{"Ball", [](World& w) {
                                 GameObject* g = w.CreateObject("Ball");
                                 g->AddComponent<Rigidbody>()->useGravity = false;
                                 return g;
                             }};
    player()->Canon = &ball;
    player()->Shoot({1, 2, 3});
    GameObject* shot = Find("Ball(Clone)");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(shot->GetComponent<Rigidbody>()->velocity, Vector3(0, 0, 100));
    player()->canShoot = false;
    // With canShoot off the call makes no copy, so the count stays at the one ball from before.
    player()->Shoot({0, 0, 0});
    EXPECT_EQ(CountLive("Ball(Clone)"), 1);
}

} // namespace
} // namespace ty::test
