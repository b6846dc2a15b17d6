/*
 * Casts rays into small scenes and checks which collider they meet, and where on its surface. Each
 * test builds its scene through the shared fixture, then asks Physics::Raycast for a result that
 * follows from the shapes' positions and sizes. The camera test first turns an object's position
 * into a screen point and that point into a ray, so it covers both directions of the conversion.
 * Only the last test steps a frame; the others query right after building the scene.
 */
#include "platform/camera/Camera.h"
#include "platform/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

namespace ty::test {
namespace {

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, TheNearestOfSeveralHitsWinsTriggersIncluded) {
    Box("FarWall", {0, 0, 30}, {4, 4, 1});
    Box("Target", {0, 0, 20}, {2, 2, 0.2f});
    Sphere("Pickup", {0, 0, 10}, 0.5f, true);
    // Off and Hidden stand nearer than the pickup, so the ray would stop at one of them if a
    // disabled collider or an inactive object still counted.
    GameObject* off = Box("Off", {0, 0, 5}, {1, 1, 1});
    off->GetComponent<Collider>()->SetEnabled(false);
    Box("Hidden", {0, 0, 7}, {1, 1, 1})->SetActive(false);

    RayHit hit = Physics::Raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.object->name, "Pickup");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    struct Case {
        Ray ray;
        float maxDistance;
        const char* expect; // null: no hit
    };
    // The target spans z 19.9 to 20.1 and the far wall starts at 29.5. The target is 4.9 from z
    // 15, so a limit of 4.8 misses it. A ray that starts inside the target passes it over, and one
    // at y 5 clears the wall, whose top is at y 2.
    const Case cases[] = {
        {{{0, 0, 15}, {0, 0, 1}}, Physics::kInfinity, "Target"},
        {{{0, 0, 15}, {0, 0, 1}}, 4.8f, nullptr},                 // short of the target
        {{{0, 0, 25}, {0, 0, -2}}, Physics::kInfinity, "Target"}, // unnormalised, backwards
        {{{0, 0, 20}, {0, 0, 1}}, Physics::kInfinity, "FarWall"}, // starts inside the target
        {{{0, 5, 0}, {0, 0, 1}}, Physics::kInfinity, nullptr},
    };
    for (const Case& k : cases) {
        RayHit h = Physics::Raycast(k.ray, k.maxDistance);
        EXPECT_EQ(h.hit, k.expect != nullptr);
        if (h.hit && k.expect) {
            EXPECT_EQ(h.object->name, k.expect);
        }
    }
}

TEST_F(RaycastTest, CapsulesSpheresAndTurnedBoxesAreHitOnTheirSurface) {
    GameObject* cap = world.CreateObject("Lance");
    cap->transform()->SetLocalPosition({0, 0, 10});
    auto* c = cap->AddComponent<CapsuleCollider>();
    c->radius = 0.5f;
    // The height includes the round ends: the straight part covers x -1.5 to 1.5, with a half
    // sphere of radius 0.5 at each end.
    c->height = 4;
    c->direction = 0; // lies along x: from x -2 to 2
    GameObject* turned = Box("Door", {10, 0, 10}, {2, 2, 2});
    turned->transform()->SetLocalRotation(EulerDegrees({0, 45, 0}));

    EXPECT_NEAR(Physics::Raycast({{1.2f, 0, 0}, {0, 0, 1}}).distance, 9.5f, 1e-3f); // body
    // This is 0.3 past the cap's centre at x 1.5, where the surface lies sqrt(0.25 - 0.09) = 0.4
    // before the axis: 10 - 0.4 = 9.6.
    EXPECT_NEAR(Physics::Raycast({{1.8f, 0, 0}, {0, 0, 1}}).distance, 9.6f, 1e-3f); // cap
    RayHit end = Physics::Raycast({{-5, 0, 10}, {1, 0, 0}});
    EXPECT_NEAR(end.point.x, -2.0f, 1e-3f); // round end cap
    // Turned by 45 degrees, the box shows the ray an edge, sqrt(2) from its centre, so the hit
    // comes at about 8.59 instead of 9.
    RayHit corner = Physics::Raycast({{10, 0, 0}, {0, 0, 1}});
    EXPECT_NEAR(corner.distance, 10.0f - std::sqrt(2.0f), 1e-3f);
}

TEST_F(RaycastTest, ARayThroughAScreenPointHitsWhatIsThere) {
    GameObject* camObj = world.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->SetLocalPosition({0, 5, -10});
    camObj->transform()->SetLocalRotation(EulerDegrees({20, 0, 0})); // looking down the road
    auto* cam = camObj->AddComponent<Camera>();
    // A second camera without the tag, so Camera::main has to choose by tag.
    world.CreateObject("Other")->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), cam);

    GameObject* left = Box("Left", {-3, 0, 10}, {1, 1, 1});
    GameObject* right = Box("Right", {3, 0, 10}, {1, 1, 1});
    for (GameObject* go : {left, right}) {
        Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
        EXPECT_GT(s.z, 0);
        RayHit hit = Physics::Raycast(cam->ScreenPointToRay({s.x, s.y}));
        ASSERT_TRUE(hit.hit);
        EXPECT_EQ(hit.object, go);
    }
    // +x is to the right on screen, +y up; the screen centre is straight ahead.
    EXPECT_LT(cam->WorldToScreenPoint({-3, 0, 10}).x, Screen::width() / 2.0f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 20, 10}).y, Screen::height() / 2.0f);
    Ray centre = cam->ScreenPointToRay({Screen::width() / 2.0f, Screen::height() / 2.0f});
    EXPECT_NEAR(glm::dot(centre.direction, camObj->transform()->forward()), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(centre.origin, camObj->transform()->position()), 0.3f, 1e-4f);
    // Depth 0 is the camera itself; round trips hold.
    EXPECT_NEAR(glm::distance(cam->ScreenToWorldPoint({100, 200, 0}), Vector3(0, 5, -10)), 0,
                1e-4f);
    Vector3 p = cam->ScreenToWorldPoint({100, 200, 12});
    Vector3 back = cam->WorldToScreenPoint(p);
    EXPECT_NEAR(back.x, 100, 0.01f);
    EXPECT_NEAR(back.y, 200, 0.01f);
    EXPECT_NEAR(back.z, 12, 1e-3f);
    // The renderer's matrices put the same point at the same place.
    Vector4 clip = cam->projectionMatrix() * cam->viewMatrix() * Vector4(p, 1);
    // Dividing by w gives -1 to 1 across the screen, which is then mapped to 0 to 1 and scaled to
    // pixels.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * Screen::width(), 100, 0.05f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * Screen::height(), 200, 0.05f);
}

TEST_F(RaycastTest, ABoxMovedByItsTransformIsHitWhereItIsInTheNextFrame) {
    GameObject* door = Box("Door", {0, 0, 10}, {2, 2, 0.2f});
    EXPECT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}).hit);
    door->transform()->Translate({50, 0, 0});
    // The ray above already met the door at its old place; this step lets the physics world take
    // up the move.
    StepFrames(1);
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}).hit);
    EXPECT_TRUE(Physics::Raycast({{50, 0, 0}, {0, 0, 1}}).hit);
}

} // namespace
} // namespace ty::test
