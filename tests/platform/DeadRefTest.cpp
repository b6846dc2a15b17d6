// A handle whose target is gone: `get()` reads as absent in every build; `->` stops a
// checked build (debug, sanitizers) with the handle's type and what it pointed at.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace ty::test {
namespace {

class Lamp : public Component {
  public:
    bool lit = false;
};

using DeadRefTest = WorldTest;

TEST_F(DeadRefTest, AHandleToADestroyedObjectReadsAsAbsent) {
    GameObject* go = world.CreateObject("Lantern");
    Ref<Lamp> lamp = go->AddComponent<Lamp>();
    world.Destroy(go);
    StepFrames(1);
    EXPECT_EQ(lamp.get(), nullptr);
    EXPECT_FALSE(lamp);
}

#if TY_CHECKED_REFS
TEST_F(DeadRefTest, ArrowOnADeadHandleStopsWithItsTypeAndItsObjectsName) {
    GameObject* go = world.CreateObject("Lantern");
    Ref<Lamp> lamp = go->AddComponent<Lamp>();
    Ref<GameObject> object = go;
    world.Destroy(go);
    StepFrames(1);
    EXPECT_DEATH(lamp->lit = true, "-> on a dead Ref<Lamp> \\(\"Lantern\", destroyed\\)");
    EXPECT_DEATH(object->SetActive(false), "Ref<GameObject> \\(\"Lantern\", destroyed\\)");
    Ref<Transform> never;
    EXPECT_DEATH((void)never->childCount(), "Ref<Transform> \\(never set\\)");
}
#endif

} // namespace
} // namespace ty::test
