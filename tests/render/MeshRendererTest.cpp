/*
 * Checks how a renderer's material slots are replaced, which renderers ForEachRenderer visits, and
 * which uses of a renderer count as changing what it draws. Skinned renderers go through the same
 * material list and the same visit as plain ones. The change test takes a stamp from ChangeMarks,
 * uses the renderer, then asks both the renderer and its parent's transform whether anything
 * changed since. A stamp must therefore be taken before the use it is to judge.
 */
#include "platform/render/MeshRenderer.h"
#include "game/ChildOrder.h"
#include "platform/GameObject.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <string_view>

namespace ty::test {
namespace {

using ::testing::ElementsAre;

using MeshRendererTest = WorldTest;

TEST_F(MeshRendererTest, GreyingOutSwapsTheFirstFiveSlotsOnly) {
    MaterialRef skin = MakeMaterial("mat_Skin", {0.9f, 0.7f, 0.5f, 1});
    MaterialRef armour = MakeMaterial("mat_Armour", {0.2f, 0.3f, 0.9f, 1});
    MaterialRef gray = MakeMaterial("mat_Gray", {0.5f, 0.5f, 0.5f, 1});
    GameObject* ragdoll = world.CreateObject("Ragdoll");
    // Six slots, one more than the loop below greys, so the last one shows that the rest of the
    // list survives the write back.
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
    // Until this assignment the renderer still has its old slots, as the loop wrote only to the
    // copy.
    r->materials = mats;

    std::vector<std::string> names;
    for (const MaterialRef& m : r->materials)
        names.push_back(m->name);
    EXPECT_THAT(names, ElementsAre("mat_Gray", "mat_Gray", "mat_Gray", "mat_Gray", "mat_Gray",
                                   "mat_Armour"));
    EXPECT_EQ(skin->name, "mat_Skin"); // the shared material itself is untouched
    // An index past the end gives the last slot. Wrapping round would give slot 9 % 6 = 3, which
    // is now gray, so armour can only come from slot 5.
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
    // No mesh is named here, yet the renderer is expected in the visit, and through a callback
    // that takes a plain MeshRenderer.
    world.CreateObject("Rider")->AddComponent<SkinnedMeshRenderer>();
    std::vector<std::string> drawn;
    ForEachRenderer(world, [&](MeshRenderer& r) { drawn.push_back(r.gameObject()->name); });
    // ElementsAre also fixes the order, which is that of creation.
    EXPECT_THAT(drawn, ElementsAre("Shown", "Rider"));
}

// Every way of changing what a renderer draws marks it and the subtrees above it; reading,
// however it is spelled, and writing a copy do not.
TEST_F(MeshRendererTest, WritesOfWhatIsDrawnAreMarkedAndReadsAreNot) {
    // The gate has no renderer of its own, so it can report a change only if the post's mark
    // climbs to it. The other object is outside that subtree and must stay unmarked throughout.
    GameObject* gate = world.CreateObject("Gate");
    auto* r = world.CreateObject("Post", gate->transform())->AddComponent<MeshRenderer>();
    auto* other = world.CreateObject("Other")->AddComponent<MeshRenderer>();
    r->materials = {MakeMaterial("mat_Wood", {0.6f, 0.4f, 0.2f, 1})};
    const MaterialRef gray = MakeMaterial("mat_Gray", {0.5f, 0.5f, 0.5f, 1});
    struct Case {
        const char* what;
        std::function<void()> use;
        bool marks;
    };
    // Cases run in order on the same renderer. By the time a slot is written in place it already
    // holds gray, so a write marks even when the value stays the same.
    const Case cases[] = {
        {"the mesh named", [&] { r->mesh = "cylinder"; }, true},
        {"hidden", [&] { r->visible = false; }, true},
        {"the slots replaced", [&] { r->materials = {gray}; }, true},
        {"a slot written in place", [&] { r->materials[0] = gray; }, true},
        {"copied, edited and written back",
         [&] {
             auto slots = r->materials;
             slots[0] = gray;
             r->materials = slots;
         },
         true},
        {"reads",
         [&] {
             // Reading through a const reference makes indexing and looping use the const forms of
             // the list's access.
             const MeshRenderer& seen = *r;
             std::string_view mesh = r->mesh;
             const bool shown = r->visible && seen.materials[0] == gray && mesh == "cylinder";
             size_t n = 0;
             for (const MaterialRef& m : seen.materials)
                 n += m && shown ? 1 : 0;
             // The renderer was hidden by an earlier case, so shown is false and n stays 0; one
             // slot plus one for the matching mesh name makes 2.
             EXPECT_EQ(n + r->materials.size() + (r->mesh == "cylinder"), 1u + 1u);
             EXPECT_EQ(r->MaterialAt(3), gray);
         },
         false},
        {"a copy written",
         [&] {
             // The copy is edited and then overwritten with another renderer's list, and neither
             // may mark the renderer it was copied from or the one it reads.
             auto slots = r->materials;
             slots[0] = nullptr;
             slots = other->materials;
         },
         false},
    };
    for (const Case& c : cases) {
        // A new stamp for each case keeps the marks of earlier cases from counting in this one.
        const uint64_t stamp = ChangeMarks::StampSubtrees();
        c.use();
        EXPECT_EQ(r->DrawnChangedSince(stamp), c.marks) << c.what;
        EXPECT_EQ(gate->transform()->SubtreeChangedSince(stamp), c.marks) << c.what;
        EXPECT_FALSE(other->DrawnChangedSince(stamp)) << c.what;
    }
}

} // namespace
} // namespace ty::test
