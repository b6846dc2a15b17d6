/*
 * Runs a thrower in a simulated world, both as the player's tap-driven shooter and as the
 * opponent's automatic one. Build() has to come first in a test, because it creates the scene and
 * fills the fixture's pointers. A test then places colliders or listed obstacles, taps or lets
 * time pass, and finds the results among the world's objects. Each throw is judged by its clone's
 * velocity and by the log, the Attack trigger, the lance length and the brain scales. The last
 * test checks a spawner's delayed call instead of a throw.
 */
#include "game/throwing/SpawnShooter.h"
#include "game/throwing/GlassObstcale.h"
#include "game/throwing/Spawn.h"
#include "game/throwing/Spwaner.h"
#include "game/throwing/Target.h"
#include "platform/Time.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

#include <string>

namespace ty::test {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::Eq;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// The tap is sent to the middle of the view, so the ray runs along the camera's axis.
constexpr float kScreenCentreX = 540, kScreenCentreY = 960;

// One controller is built on the first call and shared afterwards. It has a single state and no
// transition that uses the trigger, so a fired Attack stays set and can be read frames later.
std::shared_ptr<const AnimatorController> RiderController() {
    static auto controller = std::make_shared<AnimatorController>(AnimatorController{
        .parameters = {AnimatorParameter::Trigger("Attack")},
        .states = {{.name = "Ride"}},
    });
    return controller;
}

// A camera at z -5 looking down the road, a rider at z 0 whose thrower sits one unit ahead
// of it, the HUD and the run controller.
class SpawnShooterTest : public WorldTest {
  protected:
    SpawnShooterTest() { world.SetFixedDeltaTime(kFrame); }

    // These stay null until Build() has run. The world owns the objects, so the pointers must not
    // be deleted here.
    GameController* game = nullptr;
    UIManager* hud = nullptr;
    SpawnShooter* shooter = nullptr;
    Animator* anim = nullptr;
    SpearLength* lance = nullptr;

    // The autoShoot flag also decides which of the two animator fields receives the rider's
    // animator; the other keeps its default. The log is emptied at the end, so tests can compare
    // exact lines without the noise of set-up.
    void Build(UiSceneOptions options = {}, bool autoShoot = false) {
        BuildUiScene(world, options);
        game = world.Find("GameController")->GetComponent<GameController>();
        // Fills the static only when nothing has set it yet, so an instance registered by the
        // scene is kept.
        if (!GameController::Instance) GameController::Instance = game;
        hud = game->uIManager.get();
        BuildMainCamera(world, {0, 1, -5});
        GameObject* rider = world.CreateObject("Player");
        anim = rider->AddComponent<Animator>();
        anim->controller = RiderController();
        GameObject* thrower = world.CreateObject("Thrower", rider->transform());
        // Height 1 matches the camera's, so a tap at the centre hits a point straight ahead of the
        // thrower and the throw has no x or y part.
        thrower->transform()->SetLocalPosition({0, 1, 1});
        shooter = thrower->AddComponent<SpawnShooter>();
        shooter->prefab = &TestThrowablePrefab();
        shooter->AutoShoot = autoShoot;
        (autoShoot ? shooter->OpponentPlayerAnim : shooter->PlayerAnim) = anim;
        lance = AddLance(world, "Lance");
        shooter->spearLengthController = lance;
        // The components get a frame to start before the lance grows. The three increases then
        // leave its length at 3, which is why a first throw reports 2.
        StepFrames(1);
        for (int i = 0; i < 3; ++i)
            lance->IncreaseLength();
        log().lines.clear();
    }
    // A wall across the road whose near face is `near` units down the road.
    GameObject* Wall(float near, float depth = 1, const char* name = "Wall") {
        // The collider is centred on its object, so the origin sits half a depth behind the face:
        // near 21 and depth 1 give an origin at z 21.5.
        GameObject* w = world.CreateObject(name);
        w->transform()->SetLocalPosition({0, 0, near + depth / 2});
        w->AddComponent<BoxCollider>()->size = {20, 20, depth};
        return w;
    }
    // The tap is only acted on when a frame runs, so both steps belong together.
    void TapCentre() {
        Tap(kScreenCentreX, kScreenCentreY);
        StepFrames(1);
    }
    // Clones are recognised by name. One whose destruction has been requested can still be in the
    // world's list, so it is left out. The result keeps the order of that list.
    std::vector<GameObject*> Thrown() const {
        std::vector<GameObject*> out;
        for (auto& o : world.objects())
            if (o->name == "Throwable(Clone)" && !o->destroyRequested()) out.push_back(o.get());
        return out;
    }
    bool Attacked() const { return anim->GetBool("Attack"); }
};

// Speed is ten times the distance divided by FlightDuration. The wall is hit at z 21 and the
// thrower is at z 1, so 20 units give 200, and a duration of 2 gives 100.
TEST_F(SpawnShooterTest, ATapThrowsStraightAtTheHitPointAtTheCostOfBrainScale) {
    Build();
    Wall(21); // 20 units ahead of the thrower
    TapCentre();

    ASSERT_THAT(Thrown(), SizeIs(1));
    Spawn* spear = shooter->currentSpawn.get();
    ASSERT_NE(spear, nullptr);
    EXPECT_EQ(spear->gameObject(), Thrown()[0]);
    Vector3 v = spear->GetComponent<Rigidbody>()->velocity;
    EXPECT_NEAR(v.x, 0, 1e-3);
    EXPECT_NEAR(v.y, 0, 1e-3);
    EXPECT_NEAR(v.z, 200, 1e-2);
    EXPECT_THAT(log().lines,
                testing::ElementsAre("Mouse Clicked False", "name is : Wall", "Length now 2"));
    EXPECT_TRUE(Attacked());
    EXPECT_EQ(lance->length, 2);
    // The scale moves over time, so it is read only after a second. A throw costs 0.2 / 1.5, which
    // takes 0.5 down to about 0.3667.
    StepSeconds(1);
    EXPECT_NEAR(hud->GetBrainScaleAmount(), 0.5f - 0.2f / 1.5f, 1e-4);

    // Twice the flight time, half the speed.
    Destroy(spear->gameObject());
    StepFrames(1);
    shooter->FlightDuration = 2;
    TapCentre();
    EXPECT_NEAR(shooter->currentSpawn->GetComponent<Rigidbody>()->velocity.z, 100, 1e-2);
}

// A loss does not block throwing; only a run not started, a win or automatic mode does. The lance
// keeps its length from row to row, so each row compares with the length just before its tap.
TEST_F(SpawnShooterTest, APressThrowsOnlyWhileTheRunIsOnAndOnlyForTheTapShooter) {
    struct Case {
        const char* name;
        bool started, won, over, autoShoot, throws;
    };
    const Case cases[] = {
        {"before the start", false, false, false, false, false},
        {"after the win", true, true, false, false, false},
        {"automatic shooter", true, false, false, true, false},
        {"after a loss", true, false, true, false, true},
    };
    Build();
    Wall(21);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().lines.clear();
        game->isGameStarted = k.started;
        game->isGameWon = k.won;
        game->isGameOver = k.over;
        shooter->AutoShoot = k.autoShoot;
        int length = lance->length;
        TapCentre();
        EXPECT_THAT(Thrown(), SizeIs(k.throws ? 1 : 0));
        EXPECT_EQ(lance->length, length - (k.throws ? 1 : 0));
        // A blocked press leaves no log line at all, so it is turned down before the click is
        // logged.
        if (k.throws)
            EXPECT_THAT(log().lines, Contains("Mouse Clicked False"));
        else
            EXPECT_THAT(log().lines, IsEmpty());
        // Clones are cleared and a frame is run, so the next row counts from zero.
        for (GameObject* g : Thrown())
            Destroy(g);
        StepFrames(1);
    }
}

// The click is logged but no hit name follows, and neither the lance nor the trigger changes. The
// empty scale therefore stops the throw after the press has been accepted.
TEST_F(SpawnShooterTest, AnEmptyBrainScaleShakesInsteadOfThrowing) {
    Build({.brainScale = 0});
    Wall(21);
    Transform* holder = hud->playerScaleHolder->transform();
    Vector3 rest = holder->localPosition();
    TapCentre();
    StepFrames(3);
    EXPECT_NE(holder->localPosition(), rest) << "the scale shakes";
    EXPECT_THAT(Thrown(), IsEmpty());
    EXPECT_FALSE(Attacked());
    EXPECT_EQ(lance->length, 3);
    EXPECT_THAT(log().lines, testing::ElementsAre("Mouse Clicked False"));
    EXPECT_EQ(hud->GetBrainScaleAmount(), 0);
}

// The hit point is the same in all three rows, so only the origin can decide. It must be strictly
// greater than the rider's z 0. The last row, at 0.5, still throws although the thrower is at z 1,
// so the thrower's own position is not the limit.
TEST_F(SpawnShooterTest, OnlyAnObjectWhoseOriginIsAheadOfTheRiderIsThrownAt) {
    struct Case {
        const char* name;
        float originZ; // the block's face is always at z -2, behind the rider at 0
        bool throws;
    };
    const Case cases[] = {
        {"level with the rider", 0, false},
        {"behind the rider", -1, false},
        {"ahead of the rider, behind its thrower", 0.5f, true},
    };
    Build();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().lines.clear();
        // The depth is chosen to put the origin where the row wants it: for 0.5 it is 2 * 2.5 = 5,
        // and -2 + 5 / 2 = 0.5.
        GameObject* block = Wall(-2, 2 * (k.originZ + 2), "Block");
        ASSERT_FLOAT_EQ(block->transform()->position().z, k.originZ);
        TapCentre();
        EXPECT_THAT(Thrown(), SizeIs(k.throws ? 1 : 0));
        EXPECT_THAT(log().lines, Contains(k.throws ? "name is : Block" : "HIT NOTHING"));
        EXPECT_THAT(log().lines, Not(Contains(k.throws ? "HIT NOTHING" : "name is : Block")));
        Destroy(block);
        for (GameObject* g : Thrown())
            Destroy(g);
        StepFrames(1);
    }
}

TEST_F(SpawnShooterTest, AThrownSpearIsHiddenAtThreeSecondsAndRemovedAtEighteen) {
    Build();
    Wall(21);
    TapCentre();
    // A Ref turns false once its object is gone, which a raw pointer could not show.
    Ref<GameObject> early = Thrown()[0];
    TapCentre(); // the ray now meets the first spear; a second one follows it
    ASSERT_THAT(Thrown(), SizeIs(2));
    Ref<GameObject> spear = Thrown()[1];
    log().lines.clear();

    StepSeconds(1);
    Destroy(early.get()); // a spear gone early is simply skipped later
    // The checks bracket each deadline: still active at about 2.9 s, hidden at 3.1 s, still
    // existing at 17.9 s and gone at 18.1 s.
    StepSeconds(1.9);
    EXPECT_TRUE(spear->activeSelf());
    StepSeconds(0.2);
    ASSERT_TRUE(spear);
    EXPECT_FALSE(spear->activeSelf());
    StepSeconds(14.8);
    EXPECT_TRUE(spear);
    StepSeconds(0.2);
    EXPECT_FALSE(spear);
    EXPECT_FALSE(early);
    EXPECT_THAT(log().lines, IsEmpty());
}

// The opponent's thrower at z 0 and the run's obstacles at the given distances ahead.
class VolleyTest : public SpawnShooterTest {
  protected:
    // Adding to obstcalesList is what makes an object visible to the volley. The order of calls is
    // the order of the list, and the position of its first entry appears in the log.
    GameObject* Obstacle(const char* name, Vector3 at) {
        GameObject* g = world.CreateObject(name);
        g->transform()->SetLocalPosition(at);
        game->obstcalesList.push_back(g);
        return g;
    }
    // Aimed only while it shows green, that is while `isGreen` is false after set-up.
    void TargetAt(Vector3 at, bool showsGreen) {
        // Set-up flips the flag, so true here ends as false, which is the state with the green
        // board showing.
        auto* t = Obstacle("Target", at)->AddComponent<Target>();
        t->isRotatableTarget = false;
        t->isGreen = showsGreen;
    }
    GlassObstcale* GlassAt(Vector3 at) {
        return Obstacle("Glass", at)->AddComponent<GlassObstcale>();
    }

    // Steps until the first volley has thrown; returns the time it came at.
    float UntilVolley(float limit) {
        // The limit is a point in world time, not a duration from this call. The result is -1 when
        // no spear appears before it.
        while (Time::time() < limit) {
            StepFrames(1);
            if (!Thrown().empty()) return Time::time();
        }
        return -1;
    }
};

// Of the nine entries only those at z 10, 30 and 40 qualify. Zero, 50 and -10 fall outside the
// open range from 0 to 50, the target at 20 shows red, the pallets are neither target nor glass,
// and the glass at 35 has its flag off.
TEST_F(VolleyTest, AVolleyAimsAtEveryCandidateStrictlyWithinFiftyWithOneOffset) {
    Build({}, /*autoShoot=*/true);
    Transform* thrower = shooter->transform();
    thrower->parent()->SetLocalPosition({0, 0, -1}); // the thrower itself at z 0
    TargetAt({0, 0, 0}, true);                       // at the shooter's own z
    TargetAt({1, 0, 10}, true);                      // aimed
    TargetAt({0, 0, 20}, false);                     // shows red
    Obstacle("Pallets", {0, 0, 25});
    GlassObstcale* aimed = GlassAt({-3, 1, 30});
    GlassObstcale* spared = GlassAt({0, 0, 35});
    TargetAt({-2, 0, 40}, true); // aimed
    TargetAt({0, 0, 50}, true);  // just out of reach
    TargetAt({0, 0, -10}, true); // behind
    // The flags are written after a frame has run, so nothing done at start-up can replace them.
    StepFrames(1);
    aimed->shouldEnemyHit = true;
    spared->shouldEnemyHit = false;
    log().lines.clear();

    float at = UntilVolley(6.2f);
    EXPECT_GE(at, 4.0f);
    EXPECT_LE(at, 6.1f);
    EXPECT_TRUE(Attacked());
    std::vector<GameObject*> spears = Thrown();
    ASSERT_THAT(spears, SizeIs(3));

    Vector3 from = thrower->position();
    std::vector<float> aimedZ, offsets;
    for (GameObject* s : spears) {
        // Dividing by 10 undoes the throw speed at the default duration, so adding the thrower's
        // position gives back the aimed point.
        Vector3 aim = from + s->GetComponent<Rigidbody>()->velocity / 10.0f;
        aimedZ.push_back(aim.z);
        // Spears are matched to their entries by z, because their order is not assumed. What
        // remains in x is the random offset, while y is a fixed 3 above the entry.
        float entryX = aim.z < 20 ? 1.0f : (aim.z < 35 ? -3.0f : -2.0f);
        float entryY = aim.z < 20 ? 0.0f : (aim.z < 35 ? 1.0f : 0.0f);
        offsets.push_back(aim.x - entryX);
        EXPECT_NEAR(aim.y, entryY + 3, 1e-3);
    }
    EXPECT_THAT(aimedZ, testing::UnorderedElementsAre(testing::FloatNear(10, 1e-3),
                                                      testing::FloatNear(30, 1e-3),
                                                      testing::FloatNear(40, 1e-3)));
    // Equal offsets show that one value within 2 units either way is drawn for the whole volley,
    // not one per spear.
    EXPECT_NEAR(offsets[1], offsets[0], 1e-3);
    EXPECT_NEAR(offsets[2], offsets[0], 1e-3);
    EXPECT_LE(std::abs(offsets[0]), 2.0f);
    // One line per throw, with where the list begins.
    EXPECT_THAT(log().lines, SizeIs(3));
    EXPECT_THAT(log().lines, Each(Eq("(0, 0, 0)")));
    // The volley costs nothing: no brain scale, no lance.
    EXPECT_FLOAT_EQ(hud->GetOpponentBrainScaleAmount(), 0.5f);
    EXPECT_FLOAT_EQ(hud->GetBrainScaleAmount(), 0.5f);
    EXPECT_EQ(lance->length, 3);
}

// Thirteen seconds is more than twice the 6.1 s within which a first volley is expected, so a late
// one would be noticed.
TEST_F(VolleyTest, AnEmptyOpponentScaleHoldsBackTheAttackAndTheVolley) {
    Build({.opponentBrainScale = 0}, /*autoShoot=*/true);
    TargetAt({0, 0, 10}, true);
    EXPECT_EQ(UntilVolley(13), -1);
    EXPECT_FALSE(Attacked());
}

// This test adds no obstacles, so its point is the trigger: Attack fires on schedule even without
// a started run.
TEST_F(VolleyTest, AVolleyBeforeTheRunHasStartedStillAttacks) {
    Build({.runAlreadyStarted = false}, /*autoShoot=*/true);
    StepSeconds(6.1);
    EXPECT_TRUE(Attacked());
    EXPECT_THAT(Thrown(), IsEmpty());
}

// The spawner picks up the shooter on its own object. The rock crosses the same volume at the same
// speed as the throwable, so the lack of a booking comes from what it is, not from how it moves.
TEST_F(SpawnShooterTest, ASpawnerBooksNewSpawnForEachProjectileLeavingIt) {
    Build();
    GameObject* gate = world.CreateObject("Gate");
    gate->transform()->SetLocalPosition({5, 0, 0});
    auto* volume = gate->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    auto* gateShooter = gate->AddComponent<SpawnShooter>();
    auto* spawner = gate->AddComponent<Spwaner>();
    StepFrames(1);
    EXPECT_EQ(spawner->shooter.get(), gateShooter);

    BuildMover(world, "Rock", "Canon", {5, 0, 0}, {0, 0, 20});
    StepSeconds(0.5);
    EXPECT_FALSE(spawner->IsInvoking("NewSpawn")) << "only projectiles count";

    Instantiate(TestThrowablePrefab(), {5, 0, 0}, kIdentity)->GetComponent<Rigidbody>()->velocity =
        {0, 0, 20};
    StepSeconds(0.5);
    EXPECT_TRUE(spawner->IsInvoking("NewSpawn"));
    // The call was still pending after half a second; two seconds later it has run and is no
    // longer booked.
    StepSeconds(2);
    EXPECT_FALSE(spawner->IsInvoking("NewSpawn"));
}

} // namespace
} // namespace ty::test
