/*
 * Checks that the camera widens its vertical field of view on narrow screens, and that projecting
 * a point and casting a ray back through it agree. The tests set the world's screen size directly
 * and query the camera at once, without stepping a frame.
 */
#include "platform/camera/Camera.h"
#include "tests/support/WorldFixture.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace ty::test {
namespace {

class CameraTest : public WorldTest {
  protected:
    Camera* cam = nullptr;
    void SetUp() override {
        GameObject* c = world.CreateObject("Main Camera");
        c->tag = "MainCamera";
        cam = c->AddComponent<Camera>();
        cam->fieldOfView = 50.0f;
    }
    static float TanHalf(float degrees) { return std::tan(glm::radians(degrees) * 0.5f); }
};

TEST_F(CameraTest, ATallerScreenThanNineBySixteenShowsTheSameWidthAndMoreHeight) {
    // Half the width seen at distance 1, about 0.466 x 0.5625 = 0.262. At 390x844 the aspect is
    // about 0.462, so the vertical half-angle needs a tangent of 0.262 / 0.462 = 0.568, a field of
    // view of about 59 degrees.
    const float framedAcross = TanHalf(50.0f) * 9.0f / 16.0f;
    for (ScreenSize screen : {ScreenSize{1080, 1920}, ScreenSize{1440, 2560},
                              ScreenSize{1920, 1080}, ScreenSize{390, 844}, ScreenSize{360, 800}}) {
        world.screen() = screen;
        const float aspect = cam->aspect();
        const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        if (aspect >= 9.0f / 16.0f) {
            EXPECT_EQ(cam->VerticalFieldOfView(), 50.0f) << at;
        } else {
            EXPECT_GT(cam->VerticalFieldOfView(), 50.0f) << at;
            EXPECT_NEAR(TanHalf(cam->VerticalFieldOfView()) * aspect, framedAcross, 1e-5f) << at;
        }
    }
}

TEST_F(CameraTest, OnANarrowScreenRaysGoThroughWhereThePointsAreDrawn) {
    world.screen() = {390, 844};
    cam->transform()->SetLocalPosition({1, 2, -3});
    for (Vector3 point : {Vector3{0, 0, 10}, Vector3{4, 1, 12}, Vector3{-3, 5, 6}}) {
        const Vector3 screen = cam->WorldToScreenPoint(point);
        const Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
        const Vector3 towards = glm::normalize(point - ray.origin);
        // A dot product of 1 between unit vectors means the same direction, so the ray passes
        // through the point.
        EXPECT_NEAR(glm::dot(towards, glm::normalize(ray.direction)), 1.0f, 1e-5f);
    }
}

} // namespace
} // namespace ty::test
