#include "platform/GameObject.h"
#include "tests/support/WorldFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace ty::test {
namespace {

using TransformTest = WorldTest;

Matrix4 Local(Vector3 p, Quaternion r, Vector3 s) {
    return glm::scale(glm::translate(Matrix4{1.0f}, p) * glm::mat4_cast(r), s);
}

// World values are read again and again between writes; every write must show at once,
// a write back to earlier values included.
TEST_F(TransformTest, WorldValuesFollowEveryWriteOfTheChain) {
    Transform* parent = world.CreateObject("Parent")->transform();
    Transform* child = world.CreateObject("Child", parent)->transform();
    child->localPosition = {1, 2, 3};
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
        parent->localPosition = s.position;
        parent->localRotation = s.rotation;
        parent->localScale = s.scale;
        Matrix4 expected = Local(s.position, s.rotation, s.scale) *
                           Local(child->localPosition, child->localRotation, child->localScale);
        for (int read = 0; read < 2; ++read) {
            EXPECT_EQ(child->localToWorldMatrix(), expected) << s.what;
            EXPECT_EQ(child->position(), Vector3(expected[3])) << s.what;
        }
    }
}

} // namespace
} // namespace ty::test
