// Shapes made again through a kept frame are the shapes made from scratch, bit for bit,
// whatever moved in between.
#include "platform/physics/Shapes.h"
#include "tests/physics/PhysicsFixture.h"

#include <cstring>

namespace ty::test {
namespace {

// Compares raw bytes, which is stricter than comparing floats with ==: 0.0 and -0.0 count as
// different here.
bool SameShapeBits(const WorldShape& a, const WorldShape& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Holds one collider of each kind on the last object of a three-level chain, so that a change at
// any level must reach all three shapes. The members are initialised in the order they are
// declared, so a parent has to stay above its child and the leaf above its colliders.
class KeptShapeTest : public PhysicsTest {
  public: // the cases below change the scene through the fixture
    GameObject* top = world.CreateObject("Top");
    GameObject* mid = world.CreateObject("Mid", top->transform());
    GameObject* leaf = world.CreateObject("Leaf", mid->transform());
    GameObject* other = world.CreateObject("Other");
    BoxCollider* box = leaf->AddComponent<BoxCollider>();
    SphereCollider* sphere = leaf->AddComponent<SphereCollider>();
    CapsuleCollider* capsule = leaf->AddComponent<CapsuleCollider>();
    Transform* t = leaf->transform();

    // Gives each level a pose of its own, with a turn between two offsets, so that leaving a level
    // out changes the resulting shape.
    KeptShapeTest() {
        top->transform()->SetLocalPosition({1, 2, 3});
        mid->transform()->SetLocalEulerAngles({0, 30, 0});
        t->SetLocalPosition({0.5f, 0, -2});
        box->size = {1, 2.5f, 1};
    }
};

TEST_F(KeptShapeTest, EveryKindOfChangeGivesTheFreshShape) {
    // One named change to the scene. The lambdas capture nothing, as a plain function pointer
    // requires, and get the fixture as an argument instead.
    struct Case {
        const char* name;
        void (*change)(KeptShapeTest& f);
    };
    // The cases run in this order on one scene and build on each other: "turned back" undoes the
    // turn before it, "unscaled" the flattening. The first finds the frames empty and so checks
    // the first fill; carrying a frame over from an earlier case starts with the second.
    const Case cases[] = {
        {"nothing", [](KeptShapeTest&) {}},
        {"moved",
         [](KeptShapeTest& f) {
             f.t->Translate({0.25f, 0, 0});
         }},
        {"turned",
         [](KeptShapeTest& f) {
             f.t->SetLocalEulerAngles({0, 47, 0});
         }},
        {"turned back",
         [](KeptShapeTest& f) {
             f.t->SetLocalEulerAngles({0, 0, 0});
         }},
        {"scaled",
         [](KeptShapeTest& f) {
             f.t->SetLocalScale({2, 1, 0.5f});
         }},
        {"mirrored",
         [](KeptShapeTest& f) {
             f.t->SetLocalScale({-1, 1, 1});
         }},
        {"flattened",
         [](KeptShapeTest& f) {
             f.t->SetLocalScale({1, 0, 1});
         }},
        {"unscaled", [](KeptShapeTest& f) { f.t->SetLocalScale(Vector3{1}); }},
        {"parent turned",
         [](KeptShapeTest& f) {
             // From here on some changes leave the leaf's local values as they were, so comparing
             // only those would miss them.
             f.mid->transform()->SetLocalEulerAngles({10, 0, 5});
         }},
        {"top scaled",
         [](KeptShapeTest& f) {
             f.top->transform()->SetLocalScale({1, 3, 1});
         }},
        {"top moved",
         [](KeptShapeTest& f) {
             f.top->transform()->SetLocalPosition({1, -4, 3});
         }},
        {"reparented", [](KeptShapeTest& f) { f.t->SetParent(f.other->transform(), false); }},
        {"to the root", [](KeptShapeTest& f) { f.t->SetParent(nullptr, true); }},
        {"back", [](KeptShapeTest& f) { f.t->SetParent(f.mid->transform(), true); }},
        {"centre",
         [](KeptShapeTest& f) {
             // Changes only the colliders' fields while every transform stays put, so an unmoved
             // transform alone is no reason to reuse a shape.
             f.box->center = {0, 1, 0};
             f.sphere->center = {0, 0, 1};
             f.capsule->center = {1, 0, 0};
         }},
        {"box size", [](KeptShapeTest& f) { f.box->size.y = 1.5f; }},
        {"sphere radius", [](KeptShapeTest& f) { f.sphere->radius = 0.75f; }},
        {"capsule height", [](KeptShapeTest& f) { f.capsule->height = 3; }},
        {"capsule radius", [](KeptShapeTest& f) { f.capsule->radius = 0.2f; }},
        {"capsule direction", [](KeptShapeTest& f) { f.capsule->direction = 2; }},
    };
    const Collider* colliders[] = {box, sphere, capsule};
    // Each of these stays with one collider through all the cases, so it carries what was kept
    // before the latest change.
    KeptFrame own[3];
    KeptFrame shared; // the three shapes take turns with it, as statics do
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.change(*this);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            WorldShape kept = MakeWorldShape(*colliders[i], own[i], &shared);
            // Without a frame argument the shape is made from scratch, which is the reference.
            EXPECT_TRUE(SameShapeBits(kept, MakeWorldShape(*colliders[i])));
        }
    }
}

TEST_F(KeptShapeTest, CollidersTurningAlikeShareAFrameOnlyWhenTheirFieldsMatch) {
    GameObject* twin = world.CreateObject("Twin", mid->transform());
    // Another position under the same parent: the two may have their turn in common but never
    // their place.
    twin->transform()->SetLocalPosition({-3, 0, 4});
    auto* twinBox = twin->AddComponent<BoxCollider>();
    twinBox->size = box->size;
    KeptFrame own[2], shared;
    for (float angle : {10.0f, 20.0f, 30.0f}) {
        SCOPED_TRACE(angle);
        t->SetLocalEulerAngles({0, angle, 0});
        twin->transform()->SetLocalEulerAngles({0, angle, 0});
        // At 10 and 20 degrees the boxes match in size; at 30 the twin is 2 wide against 1, so
        // what the shared frame holds for the first box no longer fits the twin.
        twinBox->size.x = angle == 30.0f ? 2.0f : box->size.x;
        // The first box goes first, so the shared frame has already been through its hands when
        // the twin's shape is made.
        EXPECT_TRUE(SameShapeBits(MakeWorldShape(*box, own[0], &shared), MakeWorldShape(*box)));
        EXPECT_TRUE(
            SameShapeBits(MakeWorldShape(*twinBox, own[1], &shared), MakeWorldShape(*twinBox)));
    }
}

} // namespace
} // namespace ty::test
