#include "platform/render/MeshRenderer.h"
#include "game/ChildOrder.h"
#include "platform/GameObject.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

namespace ty::test {
namespace {

using ::testing::ElementsAre;

using MeshRendererTest = WorldTest;

TEST_F(MeshRendererTest, GreyingOutSwapsTheFirstFiveSlotsOnly) {
    MaterialRef skin = MakeMaterial("mat_Skin", {0.9f, 0.7f, 0.5f, 1});
    MaterialRef armour = MakeMaterial("mat_Armour", {0.2f, 0.3f, 0.9f, 1});
    MaterialRef gray = MakeMaterial("mat_Gray", {0.5f, 0.5f, 0.5f, 1});
    GameObject* ragdoll = world.CreateObject("Ragdoll");
    world.CreateObject("Mesh", ragdoll->transform())
        ->AddComponent<SkinnedMeshRenderer>()
        ->materials = {skin, armour, skin, armour, skin, armour};

    // As the game does it: find the renderer by type, copy the list, write it back.
    auto* r = ragdoll->transform()
                  ->GetChild(childorder::ragdoll::kMesh)
                  ->gameObject()
                  ->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(r, nullptr);
    auto mats = r->materials;
    for (int i = 0; i < 5; ++i)
        mats[static_cast<size_t>(i)] = gray;
    r->materials = mats;

    std::vector<std::string> names;
    for (const MaterialRef& m : r->materials)
        names.push_back(m->name);
    EXPECT_THAT(names, ElementsAre("mat_Gray", "mat_Gray", "mat_Gray", "mat_Gray", "mat_Gray",
                                   "mat_Armour"));
    EXPECT_EQ(skin->name, "mat_Skin"); // the shared material itself is untouched
    EXPECT_EQ(r->MaterialAt(9), armour);
}

TEST_F(MeshRendererTest, OnlyVisibleEnabledRenderersOnActiveObjectsAreDrawn) {
    auto add = [&](const char* name) {
        auto* r = world.CreateObject(name)->AddComponent<MeshRenderer>();
        r->mesh = "box";
        return r;
    };
    add("Shown");
    add("Invisible")->visible = false;
    add("Disabled")->SetEnabled(false);
    add("Inactive")->gameObject()->SetActive(false);
    world.CreateObject("Rider")->AddComponent<SkinnedMeshRenderer>();
    std::vector<std::string> drawn;
    ForEachRenderer(world, [&](MeshRenderer& r) { drawn.push_back(r.gameObject()->name); });
    EXPECT_THAT(drawn, ElementsAre("Shown", "Rider"));
}

} // namespace
} // namespace ty::test
