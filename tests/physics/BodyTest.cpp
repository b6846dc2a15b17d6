/*
 * Checks how bodies and colliders behave as the world is stepped: resting, fast flight, triggers,
 * kinematic motion, forces, and colliders that join or leave a body. A box without a Rigidbody is
 * a static, and a contact log on an object notes by name what hits, enters or leaves it. Contacts
 * arise from stepping, so the logs are read after it. Comparing whole logs also shows that nothing
 * was reported twice.
 */
#include "tests/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BodyTest : public PhysicsTest {
  protected:
    // The centre lies half the height below zero, so the surface is at y = 0 and heights above the
    // road can be read directly.
    GameObject* Road() { return Box("Road", {0, -0.5f, 0}, {10, 1, 200}); }
};

TEST_F(BodyTest, ADroppedBodyComesToRestOnTheFloorAndHitsItOnce) {
    Road();
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    ContactLog* log = Log(crate);
    StepSeconds(3);
    Vector3 p = crate->transform()->position();
    // Half the crate's height. The fall of 2.5 units takes about 0.7 s, which leaves over two
    // seconds to settle.
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(crate->GetComponent<Rigidbody>()->velocity), 0.0f, 0.25f);
    StepSeconds(1);
    EXPECT_NEAR(crate->transform()->position().y, p.y, 0.01f); // stays put, no jitter
    EXPECT_THAT(log->lines, ElementsAre("hit:Road"));
    // The normal points from the other object toward the owner of the log, so the road gives the
    // crate an upward one.
    EXPECT_GT(log->lastCollision.normal.y, 0.99f);
}

TEST_F(BodyTest, AFastSpearStopsAtAThinTargetInsteadOfPassingThrough) {
    struct Case {
        const char* name;
        bool capsule;
    };
    for (Case k : {Case{"capsule spear", true}, Case{"sphere ball", false}}) {
        SCOPED_TRACE(k.name);
        // Off the spear's step grid: a step-by-step test would jump from z 20 to 23.3.
        GameObject* target = Box("Target", {0, 1, 21.6f}, {2, 2, 0.05f});
        ContactLog* targetLog = Log(target);
        GameObject* spear = world.CreateObject("Throwable(Clone)");
        spear->transform()->SetLocalPosition({0, 1, 0});
        if (k.capsule) {
            auto* cap = spear->AddComponent<CapsuleCollider>();
            cap->radius = 0.05f;
            cap->height = 1.5f;
            // Lays the capsule along z, its line of flight, with the tip 0.75 ahead of the centre.
            cap->direction = 2;
        } else {
            spear->AddComponent<SphereCollider>()->radius = 0.1f;
        }
        auto* rb = spear->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->velocity = {0, 0, 200}; // 3.3 units a step at 60 Hz
        ContactLog* spearLog = Log(spear);
        // Unhindered, ten steps would carry it 33 units, well past the target at 21.6.
        StepFrames(10);
        EXPECT_LT(spear->transform()->position().z, 21.6f);
        EXPECT_THAT(targetLog->lines, ElementsAre("hit:Throwable(Clone)"));
        EXPECT_THAT(spearLog->lines, ElementsAre("hit:Target"));
        EXPECT_LT(spearLog->lastCollision.normal.z, -0.99f); // from the target toward the spear
        // The speed of the approach, not what is left once the target has stopped the spear.
        EXPECT_NEAR(spearLog->lastCollision.relativeVelocity.z, 200.0f, 1.0f);
        // The next case puts its own target and spear in the same places, so this pair must be out
        // of the way.
        target->SetActive(false);
        spear->SetActive(false);
    }
}

TEST_F(BodyTest, TriggersLetBodiesThroughAndKinematicBodiesIgnoreWalls) {
    GameObject* gate = Box("Gate", {0, 1, 10}, {4, 4, 0.05f}, true);
    GameObject* wall = Box("Wall", {0, 1, 30}, {4, 4, 1});
    ContactLog* gateLog = Log(gate);
    ContactLog* wallLog = Log(wall);
    GameObject* ball = Sphere("Ball", {0, 1, 0}, 0.2f);
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->velocity = {0, 0, 60};
    GameObject* rider = Box("Rider", {2.5f, 1, 25}, {1, 1, 1});
    Kinematic(rider);
    // 0.3 s at 60 units/s is 18 units: through the gate at 10 but still short of the wall, whose
    // near face is at 29.5. The ball reaches the wall during the loop below.
    StepSeconds(0.3);
    EXPECT_GT(ball->transform()->position().z, 11.0f);
    EXPECT_THAT(gateLog->lines, ElementsAre("enter:Ball", "exit:Ball"));
    for (int i = 0; i < 20; ++i) {
        // Starting from (2.5, 1, 25), ten moves put the rider at (0, 1, 30), the very centre of
        // the wall, and twenty at (-2.5, 1, 35).
        rider->transform()->Translate({-0.25f, 0, 0.5f}); // through the wall, then past it
        StepFrames(1);
    }
    EXPECT_THAT(wallLog->lines, ElementsAre("hit:Ball")); // the ball, not the rider
}

TEST_F(BodyTest, ForcesAndKinematicFlag) {
    GameObject* go = Sphere("Shield", {0, 5, 0}, 0.5f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    StepFrames(10);
    EXPECT_EQ(go->transform()->position().y, 5.0f); // held while kinematic
    rb->mass = 2;
    rb->useGravity = false;
    rb->isKinematic = false;
    // An impulse is divided by the mass: 4 / 2 gives 2 units/s, visible at once without a step.
    rb->AddForce({0, 0, 4}, ForceMode::Impulse);
    EXPECT_EQ(rb->velocity, Vector3(0, 0, 2));
    // This mode ignores the mass, so the full 1 is added to the 2.
    rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_EQ(rb->velocity, Vector3(0, 0, 3));
    rb->AddForce({0, 120, 0}); // 60 units/s² for one step
    StepFrames(1);
    EXPECT_NEAR(rb->velocity.y, 1.0f, 1e-4f);
    rb->useGravity = true;
    // Clears the speed from the forces, so that the 60 steps, one second, show gravity alone.
    rb->velocity = {};
    StepFrames(60);
    EXPECT_NEAR(rb->velocity.y, -9.81f, 0.01f);
}

TEST_F(BodyTest, AColliderUnderABodyMovesWithItAndLeavesWhenDetached) {
    GameObject* rider = world.CreateObject("Rider");
    Kinematic(rider);
    GameObject* shield = Box("Shield", {0, 0, 0}, {1, 1, 1}, true);
    // With false the local position is kept, so the shield sits at the rider's centre and goes
    // wherever the rider goes.
    shield->transform()->SetParent(rider->transform(), false);
    GameObject* post = Box("Post", {0, 0, 10}, {1, 1, 1}, true);
    ContactLog* postLog = Log(post);
    rider->transform()->SetLocalPosition({0, 0, 10});
    StepFrames(1);
    EXPECT_THAT(postLog->lines, ElementsAre("enter:Shield"));
    EXPECT_EQ(shield->GetComponent<Collider>()->attachedRigidbody(),
              rider->GetComponent<Rigidbody>());
    // With true the shield keeps its place in the world, still overlapping the post. The exit
    // expected below therefore comes from its having lost its body, not from distance.
    shield->transform()->SetParent(nullptr, true); // dropped: now a static beside a static
    rider->transform()->SetLocalPosition({0, 0, 30});
    StepFrames(2);
    EXPECT_EQ(shield->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_THAT(postLog->lines, ElementsAre("enter:Shield", "exit:Shield"));
}

TEST_F(BodyTest, AStaticPutUnderABodyLaterMovesWithIt) {
    GameObject* rider = world.CreateObject("Rider");
    Kinematic(rider);
    GameObject* shield = Box("Shield", {0, 0, -20}, {1, 1, 1}, true);
    GameObject* post = Box("Post", {0, 0, 10}, {1, 1, 1}, true);
    ContactLog* postLog = Log(post);
    StepFrames(3); // long enough to be known as a static
    // Keeps the local z of -20, which the next line clears to centre the shield on the rider.
    shield->transform()->SetParent(rider->transform(), false);
    shield->transform()->SetLocalPosition({});
    rider->transform()->SetLocalPosition({0, 0, 10});
    // If the shield were still held as a static at its old place, the post would log nothing here.
    StepFrames(1);
    EXPECT_EQ(shield->GetComponent<Collider>()->attachedRigidbody(),
              rider->GetComponent<Rigidbody>());
    EXPECT_THAT(postLog->lines, ElementsAre("enter:Shield"));
}

// The same for a static that turns every frame, put under the body by its parent's link.
TEST_F(BodyTest, ATurningStaticWhoseParentIsPutUnderABodyMovesWithIt) {
    GameObject* rider = world.CreateObject("Rider");
    Kinematic(rider);
    GameObject* holder = world.CreateObject("Holder");
    holder->transform()->SetLocalPosition({0, 0, -20});
    GameObject* shield = Box("Shield", {0, 0, 0}, {1, 1, 1}, true);
    shield->transform()->SetParent(holder->transform(), false);
    for (int i = 0; i < 10; ++i) // enough statics for a tree
        Box("Filler", {40.0f + 3.0f * static_cast<float>(i), 0, 0}, {1, 1, 1});
    GameObject* post = Box("Post", {0, 0, 10}, {1, 1, 1}, true);
    ContactLog* postLog = Log(post);
    // Turns the shield by 7 degrees before every step, so that it is a static whose pose differs
    // in each frame.
    auto turn = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Transform* t = shield->transform();
            t->SetLocalEulerAngles(t->localEulerAngles() + Vector3{0, 7, 0});
            StepFrames(1);
        }
    };
    turn(3);
    // Only the holder's link changes; the shield keeps its own parent, so the new body has to be
    // found further up the chain. With true, the holder stays at z -20 while the rider is at 0.
    holder->transform()->SetParent(rider->transform(), true);
    turn(1);
    // The shield trails the rider by 20, so 30 brings it to z 10, right onto the post.
    rider->transform()->SetLocalPosition({0, 0, 30});
    turn(1);
    EXPECT_EQ(shield->GetComponent<Collider>()->attachedRigidbody(),
              rider->GetComponent<Rigidbody>());
    EXPECT_THAT(postLog->lines, ElementsAre("enter:Shield"));
}

} // namespace
} // namespace ty::test
