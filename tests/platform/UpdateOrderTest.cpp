#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "tests/support/WorldFixture.h"

#include <functional>

namespace ty::test {
namespace {

// Counts its calls; runs `onUpdate` / `onLateUpdate` once, on its next such call.
class Counter : public Component {
  public:
    int updates = 0;
    int lateUpdates = 0;
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override {
        ++updates;
        RunOnce(onUpdate);
    }
    void LateUpdate() override {
        ++lateUpdates;
        RunOnce(onLateUpdate);
    }

  private:
    static void RunOnce(std::function<void()>& slot) {
        if (auto fn = std::move(slot)) {
            slot = nullptr;
            fn();
        }
    }
};

// A change that one component's Update makes to a later one.
struct MidFrameChange {
    const char* name;
    void (*before)(Counter& later); // set up before the frame
    void (*change)(Counter& later); // made during the earlier component's Update
    bool laterUpdates;              // the later component still gets this frame's Update
};

void PrintTo(const MidFrameChange& c, std::ostream* os) { *os << c.name; }

const MidFrameChange kChanges[] = {
    {"Disable", [](Counter&) {}, [](Counter& b) { b.SetEnabled(false); }, false},
    {"Enable", [](Counter& b) { b.SetEnabled(false); }, [](Counter& b) { b.SetEnabled(true); },
     true},
    {"Deactivate", [](Counter&) {}, [](Counter& b) { b.gameObject()->SetActive(false); }, false},
    {"Activate", [](Counter& b) { b.gameObject()->SetActive(false); },
     [](Counter& b) { b.gameObject()->SetActive(true); }, true},
    {"DestroyComponent", [](Counter&) {}, [](Counter& b) { Destroy(&b); }, false},
};

class UpdateOrderTest : public WorldTest, public ::testing::WithParamInterface<MidFrameChange> {};

TEST_P(UpdateOrderTest, AChangeMadeDuringUpdateHoldsForLaterComponentsInTheSameFrame) {
    auto* a = world.CreateObject("A")->AddComponent<Counter>();
    auto* b = world.CreateObject("B")->AddComponent<Counter>();
    auto* c = world.CreateObject("C")->AddComponent<Counter>();
    StepFrames(2); // started, and the frame settled
    GetParam().before(*b);
    StepFrames(1);
    const int bUpdates = b->updates, bLate = b->lateUpdates, cUpdates = c->updates;

    a->onUpdate = [&] { GetParam().change(*b); };
    // Read at the end of the frame's calls, before a destroyed component goes.
    int seenUpdates = -1, seenLate = -1;
    c->onLateUpdate = [&] {
        seenUpdates = b->updates;
        seenLate = b->lateUpdates;
    };
    StepFrames(1);
    const int due = GetParam().laterUpdates ? 1 : 0;
    EXPECT_EQ(seenUpdates, bUpdates + due);
    EXPECT_EQ(seenLate, bLate + due);
    EXPECT_EQ(c->updates, cUpdates + 1) << "the components after it run as usual";
}

INSTANTIATE_TEST_SUITE_P(Changes, UpdateOrderTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateOrderTest, AChangeBetweenUpdateAndLateUpdateHoldsForLateUpdate) {
    auto* a = world.CreateObject("A")->AddComponent<Counter>();
    StepFrames(2);
    a->Invoke("Off", 0, [a] { a->SetEnabled(false); }); // next frame, between the two passes
    StepFrames(1);
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(a->lateUpdates, 2) << "LateUpdate saw the disable made after Update";
}

// The frame skips the hooks a type leaves empty; every one it overrides, however, is called.
struct Calls {
    int updates = 0;
    int lateUpdates = 0;
};

class PrivateHooks : public Component {
  public:
    explicit PrivateHooks(Calls& c) : calls(c) {}
    Calls& calls;

  private:
    void Update() override { ++calls.updates; }
    void LateUpdate() override { ++calls.lateUpdates; }
};

class UpdatesInBase : public Component {
  public:
    explicit UpdatesInBase(Calls& c) : calls(c) {}
    Calls& calls;
    void Update() override { ++calls.updates; }
};
class InheritsUpdate : public UpdatesInBase {
  public:
    using UpdatesInBase::UpdatesInBase;
};

class LateOnly : public Component {
  public:
    explicit LateOnly(Calls& c) : calls(c) {}
    Calls& calls;
    void LateUpdate() override { ++calls.lateUpdates; }
};

static_assert(!KeepsEmptyUpdate<PrivateHooks> && !KeepsEmptyLateUpdate<PrivateHooks>);
static_assert(!KeepsEmptyUpdate<InheritsUpdate> && KeepsEmptyLateUpdate<InheritsUpdate>);
static_assert(KeepsEmptyUpdate<LateOnly> && !KeepsEmptyLateUpdate<LateOnly>);

TEST_F(UpdateOrderTest, EveryOverriddenHookIsCalledWhereverItIsDeclared) {
    Calls privateHooks, inherited, lateOnly;
    world.CreateObject("P")->AddComponent<PrivateHooks>(privateHooks);
    world.CreateObject("I")->AddComponent<InheritsUpdate>(inherited);
    world.CreateObject("L")->AddComponent<LateOnly>(lateOnly);
    StepFrames(3);
    EXPECT_EQ(privateHooks.updates, 3);
    EXPECT_EQ(privateHooks.lateUpdates, 3);
    EXPECT_EQ(inherited.updates, 3);
    EXPECT_EQ(lateOnly.lateUpdates, 3);
}

} // namespace
} // namespace ty::test
