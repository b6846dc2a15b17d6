#include "platform/physics/Physics.h"
#include "platform/physics/Shapes.h"
#include "tests/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A kinematic rider driven along z through a pick-up volume.
class TriggerTest : public PhysicsTest {
  protected:
    GameObject* rider = nullptr;
    GameObject* coin = nullptr;
    ContactLog* riderLog = nullptr;
    ContactLog* coinLog = nullptr;

    void SetUp() override {
        rider = Box("Player", {0, 0, 0}, {1, 1, 1}, true);
        Kinematic(rider);
        riderLog = Log(rider);
        coin = Box("money", {0, 0, 5}, {1, 1, 1}, true);
        coinLog = Log(coin);
    }
    void RideTo(float z) {
        rider->transform()->SetLocalPosition({0, 0, z});
        StepFrames(1);
    }
};

TEST_F(TriggerTest, EnterOnceOnBothSidesThenExitOnLeaving) {
    RideTo(3);
    EXPECT_THAT(riderLog->lines, IsEmpty());
    RideTo(4.5f);
    RideTo(5.0f);
    RideTo(5.5f);
    EXPECT_THAT(riderLog->lines, ElementsAre("enter:money"));
    EXPECT_THAT(coinLog->lines, ElementsAre("enter:Player"));
    RideTo(7);
    EXPECT_THAT(riderLog->lines, ElementsAre("enter:money", "exit:money"));
    EXPECT_THAT(coinLog->lines, ElementsAre("enter:Player", "exit:Player"));
}

TEST_F(TriggerTest, NothingMoreOnceTheOtherSideIsGone) {
    struct Case {
        const char* name;
        void (*end)(GameObject* coin);
    };
    const Case cases[] = {
        {"disabled", [](GameObject* c) { c->GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"deactivated", [](GameObject* c) { c->SetActive(false); }},
        {"destroyed", [](GameObject* c) { Destroy(c->GetComponent<BoxCollider>()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        riderLog->lines.clear();
        rider->transform()->SetLocalPosition({0, 0, 0});
        StepFrames(1);
        if (!coin->GetComponent<BoxCollider>()) coin->AddComponent<BoxCollider>()->isTrigger = true;
        coin->SetActive(true);
        coin->GetComponent<BoxCollider>()->SetEnabled(true);
        RideTo(5);
        k.end(coin);
        RideTo(5.2f);
        RideTo(9);
        EXPECT_THAT(riderLog->lines, ElementsAre("enter:money"));
    }
}

TEST_F(TriggerTest, AColliderDestroyedInsideAHandlerReportsNothingInLaterSteps) {
    // Two steps per frame: the destroy itself takes effect only at the frame's end.
    struct Breaker : Component {
        void OnTriggerEnter(Collider& other) override { Destroy(&other); }
    };
    coin->AddComponent<Breaker>();
    world.SetFixedDeltaTime(kFrame / 2);
    rider->transform()->SetLocalPosition({0, 0, 5});
    StepFrames(1);
    rider->transform()->SetLocalPosition({0, 0, 20});
    StepFrames(2);
    EXPECT_THAT(riderLog->lines, ElementsAre("enter:money")); // no exit, no second enter
    EXPECT_THAT(coinLog->lines, ElementsAre("enter:Player"));
    EXPECT_EQ(rider->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(rider->transform()->localPosition().z, 20.0f); // the object lives on
}

TEST_F(TriggerTest, PairsWithoutABodyReportNothing) {
    GameObject* a = Box("A", {10, 0, 0}, {1, 1, 1}, true);
    GameObject* b = Sphere("B", {10, 0, 0.5f}, 1);
    ContactLog* la = Log(a);
    ContactLog* lb = Log(b);
    StepFrames(3);
    EXPECT_THAT(la->lines, IsEmpty());
    EXPECT_THAT(lb->lines, IsEmpty());
}

TEST_F(TriggerTest, ABodyOnAParentCarriesItsChildsVolumeAndHearsToo) {
    GameObject* horse = world.CreateObject("Horse");
    Kinematic(horse);
    ContactLog* horseLog = Log(horse);
    GameObject* volume = Box("Volume", {0, 0, 0}, {1, 1, 1}, true);
    volume->transform()->SetParent(horse->transform(), false);
    ContactLog* volumeLog = Log(volume);
    horse->transform()->SetLocalPosition({0, 0, 5});
    rider->SetActive(false);
    StepFrames(1);
    EXPECT_THAT(volumeLog->lines, ElementsAre("enter:money"));
    EXPECT_THAT(horseLog->lines, ElementsAre("enter:money"));
    EXPECT_THAT(coinLog->lines, ElementsAre("enter:Volume"));
}

TEST_F(TriggerTest, AStaticMovedByItsTransformIsSeenWhereItIsNow) {
    coin->transform()->SetLocalPosition({0, 0, 50});
    RideTo(5);
    EXPECT_THAT(riderLog->lines, IsEmpty());
    RideTo(50);
    EXPECT_THAT(riderLog->lines, ElementsAre("enter:money"));
}

TEST_F(TriggerTest, ShapesMeetOnlyWhereTheyReallyTouch) {
    // Corner cases that a box-only test would get wrong.
    struct Case {
        const char* name;
        ShapeKind kind;
        Vector3 pos;
        bool touches;
    };
    const Case cases[] = {
        {"sphere beyond a box corner", ShapeKind::Sphere, {0.9f, 0.9f, 5.9f}, false},
        {"sphere at a box face", ShapeKind::Sphere, {0, 0, 5.9f}, true},
        {"capsule lying across the top", ShapeKind::Capsule, {0, 0.9f, 5}, true},
        {"capsule just above", ShapeKind::Capsule, {0, 1.1f, 5}, false},
    };
    rider->SetActive(false);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        coinLog->lines.clear();
        GameObject* go = world.CreateObject("Probe");
        go->transform()->SetLocalPosition(k.pos);
        if (k.kind == ShapeKind::Sphere) {
            go->AddComponent<SphereCollider>()->radius = 0.5f;
        } else {
            auto* cap = go->AddComponent<CapsuleCollider>();
            cap->radius = 0.5f;
            cap->height = 4;
            cap->direction = 0;
        }
        go->GetComponent<Collider>()->isTrigger = true;
        Kinematic(go);
        StepFrames(1);
        EXPECT_EQ(coinLog->lines.size(), k.touches ? 1u : 0u);
        go->SetActive(false);
    }
}

} // namespace
} // namespace ty::test

namespace ty::test {
namespace {

TEST_F(PhysicsTest, AReloadedSceneStartsItsPairsAfreshWithoutExits) {
    std::vector<std::string> all;
    world.RegisterScene(0, [&](World& w) {
        GameObject* rider = w.CreateObject("Player");
        auto* box = rider->AddComponent<BoxCollider>();
        box->isTrigger = true;
        Kinematic(rider);
        struct Tap : Component {
            std::vector<std::string>* out = nullptr;
            void OnTriggerEnter(Collider& o) override {
                out->push_back("enter:" + o.gameObject()->name);
            }
            void OnTriggerExit(Collider& o) override {
                out->push_back("exit:" + o.gameObject()->name);
            }
        };
        rider->AddComponent<Tap>()->out = &all;
        w.CreateObject("End")->AddComponent<BoxCollider>()->isTrigger = true;
    });
    world.LoadSceneNow(0);
    StepFrames(2);
    SceneManager::LoadScene(0);
    StepFrames(3);
    EXPECT_EQ(all, (std::vector<std::string>{"enter:End", "enter:End"}));
    EXPECT_EQ(physics().triggerPairCount(), 1u);
    EXPECT_EQ(physics().colliderCount(), 2u);
}

} // namespace
} // namespace ty::test

namespace ty::test {
namespace {

// Statics not yet in the tree are met by every body in a step, whichever body asks first
// (the first asks them all; the later ones see them through one box around them).
TEST_F(PhysicsTest, EveryBodyMeetsTheStaticsNotYetInTheTree) {
    const float xs[] = {-6, 0, 6};
    std::vector<ContactLog*> probes;
    for (float x : xs) {
        Box("Post", {x, 0, 0}, {1, 1, 1}, true);
        GameObject* probe = Box("Probe", {x, 0, 3}, {1, 1, 1}, true);
        Kinematic(probe);
        probes.push_back(Log(probe));
    }
    StepFrames(1);
    ASSERT_EQ(physics().staticCount(), 3u);
    for (ContactLog* probe : probes) {
        EXPECT_TRUE(probe->lines.empty());
        probe->transform()->SetLocalPosition(probe->transform()->localPosition() -
                                             Vector3{0, 0, 3});
    }
    StepFrames(1);
    for (ContactLog* probe : probes)
        EXPECT_THAT(probe->lines, ElementsAre("enter:Post"));
}

// A static in the tree that turns is met where its corners reach now, in the very next step,
// though nothing but the rolling check looked at it: turned about its own origin (its shape
// made only when read), and turned and moved (made at once).
TEST_F(PhysicsTest, ATurnedStaticIsMetWhereItsCornersReachNow) {
    struct Case {
        const char* name;
        Vector3 parentEuler, parentScale, moveBy;
    };
    const Case cases[] = {
        {"turned", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
        {"turned under a turned, scaled parent", {0, 90, 0}, {2, 2, 2}, {0, 0, 0}},
        {"turned and moved", {0, 0, 0}, {1, 1, 1}, {0, 0, 4}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* holder = world.CreateObject("Holder");
        holder->transform()->SetLocalPosition({0, 0, 10});
        holder->transform()->SetLocalEulerAngles(k.parentEuler);
        holder->transform()->SetLocalScale(k.parentScale);
        GameObject* post = Box("Post", {0, 0, 0}, {1, 1, 1}, true);
        post->transform()->SetParent(holder->transform(), false);
        for (int i = 0; i < 10; ++i) // enough statics for a tree
            Box("Filler", {40.0f + 3.0f * static_cast<float>(i), 0, 0}, {1, 1, 1})
                ->transform()
                ->SetParent(holder->transform(), false);
        StepFrames(1);
        Transform* t = post->transform();
        t->SetLocalEulerAngles({0, 45, 0});
        t->SetLocalPosition(t->localPosition() + k.moveBy);
        // Just inside the corner that now sticks out along the parent's x, beyond the box
        // the tree had for the unturned post.
        GameObject* probe = world.CreateObject("Probe");
        probe->transform()->SetLocalPosition(t->TransformPoint({0.46f, 0, 0.46f}));
        auto* volume = probe->AddComponent<SphereCollider>();
        volume->radius = 0.02f;
        volume->isTrigger = true;
        Kinematic(probe);
        ContactLog* log = Log(probe);
        StepFrames(1);
        EXPECT_THAT(log->lines, ElementsAre("enter:Post"));
        // Turned on with nothing near: a ray after the step meets the shape as it is now.
        probe->SetActive(false);
        t->SetLocalEulerAngles({0, 70, 0});
        StepFrames(1);
        const WorldShape fresh = MakeWorldShape(*post->GetComponent<BoxCollider>());
        const Vector3 from = fresh.center + Vector3{12, 0.1f, 0.3f};
        const Vector3 dir = glm::normalize(fresh.center - from);
        float distance = 0;
        Vector3 normal{0.0f};
        ASSERT_TRUE(RayShape(fresh, from, dir, 1e30f, distance, normal));
        const RayHit hit = Physics::Raycast({from, dir});
        EXPECT_TRUE(hit.hit);
        EXPECT_EQ(hit.distance, distance);
        EXPECT_EQ(hit.normal, normal);
        holder->SetActive(false);
    }
}

// A rider at rest asks the tree for the same box every step: what the tree held near it the
// last time must not stand in for a tree that has changed since.
TEST_F(PhysicsTest, ARiderAtRestMeetsWhatTheTreeGainsNearIt) {
    GameObject* rider = Box("Player", {0, 0, 0}, {1, 1, 1}, true);
    Kinematic(rider);
    ContactLog* log = Log(rider);
    auto fill = [&](float z) {       // enough statics, far off, for the tree to be built again
        for (int i = 0; i < 10; ++i) // spheres: the tree's boxes hold them turned, not refitted
            Sphere("Filler", {40.0f + 3.0f * static_cast<float>(i), 0, z}, 0.5f);
    };
    fill(0);
    GameObject* gate = Box("Gate", {0, 0, 8}, {1, 1, 1}, true);
    StepFrames(3);
    ASSERT_TRUE(log->lines.empty());

    // A static of the tree moved onto it: its box in the tree is refitted there.
    gate->transform()->SetLocalPosition({0, 0, 0});
    StepFrames(3);
    EXPECT_THAT(log->lines, ElementsAre("enter:Gate"));

    // One put onto it is met before the tree holds it, and still met once it does.
    Box("Post", {0, 0.2f, 0}, {1, 1, 1}, true);
    StepFrames(1);
    fill(20);
    StepFrames(3);
    EXPECT_THAT(log->lines, ElementsAre("enter:Gate", "enter:Post"));
}

// A pair whose boxes meet is tested again only when a shape has changed: a rider at rest just
// off a post's corner meets it once either shape grows or moves into the other.
TEST_F(PhysicsTest, ARiderAtRestMeetsAPostThatReachesItWithoutMoving) {
    struct Case {
        const char* name;
        void (*change)(GameObject* rider, GameObject* post);
    };
    const Case cases[] = {
        {"post grown",
         [](GameObject*, GameObject* p) {
             p->GetComponent<BoxCollider>()->size = {1.3f, 1.3f, 1};
         }},
        {"post moved",
         [](GameObject*, GameObject* p) {
             p->transform()->SetLocalPosition({0.2f, 0.2f, 0});
         }},
        {"rider grown",
         [](GameObject* r, GameObject*) { r->GetComponent<SphereCollider>()->radius = 0.7f; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* post = Box("Post", {0, 0, 0}, {1, 1, 1});
        // Within the post's box along every axis, 0.57 from its nearest edge.
        GameObject* rider = Sphere("Player", {0.9f, 0.9f, 0}, 0.5f, true);
        Kinematic(rider);
        ContactLog* log = Log(rider);
        StepFrames(2);
        ASSERT_TRUE(log->lines.empty());
        k.change(rider, post);
        StepFrames(2);
        EXPECT_THAT(log->lines, ElementsAre("enter:Post"));
        Destroy(post);
        Destroy(rider);
        StepFrames(1);
    }
}

} // namespace
} // namespace ty::test
