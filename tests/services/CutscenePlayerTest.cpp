/*
 * Plays one short timeline under different conditions and checks its timing, the poses it sets and
 * the callbacks it makes. The fixture keys two moves for one object, at 2 s and 4 s, and one
 * activation at 1 s; its stop callback notes the clock and counts the stops. Tests adjust the
 * player, call Play, then either step a fixed time to look at a moment on the way or run to the
 * end and measure how long it took.
 */
#include "platform/services/CutscenePlayer.h"
#include "platform/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace ty::test {
namespace {

class CutscenePlayerTest : public WorldTest {
  protected:
    CutscenePlayerTest() {
        bride = world.CreateObject("Bride");
        confetti = world.CreateObject("Confetti");
        confetti->SetActive(false);
        cut = world.CreateObject("WeddingCutScene")->AddComponent<CutscenePlayer>();
        // The path has two legs: to z = 10 by 2 s, then to x = 10 by 4 s, where the turn is keyed
        // too. No duration is set, and the tests expect 4, the time of the last key.
        cut->moves = {{.object = bride, .time = 2, .position = Vector3{0, 0, 10}},
                      {.object = bride,
                       .time = 4,
                       .position = Vector3{10, 0, 10},
                       .rotation = EulerDegrees({0, 90, 0})}};
        cut->activations = {{.object = confetti, .time = 1, .active = true}};
        cut->onStopped = [this] {
            stoppedAt = world.clock().time;
            ++stops;
        };
    }
    // Scaled seconds until the cut-scene stops on its own.
    double RunToEnd() {
        double start = world.clock().time;
        // The limit of 1200 frames, 20 s at 60 a second, makes a player that never stops fail
        // instead of hang. stoppedAt then keeps an older value, so the result is not positive.
        for (int i = 0; i < 60 * 20 && cut->isPlaying(); ++i)
            StepFrames(1);
        return stoppedAt - start;
    }

    GameObject* bride = nullptr;
    GameObject* confetti = nullptr;
    CutscenePlayer* cut = nullptr;
    double stoppedAt = -1;
    int stops = 0;
};

TEST_F(CutscenePlayerTest, ReachesTheEndInDurationOverSpeed) {
    struct Case {
        float speed;
        double seconds;
    };
    // The same player runs three times, so each Play must start again from zero. A stop can only
    // fall on a frame, hence the tolerance of a frame and a half. At 1.35 a frame advances 0.0225,
    // so the end comes in frame 178 at 4.005, and time must still read exactly 4.
    for (Case c : {Case{1, 4}, Case{2, 2}, Case{1.35f, 4 / 1.35}}) {
        SCOPED_TRACE(c.speed);
        cut->speed = c.speed;
        cut->Play();
        EXPECT_NEAR(RunToEnd(), c.seconds, 1.5 / 60);
        EXPECT_EQ(cut->time, cut->duration);
    }
    EXPECT_EQ(cut->duration, 4);
    EXPECT_EQ(stops, 3);
}

TEST_F(CutscenePlayerTest, SpeedChangesWhilePlaying) {
    cut->Play();
    StepSeconds(1); // 1 s of timeline
    // The new speed has to count from the next frame on, so it can't be fixed when Play is called.
    cut->speed = 3;
    EXPECT_NEAR(RunToEnd(), 1, 1.5 / 60); // the other 3 s in one
}

TEST_F(CutscenePlayerTest, MovesGlideFromTheStartPoseThroughTheKeysAndHold) {
    bride->transform()->SetPosition({0, 0, 0});
    cut->Play();
    StepSeconds(1);
    // Halfway to the first key. One frame moves the object 10 / 2 / 60 = 0.083, so 0.1 allows for
    // one frame of slack.
    EXPECT_NEAR(bride->transform()->position().z, 5, 0.1);
    StepSeconds(2); // t = 3: halfway from the first key to the second
    EXPECT_NEAR(bride->transform()->position().x, 5, 0.1);
    // Both keys have z = 10, so timing can't shift this value and the tolerance can be tight.
    EXPECT_NEAR(bride->transform()->position().z, 10, 1e-4);
    // This passes the end at 4 s, so the checks below see the pose that is left after playback.
    StepSeconds(2);
    EXPECT_FALSE(cut->isPlaying());
    EXPECT_NEAR(bride->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(ToEulerDegrees(bride->transform()->rotation()).y, 90, 0.01);
}

TEST_F(CutscenePlayerTest, ActivationsFireOnceAsThePlayheadPassesThem) {
    cut->Play();
    // The activation is due at 1 s; the two steps look at 0.9 and 1.1.
    StepSeconds(0.9);
    EXPECT_FALSE(confetti->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(confetti->activeSelf());
    confetti->SetActive(false); // game code may hide it again; the timeline does not fight it
    StepSeconds(1);
    EXPECT_FALSE(confetti->activeSelf());
}

TEST_F(CutscenePlayerTest, SignalsFireOnceInOrderAsThePlayheadPassesThem) {
    std::vector<std::string> fired;
    // The list is out of time order on purpose: the player must go by time, and keep list order
    // for the two signals that share 1.5.
    cut->signals = {{.time = 1.5, .fire = [&] { fired.push_back("kiss"); }},
                    {.time = 0, .fire = [&] { fired.push_back("fanfare"); }},
                    {.time = 1.5, .fire = [&] { fired.push_back("cheer"); }}};
    cut->Play();
    EXPECT_EQ(fired, std::vector<std::string>{"fanfare"}); // time 0 fires with Play
    StepSeconds(1.4);
    EXPECT_EQ(fired.size(), 1u);
    // This runs to 4.4 s, past the end, so a signal repeated at the stop would show up as well.
    StepSeconds(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"fanfare", "kiss", "cheer"}));
}

TEST_F(CutscenePlayerTest, StopEndsPlaybackAndReportsOnce) {
    cut->Play();
    StepSeconds(1);
    cut->Stop();
    // A second Stop on a stopped player must not call onStopped again.
    cut->Stop();
    EXPECT_FALSE(cut->isPlaying());
    EXPECT_EQ(stops, 1);
    double t = cut->time;
    StepSeconds(1);
    EXPECT_EQ(cut->time, t);
}

TEST_F(CutscenePlayerTest, PausedGameTimeHoldsTheTimeline) {
    cut->Play();
    world.SetTimeScale(0);
    // Frames still run here, but each adds no game time, so the playhead must stay at zero without
    // the player stopping.
    StepSeconds(2);
    EXPECT_EQ(cut->time, 0);
    EXPECT_TRUE(cut->isPlaying());
}

TEST_F(CutscenePlayerTest, ADestroyedTargetIsSkipped) {
    cut->Play();
    // The object goes while both of its moves are still ahead. Playback must neither fail nor end
    // early, so the full 4 s are expected.
    world.Destroy(bride);
    EXPECT_NEAR(RunToEnd(), 4, 1.5 / 60);
}

} // namespace
} // namespace ty::test
