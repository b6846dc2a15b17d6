#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "tests/support/WorldFixture.h"

#include <functional>
#include <string>

namespace ty::test {
namespace {

// root -> mid -> leaf, root -> side, and an unrelated "other" root somewhere else.
class ChangeMarksTest : public WorldTest {
  protected:
    Transform* root = world.CreateObject("root")->transform();
    Transform* mid = world.CreateObject("mid", root)->transform();
    Transform* leaf = world.CreateObject("leaf", mid)->transform();
    Transform* side = world.CreateObject("side", root)->transform();
    Transform* other = Placed("other", {0, 7, 0});

    Transform* Placed(const char* name, Vector3 at) {
        Transform* t = world.CreateObject(name)->transform();
        t->SetLocalPosition(at);
        return t;
    }

    // The names of the transforms for which `changed` holds, in a fixed order.
    std::string Which(const std::function<bool(const Transform&)>& changed) const {
        std::string out;
        for (const Transform* t : {root, mid, leaf, side, other})
            if (changed(*t)) out += (out.empty() ? "" : " ") + t->gameObject()->name;
        return out;
    }
};

// Every kind of write marks exactly what it moved: its own local values, the world placement
// of it and everything below, the subtrees of it and everything above (a link's old
// parent included).
TEST_F(ChangeMarksTest, EachKindOfWriteMarksItselfBelowAndAbove) {
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* local;
        const char* world;
        const char* subtree;
    };
    const Case cases[] = {
        {"local position",
         [&] {
             mid->SetLocalPosition({1, 0, 0});
         },
         "mid", "mid leaf", "root mid"},
        {"local rotation",
         [&] {
             mid->SetLocalRotation(AngleAxis(10, {0, 1, 0}));
         },
         "mid", "mid leaf", "root mid"},
        {"local scale",
         [&] {
             mid->SetLocalScale({2, 2, 2});
         },
         "mid", "mid leaf", "root mid"},
        {"local euler angles",
         [&] {
             mid->SetLocalEulerAngles({0, 20, 0});
         },
         "mid", "mid leaf", "root mid"},
        {"translate",
         [&] {
             leaf->Translate({0, 1, 0});
         },
         "leaf", "leaf", "root mid leaf"},
        {"world position",
         [&] {
             leaf->SetPosition({3, 3, 3});
         },
         "leaf", "leaf", "root mid leaf"},
        {"world rotation",
         [&] {
             mid->SetRotation(AngleAxis(45, {1, 0, 0}));
         },
         "mid", "mid leaf", "root mid"},
        {"the value it holds", [&] { mid->SetLocalPosition(mid->localPosition()); }, "", "", ""},
        {"re-parented, world kept", [&] { mid->SetParent(other, true); }, "mid", "mid leaf",
         "root mid other"},
        {"re-parented, local kept", [&] { mid->SetParent(other, false); }, "", "mid leaf",
         "root mid other"},
        {"to the scene's root", [&] { leaf->SetParent(nullptr, false); }, "", "leaf",
         "root mid leaf"},
        {"the top of the chain re-parented", [&] { root->SetParent(other, false); }, "",
         "root mid leaf side", "root other"},
        {"noted by a component", [&] { leaf->MarkSubtreeChanged(); }, "", "", "root mid leaf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same tree, read through once so that nothing is pending.
        root->SetParent(nullptr, false);
        mid->SetParent(root, false);
        leaf->SetParent(mid, false);
        (void)leaf->localToWorldMatrix();
        const uint64_t seen = ChangeMarks::Stamp();
        const uint64_t seenBelow = ChangeMarks::StampSubtrees();
        c.write();
        EXPECT_EQ(Which([&](const Transform& t) { return t.LocalChangedSince(seen); }), c.local);
        EXPECT_EQ(Which([&](const Transform& t) { return t.WorldChangedSince(seen); }), c.world);
        EXPECT_EQ(Which([&](const Transform& t) { return t.SubtreeChangedSince(seenBelow); }),
                  c.subtree);
    }
}

// Marks pushed through the tree stop where an earlier push went, but only while no reader
// has looked since: each reader sees every write after its own stamp.
TEST_F(ChangeMarksTest, EveryReaderSeesTheWritesAfterItsOwnStamp) {
    const uint64_t first = ChangeMarks::Stamp();
    root->SetLocalPosition({1, 0, 0});
    leaf->SetLocalPosition({0, 1, 0});
    const uint64_t second = ChangeMarks::Stamp();
    EXPECT_FALSE(leaf->WorldChangedSince(second));
    root->SetLocalPosition({2, 0, 0}); // pushed down again: the leaf's mark is older than `second`
    mid->SetLocalScale({3, 3, 3});     // below the root's fresh push: stops at once
    EXPECT_TRUE(leaf->WorldChangedSince(first));
    EXPECT_TRUE(leaf->WorldChangedSince(second));
    EXPECT_TRUE(side->WorldChangedSince(second));

    const uint64_t above = ChangeMarks::StampSubtrees();
    leaf->SetLocalRotation(AngleAxis(5, {0, 0, 1}));
    const uint64_t aboveAgain = ChangeMarks::StampSubtrees();
    side->SetLocalRotation(AngleAxis(5, {0, 0, 1})); // up again: the root's mark is older
    EXPECT_TRUE(root->SubtreeChangedSince(above));
    EXPECT_TRUE(root->SubtreeChangedSince(aboveAgain));
    EXPECT_TRUE(mid->SubtreeChangedSince(above));
    EXPECT_FALSE(mid->SubtreeChangedSince(aboveAgain));
    EXPECT_FALSE(other->SubtreeChangedSince(above));

    // Written, then moved: the subtree it joins has changed too.
    const uint64_t beforeMove = ChangeMarks::StampSubtrees();
    leaf->SetLocalPosition({0, 2, 0});
    leaf->SetParent(other, false);
    EXPECT_TRUE(other->SubtreeChangedSince(beforeMove));
    EXPECT_TRUE(mid->SubtreeChangedSince(beforeMove));
}

// A tween writes through the setters like any other code.
TEST_F(ChangeMarksTest, ATweenMarksWhatItMoves) {
    Tweens::LocalMove(mid, {0, 0, 5}, 1.0f);
    StepFrames(1);
    const uint64_t seen = ChangeMarks::Stamp();
    const uint64_t seenBelow = ChangeMarks::StampSubtrees();
    StepFrames(1);
    EXPECT_TRUE(mid->LocalChangedSince(seen));
    EXPECT_TRUE(leaf->WorldChangedSince(seen));
    EXPECT_TRUE(root->SubtreeChangedSince(seenBelow));
    EXPECT_FALSE(side->WorldChangedSince(seen));
}

} // namespace
} // namespace ty::test
