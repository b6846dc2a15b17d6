#include "tests/render/RenderFixture.h"

#include "backends/gles/Font.h"
#include "backends/gles/Shaders.h"

#include <string_view>

namespace ty::test {
namespace {

using namespace gles;

constexpr int W = 270, H = 480;

FrameDraw UiOnly() {
    FrameDraw f;
    f.drawScene = false;
    return f;
}

bool IsRed(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }

TEST_F(RenderTest, SceneShowsSkyGroundAndLitMeshes) {
    FrameDraw f;
    f.view = LookAt({0, 3, -8}, {0, 0.5f, 0}, float(W) / H);
    f.meshes.push_back({MeshKind::Plane, Place({0, 0, 0}, {4, 1, 4}), {0.3f, 0.7f, 0.3f, 1}});
    f.meshes.push_back({MeshKind::Box, Place({0, 1, 0}, {2, 2, 2}), {0.9f, 0.2f, 0.2f, 1}});
    Image img = Draw(f, W, H);

    // The box sits in the middle, the sky at the top; not one flat colour.
    Rgb centre = img.At(W / 2, H / 2);
    EXPECT_GT(centre.r, centre.g + 60) << "box face at the centre";
    Rgb top = img.At(W / 2, H - 5);
    EXPECT_GT(top.b, top.r) << "sky above";
    EXPECT_GT(img.Colours(0, 0, W, H), 20);
    EXPECT_EQ(renderer->stats().meshInstances, 2);
}

// Whichever handedness a camera's matrices have, faces pointing at it are the ones drawn.
TEST_F(RenderTest, FacesTowardsTheCameraAreDrawnForEitherHandedness) {
    for (bool leftHanded : {true, false}) {
        FrameDraw f;
        f.view = LookAt({0, 6, -0.01f}, {0, 0, 0}, float(W) / H);
        if (!leftHanded) {
            f.view.view = glm::lookAtRH(Vector3{0, 6, -0.01f}, Vector3{0}, Vector3{0, 1, 0});
            f.view.projection =
                glm::perspectiveRH_NO(glm::radians(60.0f), float(W) / H, 0.3f, 1000.0f);
        }
        // A one-sided plane facing up, seen from above.
        f.meshes.push_back({MeshKind::Plane, Place({0, 0, 0}), {0.1f, 0.2f, 0.9f, 1}});
        Image img = Draw(f, W, H);
        Rgb c = img.At(W / 2, H / 2);
        EXPECT_GT(c.b, 150) << (leftHanded ? "left" : "right") << "-handed camera";
        EXPECT_LT(c.r, 80);
    }
}

TEST_F(RenderTest, TranslucentMeshBlendsWithWhatIsBehind) {
    FrameDraw f;
    f.view = LookAt({0, 1, -6}, {0, 1, 0}, float(W) / H);
    f.meshes.push_back({MeshKind::Box, Place({0, 1, 2}, {6, 6, 0.2f}), {1, 0, 0, 1}});
    f.meshes.push_back({MeshKind::Box, Place({0, 1, 0}, {2, 2, 0.1f}), {0, 0, 1, 0.5f}, true});
    Image img = Draw(f, W, H);
    Rgb c = img.At(W / 2, H / 2);
    EXPECT_GT(c.r, 40) << "red shows through the glass";
    EXPECT_GT(c.b, 40) << "the glass tints it blue";
}

// The draw order starts from the last frame's: a camera going round two panes must still
// see the nearer one over the farther one from either side.
TEST_F(RenderTest, TranslucentPanesStayInOrderAsTheCameraGoesRound) {
    for (int frame = 0; frame < 6; ++frame) {
        const bool front = frame % 2 == 0; // the red pane nearer, else the blue one
        FrameDraw f;
        f.view = LookAt({0, 1, front ? -6.0f : 6.0f}, {0, 1, 0}, float(W) / H);
        f.meshes.push_back({MeshKind::Box, Place({0, 1, -1}, {2, 2, 0.1f}), {1, 0, 0, 0.7f}, true});
        f.meshes.push_back({MeshKind::Box, Place({0, 1, 1}, {2, 2, 0.1f}), {0, 0, 1, 0.7f}, true});
        const Rgb c = Draw(f, W, H).At(W / 2, H / 2);
        if (front)
            EXPECT_GT(c.r, c.b) << "frame " << frame << ": red in front";
        else
            EXPECT_GT(c.b, c.r) << "frame " << frame << ": blue in front";
    }
}

TEST_F(RenderTest, BlobShadowDarkensTheGround) {
    FrameDraw f;
    f.view = LookAt({0, 6, -0.01f}, {0, 0, 0}, float(W) / H);
    f.meshes.push_back({MeshKind::Plane, Place({0, 0, 0}), {0.8f, 0.8f, 0.8f, 1}});
    f.shadows.push_back({{0, 0, 0}, 1.0f, 0.6f});
    Image img = Draw(f, W, H);
    Rgb centre = img.At(W / 2, H / 2), edge = img.At(W / 2 + 100, H / 2);
    EXPECT_LT(centre.r + 40, edge.r);
}

TEST_F(RenderTest, UiQuadLandsInItsRect) {
    FrameDraw f = UiOnly();
    f.ui.push_back(
        UiQuad{.origin = {40, 100}, .axisX = {120, 0}, .axisY = {0, 60}, .color = {1, 0, 0, 1}});
    Image img = Draw(f, W, H);
    EXPECT_EQ(img.Count(42, 102, 158, 158, IsRed), 116 * 56);
    EXPECT_EQ(img.Count(0, 0, W, 98, IsRed), 0);
    EXPECT_EQ(img.Count(162, 0, W, H, IsRed), 0);
}

TEST_F(RenderTest, RotatedQuadFollowsItsAxes) {
    FrameDraw f = UiOnly();
    // A 100x20 bar turned upright: its "width" runs up the screen.
    f.ui.push_back(
        UiQuad{.origin = {100, 100}, .axisX = {0, 100}, .axisY = {-20, 0}, .color = {1, 0, 0, 1}});
    Image img = Draw(f, W, H);
    EXPECT_TRUE(IsRed(img.At(90, 190)));
    EXPECT_FALSE(IsRed(img.At(150, 110)));
}

struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    int origin;
    bool clockwise;
    Vector2 inside, outside; // in the rect, 0..1
};

TEST_F(RenderTest, ImageFillsCutTheRect) {
    const FillCase cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         0.5f,
         0,
         true,
         {0.25f, 0.5f},
         {0.75f, 0.5f}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         0.3f,
         1,
         true,
         {0.9f, 0.5f},
         {0.5f, 0.5f}},
        {"vertical from the bottom",
         FillMethod::Vertical,
         0.25f,
         0,
         true,
         {0.5f, 0.1f},
         {0.5f, 0.5f}},
        {"vertical from the top", FillMethod::Vertical, 0.25f, 1, true, {0.5f, 0.9f}, {0.5f, 0.5f}},
        // Clockwise from the bottom a quarter turn covers the bottom-left quadrant.
        {"radial clockwise", FillMethod::Radial360, 0.25f, 0, true, {0.3f, 0.3f}, {0.7f, 0.3f}},
        {"radial counter-clockwise",
         FillMethod::Radial360,
         0.25f,
         0,
         false,
         {0.7f, 0.3f},
         {0.3f, 0.3f}},
        {"radial from the top", FillMethod::Radial360, 0.5f, 2, true, {0.8f, 0.5f}, {0.2f, 0.5f}},
    };
    for (const FillCase& c : cases) {
        FrameDraw f = UiOnly();
        f.ui.push_back(UiQuad{.origin = {0, 0},
                              .axisX = {200, 0},
                              .axisY = {0, 200},
                              .color = {1, 0, 0, 1},
                              .fill = c.method,
                              .fillAmount = c.amount,
                              .fillOrigin = c.origin,
                              .fillClockwise = c.clockwise});
        Image img = Draw(f, W, H);
        EXPECT_TRUE(IsRed(img.At(int(c.inside.x * 200), int(c.inside.y * 200)))) << c.name;
        EXPECT_FALSE(IsRed(img.At(int(c.outside.x * 200), int(c.outside.y * 200)))) << c.name;
    }
}

TEST_F(RenderTest, SpritesDrawShapesNotRects) {
    for (Sprite s : {Sprite::Rounded, Sprite::Circle, Sprite::Coin, Sprite::Hand, Sprite::Star,
                     Sprite::Shield, Sprite::Gear, Sprite::Wheel, Sprite::Pointer, Sprite::Lance,
                     Sprite::Facebook, Sprite::Instagram, Sprite::Twitter, Sprite::Miss}) {
        FrameDraw f = UiOnly();
        f.ui.push_back(
            UiQuad{.origin = {35, 140}, .axisX = {200, 0}, .axisY = {0, 200}, .sprite = s});
        Image img = Draw(f, W, H);
        const Rgb background = img.At(5, 5);
        auto painted = [&](Rgb c) { return !Image::Near(c, background, 8); };
        const int area = img.Count(35, 140, 235, 340, painted);
        EXPECT_GT(area, 200 * 200 / 8) << int(s);
        if (s != Sprite::Rounded) {
            EXPECT_LT(area, 200 * 200 * 95 / 100) << int(s);
        }
        EXPECT_EQ(img.Count(0, 0, W, 135, painted), 0) << int(s);
    }
}

TEST_F(RenderTest, TextPaintsInsideItsRect) {
    FrameDraw f = UiOnly();
    f.ui.push_back(UiText{.text = "Tap to start",
                          .origin = {20, 200},
                          .axisX = {230, 0},
                          .axisY = {0, 60},
                          .fontSize = 32,
                          .color = {1, 1, 1, 1}});
    Image img = Draw(f, W, H);
    auto bright = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(img.Count(20, 200, 250, 260, bright), 300);
    EXPECT_EQ(img.Count(0, 0, W, 195, bright), 0);
    EXPECT_EQ(img.Count(0, 265, W, H, bright), 0);
}

// Unchanged items are drawn again from the last frame's buffer; any change remakes it.
TEST_F(RenderTest, UiKeptFromTheLastFrameOnlyWhileItsItemsAreTheSame) {
    auto frameWith = [](const char* text, Vector4 panel) {
        FrameDraw f;
        f.drawScene = false;
        f.ui.push_back(
            UiQuad{.origin = {20, 20}, .axisX = {200, 0}, .axisY = {0, 80}, .color = panel});
        f.ui.push_back(
            UiText{.text = text, .origin = {20, 20}, .axisX = {200, 0}, .axisY = {0, 80}});
        return f;
    };
    const Image first = Draw(frameWith("12", {0, 0, 1, 1}), 240, 120);
    EXPECT_EQ(Draw(frameWith("12", {0, 0, 1, 1}), 240, 120).rgba, first.rgba);
    const Image text = Draw(frameWith("13", {0, 0, 1, 1}), 240, 120);
    EXPECT_NE(text.rgba, first.rgba) << "a new label is laid out";
    const Image panel = Draw(frameWith("13", {1, 0, 0, 1}), 240, 120);
    EXPECT_TRUE(Image::Near(panel.At(30, 30), {255, 0, 0})) << "a new colour shows";
    EXPECT_EQ(Draw(frameWith("12", {0, 0, 1, 1}), 240, 120).rgba, first.rgba);
    FrameDraw none;
    none.drawScene = false;
    EXPECT_FALSE(Image::Near(Draw(none, 240, 120).At(30, 30), {0, 0, 255})) << "no items, no UI";
}

TEST_F(RenderTest, VignetteDarkensCornersAndFlashCoversAll) {
    FrameDraw f = UiOnly();
    f.ui.push_back(
        UiQuad{.origin = {0, 0}, .axisX = {W, 0}, .axisY = {0, H}, .color = {1, 1, 1, 1}});
    Image plain = Draw(f, W, H);
    f.vignette = 0.8f;
    f.flash = {1, 0, 0, 0.5f};
    Image img = Draw(f, W, H);
    Rgb centre = img.At(W / 2, H / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 160) << "flash tints the middle";
    EXPECT_EQ(plain.At(2, 2).r, 255);
}

// GL state and the instances' places are kept from frame to frame: each kind of frame, drawn
// after any other, is the picture it is with every state set and every instance placed
// afresh, and a quad wound the other way still shows.
TEST_F(RenderTest, FramesLookTheSameWhicheverFrameCameBefore) {
    const SceneView view = LookAt({0, 3, -7}, {0, 0.5f, 0}, float(W) / H);
    auto ground = [&] {
        FrameDraw f;
        f.view = view;
        f.meshes.push_back({MeshKind::Plane, Place({0, 0, 0}), {0.3f, 0.7f, 0.3f, 1}});
        f.meshes.push_back({MeshKind::Box, Place({-1, 1, 0}), {0.9f, 0.2f, 0.2f, 1}});
        return f;
    };
    // Drawn right to left: wound the other way round on screen.
    const UiQuad mirroredQuad{
        .origin = {200, 40}, .axisX = {-150, 0}, .axisY = {0, 50}, .color = {0, 0, 1, 1}};
    auto showsQuad = [](const Image& img) {
        const Rgb c = img.At(125, 65);
        return c.b > c.r + 80 && c.b > c.g + 80;
    };
    struct Kind {
        const char* name;
        FrameDraw frame;
    };
    std::vector<Kind> kinds;
    {
        FrameDraw f = ground();
        f.meshes.push_back({MeshKind::Cone, Place({1, 1, 0}, {-1, 1, 1}), {0.9f, 0.8f, 0.2f, 1}});
        kinds.push_back({"a mirrored mesh", f});
    }
    {
        FrameDraw f = ground();
        f.shadows.push_back({{0, 0, 0}, 1.5f, 0.6f});
        f.meshes.push_back({MeshKind::Box, Place({0, 1, -2}, {3, 2, 0.1f}), {0, 0, 1, 0.5f}, true});
        f.ui.push_back(mirroredQuad);
        f.vignette = 0.6f;
        f.flash = {1, 1, 1, 0.3f};
        kinds.push_back({"shadow, glass, vignette, flash and UI", f});
        f.vignette = 0;
        f.flash.a = 0;
        kinds.push_back({"glass and UI", f});
    }
    {
        FrameDraw f = UiOnly();
        f.ui.push_back(mirroredQuad);
        f.ui.push_back(
            UiText{.text = "12", .origin = {20, 300}, .axisX = {200, 0}, .axisY = {0, 60}});
        kinds.push_back({"UI alone", f});
    }
    {
        FrameDraw f = ground();
        f.shadows.push_back({{0, 0, 0}, 1.5f, 0.6f});
        f.ui.push_back(mirroredQuad);
        kinds.push_back({"shadow and UI", f});
    }
    {
        // More meshes of each kind than the other frames have, glass of two kinds among them.
        FrameDraw f = ground();
        for (int i = 0; i < 24; ++i)
            f.meshes.push_back({i % 3 ? MeshKind::Box : MeshKind::Sphere,
                                Place({float(i % 6) - 2.5f, 0.3f, float(i / 6)}, Vector3{0.4f}),
                                {0.2f + 0.03f * float(i), 0.5f, 0.8f, 1}});
        for (int i = 0; i < 4; ++i)
            f.meshes.push_back({i % 2 ? MeshKind::Box : MeshKind::Cylinder,
                                Place({float(i) - 1.5f, 1, -1.5f}, {0.6f, 1, 0.1f}),
                                {1, 1, 0, 0.4f},
                                true});
        kinds.push_back({"a crowd", f});
    }
    {
        // More shadows than the other frames have.
        FrameDraw f = ground();
        for (int i = 0; i < 6; ++i)
            f.shadows.push_back({{float(i) - 2.5f, 0, -2}, 0.5f, 0.6f});
        kinds.push_back({"six shadows", f});
    }
    std::vector<Image> afresh;
    for (const Kind& k : kinds) {
        renderer->ForgetGlState();
        afresh.push_back(Draw(k.frame, W, H));
    }
    // Every one of the six darkens the ground where it lies.
    const Image bare = Draw(ground(), W, H);
    for (const BlobShadow& shadow : kinds.back().frame.shadows) {
        const Vector4 clip = view.projection * view.view * Vector4{shadow.center, 1};
        const int x = int((clip.x / clip.w * 0.5f + 0.5f) * W);
        const int y = int((clip.y / clip.w * 0.5f + 0.5f) * H);
        EXPECT_LT(afresh.back().At(x, y).g + 30, bare.At(x, y).g)
            << "shadow at " << shadow.center.x;
    }
    for (const Kind& before : kinds)
        for (size_t i = 0; i < kinds.size(); ++i) {
            Draw(before.frame, W, H);
            const Image img = Draw(kinds[i].frame, W, H);
            EXPECT_EQ(img.rgba, afresh[i].rgba) << kinds[i].name << " after " << before.name;
            if (!kinds[i].frame.ui.empty()) {
                EXPECT_TRUE(showsQuad(img)) << kinds[i].name << " after " << before.name;
            }
        }
}

// A frame's instances and their draws' starts fill several rows of the renderer's instance
// texture: each instance must still be drawn where, and as, its own data says, which a frame
// with it alone shows.
TEST_F(RenderTest, EveryInstanceOfACrowdIsDrawnAsItsOwnData) {
    FrameDraw crowd;
    crowd.view = LookAt({0, 0, 0}, {0, 0, 20}, float(W) / H);
    auto colour = [](int i) {
        return Vector4{0.1f + 0.005f * float(i), 0.5f, 0.9f - 0.005f * float(i), 1};
    };
    // Opaque boxes below, some mirrored (a second winding); glass above, its two kinds
    // alternating from far to near, so that each pane is a draw of its own.
    for (int i = 0; i < 100; ++i) {
        const float flip = i % 7 == 0 ? -1.0f : 1.0f;
        crowd.meshes.push_back({MeshKind::Box,
                                Place({float(i % 10) * 1.2f - 5.4f, float(i / 10) * 1.1f - 10, 20},
                                      {0.5f * flip, 0.5f, 0.5f}),
                                colour(i)});
    }
    for (int i = 0; i < 36; ++i) {
        Vector4 c = colour(100 + i);
        c.a = 0.5f;
        crowd.meshes.push_back(
            {i % 2 ? MeshKind::Box : MeshKind::Cylinder,
             Place({float(i % 9) * 1.2f - 4.8f, float(i / 9) * 1.6f + 2, 20 + 0.01f * float(i)},
                   {0.5f, 0.4f, 0.5f}),
             c, true});
    }
    const Image all = Draw(crowd, W, H);
    EXPECT_EQ(renderer->stats().meshInstances, 136);
    const Matrix4 viewProjection = crowd.view.projection * crowd.view.view;
    for (size_t i = 0; i < crowd.meshes.size(); ++i) {
        FrameDraw alone = crowd;
        alone.meshes = {crowd.meshes[i]};
        const Image one = Draw(alone, W, H);
        const Vector4 clip = viewProjection * crowd.meshes[i].model[3];
        const int x = int((clip.x / clip.w * 0.5f + 0.5f) * W);
        const int y = int((clip.y / clip.w * 0.5f + 0.5f) * H);
        ASSERT_TRUE(x >= 0 && x < W && y >= 0 && y < H) << "instance " << i;
        const Rgb want = one.At(x, y), got = all.At(x, y);
        EXPECT_TRUE(Image::Near(got, want, 0))
            << "instance " << i << ": " << got.r << "," << got.g << "," << got.b << " against "
            << want.r << "," << want.g << "," << want.b;
    }
}

TEST_F(RenderTest, BusyFrameKeepsFewDrawCalls) {
    FrameDraw f;
    f.view = LookAt({0, 90, -60}, {0, 0, 75}, float(W) / H); // every mesh in view
    // Every kind of mesh, opaque, and glass panes among them.
    for (int i = 0; i < 3000; ++i) {
        bool glass = i % 7 == 0;
        MeshKind kind = glass ? MeshKind::Box : MeshKind(i % int(MeshKind::Count));
        f.meshes.push_back({kind,
                            Place({float(i % 20) - 10, 0, float(i / 20)}),
                            {0.5f, 0.5f, 0.5f, glass ? 0.5f : 1.0f},
                            glass});
    }
    for (int i = 0; i < 20; ++i)
        f.shadows.push_back({{float(i), 0, 5}, 1, 0.4f});
    for (int i = 0; i < 400; ++i)
        f.ui.push_back(UiQuad{.origin = {float(i % 20) * 10, float(i / 20) * 10},
                              .axisX = {8, 0},
                              .axisY = {0, 8},
                              .sprite = Sprite(i % 10)});
    f.ui.push_back(UiText{.text = "1.2K", .origin = {0, 0}, .axisX = {100, 0}, .axisY = {0, 40}});
    f.vignette = 0.3f;
    Draw(f, W, H);
    EXPECT_LE(renderer->stats().drawCalls, 100);
    EXPECT_EQ(renderer->stats().meshInstances, 3000);
}

// What lies wholly outside the view is not sent to the GPU, and the picture is the one it
// would be: whatever reaches into the view (a big ground centred behind the camera, a box
// across the edge) is still drawn.
TEST_F(RenderTest, MeshesWhollyOutOfViewAreLeftOutOfThePicture) {
    FrameDraw seen;
    seen.view = LookAt({0, 3, -8}, {0, 1, 0}, float(W) / H);
    const Vector4 red{0.9f, 0.2f, 0.2f, 1}, blue{0.2f, 0.3f, 0.9f, 1}, magenta{0.9f, 0.1f, 0.9f, 1};
    seen.meshes = {
        {MeshKind::Plane, Place({0, 0, -40}, {10, 1, 10}), {0.3f, 0.7f, 0.3f, 1}},
        {MeshKind::Box, Place({0, 1, 0}, {2, 2, 2}), red},
        {MeshKind::Sphere, Place({2, 1, -2}), magenta}, // across the right edge
        {MeshKind::Box, Place({0, 1.5f, 3}, {3, 3, 0.2f}), {0.6f, 0.8f, 1, 0.4f}, true},
    };
    FrameDraw all = seen;
    for (MeshInstance m : {
             MeshInstance{MeshKind::Box, Place({0, 1, -20}), red},           // behind
             MeshInstance{MeshKind::Cylinder, Place({-40, 1, 5}), blue},     // far to the left
             MeshInstance{MeshKind::Box, Place({0, 40, 5}, {2, 2, 2}), red}, // high above
             MeshInstance{MeshKind::Box, Place({0, 1, 2000}), blue},         // past the far plane
             MeshInstance{MeshKind::Box, Place({30, 1, -5}), blue, true},    // glass to the right
         })
        all.meshes.insert(all.meshes.begin() + 2, m);

    const Image expected = Draw(seen, W, H);
    EXPECT_EQ(renderer->stats().meshInstances, 4);
    const Image drawn = Draw(all, W, H);
    EXPECT_EQ(renderer->stats().meshInstances, 4);
    EXPECT_TRUE(drawn.rgba == expected.rgba) << "the same picture without what is out of view";
    EXPECT_GT(
        drawn.Count(W - 3, 0, W, H, [](Rgb c) { return c.r > 90 && c.b > 90 && c.g * 2 < c.r; }), 0)
        << "the sphere across the edge";
    EXPECT_GT(drawn.Count(0, 0, W, 20, [](Rgb c) { return c.g > c.r + 40; }), 0)
        << "the ground from behind the camera";
}

// The GL gets the shaders without their comments and indentation, line for line.
TEST(ShadersTest, ShipWithoutCommentsOrIndentation) {
    for (std::string_view glsl :
         {kMeshVertex, kMeshFragment, kSkyVertex, kSkyRayVertex, kSkyFragment, kShadowVertex,
          kShadowFragment, kUiVertex, kUiFragment, kOverlayFragment, kSpriteBakeHeader,
          kSpriteLibrary, kSpriteBakeMain}) {
        EXPECT_EQ(glsl.find("//"), std::string_view::npos) << glsl;
        EXPECT_EQ(glsl.find("\n "), std::string_view::npos) << glsl;
    }
    EXPECT_EQ(std::string_view(kMeshFragment),
              "#version 300 es\nprecision mediump float;\nin vec4 vColor;\nout vec4 fragColor;\n"
              "void main() { fragColor = vColor; }\n");
}

TEST(FontTest, LayoutWrapsAndShrinksToItsBox) {
    const Font& font = Font::Embedded();
    ASSERT_GT(font.atlasWidth(), 0);
    const float one = font.Measure("Download", 40);
    EXPECT_GT(one, 100);
    EXPECT_NEAR(font.Measure("Download Download", 40), one * 2 + font.Measure(" ", 40), 1.0f);

    auto top = [](const std::vector<PlacedGlyph>& g) {
        float y = -1e9f;
        for (auto& p : g)
            y = std::max(y, p.max.y);
        return y;
    };
    auto bottom = [](const std::vector<PlacedGlyph>& g) {
        float y = 1e9f;
        for (auto& p : g)
            y = std::min(y, p.min.y);
        return y;
    };
    // Two words that do not fit one line wrap onto two.
    auto wrapped =
        font.Layout("Download Now", {one * 1.2f, 200}, 40, TextAlignH::Center, TextAlignV::Middle);
    EXPECT_GT(top(wrapped) - bottom(wrapped), font.LineHeight(40));
    // One word wider than its box shrinks to fit it.
    auto shrunk = font.Layout("Download", {one * 0.6f, 200}, 40, TextAlignH::Left, TextAlignV::Top);
    ASSERT_FALSE(shrunk.empty());
    EXPECT_LE(shrunk.back().max.x, one * 0.6f + 2);
    // Broken UTF-8 still lays out.
    EXPECT_FALSE(
        font.Layout("ok\xff\xfe", {300, 100}, 30, TextAlignH::Left, TextAlignV::Top).empty());
}

} // namespace
} // namespace ty::test
