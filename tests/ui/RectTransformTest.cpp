/*
 * Checks how anchors, pivot, position and size become a rectangle on screen, and how RectTransform
 * and the object's Transform stay in step. ScreenRect resolves the parent chain when asked, so it
 * is right even before a frame has run. The Transform's local position, by contrast, is written by
 * the UI sync, so tests call StepFrames before they read it. Screen y grows upwards, and a Rect
 * holds its lower left corner and its size.
 */
#include "platform/GameObject.h"
#include "tests/ui/UiFixture.h"

namespace ty::test {
namespace {

using RectTransformTest = UiTest;

// Compares within a thousandth of a pixel, because scaling and rotation leave small rounding
// errors that an exact comparison would trip over.
void ExpectRect(const Rect& actual, Rect expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f);
}

TEST_F(RectTransformTest, ScaleFactorMatchesTheSmallerRatio) {
    struct Case {
        int w, h;
        float scale;
    };
    // The factor is the smaller of width / 1080 and height / 1920. For 1080x1080 that is min(1,
    // 0.5625); for 2160x1920 it is min(2, 1), so extra width does not enlarge the UI.
    for (Case c : {Case{540, 960, 0.5f}, Case{1080, 1920, 1.0f}, Case{1080, 1080, 0.5625f},
                   Case{2160, 1920, 1.0f}}) {
        // Writes through the returned reference; the canvas has to follow the new screen size
        // without a frame in between.
        world.screen() = {c.w, c.h};
        EXPECT_FLOAT_EQ(canvasObject->GetComponent<Canvas>()->scaleFactor(), c.scale)
            << c.w << "x" << c.h;
    }
}

TEST_F(RectTransformTest, AnchorsPivotAndPositionResolveToScreenPixels) {
    // The size is added to the span between the anchors, and the position moves the pivot away
    // from the anchor point. In "offset" the centre goes to (270 + 50, 480 - 100) = (320, 380),
    // and half of 100x50 less gives (270, 355). In "stretched with margins" the width is 1080 -
    // 100 = 980 units, or 490 pixels.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect screen;
    };
    // Reference canvas 1080x1920 on a 540x960 screen: every unit is half a pixel.
    const Case cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {{220, 455}, {100, 50}}},
        {"offset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, -200},
         {200, 100},
         {{270, 355}, {100, 50}}},
        {"top left, pivot top left",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -40},
         {100, 100},
         {{10, 890}, {50, 50}}},
        {"bottom right, pivot bottom right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {60, 40},
         {{505, 5}, {30, 20}}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -100},
         {{25, 25}, {490, 910}}},
        {"stretched across the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 200},
         {{0, 860}, {540, 100}}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = AddRect(c.name, canvas(), c.pos, c.size);
        // Changing anchors or pivot leaves the position and size given to AddRect as they are;
        // they are only read against the new anchors.
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        SCOPED_TRACE(c.name);
        ExpectRect(rt->ScreenRect(), c.screen);
    }
}

TEST_F(RectTransformTest, ChildrenResolveInsideTheirParentIncludingItsScale) {
    RectTransform* parent = AddRect("Panel", canvas(), {100, 200}, {400, 400});
    RectTransform* child = AddRect("Corner", parent->transform(), {0, 0}, {100, 100});
    child->SetAnchors({1, 1});
    child->SetPivot({1, 1});
    // Parent spans (-100..300, 0..400) in canvas units; the child sits in its top-right corner.
    ExpectRect(child->ScreenRect(), {{370, 630}, {50, 50}});
    // The size stays in the element's own units, although the screen shows it at 50x50 pixels.
    EXPECT_EQ(child->size(), (Vector2{100, 100}));

    parent->transform()->SetLocalScale({2, 2, 1}); // about the parent's pivot (100, 200)
    // Doubled about (100, 200), the parent's top-right corner moves from (300, 400) to (500, 600),
    // which is pixel (520, 780). The child doubles to 100 pixels and still ends at that corner, so
    // it starts at (420, 680).
    ExpectRect(child->ScreenRect(), {{420, 680}, {100, 100}});
    ExpectRect(parent->ScreenRect(), {{120, 380}, {400, 400}});
}

TEST_F(RectTransformTest, RotationBoundsTheScreenRectAndHitsTheTurnedShape) {
    RectTransform* bar = AddRect("Bar", canvas(), {0, 0}, {400, 40});
    // On screen the bar is 200x20 pixels, and a quarter turn makes its bounds 20x200. The first
    // point below is 80 pixels above the centre, within the half length of 100; the second is 90
    // pixels to the side, far beyond the half width of 10.
    bar->transform()->SetLocalRotation(AngleAxis(90, {0, 0, 1}));
    ExpectRect(bar->ScreenRect(), {{260, 380}, {20, 200}});
    EXPECT_TRUE(bar->ContainsScreenPoint({270, 560}));  // along the turned bar
    EXPECT_FALSE(bar->ContainsScreenPoint({360, 480})); // where the unturned bar would be
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheElementAndItsAnchoredPosition) {
    RectTransform* target = AddRect("Target", canvas(), {300, 600}, {50, 50});
    RectTransform* coin = AddRect("Coin", target->transform(), {250, -350}, {40, 40});
    // Needed before the move below as well, which copies the target's Transform position and so
    // relies on it being synced.
    StepFrames(1);
    // The Transform mirrors the pivot in the parent's units once the UI has synced.
    EXPECT_FLOAT_EQ(coin->transform()->localPosition().x, 250);
    EXPECT_FLOAT_EQ(coin->transform()->localPosition().y, -350);

    // A world-position move (as a position tween writes it) lands on the target.
    coin->transform()->SetPosition(target->transform()->position());
    // The current value takes in a Transform move at once; the stored anchoredPosition is checked
    // only after the next frame.
    EXPECT_NEAR(coin->currentAnchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(coin->currentAnchoredPosition().y, 0, 1e-3f);
    // The target's centre is pixel (270 + 150, 480 + 300) = (420, 780), and the coin reaches 10
    // pixels to each side of it.
    ExpectRect(coin->ScreenRect(), {{410, 770}, {20, 20}});
    StepFrames(1);
    EXPECT_NEAR(coin->anchoredPosition().x, 0, 1e-3f);

    // And anchored writes still move it afterwards.
    coin->SetAnchoredPosition(Vector2{10, 20});
    StepFrames(1);
    EXPECT_FLOAT_EQ(coin->transform()->localPosition().x, 10);
    EXPECT_FLOAT_EQ(coin->transform()->localPosition().y, 20);
}

TEST_F(RectTransformTest, ReparentingThatKeepsTheWorldPlacementKeepsTheScreenRect) {
    RectTransform* a = AddRect("A", canvas(), {-200, 300}, {100, 100});
    RectTransform* b = AddRect("B", canvas(), {150, -400}, {100, 100});
    RectTransform* item = AddRect("Item", a->transform(), {30, 40}, {60, 60});
    StepFrames(1);
    Rect before = item->ScreenRect();
    // Passing true keeps the world placement, so the anchored position has to change instead. Item
    // lies at (-200 + 30, 300 + 40) = (-170, 340) on the canvas, which seen from B at (150, -400)
    // is (-320, 740).
    item->transform()->SetParent(b->transform(), true);
    ExpectRect(item->ScreenRect(), before);
    // The rectangle is checked again after a sync, which must not put the old offset back under
    // the new parent.
    StepFrames(1);
    ExpectRect(item->ScreenRect(), before);
    EXPECT_NEAR(item->anchoredPosition().x, -320, 1e-3f);
    EXPECT_NEAR(item->anchoredPosition().y, 740, 1e-3f);
}

TEST_F(RectTransformTest, TheSyncFollowsTheTreeAsItChangesAfterTheFirstFrame) {
    RectTransform* panel = AddRect("Panel", canvas(), {0, 0}, {400, 200});
    StepFrames(1);
    auto expectAt = [](RectTransform* rt, float x, float y, const char* step) {
        EXPECT_FLOAT_EQ(rt->transform()->localPosition().x, x) << step;
        EXPECT_FLOAT_EQ(rt->transform()->localPosition().y, y) << step;
    };
    // Made later, below the panel, anchored to its top-right corner.
    RectTransform* badge = AddRect("Badge", panel->transform(), {-10, -10}, {20, 20});
    badge->SetAnchors({1, 1});
    StepFrames(1);
    // The panel's corner is (200, 100) from its centre, and the badge's offset of -10 each way
    // gives (190, 90).
    expectAt(badge, 190, 90, "made later");

    // Moved under another parent: it now sits in that one's corner.
    RectTransform* wide = AddRect("Wide", canvas(), {0, 0}, {1000, 100});
    // Passing false keeps the anchored offset, so the badge moves with its new parent: the corner
    // (500, 50) less 10 is (490, 40).
    badge->transform()->SetParent(wide->transform(), false);
    StepFrames(1);
    expectAt(badge, 490, 40, "reparented");

    // A plain object that gains a RectTransform starts to follow it.
    GameObject* plain = world.CreateObject("Plain", panel->transform());
    // Lets the sync meet the object without a RectTransform first, so that the component really
    // arrives late.
    StepFrames(1);
    auto* late = plain->AddComponent<RectTransform>();
    late->SetAnchoredPosition({5, 6});
    StepFrames(1);
    expectAt(late, 5, 6, "component added");

    // A canvas made later is synced as well.
    GameObject* second = world.CreateObject("Second");
    second->AddComponent<Canvas>();
    RectTransform* onSecond = AddRect("OnSecond", second->transform(), {7, 8}, {10, 10});
    StepFrames(1);
    expectAt(onSecond, 7, 8, "second canvas");

    // Without its RectTransform the object passes the panel's rectangle on.
    RectTransform* inner = AddRect("Inner", plain->transform(), {0, 0}, {10, 10});
    inner->SetAnchors({1, 1});
    // Destroys the component only. Plain keeps its Transform at (5, 6), where the last sync left
    // it.
    Destroy(late);
    StepFrames(2);
    // Inner is anchored to the panel's corner at (200, 100), but its local position counts from
    // plain, so plain's own offset is taken off: (195, 94).
    expectAt(inner, 200 - 5, 100 - 6, "component destroyed");
}

} // namespace
} // namespace ty::test
