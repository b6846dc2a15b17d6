/*
 * Throws objects at glass, doors and pallets and checks which of them react, and to what. A test
 * builds an obstacle at z 5, sends a mover through it from z 0 and looks at the result a second
 * later: what was swapped or removed, what was logged or played, and whether the thrown object
 * kept its collider. Tests that loop over cases destroy both objects after each round so that the
 * next throw meets its own obstacle. Two tests throw nothing: one checks the random choice of
 * glass variants, the other the cannon ball made by a touch.
 */
#include "backends/headless/RecordingAudio.h"
#include "game/ChildOrder.h"
#include "game/throwing/CanonoBallsSpwaner.h"
#include "game/throwing/DoorController.h"
#include "game/throwing/Glass.h"
#include "game/throwing/GlassObstcale.h"
#include "game/throwing/GlassShatterer.h"
#include "game/throwing/PalletsCollision.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

#include <string>

namespace ty::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ObstacleTest : public WorldTest {
  protected:
    ObstacleTest() {
        // With the physics step as long as a frame, one stepped frame runs one physics step, which
        // the door timing test relies on.
        world.SetFixedDeltaTime(kFrame);
        auto recorder = std::make_unique<RecordingAudio>();
        // Taken before the move, after which the unique_ptr is empty and the services own the
        // recorder.
        audio = recorder.get();
        world.services().Provide<AudioOutput>(std::move(recorder));
        AddSoundManager(world);
    }
    // Not owned: it stays valid for as long as the world's services keep the recorder.
    RecordingAudio* audio = nullptr;

    GameObject* Volume(const char* name, Vector3 at, bool trigger = true,
                       Transform* parent = nullptr) {
        GameObject* g = world.CreateObject(name, parent);
        // The position is local, so with a parent it counts from that parent. The door's blocker
        // at x 10 therefore ends up at (10, 0, 5).
        g->transform()->SetLocalPosition(at);
        auto* box = g->AddComponent<BoxCollider>();
        box->size = {2, 2, 0.5f};
        box->isTrigger = trigger;
        return g;
    }
    // Something thrown along the road from z 0 into an obstacle at z 5, and a second for
    // whatever it set off to finish.
    Ref<GameObject> ThrowThrough(const std::string& name, const std::string& tag) {
        // At 25 units a second the object reaches z 5 after about 0.2 s, which leaves some 0.8 s
        // for the reaction. The Ref turns empty if the object is destroyed, so callers can test
        // for that.
        Ref<GameObject> g = BuildMover(world, name, tag, {0, 0, 0}, {0, 0, 25});
        StepSeconds(1);
        return g;
    }
    Ref<GameObject> ThrowSpear() {
        // A real instance of the template is needed, because the pane refuses look-alikes made by
        // hand.
        Ref<GameObject> g = Instantiate(TestThrowablePrefab(), {0, 0, 0}, kIdentity);
        g->GetComponent<Rigidbody>()->velocity = {0, 0, 25};
        StepSeconds(1);
        return g;
    }
    // A door at z 5: leaves, a frame, and a blocking volume (child 3) that stands aside so
    // that nothing thrown here bumps into it.
    DoorController* BuildDoor() {
        GameObject* door = Volume("Door", {0, 0, 5});
        auto* controller = door->AddComponent<DoorController>();
        controller->leftDoor = world.CreateObject("LeftLeaf", door->transform());
        controller->rightDoor = world.CreateObject("RightLeaf", door->transform());
        // The frame takes child index 2 so that the blocker, created next, becomes child 3, where
        // it is looked up.
        world.CreateObject("Frame", door->transform());
        Volume("Blocker", {10, 0, 0}, false, door->transform());
        return controller;
    }
};

// The two refused objects are near misses, one with the template's plain name and one a clone of
// something else. Both are tagged "Canon", so that tag alone does not break a pane.
TEST_F(ObstacleTest, AGlassPaneBreaksOnlyForAThrownSpear) {
    struct Case {
        const char* name; // of what enters; empty: a copy of the spear template
        bool breaks;
    };
    for (const Case& k : {Case{"Throwable", false}, Case{"Rock(Clone)", false}, Case{"", true}}) {
        SCOPED_TRACE(k.name);
        // The match below allows exactly one line, so those of the previous round must go.
        log().lines.clear();
        GameObject* pane = Volume("GlassPane", {0, 0, 5});
        auto* glass = pane->AddComponent<Glass>();
        glass->glass = world.CreateObject("Intact", pane->transform());
        glass->glassParts = world.CreateObject("Pieces", pane->transform());
        glass->glassParts->SetActive(false);

        // An empty name has the terminating zero as its first character, which selects the real
        // spear.
        Ref<GameObject> thrown = *k.name ? ThrowThrough(k.name, "Canon") : ThrowSpear();
        std::string name = thrown->name;
        EXPECT_THAT(log().lines, ElementsAre("Door Triggered by : " + name));
        EXPECT_EQ(glass->glass->activeSelf(), !k.breaks);
        EXPECT_EQ(glass->glassParts->activeSelf(), k.breaks);
        // A broken pane also stops being a trigger volume, so later throws pass without setting it
        // off.
        EXPECT_EQ(pane->GetComponent<BoxCollider>()->enabled(), !k.breaks);
        EXPECT_TRUE(audio->plays.empty()) << "a pane breaks silently";
        // The spear loses its volume, not itself.
        ASSERT_TRUE(thrown);
        EXPECT_EQ(thrown->GetComponent<Collider>() == nullptr, k.breaks);
        Destroy(pane);
        Destroy(thrown.get());
        // Lets the destruction take effect before the next pane is put in the same place.
        StepFrames(1);
    }
}

// Many obstacles are made because the choice is random: the edge between variants 3 and 4 on the
// left, and the right side, must each turn up at least once.
TEST_F(ObstacleTest, AGlassObstacleDrawsAVariantAfterChildZeroAndAimsOnlyAtLeftOnesBelowFour) {
    constexpr int kObstacles = 120, kVariants = 6;
    auto group = [&](const char* name) {
        GameObject* g = world.CreateObject(name);
        for (int i = 0; i < kVariants; ++i)
            world.CreateObject("Variant", g->transform())->SetActive(false);
        // Groups and variants all start hidden, so whatever shows after the frame was chosen by
        // the obstacle.
        g->SetActive(false);
        return g;
    };
    std::vector<GlassObstcale*> all;
    for (int i = 0; i < kObstacles; ++i) {
        auto* o = world.CreateObject("GlassGate")->AddComponent<GlassObstcale>();
        o->LeftObstcale = group("Left");
        o->RightObstcale = group("Right");
        all.push_back(o);
    }
    StepFrames(1);

    // One line for each obstacle, in creation order, is what lets line i be matched with obstacle
    // i below.
    ASSERT_EQ(log().lines.size(), static_cast<size_t>(kObstacles));
    bool seenLeft3 = false, seenLeft4 = false, seenRight = false;
    for (size_t i = 0; i < all.size(); ++i) {
        GlassObstcale* o = all[i];
        bool left = o->LeftObstcale->activeSelf();
        // Two different flags mean that exactly one side is showing.
        ASSERT_NE(left, o->RightObstcale->activeSelf());
        EXPECT_EQ(log().lines[i], left ? "value is 0" : "value is 1");
        Transform* chosen = (left ? o->LeftObstcale : o->RightObstcale)->transform();
        // The index alone would hide a second active variant, so the count must be 1 before the
        // index is trusted.
        int shown = -1, count = 0;
        for (int k = 0; k < kVariants; ++k)
            if (chosen->GetChild(k)->gameObject()->activeSelf()) shown = k, ++count;
        ASSERT_EQ(count, 1);
        EXPECT_NE(shown, 0);
        // Left with variant 3 gives true, left with 4 gives false, and the right side gives false
        // even for variant 2.
        EXPECT_EQ(o->shouldEnemyHit, left && shown < 4) << "left " << left << " child " << shown;
        seenLeft3 |= left && shown == 3;
        seenLeft4 |= left && shown == 4;
        seenRight |= !left;
    }
    EXPECT_TRUE(seenLeft3 && seenLeft4 && seenRight); // seeded: the cases that matter all occur
}

TEST_F(ObstacleTest, AShattererBreaksItsParentsGlassForCanonOnly) {
    for (const char* tag : {"Untagged", "Canon"}) {
        SCOPED_TRACE(tag);
        bool breaks = std::string(tag) == "Canon";
        GameObject* wall = world.CreateObject("GlassWall");
        GameObject* shatterer = Volume("Shatterer", {0, 0, 5}, true, wall->transform());
        shatterer->AddComponent<GlassShatterer>();
        GameObject* broken = world.CreateObject("Broken", wall->transform());
        std::vector<MeshCollider*> shards;
        for (int i = 0; i < 3; ++i) {
            GameObject* shard = world.CreateObject("Shard", broken->transform());
            // The shards stand at x 5, 6 and 7, out of the ball's path along x 0, so the ball
            // meets the shatterer alone.
            shard->transform()->SetLocalPosition({5.0f + i, 0, 5});
            shards.push_back(shard->AddComponent<MeshCollider>());
        }
        broken->SetActive(false);

        Ref<GameObject> thrown = ThrowThrough("Ball", tag);
        EXPECT_EQ(shatterer->activeSelf(), !breaks);
        EXPECT_EQ(broken->activeSelf(), breaks);
        // Breaking switches the shards' colliders off, so the pieces no longer block anything.
        for (MeshCollider* m : shards)
            EXPECT_EQ(m->enabled(), !breaks);
        EXPECT_EQ(audio->Count("glassBreak"), breaks ? 1 : 0);
        ASSERT_TRUE(thrown);
        EXPECT_NE(thrown->GetComponent<Collider>(), nullptr) << "what entered is left untouched";
        Destroy(wall);
        Destroy(thrown.get());
        StepFrames(1);
    }
}

// One door takes three throws in turn: an untagged rock changes nothing, the first ball opens it
// and the second closes it.
TEST_F(ObstacleTest, EachCanonEntryTogglesTheDoor) {
    DoorController* controller = BuildDoor();
    auto* blocker = controller->transform()
                        ->GetChild(childorder::door::kBlocker)
                        ->gameObject()
                        ->GetComponent<BoxCollider>();
    // The x scale of a leaf tells its state: 1 is closed, 0 is open.
    auto leaves = [&] {
        return std::vector<float>{controller->rightDoor->transform()->localScale().x,
                                  controller->leftDoor->transform()->localScale().x};
    };

    Ref<GameObject> rock = ThrowThrough("Rock", "Untagged");
    EXPECT_THAT(log().lines, ElementsAre("Door Triggered by : Rock"));
    EXPECT_FALSE(controller->isOpen);
    EXPECT_TRUE(blocker->enabled());
    EXPECT_NE(rock->GetComponent<Collider>(), nullptr);

    Ref<GameObject> first = ThrowThrough("Ball", "Canon");
    EXPECT_TRUE(controller->isOpen);
    // Exact values are possible because the throw's full second outlasts the half-second swing.
    EXPECT_THAT(leaves(), ElementsAre(0.0f, 0.0f));
    EXPECT_FALSE(blocker->enabled());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetComponent<Collider>(), nullptr) << "only its volume is removed";

    // The first ball has lost its collider and can't enter again, so the toggle back comes from
    // this one.
    ThrowThrough("Ball", "Canon");
    EXPECT_FALSE(controller->isOpen);
    EXPECT_THAT(leaves(), ElementsAre(1.0f, 1.0f));
    EXPECT_TRUE(blocker->enabled());
}

TEST_F(ObstacleTest, TheDoorLeavesSwingOverHalfASecond) {
    DoorController* controller = BuildDoor();
    // Starts one unit before the door so that the entry falls in the very next frame and the swing
    // can be timed from there.
    BuildMover(world, "Ball", "Canon", {0, 0, 4}, {0, 0, 25});
    StepFrames(1); // the ball enters in this frame's physics step
    // The flag changes on entry, while the leaves are still moving.
    ASSERT_TRUE(controller->isOpen);
    StepSeconds(0.25);
    float mid = controller->leftDoor->transform()->localScale().x;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    StepSeconds(0.25);
    EXPECT_EQ(controller->leftDoor->transform()->localScale().x, 0.0f);
}

TEST_F(ObstacleTest, PalletsGoForCanonOnlyAndLeaveWhatHitThem) {
    for (const char* tag : {"Untagged", "Canon"}) {
        SCOPED_TRACE(tag);
        Ref<GameObject> pallets = Volume("Pallets", {0, 0, 5});
        pallets->AddComponent<PalletsCollision>();
        Ref<GameObject> thrown = ThrowThrough("Ball", tag);
        // The Ref tells whether the pallets still exist: empty after "Canon", set after
        // "Untagged".
        EXPECT_EQ(static_cast<bool>(pallets), std::string(tag) != "Canon");
        ASSERT_TRUE(thrown);
        EXPECT_NE(thrown->GetComponent<Collider>(), nullptr);
        // Pallets that survived must be removed by hand, or the next round's ball would meet them
        // too.
        if (pallets) Destroy(pallets.get());
        Destroy(thrown.get());
        StepFrames(1);
    }
}

TEST_F(ObstacleTest, AHeldTouchSpawnsOneCannonBallWhereItLanded) {
    // The spawner is given the address of this prefab, and being static it outlives the world that
    // uses it.
    static const Prefab ball{"CanonBall",
                             [](World& w) { return BuildMover(w, "CanonBall", "Canon", {}); }};
    BuildMainCamera(world, {3, 2, -10});
    world.CreateObject("Spawner")->AddComponent<CanonoBallsSpwaner>()->CanonBallPrefab = &ball;
    // Gives the spawner its first frame before the touch arrives.
    StepFrames(1);

    world.input().Push({PointerEvent::Kind::Down, 0, {100, 200}});
    StepFrames(1);
    // Dragging and holding for ten frames must not add balls, and neither must the release.
    world.input().Push({PointerEvent::Kind::Move, 0, {300, 400}});
    StepFrames(10);
    world.input().Push({PointerEvent::Kind::Up, 0, {300, 400}});
    StepFrames(2);

    std::vector<GameObject*> balls;
    for (auto& o : world.objects())
        if (o->name == "CanonBall(Clone)" && !o->destroyRequested()) balls.push_back(o.get());
    ASSERT_EQ(balls.size(), 1u);
    // Depth 0 is the camera's own plane: the ball starts level with the camera, at z 0.
    Vector3 at = balls[0]->transform()->position();
    // x and y are the camera's own 3 and 2, with no trace of the touch at (100, 200), while z is 0
    // and not the camera's -10.
    EXPECT_FLOAT_EQ(at.x, 3);
    EXPECT_FLOAT_EQ(at.y, 2);
    EXPECT_FLOAT_EQ(at.z, 0);
    EXPECT_THAT(log().lines, IsEmpty());
}

} // namespace
} // namespace ty::test
