// A SceneWalker kept from frame to frame draws what a fresh walk of the same world draws,
// however the scene moved or changed shape in between.
#include "app/AutoPlayer.h"
#include "backends/gles/SceneWalker.h"
#include "content/GameContent.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/PostProcessVolume.h"
#include "tests/support/WorldFixture.h"

#include <cstring>
#include <functional>
#include <sstream>

namespace ty::test {
namespace {

using namespace gles;

// Empty when the two lists draw the same, bit for bit, else what differs first. A fresh walk
// multiplies its world matrices as a kept one does (from the root down), and what a kept
// walker keeps is what it would make again.
std::string Difference(const FrameDraw& kept, const FrameDraw& fresh) {
    std::ostringstream why;
    // Counts come first because the loop below uses the kept list's size to index both lists.
    if (kept.meshes.size() != fresh.meshes.size()) {
        why << kept.meshes.size() << " meshes, not " << fresh.meshes.size();
        return why.str();
    }
    for (size_t i = 0; i < kept.meshes.size(); ++i) {
        const MeshInstance &a = kept.meshes[i], &b = fresh.meshes[i];
        // The largest gap between matching matrix columns, used only in the message. The verdict
        // comes from memcmp, so a 0 against a -0 fails while reporting "off by 0".
        float off = 0;
        for (int c = 0; c < 4; ++c)
            off = std::max(off, glm::length(a.model[c] - b.model[c]));
        if (a.mesh != b.mesh || a.color != b.color || a.transparent != b.transparent ||
            std::memcmp(&a.model, &b.model, sizeof a.model) != 0) {
            why << "mesh " << i << " differs (model off by " << off << ")";
            return why.str();
        }
    }
    if (kept.shadows.size() != fresh.shadows.size()) return "shadow count differs";
    // Comparing whole structs as bytes needs BlobShadow to have no padding, since padding bytes
    // may differ between equal shadows.
    for (size_t i = 0; i < kept.shadows.size(); ++i)
        if (std::memcmp(&kept.shadows[i], &fresh.shadows[i], sizeof(BlobShadow)) != 0)
            return "shadow " + std::to_string(i) + " differs";
    // The vignette and drawScene are not compared here; the tests below check those themselves.
    if (kept.ui != fresh.ui) return "the UI differs";
    return {};
}

class KeptWalkerTest : public WorldTest {
  protected:
    // Failures are EXPECTs, so one mismatch does not stop the remaining changes from being tried.
    // Both walks get the same screen size, which leaves the walker's kept state as the only thing
    // that can make them differ.
    void ExpectSameAsFresh(const std::string& after) {
        const FrameDraw fresh = BuildFrame(world, 540, 960);
        EXPECT_EQ(Difference(walker.Walk(world, 540, 960), fresh), "") << "after " << after;
    }
    // One walker lives through the whole test, because what it carries over from earlier walks is
    // what is being tested. A new one per comparison would only set a fresh walk against another.
    SceneWalker walker;
};

// Builds a small scene by hand, then applies a list of changes one after another, comparing after
// each. The scene has a renderer two levels under an animator, one with a drawn child, and one
// below two objects that draw nothing.
TEST_F(KeptWalkerTest, FollowsMovesAndChangesOfShape) {
    GameObject* camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetLocalPosition({0, 5, -10});
    camera->AddComponent<Camera>();
    GameObject* rider = world.CreateObject("Rider");
    auto* anim = rider->AddComponent<Animator>();
    anim->controller = std::make_shared<AnimatorController>(AnimatorController{
        .parameters = {AnimatorParameter::Bool("isRunning", true)},
        .states = {{.name = "Run", .length = 0.6f}},
    });
    GameObject* leg = world.CreateObject("HindLeg", rider->transform());
    leg->transform()->SetLocalPosition({0.3f, 0.8f, -0.8f});
    GameObject* hoof = world.CreateObject("Hoof", leg->transform());
    hoof->transform()->SetLocalPosition({0, -0.4f, 0});
    hoof->AddComponent<MeshRenderer>()->mesh = "box";
    // The post is drawn itself and has a drawn child, so moving it must also move the instance of
    // a sign nobody touched.
    GameObject* post = world.CreateObject("Post");
    post->transform()->SetLocalPosition({4, 0, 20});
    auto* postRenderer = post->AddComponent<MeshRenderer>();
    postRenderer->mesh = "cylinder";
    GameObject* sign = world.CreateObject("Sign", post->transform());
    sign->transform()->SetLocalPosition({0, 2, 0});
    sign->AddComponent<MeshRenderer>()->mesh = "quad";
    // A still chain with a renderer only at its end.
    GameObject* gate = world.CreateObject("Gate");
    // Gate and bar have no renderer, so a change to either can show only through the knob.
    GameObject* bar = world.CreateObject("Bar", gate->transform());
    GameObject* knob = world.CreateObject("Knob", bar->transform());
    knob->transform()->SetLocalPosition({1, 1, 12});
    knob->AddComponent<MeshRenderer>()->mesh = "sphere";
    StepFrames(1);
    // The four are hoof, post, sign and knob. Without this check two empty lists would pass as
    // equal. It is also the walker's first walk, so the comparison after it is of a second walk
    // with nothing changed in between.
    ASSERT_EQ(walker.Walk(world, 540, 960).meshes.size(), 4u);
    ExpectSameAsFresh("the first frame");

    // The order matters, as changes build on earlier ones: writing slot 0 needs the list that the
    // material swap made, the second recolouring needs the Environment the first one created, and
    // what is destroyed at the end is used by the entries before it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a frame of gallop", [] {}},
        {"the parent moving",
         [&] {
             // The post goes from x = 4 to -4. The sign's local position stays {0, 2, 0}, yet its
             // place in the world must go from {4, 2, 20} to {-4, 2, 20}.
             post->transform()->Translate({-8, 0, 0});
         }},
        {"a child turning",
         [&] {
             sign->transform()->SetLocalRotation(EulerDegrees({0, 30, 0}));
         }},
        {"a move to a new parent with the same local values",
         [&] { sign->transform()->SetParent(rider->transform(), false); }},
        {"and out from under the animator, keeping its place",
         [&] { sign->transform()->SetParent(post->transform(), true); }},
        {"a renderer hidden", [&] { postRenderer->visible = false; }},
        {"an object switched off", [&] { leg->SetActive(false); }},
        {"it switched on again", [&] { leg->SetActive(true); }},
        {"a posed part hidden", [&] { hoof->GetComponent<MeshRenderer>()->visible = false; }},
        {"and shown again", [&] { hoof->GetComponent<MeshRenderer>()->visible = true; }},
        {"a material swapped",
         [&] {
             // The post is still hidden here, so the new material cannot show until the renderer
             // is shown again; a change made while hidden must not be lost.
             postRenderer->materials = {MakeMaterial("mat_Red", {1, 0, 0, 1})};
         }},
        {"a grandchild moving alone",
         [&] {
             // The knob goes from {1, 1, 12} to {1, 1.1, 12} with nothing above it moving. The
             // next entry moves only the gate, two levels up, and must bring the knob to {1.5,
             // 1.1, 12}.
             knob->transform()->Translate({0, 0.1f, 0});
         }},
        {"its grandparent moving",
         [&] {
             gate->transform()->Translate({0.5f, 0, 0});
         }},
        {"its parent switched off", [&] { bar->SetActive(false); }},
        {"and on again", [&] { bar->SetActive(true); }},
        {"a renderer shown again", [&] { postRenderer->visible = true; }},
        {"a slot written in place",
         [&] {
             // Only the element is assigned, not the list, so the walker must learn of it although
             // the slot count and the list stay as they were.
             postRenderer->materials[0] = MakeMaterial("mat_Blue", {0, 0, 1, 1});
         }},
        {"the mesh renamed", [&] { postRenderer->mesh = "sphere"; }},
        {"the scene's looks recolouring it",
         [&] {
             // Nothing on the post is written: the new colour is tied to it only by its material's
             // name.
             world.CreateObject("Sky")->AddComponent<Environment>()->recolour["mat_Blue"] = {0, 1,
                                                                                             0};
         }},
        {"the looks changed again",
         [&] {
             // Edits an entry of the existing Environment, so no object or component comes or goes
             // to hint at the change.
             Environment::Of(world)->recolour["mat_Blue"] = {1, 1, 0};
         }},
        {"the animator removed", [&] { world.Destroy(anim); }},
        {"an object destroyed", [&] { world.Destroy(post); }},
        {"a new object in a freed slot",
         [&] { world.CreateObject("Late")->AddComponent<MeshRenderer>()->mesh = "sphere"; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // The step lets a requested destroy finish before the comparison. It also advances the
        // animator while there is one, so other changes are tried together with a moving pose.
        StepFrames(1);
        ExpectSameAsFresh(what);
    }
}

// The game's own scene through a won level's first minute: riding, throwing, pick-ups taken
// and objects spawned and destroyed.
TEST_F(KeptWalkerTest, DrawsTheGameAsAFreshWalkDoes) {
    // Matches the size given to the walks below.
    world.screen() = {540, 960};
    InstallGameContent(world);
    world.LoadSceneNow(0);
    auto player = MakeAutoPlayer(Autoplay::Win);
    PointerPacer& pacer = world.services().Get<PressQueue>().pacer;
    int compared = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // The player acts first, then the pacer releases into the world's input, and the step
        // comes last so that it runs with that input in place.
        player->BeforeFrame(world);
        pacer.Release(world.input());
        world.Step(kFrame);
        // Every frame walks the kept walker; a fresh walk to compare with every fourth.
        const FrameDraw& kept = walker.Walk(world, 540, 960);
        if (frame % 4) continue;
        // Difference does not look at drawScene, so a frame that left the scene out has to be
        // caught here.
        ASSERT_TRUE(kept.drawScene);
        const std::string difference = Difference(kept, BuildFrame(world, 540, 960));
        ASSERT_EQ(difference, "") << "frame " << frame;
        ++compared;
    }
    // Frames 0, 4, 8 and so on up to 3596 are compared: 3600 / 4 = 900.
    EXPECT_EQ(compared, 900);
}

// The vignette is the first active volume's in creation order, as a look through every
// object finds it, also while a destroy is asked for but not yet done.
TEST_F(KeptWalkerTest, VignetteComesFromTheFirstActiveVolume) {
    GameObject* camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    auto volumeOn = [&](const char* name, float intensity) {
        GameObject* go = world.CreateObject(name);
        go->AddComponent<PostProcessVolume>()->vignetteIntensity = intensity;
        return go;
    };
    GameObject* a = volumeOn("A", 0.3f);
    GameObject* b = volumeOn("B", 0.6f);
    // Stays null until the "a later volume" step fills it. The steps capture it by reference, so
    // the last one sees the object made by then.
    GameObject* c = nullptr;
    // Steps add up. C's 0.9 does not win while B's 0.6 is active, which shows that the earliest
    // volume counts and not the strongest or newest; with none active the vignette is 0.
    const struct {
        const char* change;
        std::function<void()> apply;
        float vignette;
    } steps[] = {
        {"two volumes", [] {}, 0.3f},
        {"the first one's object switched off", [&] { a->SetActive(false); }, 0.6f},
        {"and on", [&] { a->SetActive(true); }, 0.3f},
        {"the first one's destroy asked for",
         [&] { world.Destroy(a->GetComponent<PostProcessVolume>()); }, 0.6f},
        {"a later volume", [&] { c = volumeOn("C", 0.9f); }, 0.6f},
        {"the second one's object going", [&] { world.Destroy(b); }, 0.9f},
        {"the last one switched off", [&] { c->SetActive(false); }, 0.0f},
    };
    StepFrames(1);
    for (const auto& step : steps) {
        step.apply();
        // Checked twice: at once, while a destroy is still pending, and again after a frame has
        // carried it out. The answer must be the same both times.
        EXPECT_FLOAT_EQ(walker.Walk(world, 540, 960).vignette, step.vignette) << step.change;
        StepFrames(1);
        EXPECT_FLOAT_EQ(walker.Walk(world, 540, 960).vignette, step.vignette)
            << step.change << ", a frame later";
    }
}

} // namespace
} // namespace ty::test
