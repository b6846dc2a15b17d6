// A kept look-up answers as GetComponent does, whatever is added to or destroyed on the
// object, and whatever changes elsewhere.
#include "content/KeptComponent.h"
#include "tests/support/WorldFixture.h"

#include <functional>

namespace ty::test {
namespace {

struct Marker : Component {};
struct Asker : Component {};

class KeptComponentTest : public WorldTest {};

TEST_F(KeptComponentTest, AKeptComponentAnswersAsGetComponentWhateverTheObjectGainsOrLoses) {
    GameObject* g = world.CreateObject("Holder");
    Asker* asker = g->AddComponent<Asker>();
    // One look-up object serves the whole table, so whatever it remembered in an earlier step is
    // still there to go stale in the next.
    content::KeptComponent<Marker> kept;
    Marker* first = nullptr;
    Marker* second = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The order matters, since each step builds on the object the previous ones left. The lambdas
    // capture by reference because first and second are still null here and are set only when
    // their steps run.
    const Step steps[] = {
        {"none yet", [] {}},
        {"one added", [&] { first = g->AddComponent<Marker>(); }},
        {"a second added", [&] { second = g->AddComponent<Marker>(); }},
        {"the first asked to go", [&] { world.Destroy(first); }},
        {"the first gone", [&] { StepFrames(1); }},
        {"another object changed", [&] { world.CreateObject("Other")->AddComponent<Marker>(); }},
        {"the second destroyed with a frame",
         [&] {
             world.Destroy(second);
             StepFrames(1);
         }},
    };
    for (const Step& s : steps) {
        s.change();
        // The expected value is asked afresh each time, so the table need not say when a destroyed
        // component stops being found.
        EXPECT_EQ(kept.Of(*asker), asker->GetComponent<Marker>()) << s.what;
        // Nothing has changed since the line above, so this covers a repeated look-up.
        EXPECT_EQ(kept.Of(*asker), asker->GetComponent<Marker>()) << s.what << ", asked again";
    }
}

} // namespace
} // namespace ty::test
