/*
 * Steps a small world frame by frame and reads where the brain puts the main camera. The fixture
 * makes one tagged camera and two views, one at the origin with priority 10 and one 20 m up with
 * priority 5, so the camera's height tells how far a blend between them has gone. The tests change
 * priorities, liveness, time scale, shakes or staging, and step at least one frame before they
 * read the resulting view or pose.
 */
#include "platform/camera/CameraBrain.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "tests/support/WorldFixture.h"

#include <algorithm>

namespace ty::test {
namespace {

class CameraBrainTest : public WorldTest {
  protected:
    Camera* cam = nullptr;
    VirtualCamera* gameplay = nullptr;
    VirtualCamera* top = nullptr;

    void SetUp() override {
        GameObject* c = world.CreateObject("Main Camera");
        c->tag = "MainCamera";
        cam = c->AddComponent<Camera>();
        gameplay = View("Gameplay", {0, 0, 0}, 10);
        gameplay->fieldOfView = 60;
        top = View("Top", {0, 20, 0}, 5);
        top->fieldOfView = 40;
    }
    VirtualCamera* View(const char* name, Vector3 pos, int priority) {
        GameObject* go = world.CreateObject(name);
        go->transform()->SetLocalPosition(pos);
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    CameraBrain& brain() { return world.System<CameraBrain>(); }
    float camY() { return cam->transform()->position().y; }
};

TEST_F(CameraBrainTest, AHigherPriorityTakesOverWithAnEasedTwoSecondBlend) {
    StepFrames(1);
    EXPECT_EQ(brain().activeCamera(), gameplay); // the first view is a cut
    EXPECT_FALSE(brain().isBlending());
    EXPECT_EQ(camY(), 0.0f);

    top->priority = 102;
    StepFrames(1);
    EXPECT_EQ(brain().activeCamera(), top);
    EXPECT_TRUE(brain().isBlending());
    EXPECT_LT(camY(), 0.01f); // eased: barely moved after one frame
    // One frame of the blend has already run, so a second less a sixtieth brings it to its middle:
    // (0 + 20) / 2 = 10 m up and (60 + 40) / 2 = 50 degrees.
    StepSeconds(1.0 - 1.0 / 60);
    EXPECT_NEAR(camY(), 10.0f, 0.01f); // half way at half time
    EXPECT_NEAR(cam->fieldOfView, 50.0f, 0.01f);
    StepSeconds(1.0);
    EXPECT_FALSE(brain().isBlending());
    // A finished blend lands on the view's own values, so these comparisons are exact.
    EXPECT_EQ(camY(), 20.0f);
    EXPECT_EQ(cam->fieldOfView, 40.0f);
}

TEST_F(CameraBrainTest, ViewsThatAreNotLiveAreSkippedAndTiesGoToTheLatest) {
    VirtualCamera* end = View("End", {0, 0, 50}, 200);
    // A view can drop out in two ways, through an inactive object or a disabled component. Both
    // views here outrank gameplay's 10, so either would win if it were counted.
    end->gameObject()->SetActive(false);
    VirtualCamera* front = View("Front", {0, 0, 60}, 300);
    front->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(brain().activeCamera(), gameplay);

    end->gameObject()->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(brain().activeCamera(), end);
    // Same priority: the view activated most recently wins.
    top->priority = 200;
    // Switching top off and on makes it the latest to be activated, after end, although it was
    // created first.
    top->gameObject()->SetActive(false);
    top->gameObject()->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(brain().activeCamera(), top);
    top->gameObject()->SetActive(false);
    StepFrames(1);
    EXPECT_EQ(brain().activeCamera(), end);
}

TEST_F(CameraBrainTest, TheBlendRunsOnScaledTimeAndFollowsAMovingView) {
    GameObject* rider = world.CreateObject("Player");
    top->follow = rider->transform();
    top->lookAt = rider->transform();
    top->followOffset = {0, 4, -8};
    StepFrames(1);
    top->priority = 100;
    // Time stops before the frame that starts the blend, so the 30 frames that follow leave it at
    // its very beginning.
    world.SetTimeScale(0);
    StepFrames(30);
    EXPECT_TRUE(brain().isBlending());
    EXPECT_EQ(camY(), 0.0f);
    world.SetTimeScale(1);
    // 150 frames are 2.5 s, longer than the two-second blend. The rider covers 150 x 0.1 = 15 m
    // meanwhile, so the follow offset puts the camera at z = 15 - 8 = 7 and y = 4.
    for (int i = 0; i < 150; ++i) {
        rider->transform()->Translate({0, 0, 0.1f});
        StepFrames(1);
    }
    EXPECT_FALSE(brain().isBlending());
    Vector3 p = cam->transform()->position();
    EXPECT_NEAR(p.z, 15.0f - 8.0f, 1e-3f);
    EXPECT_NEAR(p.y, 4.0f, 1e-3f);
    // Looking at the rider: it sits in the middle of the screen.
    Vector3 s = cam->WorldToScreenPoint(rider->transform()->position());
    EXPECT_NEAR(s.x, Screen::width() / 2.0f, 0.5f);
    EXPECT_NEAR(s.y, Screen::height() / 2.0f, 0.5f);
}

TEST_F(CameraBrainTest, AShakeMovesOnlyTheEyeAndFadesOnRealTimeEvenWhenTimeStands) {
    StepFrames(1);
    // The transform must stay exactly here during the shake; the movement shows only in
    // shakeOffset.
    const Vector3 placed = cam->transform()->position();
    world.SetTimeScale(0); // slow motion and the settings pause must not freeze a shake
    brain().Shake(0.4f, 0.5f);
    brain().Shake(0.0f, 1.0f); // nothing to shake
    EXPECT_EQ(brain().activeShakes(), 1);
    float biggest = 0;
    for (int i = 0; i < 12; ++i) {
        StepFrames(1);
        biggest = std::max(biggest, glm::length(brain().shakeOffset()));
        EXPECT_EQ(cam->transform()->position(), placed);
    }
    EXPECT_GT(biggest, 0.05f);
    EXPECT_LE(biggest, 0.4f + 1e-4f);
    // With the 12 frames above, 0.2 s, this makes 0.6 s of real time, past the shake's 0.5 s.
    StepSeconds(0.4);
    EXPECT_EQ(brain().activeShakes(), 0);
    EXPECT_EQ(brain().shakeOffset(), Vector2(0.0f));
}

// Lifts whatever the brain composes by 100 m.
class Lift : public CameraStaging {
  public:
    CameraPose Stage(const CameraPose& composed, const CameraBrain&) override {
        CameraPose p = composed;
        p.position.y += 100;
        return p;
    }
};

TEST_F(CameraBrainTest, AStagingMovesTheCameraWhileTheBlendRunsOnFromTheViews) {
    auto* lift = world.CreateObject("Lift")->AddComponent<Lift>();
    brain().staging = lift;
    StepFrames(1);
    EXPECT_EQ(camY(), 100.0f);
    top->priority = 102;
    StepSeconds(1.0);
    EXPECT_TRUE(brain().isBlending());
    // Asking BlendAt for the same moment gives the pose before staging, so the camera must stand
    // exactly 100 m above it.
    const float elapsed = brain().blendElapsed();
    EXPECT_NEAR(elapsed, 1.0f, 1e-3f);
    // The blend itself never saw the lift.
    EXPECT_EQ(camY(), brain().BlendAt(elapsed).position.y + 100);
    EXPECT_NEAR(brain().BlendAt(2.0f).position.y, 20.0f, 1e-4f);
    // Disabling the component is enough to drop the lift, though the brain still points to it. The
    // blend is just past half way, hence a height below 20.
    lift->SetEnabled(false);
    StepFrames(1);
    EXPECT_EQ(camY(), brain().BlendAt(brain().blendElapsed()).position.y);
    EXPECT_LT(camY(), 20.0f);
}

TEST_F(CameraBrainTest, WithoutATaggedCameraTheFirstEnabledOneIsMain) {
    // With no tag to go by, cam wins because it was created first, until it is disabled.
    cam->gameObject()->tag = "Untagged";
    Camera* second = world.CreateObject("Second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    StepFrames(1);
    EXPECT_EQ(second->transform()->position(), Vector3(0, 0, 0));
}

} // namespace
} // namespace ty::test
