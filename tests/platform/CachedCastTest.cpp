/*
 * Checks CachedCast against dynamic_cast, then the look-up of components by a base type. The small
 * classes give a chain, an unrelated sibling and a class with a second base, so that casts
 * succeed, fail and shift the pointer.
 */
#include "platform/CachedCast.h"
#include "platform/GameObject.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

namespace ty::test {
namespace {

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};
// Not a component: reaching it from a Component moves the pointer.
class Listener {
  public:
    virtual ~Listener() = default;
    int heard = 0;
};
class Mixed : public Component, public Listener {};

using CachedCastTest = WorldTest;

// Every pair of object and target, asked twice: the first answer is worked out, the second
// remembered; both must be dynamic_cast's.
TEST_F(CachedCastTest, AnswersAsDynamicCastDoesForEveryPair) {
    GameObject* go = world.CreateObject("Holder");
    std::vector<Component*> all = {go->AddComponent<Base>(), go->AddComponent<Derived>(),
                                   go->AddComponent<Other>(), go->AddComponent<Mixed>()};
    // The second round starts only after all four objects have been asked for each target, so an
    // answer remembered for one type must survive the questions about the others.
    for (int round = 0; round < 2; ++round) {
        for (Component* c : all) {
            SCOPED_TRACE(typeid(*c).name());
            EXPECT_EQ(CachedCast<Base>(c), dynamic_cast<Base*>(c));
            EXPECT_EQ(CachedCast<Derived>(c), dynamic_cast<Derived*>(c));
            EXPECT_EQ(CachedCast<Other>(c), dynamic_cast<Other*>(c));
            EXPECT_EQ(CachedCast<Mixed>(c), dynamic_cast<Mixed*>(c));
            EXPECT_EQ(CachedCast<Listener>(c), dynamic_cast<Listener*>(c));
            const Component* k = c;
            EXPECT_EQ(CachedCast<const Base>(k), dynamic_cast<const Base*>(k));
            EXPECT_EQ(CachedCast<const Listener>(k), dynamic_cast<const Listener*>(k));
        }
    }
    // Mixed holds its Component part first, so its Listener part lies at another address; void
    // pointers make that visible. An answer that remembered only yes or no would return the wrong
    // address here.
    EXPECT_NE(static_cast<void*>(CachedCast<Listener>(all[3])), static_cast<void*>(all[3]));
    EXPECT_EQ(CachedCast<Base>(static_cast<Component*>(nullptr)), nullptr);
}

TEST_F(CachedCastTest, GetComponentFindsADerivedTypeUnderItsBase) {
    GameObject* go = world.CreateObject("Holder");
    go->AddComponent<Other>();
    auto* derived = go->AddComponent<Derived>();
    EXPECT_EQ(go->GetComponent<Base>(), derived);
    EXPECT_EQ(go->GetComponent<Derived>(), derived);
    EXPECT_EQ(go->GetComponent<Mixed>(), nullptr);
    // Asking for the common base gathers both components added above.
    EXPECT_EQ(go->GetComponents<Component>().size(), 2u);
}

} // namespace
} // namespace ty::test
