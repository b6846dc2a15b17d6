// A kept renderer listing, patched from the world's shape notes, is the listing a read of
// every object gives, and what it draws is what a fresh walk draws.
#include "app/AutoPlayer.h"
#include "backends/gles/MeshWalker.h"
#include "content/GameContent.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/PostProcessVolume.h"
#include "tests/support/WorldFixture.h"

#include <cstring>
#include <functional>
#include <optional>

namespace ty::test {
namespace {

using namespace gles;

class RendererListingTest : public WorldTest {
  protected:
    // The listing, and the instances the kept walker holds against a fresh one's.
    void ExpectAsFresh(const std::string& after) {
        kept.Update(world, meshes, shadows);
        EXPECT_EQ(kept.ListingDifference(world), "") << "after " << after;
        FrameDraw fresh;
        MeshWalker().Append(world, fresh);
        ASSERT_EQ(meshes.size(), fresh.meshes.size()) << "after " << after;
        for (size_t i = 0; i < meshes.size(); ++i)
            EXPECT_TRUE(meshes[i].mesh == fresh.meshes[i].mesh &&
                        std::memcmp(&meshes[i].model, &fresh.meshes[i].model, sizeof(Matrix4)) == 0)
                << "mesh " << i << " after " << after;
    }
    GameObject* Drawn(const char* name, Transform* parent = nullptr) {
        GameObject* go = world.CreateObject(name, parent);
        go->AddComponent<MeshRenderer>()->mesh = "box";
        go->transform()->SetLocalPosition({float(world.objects().size()), 0, 1});
        return go;
    }
    MeshWalker kept;
    std::vector<MeshInstance> meshes;
    std::vector<BlobShadow> shadows;
};

TEST_F(RendererListingTest, FollowsEveryKindOfChangeInCreationOrder) {
    GameObject* a = Drawn("A");
    GameObject* b = Drawn("B", a->transform());
    GameObject* c = Drawn("C");
    GameObject* rider = world.CreateObject("Rider");
    rider->AddComponent<Animator>();
    GameObject* d = Drawn("D", rider->transform());
    GameObject* fresh = nullptr;
    StepFrames(1);
    ExpectAsFresh("the first frame");
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a renderer made on a new object", [&] { fresh = Drawn("E"); }},
        {"a second renderer on an old object",
         [&] { a->AddComponent<MeshRenderer>()->mesh = "sphere"; }},
        {"a renderer's destroy asked for", [&] { world.Destroy(b->GetComponent<MeshRenderer>()); }},
        {"a renderer disabled", [&] { c->GetComponent<MeshRenderer>()->SetEnabled(false); }},
        {"and enabled", [&] { c->GetComponent<MeshRenderer>()->SetEnabled(true); }},
        {"an object deactivated", [&] { a->SetActive(false); }},
        {"and activated", [&] { a->SetActive(true); }},
        {"an object moved under the animator",
         [&] { c->transform()->SetParent(rider->transform(), false); }},
        {"a subtree moved under it", [&] { a->transform()->SetParent(d->transform(), true); }},
        {"and out to the root", [&] { a->transform()->SetParent(nullptr, true); }},
        {"an object with children destroyed", [&] { world.Destroy(a); }},
        {"one made and destroyed in one frame", [&] { world.Destroy(Drawn("Brief")); }},
        {"a volume added", [&] { fresh->AddComponent<PostProcessVolume>(); }},
        {"the animator removed", [&] { world.Destroy(rider->GetComponent<Animator>()); }},
        {"an animator added to an old object", [&] { c->AddComponent<Animator>(); }},
        {"many made at once",
         [&] {
             for (int i = 0; i < 1500; ++i)
                 Drawn("Crowd", fresh->transform());
         }},
        {"and destroyed", [&] { world.Destroy(fresh); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // Asked for but not done: what a walk between the two sees.
        ExpectAsFresh(std::string(what) + ", before the frame ends");
        StepFrames(1);
        ExpectAsFresh(what);
    }
}

// The game's own scene through a won level: every frame's listing as a whole one.
// A kept walker holds its renderers by address while they are listed; a world made where the
// listed one was, at the same shape count, must not be read as that one.
TEST(RendererRelistingTest, ListsAfreshAWorldMadeWhereTheListedOneWas) {
    std::optional<World> world(std::in_place);
    auto drawn = [&](const char* mesh) {
        world->CreateObject(mesh)->AddComponent<MeshRenderer>()->mesh = mesh;
    };
    for (int i = 0; i < 3; ++i)
        drawn("box");
    MeshWalker kept;
    std::vector<MeshInstance> meshes;
    std::vector<BlobShadow> shadows;
    kept.Update(*world, meshes, shadows);
    ASSERT_EQ(meshes.size(), 3u);
    const uint64_t shape = world->structureVersion();
    const World* where = &*world;
    world.reset();
    world.emplace();
    ASSERT_EQ(&*world, where);
    drawn("sphere");
    ASSERT_LE(world->structureVersion(), shape);
    while (world->structureVersion() < shape)
        world->StructureChanged();
    kept.Update(*world, meshes, shadows);
    EXPECT_EQ(kept.ListingDifference(*world), "");
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].mesh, MeshKind::Sphere);
}

TEST_F(RendererListingTest, FollowsTheGameFrameByFrame) {
    world.screen() = {540, 960};
    InstallGameContent(world);
    world.LoadSceneNow(0);
    auto player = MakeAutoPlayer(Autoplay::Win);
    PointerPacer& pacer = world.services().Get<PressQueue>().pacer;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        player->BeforeFrame(world);
        pacer.Release(world.input());
        world.Step(kFrame);
        kept.Update(world, meshes, shadows);
        ASSERT_EQ(kept.ListingDifference(world), "") << "frame " << frame;
    }
}

} // namespace
} // namespace ty::test
