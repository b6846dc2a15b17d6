/*
 * Exercises the tween engine in a headless world: each test starts tweens, steps 60 Hz frames and
 * compares the written values with worked-out ones. Some tweens drive a Transform, others a plain
 * float through a getter and a setter. The tests cover ends, callbacks, loops, killing and
 * targets, then spins, punches and shakes. Where tweens may share one computed step, a test
 * records them running together, replays each one alone and demands equal frames.
 */
#include "platform/ChangeMarks.h"
#include "platform/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

// Adds to the world fixture one float and one object to animate. Both are fresh for each test, as
// googletest builds a new fixture every time; the base class has already constructed the world
// when owner is created from it.
class TweenTest : public WorldTest {
  protected:
    float value = 0;
    GameObject* owner = world.CreateObject("Owner");

    // The lambdas touch only the fixture's float, so the target is the tween's sole tie to an
    // object. Without one, destroying an object does not end the tween.
    Tween ValueTo(float end, float seconds, Object* target = nullptr) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, seconds,
                          target);
    }
    int active() { return world.System<TweenSystem>().activeCount(); }
};

TEST_F(TweenTest, WritesTheExactEndThenCallsBackOnce) {
    Transform* t = owner->transform();
    t->SetLocalPosition({0.1f, 0.2f, 0.3f});
    int calls = 0;
    Vector3 atCall{0.0f};
    Tween tw = Tweens::LocalMove(t, {1.7f, -2.3f, 3.9f}, 0.5f).OnComplete([&] {
        ++calls;
        atCall = t->localPosition();
    });
    StepSeconds(0.25); // out-quad by default: three quarters of the way at half time
    EXPECT_NEAR(t->localPosition().x, 0.1f + 1.6f * 0.75f, 1e-4f);
    EXPECT_TRUE(tw.IsActive());
    StepSeconds(0.25);
    // Exact equality, because the last write has to be the requested end itself and not an
    // interpolation that lands near it. The position saved in the callback shows that this write
    // comes before the call.
    EXPECT_EQ(t->localPosition(), (Vector3{1.7f, -2.3f, 3.9f}));
    EXPECT_EQ(atCall, t->localPosition());
    // Frames past the end would expose a second call.
    StepFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tw.IsActive());
}

struct LoopCase {
    LoopType type;
    float at1_25;
    float atEnd;
};

// Takes WithParamInterface because TestWithParam derives from Test itself, and TweenTest already
// brings that base in.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, TwoCyclesOfZeroToOne) {
    int calls = 0;
    ValueTo(1, 1).SetEase(Ease::Linear).SetLoops(2, GetParam().type).OnComplete([&] { ++calls; });
    StepSeconds(1.25);
    EXPECT_NEAR(value, GetParam().at1_25, 1e-4f);
    // The first cycle ended at 1 s, yet nothing was called: completion belongs to the last cycle,
    // not to each one.
    EXPECT_EQ(calls, 0);
    StepSeconds(0.75);
    EXPECT_EQ(value, GetParam().atEnd);
    EXPECT_EQ(calls, 1);
}

// At 1.25 s the second cycle is a quarter done. Restart begins again from 0 and gives 0.25, Yoyo
// runs back from 1 and gives 0.75, Incremental continues from 1 and gives 1.25. The same rules
// give the ends 1, 0 and 2.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 0.25f, 1.0f},
                                           LoopCase{LoopType::Yoyo, 0.75f, 0.0f},
                                           LoopCase{LoopType::Incremental, 1.25f, 2.0f}));

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool done = false;
    Tween tw = ValueTo(1, 0.5f).SetLoops(-1).OnComplete([&] { done = true; });
    // Twenty cycles of half a second.
    StepSeconds(10);
    EXPECT_FALSE(done);
    EXPECT_TRUE(tw.IsPlaying());
}

TEST_F(TweenTest, RealTimeTweenMovesWhileTimeStandsStillAndScaledOneWaits) {
    Transform* real = world.CreateObject("Real")->transform();
    Transform* scaled = world.CreateObject("Scaled")->transform();
    Tweens::LocalMoveX(real, 32, 0.25f).SetUpdate(true);
    Tweens::LocalMoveX(scaled, 32, 0.25f);
    world.SetTimeScale(0);
    StepSeconds(0.5);
    EXPECT_EQ(real->localPosition().x, 32);
    EXPECT_EQ(scaled->localPosition().x, 0);
    world.SetTimeScale(1);
    // Exactly the tween's full length. Reaching 32 now means the scaled tween neither lost nor
    // gained anything during the half second at time scale 0.
    StepSeconds(0.25);
    EXPECT_EQ(scaled->localPosition().x, 32);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutItsCallback) {
    bool called = false;
    Tween move = Tweens::MoveZ(owner->transform(), 10, 1).OnComplete([&] { called = true; });
    // This one is bound to owner by the explicit target alone, while the move above is bound
    // through the Transform it animates. Both ways must end with the object.
    Tween fill = ValueTo(1, 1, owner).OnComplete([&] { called = true; });
    StepSeconds(0.5);
    Destroy(owner);
    StepSeconds(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_EQ(active(), 0);
    move.Kill(true); // harmless on a dead tween
    EXPECT_FALSE(called);
}

// A tween that takes the step of the one before it (the same pace) still checks its own
// target.
TEST_F(TweenTest, ATweenKeepingAnothersPaceEndsWhenItsOwnTargetGoes) {
    GameObject* other = world.CreateObject("Other");
    float led = 0;
    Tweens::To([&] { return led; }, [&](float v) { led = v; }, 1.0f, 1.0f, owner);
    Tween follower = ValueTo(1, 1, other);
    StepFrames(10);
    Destroy(other);
    // Gives the destruction a frame to take effect before the values are sampled. By the end 21 of
    // the leader's 60 frames have run, so it is still moving when the follower must stand still.
    StepFrames(1);
    const float last = value, ledThen = led;
    StepFrames(10);
    EXPECT_EQ(value, last);
    EXPECT_FALSE(follower.IsActive());
    EXPECT_GT(led, ledThen);
}

TEST_F(TweenTest, TwoTweensStartedTogetherBothAimAtTheirOwnEnd) {
    value = 0.5f;
    // The fill of two brain-scale drops in one frame: both ends computed from 0.5.
    ValueTo(0.5f - 0.2f / 1.5f, 1);
    // The end is an absolute value, so the two do not add up: 0.5 - 0.13333 = 0.36667. Two
    // relative drops would have reached 0.23333.
    ValueTo(0.5f - 0.2f / 1.5f, 1);
    StepSeconds(1);
    EXPECT_NEAR(value, 0.36667f, 1e-4f);
}

TEST_F(TweenTest, OverlappingTweensLeaveTheLaterOnesEnd) {
    ValueTo(1, 1);
    StepSeconds(0.5);
    ValueTo(0.2f, 1); // started later, finishes later
    StepSeconds(0.5);
    // At 1 s the earlier tween writes its end while the later one is only halfway. The value is
    // below 1 because tweens are stepped in the order they were started.
    EXPECT_LT(value, 1); // the earlier one wrote 1 first; the later one wrote after it
    StepSeconds(0.5);
    EXPECT_EQ(value, 0.2f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    int calls = 0;
    Tween a = ValueTo(1, 1).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    StepSeconds(0.5);
    a.Kill();
    float stopped = value;
    StepSeconds(1);
    // A plain Kill leaves the value as last written and drops the callback, so neither changes in
    // the second that follows.
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(calls, 0);

    Tween b = ValueTo(5, 1).OnComplete([&] { ++calls; });
    StepSeconds(0.5);
    b.Kill(true);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(calls, 1);
    // The handle is already dead, so completing it again must not repeat the callback.
    b.Kill(true);
    StepSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    Transform* other = world.CreateObject("Other")->transform();
    Tweens::ScaleX(owner->transform(), 0, 0.5f);
    Tweens::LocalMoveY(owner->transform(), 3, 0.5f);
    Tween kept = Tweens::ScaleX(other, 0, 0.5f);
    // The Transform names the same tweens as its GameObject.
    EXPECT_EQ(Tweens::Kill(owner->transform()), 2);
    EXPECT_TRUE(kept.IsActive());
    StepSeconds(0.5);
    // No frame ran between starting and killing, so the owner keeps its untouched scale of 1 while
    // the other object shrinks to 0.
    EXPECT_EQ(owner->transform()->localScale().x, 1);
    EXPECT_EQ(other->localScale().x, 0);
}

TEST_F(TweenTest, CompletingByTargetKeepsTheTweenItsCallbackStarts) {
    Transform* rider = owner->transform();
    // Declared outside so that the callback can hand the new tween's handle back to the test.
    Tween up;
    Tweens::LocalMoveY(rider, -2, 0.5f).OnComplete([&] {
        up = Tweens::LocalMoveY(rider, -1.4f, 0.5f);
    });
    // The callback starts another tween on the same target while this call is still completing
    // tweens. The count stays 1, and the newcomer is neither completed nor killed by the same
    // pass.
    EXPECT_EQ(Tweens::Kill(owner, true), 1);
    EXPECT_EQ(rider->localPosition().y, -2);
    EXPECT_TRUE(up.IsActive());
    StepSeconds(0.5);
    EXPECT_EQ(rider->localPosition().y, -1.4f);
}

TEST_F(TweenTest, KilledHandleDoesNotReachTheTweenThatReusesItsSlot) {
    Tween old = ValueTo(1, 0.1f);
    StepSeconds(0.2);
    Tween fresh = ValueTo(2, 1);
    // The old tween ended at 0.1 s and its place may now belong to the fresh one. If the stale
    // handle reached it, Kill would stop the value short of 2 and SetLoops(-1) would keep it
    // active past its second.
    old.Kill();
    old.SetLoops(-1);
    EXPECT_FALSE(old.IsActive());
    StepSeconds(1);
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
    value = 0;
    ValueTo(20, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    StepSeconds(0.25);
    EXPECT_EQ(value, 0);
    value = 10; // moved by something else before the tween begins
    StepSeconds(0.5);
    // Of the 0.75 s gone, 0.5 s was delay, so the tween is halfway from 10 to 20. A start read at
    // creation, when the value was 0, would give 10.
    EXPECT_NEAR(value, 15, 0.01f);
}

TEST_F(TweenTest, CallbacksMayChainNewTweensAndKillEverything) {
    Transform* rider = owner->transform();
    // The duck: down, then part of the way back up.
    Tweens::LocalMoveY(rider, -2, 0.5f).OnComplete([rider] {
        Tweens::LocalMoveY(rider, -1.4f, 0.5f);
    });
    StepSeconds(0.5);
    EXPECT_EQ(rider->localPosition().y, -2);
    // A little longer than the chained tween's half second, so the result does not hang on the
    // exact frame in which it begins.
    StepSeconds(0.6);
    EXPECT_EQ(rider->localPosition().y, -1.4f);

    // KillAll runs here from inside a tween's own completion, while the system is stepping. The
    // other tween has most of its second left, so only this call can have ended it.
    ValueTo(1, 0.1f).OnComplete([] { Tweens::KillAll(); });
    Tween other = ValueTo(1, 1, owner);
    StepSeconds(0.2);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(active(), 0);
}

TEST_F(TweenTest, SceneLoadEndsEveryTweenSilently) {
    bool called = false;
    world.RegisterScene(0, [&](World& w) {
        GameObject* go = w.CreateObject("Spinner");
        Tweens::LocalMoveX(go->transform(), 5, 1).OnComplete([&] { called = true; });
    });
    world.LoadSceneNow(0);
    StepSeconds(0.5);
    world.LoadSceneNow(0);
    // The first spinner was halfway when the scene was loaded again. Had its tween survived, the
    // count would be two.
    EXPECT_EQ(active(), 1); // the new scene's own tween
    StepSeconds(1.5);
    EXPECT_TRUE(called);
    called = false;
    // Has no target, so no object's destruction ends it; the scene load itself has to.
    ValueTo(1, 1);
    world.LoadSceneNow(0);
    StepSeconds(0.1);
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, AxisTweenLeavesTheOtherAxesToOthers) {
    Transform* road = world.CreateObject("Road")->transform();
    road->SetLocalPosition({0, 0, 100});
    Transform* t = world.CreateObject("Ragdoll", road)->transform();
    // The end is in world space: with the parent at z = 100 the local z has to reach 10.
    Tweens::MoveZ(t, 110, 0.5f);
    StepSeconds(0.25);
    // Writes back the current y and z and changes x alone. A tween that wrote the whole position
    // would undo the 3 on its next frame.
    t->SetLocalPosition({3, t->localPosition().y, t->localPosition().z}); // steered meanwhile
    StepSeconds(0.25);
    EXPECT_EQ(t->position().z, 110);
    EXPECT_EQ(t->position().x, 3);
}

TEST_F(TweenTest, AxisAddSpinTurnsExactlyWhatWasAskedAtConstantSpeed) {
    Transform* coin = owner->transform();
    coin->SetLocalRotation(EulerDegrees({0, 10, 0}));
    Tweens::LocalRotate(coin, {0, 30, 0}, 2, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    for (int second = 1; second <= 2; ++second) {
        StepSeconds(1);
        // The 30 degrees over 2 s are added to the starting 10: 25 after the first second, 40
        // after the next.
        EXPECT_NEAR(coin->localEulerAngles().y, 10 + 15 * second, 1e-3f);
    }
}

TEST_F(TweenTest, WholeTurnSpinLoopsSeamlessly) {
    Transform* coin = owner->transform();
    // A full turn ends in the orientation it began with, so the rotation has to be carried as an
    // added angle; interpolating between the two orientations would not move at all.
    Tweens::LocalRotate(coin, {0, 360, 0}, 2, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    // Every frame turns the same 3 degrees, across the loop boundary at 2 s too.
    Quaternion previous = coin->localRotation();
    // 180 frames are 3 s, or one and a half turns: the loop boundary falls at frame 120 and the
    // spin ends at 180 degrees.
    for (int frame = 0; frame < 180; ++frame) {
        StepFrames(1);
        // The angle of the rotation from the last frame to this one; unlike a difference of Euler
        // angles, it does not jump when the angle wraps at 360.
        float turned = glm::degrees(glm::angle(glm::inverse(previous) * coin->localRotation()));
        ASSERT_NEAR(turned, 3, 1e-2f) << "frame " << frame;
        previous = coin->localRotation();
    }
    EXPECT_NEAR(coin->localEulerAngles().y, 180, 1e-2f);
}

// Spins that ask for the same turns of the same angles share one worked-out rotation. Each
// spin run alone, then all of them together (two alike, others out of step or about other
// axes), must turn through the same rotations bit for bit.
TEST_F(TweenTest, AxisAddSpinsRunTogetherTurnAsEachDoesAlone) {
    struct Spin {
        Vector3 start, euler;
        float seconds;
    };
    // The second is in step with the first, from its start, about another axis.
    const std::vector<Spin> spins = {
        {{0, 10, 0}, {0, 360, 0}, 2}, {{0, 10, 0}, {360, 0, 0}, 2}, {{0, 50, 0}, {0, 360, 0}, 2},
        {{0, 10, 0}, {0, 360, 0}, 3}, {{20, 0, 0}, {90, 0, 45}, 2}, {{0, 10, 0}, {0, 360, 0}, 2},
        {{0, 0, 0}, {180, 0, 0}, 2},
    };
    // 2.5 s, so the two-second spins pass their loop boundary and the three-second one does not.
    constexpr int kFrames = 150;
    auto run = [&](const std::vector<Spin>& which) {
        std::vector<GameObject*> objects;
        for (const Spin& s : which) {
            objects.push_back(world.CreateObject("Spinner"));
            Transform* t = objects.back()->transform();
            t->SetLocalRotation(EulerDegrees(s.start));
            Tweens::LocalRotate(t, s.euler, s.seconds, RotateMode::LocalAxisAdd)
                .SetEase(Ease::Linear)
                .SetLoops(-1);
        }
        std::vector<std::vector<Quaternion>> turns(which.size());
        for (int frame = 0; frame < kFrames; ++frame) {
            StepFrames(1);
            for (size_t i = 0; i < objects.size(); ++i)
                turns[i].push_back(objects[i]->transform()->localRotation());
        }
        // Clears this run's spinners, with a frame for it to take effect, so that the next run
        // steps none of them.
        for (GameObject* g : objects)
            world.Destroy(g);
        StepFrames(1);
        return turns;
    };
    const auto together = run(spins);
    for (size_t i = 0; i < spins.size(); ++i)
        EXPECT_EQ(run({spins[i]})[0], together[i]) << "spin " << i;
    // Guards against an empty comparison: spins 0 and 5 are alike and must match, while spin 2
    // starts at 50 degrees instead of 10 and must differ.
    EXPECT_EQ(together[0], together[5]);
    EXPECT_NE(together[0], together[2]);
}

// Spins alike that keep one pace are stepped in line, one after another. Whatever keeps
// one of them out of step (paused a while, eased otherwise later, destroyed, on unscaled
// time, another start, a tween of another kind between them) must leave each turning and
// marking as it does alone,
// and a child whose world matrix was read must see its parent's turn.
TEST_F(TweenTest, SpinsSteppedTogetherTurnAndMarkAsEachDoesAlone) {
    enum class Spin {
        Plain,
        PausedAWhile,
        EasedLater,
        Destroyed,
        Realtime,
        OtherStart,
        AfterAValueTween,
        WithChild
    };
    // In the order the step meets them: the first of each frame leads (it works the step out),
    // so the ones that fall out of step are put where the others would carry them along.
    const std::vector<Spin> spins = {
        Spin::Plain,        Spin::Plain,      Spin::Destroyed,        Spin::Realtime,
        Spin::PausedAWhile, Spin::EasedLater, Spin::AfterAValueTween, Spin::OtherStart,
        Spin::WithChild,    Spin::Plain};
    // What one frame shows of a spinner. The defaulted comparison covers the change marks and the
    // child's matrix along with the rotation.
    struct Seen {
        Quaternion rotation;
        bool marked;
        Matrix4 child{1.0f};
        bool childMarked = false;
        bool operator==(const Seen&) const = default;
    };
    constexpr int kFrames = 90;
    auto run = [&](const std::vector<Spin>& which) {
        std::vector<Transform*> spinners, children;
        std::vector<Tween> tweens;
        for (Spin kind : which) {
            // Started just before its spin, so that it sits between two spins in the order of
            // stepping.
            if (kind == Spin::AfterAValueTween) ValueTo(1, 2).SetEase(Ease::Linear).SetLoops(-1);
            Transform* t = world.CreateObject("Spinner")->transform();
            t->SetLocalRotation(EulerDegrees({0, kind == Spin::OtherStart ? 50.0f : 10.0f, 0}));
            tweens.push_back(Tweens::LocalRotate(t, {0, 360, 0}, 2, RotateMode::LocalAxisAdd)
                                 .SetEase(Ease::Linear)
                                 .SetLoops(-1)
                                 .SetUpdate(kind == Spin::Realtime));
            spinners.push_back(t);
            children.push_back(nullptr);
            if (kind == Spin::WithChild) {
                children.back() = world.CreateObject("Child", t)->transform();
                children.back()->SetLocalPosition({0, 0, 1});
            }
        }
        std::vector<std::vector<Seen>> seen(which.size());
        for (int frame = 0; frame < kFrames; ++frame) {
            // From here scaled spins turn 1.5 degrees a frame while the one on unscaled time keeps
            // turning 3, so they can no longer share a step.
            if (frame == 40) world.SetTimeScale(0.5);
            for (size_t i = 0; i < which.size(); ++i) {
                if (which[i] == Spin::PausedAWhile && frame == 10) tweens[i].Pause();
                if (which[i] == Spin::PausedAWhile && frame == 30) tweens[i].Play();
                if (which[i] == Spin::EasedLater && frame == 15) tweens[i].SetEase(Ease::InOutSine);
                // Touched in the same frame, changing nothing.
                if (which[i] == Spin::Plain && frame == 15) tweens[i].SetEase(Ease::Linear);
                if (which[i] == Spin::Destroyed && frame == 20) {
                    world.Destroy(spinners[i]->gameObject());
                    // Stops the recording, here and in the solo run alike, so both hold the 20
                    // frames before the destruction.
                    spinners[i] = nullptr;
                }
            }
            // Taken after the changes above and right before the step, so that the marks found
            // below come from the step alone.
            const uint64_t stamp = ChangeMarks::Stamp();
            StepFrames(1);
            for (size_t i = 0; i < which.size(); ++i) {
                if (!spinners[i]) continue;
                Seen s{spinners[i]->localRotation(), spinners[i]->LocalChangedSince(stamp)};
                if (children[i]) {
                    s.childMarked = children[i]->WorldChangedSince(stamp);
                    // Reading the matrix each frame matters: the next turn of the parent then has
                    // to renew a matrix that was already worked out. The mark is asked for before
                    // this read.
                    s.child = children[i]->localToWorldMatrix();
                }
                seen[i].push_back(s);
            }
        }
        for (Transform* t : spinners)
            if (t) world.Destroy(t->gameObject());
        world.SetTimeScale(1);
        // The added value tweens have no target and would outlive the spinners. The time scale is
        // restored as well, since each run has to begin at 1.
        Tweens::KillAll();
        StepFrames(1);
        return seen;
    };
    const auto together = run(spins);
    for (size_t i = 0; i < spins.size(); ++i)
        EXPECT_EQ(run({spins[i]})[0], together[i]) << "spin " << i;
    EXPECT_EQ(together[0], together[9]);
    EXPECT_NE(together[0], together[5]);
    EXPECT_NE(together[0], together[7]);
    // The pause lasts from frame 10 to 29, so at frame 20 this spinner must not be marked, even
    // though its neighbours turn.
    EXPECT_FALSE(together[4][20].marked); // paused
    EXPECT_TRUE(together[8][50].childMarked);
}

TEST_F(TweenTest, TweensKeepingPaceTogetherStepAsEachDoesAlone) {
    // Each writes its own value; some share every part of their timing, some differ in one.
    struct Pace {
        float seconds;
        Ease ease;
        int loops;
        LoopType type;
        int startFrame;
        bool realtime = false;
        bool paused = false;
    };
    const std::vector<Pace> paces = {
        {1.0f, Ease::Linear, -1, LoopType::Restart, 0},
        {1.0f, Ease::Linear, -1, LoopType::Restart, 0, true}, // unscaled time
        {1.0f, Ease::Linear, -1, LoopType::Restart, 1},       // a frame behind
        {1.0f, Ease::InOutSine, -1, LoopType::Restart, 0},
        {1.0f, Ease::Linear, -1, LoopType::Yoyo, 0},
        {1.0f, Ease::Linear, -1, LoopType::Incremental, 0},
        {1.0f, Ease::Linear, 1, LoopType::Restart, 0}, // ends after one cycle
        {1.0f, Ease::Linear, -1, LoopType::Restart, 0},
        {1.0f, Ease::Linear, -1, LoopType::Restart, 0, false, true},
        {0.5f, Ease::Linear, -1, LoopType::Restart, 0},
        {1.0f, Ease::Linear, -1, LoopType::Restart, 0},
    };
    // 30 frames at full speed and 70 at half make 65 frames of scaled time. That just passes the
    // one-second cycle, so loops wrap and the single-cycle tween finishes within the run.
    constexpr int kFrames = 100;
    auto run = [&](const std::vector<Pace>& which) {
        // Sized once and never grown, because the tweens keep pointers to its elements.
        std::vector<float> values(which.size(), 0.0f);
        std::vector<std::vector<float>> seen(which.size());
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == 30) world.SetTimeScale(0.5);
            for (size_t i = 0; i < which.size(); ++i) {
                const Pace& p = which[i];
                // The solo run keeps the same start frame, so the change of time scale at frame 30
                // meets each tween at the same age in both runs.
                if (p.startFrame != frame) continue;
                float* v = &values[i];
                Tween t =
                    Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 2.0f, p.seconds, owner)
                        .SetEase(p.ease)
                        .SetLoops(p.loops, p.type)
                        .SetUpdate(p.realtime);
                if (p.paused) t.Pause();
            }
            StepFrames(1);
            for (size_t i = 0; i < which.size(); ++i)
                seen[i].push_back(values[i]);
        }
        world.SetTimeScale(1);
        // Must come before the return: the tweens are bound to owner, which lives on, while the
        // floats they write die with this call.
        Tweens::KillAll();
        return seen;
    };
    const auto together = run(paces);
    for (size_t i = 0; i < paces.size(); ++i)
        EXPECT_EQ(run({paces[i]})[0], together[i]) << "tween " << i;
    // Tweens 0 and 7 are identical. Tween 2 starts a frame later and tween 3 has another ease, so
    // equal records there would mean that they had been stepped as one.
    EXPECT_EQ(together[0], together[7]);
    EXPECT_NE(together[0], together[2]);
    EXPECT_NE(together[0], together[3]);
}

TEST_F(TweenTest, RotateTakesTheShortWay) {
    Transform* target = owner->transform();
    // From 0, a turn to 270 degrees is the same as one to -90, which is the shorter way.
    Tweens::Rotate(target, {0, 270, 0}, 1).SetEase(Ease::Linear);
    StepSeconds(0.5);
    EXPECT_NEAR(target->eulerAngles().y, 315, 1e-2f); // via -45, not +135
    StepSeconds(0.5);
    EXPECT_NEAR(target->eulerAngles().y, 270, 1e-2f);
}

TEST_F(TweenTest, PunchSpringsOutAndComesBackToTheStartScale) {
    Transform* t = owner->transform();
    t->SetLocalScale(Vector3{2.0f});
    Tweens::PunchScale(t, Vector3{0.5f}, 1, 1, 0).SetEase(Ease::Linear);
    // Both begin outside the range the scale can take, so the first frame replaces them.
    float lowest = 10, highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        lowest = std::min(lowest, t->localScale().x);
        highest = std::max(highest, t->localScale().x);
    }
    // The peak is the start scale plus the whole punch: 2 + 0.5.
    EXPECT_NEAR(highest, 2.5f, 0.01f);
    EXPECT_GE(lowest, 2.0f); // elasticity 0: never below the start
    EXPECT_EQ(t->localScale(), Vector3{2.0f});
}

TEST_F(TweenTest, ElasticPunchSwingsBothWaysAndLoopsBackToStart) {
    Transform* t = owner->transform();
    Tween tw =
        Tweens::PunchScale(t, Vector3{0.5f}, 0.5f, 5, 1).SetEase(Ease::InOutSine).SetLoops(-1);
    float lowest = 10;
    for (int frame = 0; frame < 90; ++frame) {
        StepFrames(1);
        lowest = std::min(lowest, t->localScale().y);
    }
    EXPECT_LT(lowest, 0.9f);
    // An endless tween has no last cycle to finish. Completing a punch puts the scale back to its
    // start of 1, exactly.
    tw.Kill(true);
    EXPECT_EQ(t->localScale(), Vector3{1.0f});
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    Transform* holder = owner->transform();
    holder->SetLocalPosition({100, 50, 0});
    Tweens::ShakePosition(holder, 1, {20, 20, 0});
    std::vector<Vector3> path;
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        path.push_back(holder->localPosition());
    }
    float farthest = 0;
    for (Vector3 p : path) {
        EXPECT_LE(std::abs(p.x - 100), 20.001f);
        EXPECT_LE(std::abs(p.y - 50), 20.001f);
        // The strength along z is 0, so z must not move by even a rounding error.
        EXPECT_EQ(p.z, 0);
        farthest = std::max(farthest, glm::length(p - Vector3{100, 50, 0}));
    }
    // Without this, a shake that never moved would pass all the limits above.
    EXPECT_GT(farthest, 5);
    EXPECT_EQ(holder->localPosition(), (Vector3{100, 50, 0}));

    // Seeded: the same seed shakes the same way.
    world.random().Seed(12345);
    Transform* again = world.CreateObject("Again")->transform();
    again->SetLocalPosition({100, 50, 0});
    Tweens::ShakePosition(again, 1, {20, 20, 0});
    StepFrames(20);
    EXPECT_EQ(again->localPosition(), path[19]);
}

// Effects started on top of each other, as the game stacks them (unguarded shakes of the
// brain scale, a second pulse on a pulsing control).
TEST_F(TweenTest, StackedShakesAndPunchesStayWithinTheirAmplitudesAndEndExactlyAtRest) {
    Transform* t = owner->transform();
    // Values such as 100.3 have no exact float form, so adding offsets and subtracting them again
    // could leave a remainder. The exact checks at the end allow none.
    const Vector3 restPosition{100.3f, -50.7f, 0.1f}, restScale{1.1f, 0.9f, 1.0f};
    t->SetLocalPosition(restPosition);
    t->SetLocalScale(restScale);
    struct Effect {
        int startFrame;
        bool shake;
        float amplitude, seconds;
    };
    const Effect effects[] = {{0, true, 20, 1},        {10, true, 20, 1},
                              {25, true, 20, 1},       {5, false, 0.2f, 0.5f},
                              {20, false, 1.2f, 1.2f}, {30, false, 0.2f, 0.5f}};
    // The last effect to finish is the punch from frame 20, after 72 frames, at frame 92. The
    // remaining frames have an amplitude sum of 0 and so test the rest pose itself.
    for (int frame = 0; frame < 120; ++frame) {
        for (const Effect& e : effects)
            if (e.startFrame == frame) {
                if (e.shake)
                    Tweens::ShakePosition(t, e.seconds, {e.amplitude, e.amplitude, 0});
                else
                    Tweens::PunchScale(t, Vector3{e.amplitude}, e.seconds, 4, 0.2f);
            }
        StepFrames(1);
        // The limit is the sum of the running amplitudes. At frame 30 all three shakes and all
        // three punches count, which allows 60 for the position and 1.6 for the scale.
        float shakes = 0, punches = 0; // the amplitudes of the effects still running
        for (const Effect& e : effects)
            if (frame >= e.startFrame && frame < e.startFrame + int(e.seconds * 60))
                (e.shake ? shakes : punches) += e.amplitude;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::abs(t->localPosition()[axis] - restPosition[axis]), shakes + 1e-3f)
                << "frame " << frame;
            EXPECT_LE(std::abs(t->localScale()[axis] - restScale[axis]), punches + 1e-3f)
                << "frame " << frame;
        }
    }
    EXPECT_EQ(t->localPosition(), restPosition);
    EXPECT_EQ(t->localScale(), restScale);
}

TEST_F(TweenTest, AKilledEffectTakesItsOffsetBackAndAnOutsideMoveBecomesTheRest) {
    Transform* t = owner->transform();
    Tween first = Tweens::ShakePosition(t, 1, {20, 20, 0});
    Tween second = Tweens::ShakePosition(t, 1, {20, 20, 0});
    StepFrames(10);
    first.Kill();
    StepFrames(1);
    // Only the second shake is left, so the distance is at most the diagonal of its two 20-unit
    // axes, about 28.3.
    EXPECT_LE(glm::length(t->localPosition()), 20 * std::sqrt(2.0f) + 1e-3f);
    second.Kill();
    // Checked without another step: unlike a value tween, which stays where it was stopped, a
    // killed effect removes its offset at once.
    EXPECT_EQ(t->localPosition(), Vector3{0.0f});

    Tweens::ShakePosition(t, 1, {20, 20, 0});
    StepFrames(10);
    t->SetLocalPosition(t->localPosition() +
                        Vector3{0, 0, 5}); // a mover of its own while the shake runs
    // With the 10 frames before, this passes the shake's 60. Its offset is gone by then, while the
    // 5 added from outside has become part of the rest position.
    StepFrames(60);
    EXPECT_EQ(t->localPosition(), (Vector3{0, 0, 5}));
}

} // namespace
} // namespace ty::test
