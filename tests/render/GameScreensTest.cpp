// Screenshots of the real game scene, checked by pixels: the 3D scene is drawn (not one
// flat colour) and the UI elements sit where the layout puts them.
#include "tests/render/RenderFixture.h"

#include "app/AutoPlayer.h"
#include "backends/gles/SceneWalker.h"
#include "content/GameContent.h"
#include "game/flow/GameController.h"
#include "game/ui/ThrowHint.h"
#include "game/ui/UIManager.h"
#include "platform/Time.h"
#include "platform/camera/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

#include <functional>

namespace ty::test {
namespace {

using namespace gles;

class GameScreenTest : public WorldTest {
  protected:
    static constexpr int W = 1080, H = 1920;

    void SetUp() override {
        std::string why;
        renderer = OffscreenRenderer::Shared(&why);
        if (!renderer) GTEST_SKIP() << "no EGL device for offscreen rendering: " << why;
        world.screen() = {W, H};
        InstallGameContent(world);
        world.LoadSceneNow(0);
    }

    // Steps frames with the built-in winner (or nobody) pressing, until `done` holds.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds, bool autoplay = true) {
        auto player = autoplay ? MakeAutoPlayer(Autoplay::Win) : nullptr;
        PointerPacer& pacer = world.services().Get<PressQueue>().pacer;
        for (int frame = 0; frame < int(maxSeconds * 60); ++frame) {
            if (done()) return true;
            if (player) player->BeforeFrame(world);
            pacer.Release(world.input());
            world.Step(kFrame);
        }
        return done();
    }
    void Press(const std::string& control) {
        ASSERT_TRUE(PressControl(world, control)) << control << " is not shown";
        RunUntil([] { return false; }, 0.5, false);
    }
    UIManager& Ui() { return *GameController::Instance->uIManager; }
    static bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

    Image Shoot() {
        EXPECT_TRUE(renderer->Draw(BuildFrame(world, W, H), W, H));
        return {W, H, renderer->ReadRgba()};
    }
    GameObject* Named(const std::string& name) {
        for (const auto& o : world.objects())
            if (o->name == name && o->activeInHierarchy()) return o.get();
        ADD_FAILURE() << "no active object " << name;
        return nullptr;
    }
    Rect RectOf(const std::string& name) {
        GameObject* g = Named(name);
        auto* rt = g ? g->GetComponent<RectTransform>() : nullptr;
        return rt ? rt->ScreenRect() : Rect{};
    }

    // The element's own colour shows just inside its left edge, halfway up.
    void ExpectImageAt(const Image& img, const std::string& name) {
        GameObject* g = Named(name);
        auto* image = g ? g->GetComponent<ty::Image>() : nullptr;
        ASSERT_NE(image, nullptr) << name;
        const Rect r = RectOf(name);
        const Rgb seen = img.At(int(r.min.x + r.size.x * 0.06f), int(r.center().y));
        const Vector4 c = image->color;
        EXPECT_TRUE(Image::Near(seen, {int(c.r * 255), int(c.g * 255), int(c.b * 255)}, 50))
            << name << " at " << r.min.x << "," << r.min.y << " shows " << seen.r << " " << seen.g
            << " " << seen.b;
    }
    // Bright text pixels inside the label's rect.
    void ExpectTextIn(const Image& img, const std::string& name, int atLeast = 300) {
        const Rect r = RectOf(name);
        const int bright = img.Count(int(r.min.x), int(r.min.y), int(r.max().x), int(r.max().y),
                                     [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; });
        EXPECT_GE(bright, atLeast) << name;
    }
    // At least `atLeast` pixels near `colour` inside the element's rect.
    void ExpectColourIn(const Image& img, const std::string& name, Rgb colour, int atLeast,
                        int tolerance = 40) {
        const Rect r = RectOf(name);
        const int n = img.Count(int(r.min.x), int(r.min.y), int(r.max().x), int(r.max().y),
                                [&](Rgb c) { return Image::Near(c, colour, tolerance); });
        EXPECT_GE(n, atLeast) << name;
    }
    // The screen box around the meshes of an object and its children (their unit shapes).
    Rect ScreenBoundsOf(const std::string& name) {
        Vector2 lo{1e9f}, hi{-1e9f};
        Camera* cam = Camera::main();
        GameObject* root = Named(name);
        if (!cam || !root) return {};
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
            if (!r->isDrawn()) continue;
            const Vector3 half = r->mesh == "cylinder" || r->mesh == "capsule"
                                     ? Vector3{0.5f, 1.0f, 0.5f}
                                     : Vector3{0.5f};
            const Matrix4 m = r->transform()->localToWorldMatrix();
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                    corner & 4 ? half.z : -half.z};
                const Vector3 s = cam->WorldToScreenPoint(Vector3(m * Vector4(local, 1.0f)));
                lo = glm::min(lo, Vector2{s.x, s.y});
                hi = glm::max(hi, Vector2{s.x, s.y});
            }
        }
        return {lo, hi - lo};
    }
    // A filled image shows its colour inside the filled part and not beyond it.
    void ExpectFill(const Image& img, const std::string& name) {
        GameObject* g = Named(name);
        auto* image = g ? g->GetComponent<ty::Image>() : nullptr;
        ASSERT_TRUE(image && image->filled) << name;
        const Rect r = RectOf(name);
        const float f = image->fillAmount();
        const bool vertical = image->fillMethod == ty::Image::FillMethod::Vertical;
        auto at = [&](float along) {
            return vertical ? img.At(int(r.center().x), int(r.min.y + r.size.y * along))
                            : img.At(int(r.min.x + r.size.x * along), int(r.center().y));
        };
        const Vector4 c = image->color;
        const Rgb expected{int(c.r * 255), int(c.g * 255), int(c.b * 255)};
        ASSERT_GT(f, 0.1f) << name;
        EXPECT_TRUE(Image::Near(at(f * 0.5f), expected, 50)) << name << " filled part";
        if (f < 0.85f) {
            EXPECT_FALSE(Image::Near(at((1 + f) * 0.5f), expected, 30))
                << name << " beyond the fill";
        }
    }
    // The 3D scene shows in a band of the screen that the layout leaves free.
    static void ExpectSceneIn(const Image& img, int y0, int y1) {
        EXPECT_GT(img.Colours(0, y0, W, y1), 40) << "the scene between y " << y0 << " and " << y1;
    }

    OffscreenRenderer* renderer = nullptr;
};

TEST_F(GameScreenTest, TitleScreen) {
    RunUntil([] { return false; }, 1.0, false);
    Image img = Shoot();
    ExpectSceneIn(img, 700, 1300);
    ExpectImageAt(img, "TapToStartClicked");
    ExpectTextIn(img, "TapToStartClicked", 2000);
    ExpectTextIn(img, "currentLevelText");
    ExpectTextIn(img, "money", 100);
    // The wordmark: the game's name in gold over its shield, and the gear on its dark disc.
    ExpectColourIn(img, "WordmarkTitle", {255, 204, 38}, 8000);
    ExpectColourIn(img, "EmblemShield", {38, 107, 217}, 300);
    ExpectColourIn(img, "Gear", {247, 247, 255}, 1000, 20);
    // At the top of its pulse (x1.5 about its centre) tap to start stays below the knight.
    const Rect knight = ScreenBoundsOf("Player");
    const Rect tap = RectOf("TapToStartClicked");
    const float top = tap.center().y + tap.size.y * 0.75f;
    EXPECT_LT(top, knight.min.y) << "the pulse reaches the knight";
    EXPECT_GT(knight.size.y, 400) << "the knight fills the title";
}

// Level 1 before the first throw: the hand points at the first obstacle in the lane.
TEST_F(GameScreenTest, RunFrameWithTheHint) {
    RunUntil([] { return false; }, 1.0, false);
    Press("TapToStartClicked");
    auto* hint = Named("throwHint")->GetComponent<ThrowHint>();
    ASSERT_TRUE(RunUntil([&] { return hint->isPointing; }, 30, false));
    RunUntil([] { return false; }, 0.5, false); // faded in
    Image img = Shoot();
    ExpectSceneIn(img, 400, 1400);
    ExpectFill(img, "BrainScale");
    ExpectFill(img, "OpponentBrainScale");
    ExpectTextIn(img, "currentLevelText");
    ExpectTextIn(img, "BrainLabel", 100);
    ExpectColourIn(img, "throwHint", {255, 240, 219}, 1500);
    // The fingertip is on what to tap.
    const Vector3 at = Camera::main()->WorldToScreenPoint(hint->pointedAt);
    const Rect hand = RectOf("throwHint");
    EXPECT_NEAR(at.x, hand.center().x - 10, 40);
    EXPECT_NEAR(at.y, hand.max().y, 60);
}

TEST_F(GameScreenTest, DuelWithTheTapMeter) {
    ASSERT_TRUE(RunUntil([&] { return Shown(Ui().progressHolder); }, 150));
    RunUntil([] { return false; }, 0.3);
    ASSERT_TRUE(Shown(Ui().progressHolder));
    Image img = Shoot();
    ExpectSceneIn(img, 500, 1300);
    ExpectFill(img, "progressImage");
    ExpectImageAt(img, "WinMark");
}

TEST_F(GameScreenTest, WonPanelWithTheWheel) {
    ASSERT_TRUE(RunUntil([&] { return Shown(Ui().gameOverWonPanel); }, 200));
    RunUntil([] { return false; }, 0.3, false); // the panel settles; nobody presses
    Image img = Shoot();
    ExpectImageAt(img, "AddWheelScore");
    ExpectImageAt(img, "AddWheelScoreWithoutAds");
    ExpectTextIn(img, "multipliedStageMoney", 300);
    // The claim says what it does, with a coin beside the amount; the bands say what they give.
    ExpectTextIn(img, "ClaimLabel", 800);
    ExpectColourIn(img, "ClaimCoin", {255, 204, 46}, 800);
    ExpectTextIn(img, "AddWheelScoreWithoutAds", 800);
    for (const char* band : {"Band×2", "Band×3", "Band×5"})
        ExpectTextIn(img, band, 250);
    const Rect wheel = RectOf("luckWheel");
    EXPECT_GT(
        img.Colours(int(wheel.min.x), int(wheel.min.y), int(wheel.max().x), int(wheel.max().y)), 12)
        << "the wheel's sectors";
    // The scene shows, darkened, below the panel: road and grass, not one flat shade.
    EXPECT_GT(img.Colours(0, 0, W, 200), 2);
}

TEST_F(GameScreenTest, LostPanel) {
    auto player = MakeAutoPlayer(Autoplay::Lose);
    PointerPacer& pacer = world.services().Get<PressQueue>().pacer;
    for (int frame = 0; frame < 200 * 60 && !Shown(Ui().gameOverLostPanel); ++frame) {
        player->BeforeFrame(world);
        pacer.Release(world.input());
        world.Step(kFrame);
    }
    ASSERT_TRUE(Shown(Ui().gameOverLostPanel));
    RunUntil([] { return false; }, 0.3, false);
    Image img = Shoot();
    ExpectImageAt(img, "Retry");
    ExpectImageAt(img, "GoToMainMenu");
    ExpectTextIn(img, "Retry", 1500);
    ExpectTextIn(img, "LostHint", 1500);
    ExpectColourIn(img, "LostTitle", {230, 64, 64}, 3000);
}

TEST_F(GameScreenTest, SettingsPanel) {
    RunUntil([] { return false; }, 1.0, false);
    Press("ShowSettingsMenu");
    ASSERT_TRUE(Shown(Ui().settingsPanel));
    Image img = Shoot();
    ExpectImageAt(img, "HideSettingsPanel");
    ExpectImageAt(img, "Share");
    ExpectTextIn(img, "SettingsTitle", 1000);
    const Rect video = RectOf("videoPlayer");
    EXPECT_GT(
        img.Colours(int(video.min.x), int(video.min.y), int(video.max().x), int(video.max().y)), 8)
        << "the promotional clip plays in its rect";
    // The social buttons carry drawn marks, white on their discs.
    for (const char* social :
         {"FacebookSettingClicked", "InstagramSettingClicked", "TwitterSettingClicked"}) {
        ExpectImageAt(img, social);
        ExpectTextIn(img, social, 800);
    }
    // The scene still shows, darkened, beside the panel.
    EXPECT_GT(img.Colours(0, 300, 80, 1700), 5);
}

} // namespace
} // namespace ty::test
