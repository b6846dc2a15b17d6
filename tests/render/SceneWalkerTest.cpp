/*
 * Builds small worlds in code, steps them a few frames and checks what the renderer makes of them,
 * at two levels. Some tests read the frame data from BuildFrame, AppendMeshes or MainCameraView,
 * which needs no graphics device; others draw through the shared offscreen renderer and count or
 * compare pixels, and skip when no device exists. Objects and components must be set up before the
 * first StepFrames, and a frame is built after it, since the tests rely on stepping to bring
 * layout, animation and services up to date. Rects come back in 540x960 world pixels while
 * pictures are 1080x1920, so pixel checks double every rect coordinate.
 */
#include "tests/render/RenderFixture.h"

#include "backends/gles/Png.h"
#include "backends/gles/Poses.h"
#include "backends/gles/SceneWalker.h"
#include "backends/gles/Screenshot.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/FeedbackSystem.h"
#include "platform/services/PostProcessVolume.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/support/WorldFixture.h"

#include <filesystem>
#include <fstream>

namespace ty::test {
namespace {

using namespace gles;

// A world on a half-size phone screen with one canvas (scale 0.5), drawn at full size.
class WalkerTest : public WorldTest {
  protected:
    // The screen size is set before the canvas exists. Each test starts with this one object in
    // the world, which matters wherever objects are counted.
    WalkerTest() {
        world.screen() = {540, 960};
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Position and size are in canvas units. At scale 0.5 a width of 300 is 150 world pixels, and
    // 300 again in the picture.
    RectTransform* AddRect(const std::string& name, Vector2 pos, Vector2 size) {
        auto* rt = world.CreateObject(name, canvas->transform())->AddComponent<RectTransform>();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }
    // Draws at 1080x1920; skips the test when there is no EGL device.
    bool Shoot(Image& out) {
        // A false return means just one thing, no renderer; the reason in why is dropped. A failed
        // Draw is recorded as a test failure and the pixels are still read, so it can't pass for a
        // skip.
        std::string why;
        auto* r = OffscreenRenderer::Shared(&why);
        if (!r) return false;
        EXPECT_TRUE(r->Draw(BuildFrame(world, 1080, 1920), 1080, 1920));
        out = {1080, 1920, r->ReadRgba()};
        return true;
    }
    GameObject* canvas = nullptr;
};

// This is a macro because GTEST_SKIP returns from the function it stands in: inside a helper it
// would leave the helper and the test would run on. It also declares the picture in the caller's
// scope, so a second shot in the same test needs another name.
#define SHOOT_OR_SKIP(img)                                                                         \
    Image img;                                                                                     \
    if (!Shoot(img)) GTEST_SKIP() << "no EGL device for offscreen rendering"

TEST_F(WalkerTest, UiImageLandsWhereItsRectSays) {
    auto* rt = AddRect("Panel", {-200, 300}, {300, 160});
    // ty::Image is the UI component; plain Image in these tests is the pixel buffer.
    rt->gameObject()->AddComponent<ty::Image>()->color = {1, 0, 0, 1};
    StepFrames(1);
    const Rect r = rt->ScreenRect(); // in the world's 540x960 pixels
    SHOOT_OR_SKIP(img);
    auto red = [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    const int x0 = int(r.min.x * 2), y0 = int(r.min.y * 2);
    const int x1 = int(r.max().x * 2), y1 = int(r.max().y * 2);
    // The rect is shrunk by 2 pixels on each side so that rounding and blended edges don't count.
    // Inside that, every pixel must be red: for 300x160 that is 296 * 156 = 46176.
    EXPECT_EQ(img.Count(x0 + 2, y0 + 2, x1 - 2, y1 - 2, red), (x1 - x0 - 4) * (y1 - y0 - 4));
    // The full-width bands above and below must hold no red, which catches a picture drawn upside
    // down or a rect that is too tall.
    EXPECT_EQ(img.Count(0, 0, 1080, y0 - 2, red), 0);
    EXPECT_EQ(img.Count(0, y1 + 2, 1080, 1920, red), 0);
}

TEST_F(WalkerTest, LabelTextIsDrawnInItsRect) {
    auto* rt = AddRect("Label", {0, -400}, {800, 120});
    auto* text = rt->gameObject()->AddComponent<ty::Text>();
    // No colour is set, so the white test below relies on the component's default.
    text->SetText("Tap to start");
    text->fontSize = 96;
    StepFrames(1);
    const Rect r = rt->ScreenRect();
    SHOOT_OR_SKIP(img);
    auto white = [](Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; };
    const int inside = img.Count(int(r.min.x * 2), int(r.min.y * 2), int(r.max().x * 2),
                                 int(r.max().y * 2), white);
    // The rect covers 800 * 120 = 96000 pixels, so 2000 is about 2 percent: enough to prove that
    // glyphs were drawn without tying the test to a font's exact shapes.
    EXPECT_GT(inside, 2000);
    EXPECT_EQ(img.Count(0, int(r.max().y * 2) + 4, 1080, 1920, white), 0);
}

TEST_F(WalkerTest, VideoPlayerRectShowsAMovingClip) {
    auto* rt = AddRect("Video", {0, 0}, {600, 340});
    auto* video = rt->gameObject()->AddComponent<VideoPlayer>();
    video->clip = "promo_joust";
    // Nothing tells the player to start; stepping the world alone has to get the clip going.
    StepFrames(1);
    const Rect r = rt->ScreenRect();
    const int x0 = int(r.min.x * 2), y0 = int(r.min.y * 2);
    const int x1 = int(r.max().x * 2), y1 = int(r.max().y * 2);
    SHOOT_OR_SKIP(first);
    StepSeconds(0.5);
    SHOOT_OR_SKIP(later);
    EXPECT_GT(first.Colours(x0, y0, x1, y1), 4) << "a picture, not a flat rect";
    int changed = 0;
    // Every fourth pixel each way is compared, about 150 * 85 = 12750 samples. A sample counts as
    // changed when it falls outside a tolerance of 10, so slight noise isn't taken for motion.
    for (int y = y0; y < y1; y += 4)
        for (int x = x0; x < x1; x += 4)
            changed += Image::Near(first.At(x, y), later.At(x, y), 10) ? 0 : 1;
    EXPECT_GT(changed, 50) << "the clip moves";
    // A point 20 pixels outside the rect's corner must stay the same, which ties the change to the
    // clip and not to the whole picture.
    EXPECT_TRUE(Image::Near(first.At(x0 - 20, y0 - 20), later.At(x0 - 20, y0 - 20), 2));
}

TEST_F(WalkerTest, FlashAndVignetteComeFromTheirServices) {
    auto* volume = world.CreateObject("Volume")->AddComponent<PostProcessVolume>();
    volume->vignetteIntensity = 2.0f; // read clamped
    volume->vignetteColor = {1, 0, 0};
    world.System<FeedbackSystem>().Add(ScreenFlash{.color = {0, 0, 1, 1}, .duration = 1});
    StepFrames(1);
    // The frame is inspected as data and never drawn, so this test runs without a graphics device.
    FrameDraw f = BuildFrame(world, 1080, 1920);
    EXPECT_FLOAT_EQ(f.vignette, 1.0f);
    EXPECT_EQ(f.vignetteColor, Vector3(1, 0, 0));
    // One frame into a one-second flash the alpha need only be above zero, which leaves the fade
    // curve open. Blue must stay near full, so fading may not darken the colour itself.
    EXPECT_GT(f.flash.a, 0.0f);
    EXPECT_GT(f.flash.b, 0.9f);
}

TEST_F(WalkerTest, RenderersDrawTheirFirstSlotAndHiddenOnesNothing) {
    auto* a = world.CreateObject("A")->AddComponent<MeshRenderer>();
    a->mesh = "sphere";
    // The two slots differ in colour, alpha and transparency, so the checks on meshes[0] show
    // which slot was used.
    a->materials = {MakeMaterial("mat_Glass", {0.5f, 0.8f, 1, 0.4f}, true),
                    MakeMaterial("mat_Other", {1, 0, 0, 1})};
    auto* b = world.CreateObject("B")->AddComponent<MeshRenderer>();
    b->mesh = "box";
    b->visible = false;
    auto* c = world.CreateObject("C")->AddComponent<MeshRenderer>();
    c->mesh = "no such mesh";
    StepFrames(1);
    FrameDraw f;
    AppendMeshes(world, f);
    // Three renderers give two entries: B is hidden and takes no place, so C moves up to index 1.
    ASSERT_EQ(f.meshes.size(), 2u);
    EXPECT_EQ(f.meshes[0].mesh, MeshKind::Sphere);
    EXPECT_TRUE(f.meshes[0].transparent);
    EXPECT_FLOAT_EQ(f.meshes[0].color.a, 0.4f);
    EXPECT_EQ(f.meshes[1].mesh, MeshKind::Box) << "unknown meshes draw as boxes";
    EXPECT_EQ(f.meshes[1].color, Vector4(1.0f)) << "no slots: white";
}

// A controller with a lasting switch and a one-time trigger. Run starts while isRunning is true,
// and Die can interrupt any state. No transition leaves Run except Die, and none leaves Die, which
// doesn't loop and so stays at its end. The state names matter, because PoseKindOf picks poses by
// name.
std::shared_ptr<AnimatorController> HorseController() {
    return std::make_shared<AnimatorController>(AnimatorController{
        .parameters = {AnimatorParameter::Bool("isRunning"), AnimatorParameter::Trigger("Die")},
        .states = {{.name = "Idle"},
                   {.name = "Run", .length = 0.6f},
                   {.name = "Die", .length = 1.2f, .loop = false}},
        .transitions = {{.from = "Idle",
                         .to = "Run",
                         .conditions = {AnimatorCondition::BoolIs("isRunning", true)}},
                        {.from = kAnyState,
                         .to = "Die",
                         .conditions = {AnimatorCondition::Trigger("Die")}}},
    });
}

TEST_F(WalkerTest, HorsePosesFollowItsAnimatorAndCastABlobShadow) {
    GameObject* horse = world.CreateObject("Horse");
    horse->transform()->SetLocalPosition({2, 0, 10});
    auto* anim = horse->AddComponent<Animator>();
    anim->controller = HorseController();
    GameObject* body = world.CreateObject("Body", horse->transform());
    body->transform()->SetLocalPosition({0, 1.2f, 0});
    body->transform()->SetLocalScale({0.8f, 0.8f, 2.0f});
    body->AddComponent<MeshRenderer>()->mesh = "box";
    // The leg is a bare pivot without a mesh. The hoof hangs 0.4 below it, so turning the leg
    // moves the hoof; with no offset it would turn on the spot and the swing check would see
    // nothing. At rest the hoof's centre is at 0.8 - 0.4 = 0.4 above the ground.
    GameObject* leg = world.CreateObject("FrontLeg", horse->transform());
    leg->transform()->SetLocalPosition({0.3f, 0.8f, 0.8f});
    GameObject* hoof = world.CreateObject("Hoof", leg->transform());
    hoof->transform()->SetLocalPosition({0, -0.4f, 0});
    hoof->transform()->SetLocalScale({0.2f, 0.8f, 0.2f});
    hoof->AddComponent<MeshRenderer>()->mesh = "box";
    StepFrames(1);

    // Collects a fresh frame on each call. Entries follow creation order, so index 0 is the body
    // and index 1 the hoof.
    auto meshes = [&] {
        FrameDraw f;
        AppendMeshes(world, f);
        return f;
    };
    FrameDraw idle = meshes();
    ASSERT_EQ(idle.shadows.size(), 1u);
    EXPECT_NEAR(idle.shadows[0].center.y, 0.0f, 1e-3f) << "on the ground under the hooves";
    EXPECT_NEAR(idle.shadows[0].center.z, 10.0f, 0.5f);

    anim->SetBool("isRunning", true);
    std::vector<float> legAngles, heights;
    // Twelve samples three frames apart span 36 frames, or 0.6 s at 60 frames a second. That is
    // the length of Run, so the samples cover about one whole stride and catch both its high and
    // low points.
    for (int i = 0; i < 12; ++i) {
        StepFrames(3);
        FrameDraw f = meshes();
        // Column 3 of a model matrix is its translation, so this is the body's world height.
        heights.push_back(f.meshes[0].model[3].y);
        legAngles.push_back(f.meshes[1].model[3].z); // the hoof swings forward and back
    }
    auto spread = [](const std::vector<float>& v) {
        auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return *hi - *lo;
    };
    EXPECT_GT(spread(heights), 0.05f) << "the gallop bobs";
    EXPECT_GT(spread(legAngles), 0.1f) << "the legs swing";

    anim->SetTrigger("Die");
    // Two seconds outlast the 1.2 s of Die, so the pose is read after the fall has finished.
    StepSeconds(2);
    FrameDraw fallen = meshes();
    // Fallen on its side: the body's up axis lies near the ground plane.
    const Vector3 up = glm::normalize(Vector3(fallen.meshes[0].model[1]));
    EXPECT_LT(std::abs(up.y), 0.3f);
    anim->SetEnabled(false); // a disabled animator holds its last pose
    StepFrames(2);
    EXPECT_LT(std::abs(glm::normalize(Vector3(meshes().meshes[0].model[1])).y), 0.3f);
    // The five are the fixture's canvas, the horse, the body, the leg and the hoof. Poses go into
    // the frame's matrices and not into the transforms, which is why the body's own rotation is
    // still identity after the fall.
    EXPECT_EQ(world.objects().size(), 5u) << "drawing changes nothing in the scene";
    EXPECT_EQ(body->transform()->localRotation(), kIdentity);
}

TEST(PoseTest, StatesMapToPoses) {
    EXPECT_EQ(PoseKindOf("Run"), PoseKind::Gallop);
    EXPECT_EQ(PoseKindOf("Gallop"), PoseKind::Gallop);
    EXPECT_EQ(PoseKindOf("Die"), PoseKind::Fall);
    EXPECT_EQ(PoseKindOf("Attack"), PoseKind::Attack);
    EXPECT_EQ(PoseKindOf("React"), PoseKind::React);
    EXPECT_EQ(PoseKindOf("Win"), PoseKind::Win);
    EXPECT_EQ(PoseKindOf("Idle"), PoseKind::Idle);
    // One-shots return to rest at their end.
    for (PoseKind k : {PoseKind::Attack, PoseKind::React}) {
        Matrix4 end = MakePose(k, 1.0f, 0).body;
        EXPECT_NEAR(end[3].z, 0.0f, 1e-4f);
        // The sample at 0.3 proves that the pose moves at all; one that never moved would pass the
        // end check. The absolute value leaves the direction open.
        EXPECT_GT(std::abs(MakePose(k, 0.3f, 0).body[3].z), 0.1f);
    }
}

TEST_F(WalkerTest, ScreenshotWritesAPngOrSaysWhy) {
    AddRect("Panel", {0, 0}, {200, 200})->gameObject()->AddComponent<ty::Image>();
    StepFrames(1);
    const std::string path = std::string(TY_BINARY_DIR) + "/walker-shot.png";
    // A picture left by an earlier run would satisfy the checks below even if nothing were written
    // now.
    std::filesystem::remove(path);
    std::string why;
    if (!OffscreenRenderer::Shared(&why)) {
        // Without a device the call must report failure rather than claim a picture.
        EXPECT_FALSE(RenderScreenshot(world, path, 1080, 1920, &why));
        GTEST_SKIP() << "no EGL device: " << why;
    }
    ASSERT_TRUE(RenderScreenshot(world, path, 1080, 1920, &why)) << why;
    std::ifstream file(path, std::ios::binary);
    char magic[8] = {};
    file.read(magic, 8);
    // A PNG file starts with an eight-byte signature whose bytes 1 to 3 spell the format's name,
    // so the first byte is stepped over.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    EXPECT_FALSE(RenderScreenshot(world, "/no/such/folder/x.png", 1080, 1920, &why));
    // The reason has to name the path that couldn't be written.
    EXPECT_NE(why.find("/no/such/folder/x.png"), std::string::npos);
    // The path is good here, so the zero width alone must cause the failure.
    EXPECT_FALSE(RenderScreenshot(world, path, 0, 1920, &why));
}

} // namespace
} // namespace ty::test

namespace ty::test {
namespace {

// The main camera looks down the road; what is to its right shows on the right.
TEST_F(WalkerTest, MainCameraShowsTheSceneTheRightWayRound) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // The boxes stand at z = 4, ten units ahead, and at the camera's own height of 2, so all three
    // centres fall on the middle row, 960. With a vertical view of 60 degrees, 2.5 units to the
    // side land 2.5 / 10 * 960 / tan(30) = 416 pixels from the centre, close to the 410 sampled
    // below.
    cam->transform()->SetLocalPosition({0, 2, -6});
    cam->AddComponent<Camera>();
    auto add = [&](const char* name, Vector3 at, Vector4 color) {
        GameObject* go = world.CreateObject(name);
        go->transform()->SetLocalPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = "box";
        r->materials = {MakeMaterial(name, color)};
    };
    add("Right", {2.5f, 2, 4}, {1, 0, 0, 1});
    add("Left", {-2.5f, 2, 4}, {0, 0, 1, 1});
    add("Ahead", {0, 2, 4}, {0, 1, 0, 1});
    StepFrames(1);
    SHOOT_OR_SKIP(img);
    const Rgb middle = img.At(540, 960), right = img.At(540 + 410, 960),
              left = img.At(540 - 410, 960);
    // Channels are compared with each other and not with fixed values, because shading may change
    // how bright a box is.
    EXPECT_GT(middle.g, middle.r + 50);
    EXPECT_GT(right.r, right.b + 50) << "+x is to the right";
    EXPECT_GT(left.b, left.r + 50);
    EXPECT_GT(img.Colours(0, 0, 1080, 1920), 10) << "the scene is drawn, not one flat colour";
}

TEST_F(WalkerTest, CameraShakeMovesTheViewNotTheCamera) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->AddComponent<Camera>();
    StepFrames(1);
    SceneView still;
    // 0.5625 is 1080 / 1920, the shape of the other tests' pictures. The camera has no tag in this
    // test and must still be found.
    ASSERT_TRUE(MainCameraView(world, 0.5625f, still));
    world.System<CameraBrain>().Shake(0.5f, 1.0f);
    // Three frames are about 0.05 s, early enough for the shake to be running.
    StepFrames(3);
    SceneView shaken;
    ASSERT_TRUE(MainCameraView(world, 0.5625f, shaken));
    EXPECT_GT(glm::length(shaken.cameraPosition - still.cameraPosition), 1e-4f);
    // The camera was never placed, so it must still be at the origin. A shake written into the
    // transform would leave an offset behind for other code to read.
    EXPECT_EQ(cam->transform()->position(), Vector3(0.0f));
}

} // namespace
} // namespace ty::test
