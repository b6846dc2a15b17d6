/*
 * Checks the change marks that let a reader ask what was switched on or off since a given moment.
 * Each check takes a stamp from ChangeMarks::StampSubtrees, makes a change, and then asks objects,
 * components and transforms whether they changed since that stamp. Objects answer for their own
 * active state, while transforms answer for everything below them, so a change deep down also
 * shows at the root.
 */
#include "platform/GameObject.h"
#include "tests/support/WorldFixture.h"

#include <functional>
#include <string>

namespace ty::test {
namespace {

// root -> mid -> leaf, with a component on leaf, and an unrelated "other" root.
class ActivationMarksTest : public WorldTest {
  protected:
    // These initialisers run in the order of declaration, and each child needs its parent's
    // transform, so the order must stay as it is.
    GameObject* root = world.CreateObject("root");
    GameObject* mid = world.CreateObject("mid", root->transform());
    GameObject* leaf = world.CreateObject("leaf", mid->transform());
    GameObject* other = world.CreateObject("other");
    Component* part = leaf->AddComponent<Component>();

    // The names of the objects for which `changed` holds, in a fixed order.
    std::string WhichObjects(const std::function<bool(const GameObject&)>& changed) const {
        std::string out;
        // The expected strings in the cases list their names in this same order.
        for (const GameObject* o : {root, mid, leaf, other})
            if (changed(*o)) out += (out.empty() ? "" : " ") + o->name;
        return out;
    }
};

// A switch marks every object whose activeInHierarchy it changed, and their subtrees for a
// reader that walks down from the roots; one that changes nobody's marks nothing.
TEST_F(ActivationMarksTest, ASwitchMarksWhatItTurnedOnOrOff) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* activeChanged;
        const char* subtreeChanged;
    };
    // The cases build on each other: the leaf is switched off while mid is already off, so nothing
    // changes for it, and it therefore stays off when mid comes back on.
    const Case cases[] = {
        {"the middle switched off", [&] { mid->SetActive(false); }, "mid leaf", "root mid leaf"},
        {"the leaf switched off under it", [&] { leaf->SetActive(false); }, "", ""},
        {"the middle on again, the leaf stays off", [&] { mid->SetActive(true); }, "mid",
         "root mid"},
        {"the leaf on again", [&] { leaf->SetActive(true); }, "leaf", "root mid leaf"},
        {"the same value again", [&] { root->SetActive(true); }, "", ""},
        {"a move under an inactive parent",
         [&] {
             // All three objects end up active, as they were before, yet count as changed: the
             // marks record each switch on the way, not the net difference.
             other->SetActive(false);
             mid->transform()->SetParent(other->transform());
             other->SetActive(true);
         },
         "mid leaf other", "root mid leaf other"},
    };
    for (const Case& c : cases) {
        // A new stamp for each case keeps the marks of earlier cases out of the answer.
        const uint64_t stamp = ChangeMarks::StampSubtrees();
        c.change();
        EXPECT_EQ(WhichObjects([&](const GameObject& o) { return o.ActiveChangedSince(stamp); }),
                  c.activeChanged)
            << c.what;
        EXPECT_EQ(WhichObjects([&](const GameObject& o) {
                      return o.transform()->SubtreeChangedSince(stamp);
                  }),
                  c.subtreeChanged)
            << c.what;
    }
}

TEST_F(ActivationMarksTest, EnablingAComponentMarksItAndItsSubtree) {
    uint64_t stamp = ChangeMarks::StampSubtrees();
    part->SetEnabled(true);
    EXPECT_FALSE(part->EnabledChangedSince(stamp)) << "already enabled";
    EXPECT_FALSE(root->transform()->SubtreeChangedSince(stamp));
    part->SetEnabled(false);
    EXPECT_TRUE(part->EnabledChangedSince(stamp));
    EXPECT_TRUE(root->transform()->SubtreeChangedSince(stamp));
    EXPECT_FALSE(other->transform()->SubtreeChangedSince(stamp));
    // Against a stamp taken after the change, the same component counts as unchanged.
    stamp = ChangeMarks::StampSubtrees();
    EXPECT_FALSE(part->EnabledChangedSince(stamp));
}

} // namespace
} // namespace ty::test
