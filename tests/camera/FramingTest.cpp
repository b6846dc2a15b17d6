/*
 * Checks where points land on the screen, how much of the view a box covers, and the screen box of
 * a body made of several parts. All cases use one fixed eye whose view reaches as far to each side
 * as it is deep, so a point lands at 0.5 + x / 2z across and 0.5 - y / 2z down.
 */
#include "platform/camera/Framing.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace ty::test {
namespace {

// Looking along +z from the origin, 90 degrees vertically on a square screen.
const Eye kEye{.position = Vector3{0.0f}, .fieldOfView = 90, .nearClip = 0.5f, .aspect = 1};

Matrix4 At(Vector3 p) { return glm::translate(Matrix4{1.0f}, p); }

TEST(FramingTest, PointsLandFromTheTopLeft) {
    // The edge itself counts as on screen: x = -10 at depth 10 lands exactly on 0.
    struct Case {
        Vector3 world;
        bool on;
        Vector2 at;
    } cases[] = {
        {{0, 0, 10}, true, {0.5f, 0.5f}}, {{5, 5, 10}, true, {0.75f, 0.25f}},
        {{-10, -10, 10}, true, {0, 1}},   {{11, 0, 10}, false, {1.05f, 0.5f}},
        {{0, 0, -10}, false, {0, 0}}, // behind the lens
    };
    for (const Case& c : cases) {
        ScreenPoint p = Project(kEye, c.world);
        EXPECT_EQ(p.onScreen, c.on) << c.world.x << "," << c.world.y << "," << c.world.z;
        // Behind the lens only the flag is compared; the position in that row is not read.
        if (c.world.z > 0) {
            EXPECT_NEAR(p.at.x, c.at.x, 1e-4f);
            EXPECT_NEAR(p.at.y, c.at.y, 1e-4f);
        }
    }
}

TEST(FramingTest, ABoxCoversWhatItsClippedOutlineSpans) {
    // The gap is measured from the near plane: 10 - 0.5 = 9.5. In the last row the side at x = 2
    // enters the view at depth 2, a gap of 1.5. It spans 0.75 to 1 across and 0.25 to 0.75 down, a
    // share of 0.25 x 0.5 = 0.125.
    struct Case {
        const char* what;
        Vector3 centre, half;
        bool seen;
        float share, gap;
    } cases[] = {
        {"a quarter of the width and height", {0, 0, 10}, {2.5f, 2.5f, 0}, true, 0.0625f, 9.5f},
        {"wider than the view", {0, 0, 10}, {50, 50, 0}, true, 1, 9.5f},
        {"beside the view", {30, 0, 10}, {1, 1, 1}, false, 0, 0},
        {"behind the lens", {0, 0, -5}, {1, 1, 1}, false, 0, 0},
        {"cutting the near plane", {0, 0, 0.5f}, {1, 1, 1}, true, 1, 0},
        // Its corner crosses the near plane's side, out of view: only what is seen counts.
        {"beside the lens, seen further on", {3, 0, 2}, {1, 1, 2}, true, 0.125f, 1.5f},
    };
    for (const Case& c : cases) {
        Coverage cov = CoverageOf(kEye, At(c.centre), c.half);
        EXPECT_EQ(cov.seen, c.seen) << c.what;
        if (!c.seen) continue;
        EXPECT_NEAR(cov.share, c.share, 1e-3f) << c.what;
        EXPECT_NEAR(cov.nearGap, c.gap, 1e-3f) << c.what;
    }
}

TEST(FramingTest, ABodysScreenBoxSaysWhetherAllOfItIsInThePicture) {
    // In the second row the parts together span about 0.44 to 1.11 across, of which 0.56 out of
    // 0.67 is in view: 0.83. One part behind the lens brings the whole body's share to 0.
    struct Case {
        const char* what;
        std::vector<Vector3> centres; // unit boxes (half extents 1)
        bool inside;
        float visible;
    } cases[] = {
        {"one part in the middle", {{0, 0, 10}}, true, 1},
        {"two parts, one reaching past the right edge", {{0, 0, 10}, {10, 0, 10}}, false, 0.83f},
        {"wholly beside the view", {{30, 0, 10}}, false, 0},
        {"a part behind the lens", {{0, 0, 10}, {0, 0, -3}}, false, 0},
    };
    for (const Case& c : cases) {
        ScreenBox box;
        for (Vector3 centre : c.centres)
            box.Add(kEye, At(centre), Vector3{1.0f});
        EXPECT_EQ(box.inside(), c.inside) << c.what;
        EXPECT_NEAR(box.visibleShare(), c.visible, 0.01f) << c.what;
    }
    ScreenBox box;
    box.Add(kEye, At({0, 0, 10}), Vector3{1.0f}); // spans 0.44..0.56 each way
    EXPECT_TRUE(box.Overlaps({0.5f, 0.5f}, {1, 1}));
    EXPECT_FALSE(box.Overlaps({0.6f, 0}, {1, 1}));
}

} // namespace
} // namespace ty::test
