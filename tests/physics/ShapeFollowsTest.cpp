// The physics world keeps each collider's shape until something that places it changes:
// after every kind of change, what rays meet is the shape made afresh, bit for bit.
#include "platform/physics/Physics.h"
#include "platform/physics/Shapes.h"
#include "tests/physics/PhysicsFixture.h"

namespace ty::test {
namespace {

// Holds a three-level hierarchy with a box at the bottom, so a change at any level has to reach
// the box's shape in the world. The check compares two routes to the same answer:
// Physics::Raycast, which uses the shape the physics world keeps, and RayShape on a shape made on
// the spot from the collider.
class ShapeFollowsTest : public PhysicsTest {
  public: // the cases below change the scene through the fixture
    GameObject* top = nullptr;
    GameObject* mid = nullptr;
    GameObject* leaf = nullptr;
    // A second root with no collider of its own, there to be a new parent for mid.
    GameObject* elsewhere = nullptr;
    BoxCollider* box = nullptr;

    // top > mid > leaf (the box); a body on none, on the leaf or on mid.
    void Build(int bodyAt) {
        // Every call makes new objects and overwrites the pointers, so the caller has to switch
        // the previous set off itself.
        top = world.CreateObject("Top");
        top->transform()->SetLocalPosition({1, 2, 30});
        mid = world.CreateObject("Mid", top->transform());
        mid->transform()->SetLocalEulerAngles({0, 20, 0});
        leaf = world.CreateObject("Leaf", mid->transform());
        leaf->transform()->SetLocalPosition({0.5f, 0, -2});
        elsewhere = world.CreateObject("Elsewhere");
        elsewhere->transform()->SetLocalPosition({-1, 0, 25});
        box = leaf->AddComponent<BoxCollider>();
        box->size = {1, 2.5f, 1};
        // With 1 the body sits on the box's own object; with 2 it sits on the parent and carries
        // the box as a child's collider; with 0 the box is static.
        if (bodyAt == 1) Kinematic(leaf);
        if (bodyAt == 2) Kinematic(mid);
    }

    // Rays along each axis and a slant through the box's centre, each against the shape
    // the collider has now.
    void ExpectRaysMeetTheFreshShape() { ExpectRaysMeetTheFreshShapeOf(*box); }
    static void ExpectRaysMeetTheFreshShapeOf(const Collider& collider) {
        // Made from the collider's present values and transform, so it cannot be out of date and
        // serves as the reference.
        const WorldShape fresh = MakeWorldShape(collider);
        const Vector3 c = fresh.center;
        const Vector3 from[] = {c + Vector3{0, 0, -20}, c + Vector3{20, 0, 0},
                                c + Vector3{0, 20, 0}, c + Vector3{-12, 9, -15}};
        for (const Vector3& o : from) {
            // Raycast gets this at its full length, while RayShape below gets the unit vector; the
            // distances can only agree if both are measured in world units.
            const Vector3 toward = c - o;
            RayHit hit = Physics::Raycast({o, toward});
            float t = 0;
            Vector3 normal{0.0f};
            const Vector3 dir = toward / glm::length(toward);
            ASSERT_TRUE(RayShape(fresh, o, dir, 1e30f, t, normal));
            ASSERT_TRUE(hit.hit);
            // Compared exactly, not within a tolerance: a kept shape that is only slightly out of
            // date must fail too.
            EXPECT_EQ(hit.distance, t);
            EXPECT_EQ(hit.normal, normal);
        }
    }
};

// The cases run in order on one hierarchy and are not undone, so each change starts from the pose
// and size the earlier ones left. The whole list is repeated on a new hierarchy for each placement
// of the body.
TEST_F(ShapeFollowsTest, EveryKindOfChangeReachesTheKeptShape) {
    struct Case {
        const char* name;
        void (*change)(ShapeFollowsTest& f);
    };
    const Case cases[] = {
        {"nothing", [](ShapeFollowsTest&) {}},
        {"leaf moved",
         [](ShapeFollowsTest& f) {
             f.leaf->transform()->Translate({0.3f, 0, 0});
         }},
        {"leaf turned",
         [](ShapeFollowsTest& f) {
             f.leaf->transform()->SetLocalEulerAngles({0, 33, 0});
         }},
        {"leaf scaled",
         [](ShapeFollowsTest& f) {
             f.leaf->transform()->SetLocalScale({2, 1, 0.5f});
         }},
        {"mid turned",
         [](ShapeFollowsTest& f) {
             f.mid->transform()->SetLocalEulerAngles({10, 50, 0});
         }},
        {"top moved",
         [](ShapeFollowsTest& f) {
             f.top->transform()->SetLocalPosition({0, 3, 31});
         }},
        {"top scaled",
         [](ShapeFollowsTest& f) {
             f.top->transform()->SetLocalScale({1, 1.5f, 1});
         }},
        {"moved in the world",
         [](ShapeFollowsTest& f) {
             f.leaf->transform()->SetPosition({0.5f, 2, 27});
         }},
        {"turned in the world",
         [](ShapeFollowsTest& f) {
             f.leaf->transform()->SetRotation(EulerDegrees({5, 0, 15}));
         }},
        {"reparented",
         [](ShapeFollowsTest& f) { f.mid->transform()->SetParent(f.elsewhere->transform()); }},
        {"reparented, kept local",
         [](ShapeFollowsTest& f) { f.mid->transform()->SetParent(f.top->transform(), false); }},
        {"moved and moved back",
         [](ShapeFollowsTest& f) {
             // Both moves fall between two steps, so the position ends where it began although the
             // transform was written twice; the kept shape must still be right.
             Transform* t = f.top->transform();
             const Vector3 p = t->localPosition();
             t->SetLocalPosition(p + Vector3{4, 0, 0});
             t->SetLocalPosition(p);
         }},
        {"size",
         [](ShapeFollowsTest& f) {
             f.box->size = {1.5f, 2.5f, 0.5f};
         }},
        {"centre",
         [](ShapeFollowsTest& f) {
             f.box->center = {0, 0.4f, 0.2f};
         }},
    };
    const char* bodies[] = {"static", "body on the leaf", "body above"};
    for (int bodyAt = 0; bodyAt < 3; ++bodyAt) {
        SCOPED_TRACE(bodies[bodyAt]);
        Build(bodyAt);
        // Gives the world a shape to keep before the first change, so that the cases test an
        // update and not the first making.
        StepFrames(1);
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            k.change(*this);
            StepFrames(1);
            physics().SyncTransforms(); // statics all checked now, not within a few steps
            ExpectRaysMeetTheFreshShape();
        }
        // The next Build puts its box in the same region, and the old one would stand in the way
        // of its rays. The last reparenting case brought mid back under top, so switching top off
        // reaches the box as well.
        top->SetActive(false);
        elsewhere->SetActive(false);
    }
}

TEST_F(ShapeFollowsTest, AStepWhoseMoveIsLostInTheTransformsRoundingStillRemakesTheShape) {
    // Far from its parent's origin the body's local x cannot take a step of 0.01, while its
    // shape, near the world's origin, can.
    GameObject* far = world.CreateObject("Far");
    far->transform()->SetLocalPosition({-1e6f, 0, 20});
    leaf = world.CreateObject("Body", far->transform());
    // The two offsets cancel, which puts the body at world x 0, where a float can hold a step of
    // 0.01. Near 1e6 neighbouring floats are 0.0625 apart, so adding 0.01 rounds back to the same
    // value.
    leaf->transform()->SetLocalPosition({1e6f, 0, 0});
    box = leaf->AddComponent<BoxCollider>();
    auto* body = leaf->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {0.6f, 0, 0};
    // Three steps add up to about 0.03, still below half of the 0.0625 spacing, so the local x
    // does not change even if the whole distance is added at once.
    StepFrames(3);
    // Confirms that the case is the intended one: the local position shows no trace of the move,
    // so it cannot be what tells the world to remake the shape.
    EXPECT_EQ(leaf->transform()->localPosition().x, 1e6f);
    physics().SyncTransforms(); // movers' shapes from their transforms now
    ExpectRaysMeetTheFreshShape();
}

// Each of a collider's own values, changed alone, reaches the kept shape: for a static and for
// a body's collider, of every kind.
TEST_F(ShapeFollowsTest, EachOwnValueOfEveryKindReachesTheKeptShape) {
    struct Case {
        const char* name;
        // Decides which collider is added below, and has to match the type that the change casts
        // to, since static_cast does not check it.
        ShapeKind kind;
        void (*change)(Collider& c);
    };
    const Case cases[] = {
        {"box x", ShapeKind::Box, [](Collider& c) { static_cast<BoxCollider&>(c).size.x = 1.5f; }},
        {"box y", ShapeKind::Box, [](Collider& c) { static_cast<BoxCollider&>(c).size.y = 3; }},
        {"box z", ShapeKind::Box, [](Collider& c) { static_cast<BoxCollider&>(c).size.z = 0.5f; }},
        {"centre x", ShapeKind::Box, [](Collider& c) { c.center.x = 0.25f; }},
        {"centre y", ShapeKind::Sphere, [](Collider& c) { c.center.y = 0.25f; }},
        {"centre z", ShapeKind::Capsule, [](Collider& c) { c.center.z = 0.25f; }},
        {"radius", ShapeKind::Sphere,
         [](Collider& c) { static_cast<SphereCollider&>(c).radius = 0.8f; }},
        {"capsule radius", ShapeKind::Capsule,
         [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 0.3f; }},
        {"capsule height", ShapeKind::Capsule,
         [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 3; }},
        {"capsule direction", ShapeKind::Capsule,
         [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = 0; }},
    };
    for (bool withBody : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (withBody ? ", body" : ", static"));
            GameObject* g = world.CreateObject("Shape");
            g->transform()->SetLocalPosition({1, 1, 20});
            // Tilted about two axes, so the collider's own axes do not line up with the world's.
            g->transform()->SetLocalEulerAngles({0, 30, 10});
            Collider* c = nullptr;
            if (k.kind == ShapeKind::Box) c = g->AddComponent<BoxCollider>();
            if (k.kind == ShapeKind::Sphere) c = g->AddComponent<SphereCollider>();
            if (k.kind == ShapeKind::Capsule) c = g->AddComponent<CapsuleCollider>();
            if (withBody) Kinematic(g);
            // The shape is first made with the collider's initial values here; without this step
            // the change would already be part of the first shape and nothing would be tested.
            StepFrames(1);
            k.change(*c);
            StepFrames(1);
            physics().SyncTransforms();
            ExpectRaysMeetTheFreshShapeOf(*c);
            // Every round places its shape at the same point, so the finished one must not be left
            // for the next round's rays to hit.
            g->SetActive(false);
        }
    }
}

} // namespace
} // namespace ty::test
