/*
 * Checks that world matrices, positions and inverse transforms stay right while local values and
 * parent links change. Each test builds a small hierarchy, runs a table of steps and compares what
 * the transforms report with matrices composed from the local values alone. Reads between the
 * writes matter, because they give a stored world matrix the chance to go stale.
 */
#include "platform/GameObject.h"
#include "tests/support/WorldFixture.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

namespace ty::test {
namespace {

using TransformTest = WorldTest;

// A point is scaled first, then rotated, then moved. With no rotation, scale 2 and position (5, 0,
// -2), the point (1, 2, 3) becomes (2, 4, 6) and then (7, 4, 4).
Matrix4 Local(Vector3 p, Quaternion r, Vector3 s) {
    return glm::scale(glm::translate(Matrix4{1.0f}, p) * glm::mat4_cast(r), s);
}

// World values are read again and again between writes; every write must show at once,
// a write back to earlier values included.
TEST_F(TransformTest, WorldValuesFollowEveryWriteOfTheChain) {
    Transform* parent = world.CreateObject("Parent")->transform();
    Transform* child = world.CreateObject("Child", parent)->transform();
    child->SetLocalPosition({1, 2, 3});
    struct Step {
        const char* what;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Step steps[] = {
        {"start", {0, 0, 0}, kIdentity, {1, 1, 1}},
        {"moved", {5, 0, -2}, kIdentity, {1, 1, 1}},
        {"turned", {5, 0, -2}, AngleAxis(90, {0, 1, 0}), {1, 1, 1}},
        {"scaled", {5, 0, -2}, AngleAxis(90, {0, 1, 0}), {2, 2, 2}},
        {"back", {0, 0, 0}, kIdentity, {1, 1, 1}},
        {"flat", {0, 0, 0}, kIdentity, {0, 0, 0}},
    };
    for (const Step& s : steps) {
        parent->SetLocalPosition(s.position);
        parent->SetLocalRotation(s.rotation);
        parent->SetLocalScale(s.scale);
        // The parent's matrix stands on the left, so the child's local values apply first. The
        // comparison below is exact, with no tolerance, so changing how this product is composed
        // can fail the test by rounding alone.
        Matrix4 expected =
            Local(s.position, s.rotation, s.scale) *
            Local(child->localPosition(), child->localRotation(), child->localScale());
        // The second read has no write before it, so it must repeat the first result.
        for (int read = 0; read < 2; ++read) {
            EXPECT_EQ(child->localToWorldMatrix(), expected) << s.what;
            EXPECT_EQ(child->position(), Vector3(expected[3])) << s.what;
        }
    }
}

// The parent's world matrix times the local one, made afresh all the way up.
Matrix4 Fresh(const Transform* t) {
    // Reads only local values and parent links, never a world matrix, so a stale one cannot leak
    // into the expected value.
    Matrix4 local = Local(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? Fresh(t->parent()) * local : local;
}

// A kept world matrix (and its inverse) must follow a write anywhere up the chain and every
// change of a link, with a sibling chain reading the shared links in between.
TEST_F(TransformTest, KeptWorldMatricesFollowWritesAndLinksAnywhereUpTheChain) {
    Transform* root = world.CreateObject("Root")->transform();
    Transform* mid = world.CreateObject("Mid", root)->transform();
    Transform* leaf = world.CreateObject("Leaf", mid)->transform();
    Transform* sibling = world.CreateObject("Sibling", mid)->transform();
    Transform* other = world.CreateObject("Other")->transform();
    // A position unlike the other chain's makes a leaf that still follows its old parent visible.
    other->SetLocalPosition({0, 7, 0});
    leaf->SetLocalPosition({1, 0, 0});
    struct Step {
        const char* what;
        std::function<void()> write;
    };
    // The steps build on each other: each starts from the hierarchy the earlier ones left, so
    // their order matters.
    const Step steps[] = {
        {"leaf moved",
         [&] {
             leaf->SetLocalPosition({2, 0, 1});
         }},
        {"mid turned",
         [&] {
             mid->SetLocalRotation(AngleAxis(30, {0, 1, 0}));
         }},
        {"root scaled",
         [&] {
             root->SetLocalScale({2, 1, 2});
         }},
        {"root moved and moved back",
         [&] {
             // The read between the two writes lets a world matrix be computed at x = 4. Without
             // it, a matrix kept from before the step would still be right at the end.
             root->SetLocalPosition({4, 0, 0});
             (void)leaf->position();
             root->SetLocalPosition({0, 0, 0});
         }},
        {"leaf placed in the world",
         [&] {
             // Mid is turned and root scaled by now, so the local position has to be worked out
             // through both. The check compares against the resulting local values, not against
             // (3, 3, 3) itself.
             leaf->SetPosition({3, 3, 3});
         }},
        {"leaf under another parent", [&] { leaf->SetParent(other, false); }},
        {"mid under the other parent", [&] { mid->SetParent(other, true); }},
        {"other moved",
         [&] {
             // Leaf and mid both hang under other here, so this one write must reach leaf directly
             // and sibling through mid.
             other->SetLocalPosition({1, 1, 1});
         }},
        {"leaf to the scene's root", [&] { leaf->SetParent(nullptr, true); }},
        {"leaf back under mid", [&] { leaf->SetParent(mid, false); }},
    };
    const Vector3 probe{0.5f, -1, 2};
    for (const Step& s : steps) {
        (void)sibling->localToWorldMatrix(); // brings the shared links up to date first
        s.write();
        for (int read = 0; read < 2; ++read) {
            EXPECT_EQ(leaf->localToWorldMatrix(), Fresh(leaf)) << s.what;
            EXPECT_EQ(sibling->localToWorldMatrix(), Fresh(sibling)) << s.what;
            EXPECT_EQ(leaf->InverseTransformPoint(probe),
                      Vector3(glm::inverse(Fresh(leaf)) * Vector4(probe, 1.0f)))
                << s.what;
        }
    }
}

} // namespace
} // namespace ty::test
