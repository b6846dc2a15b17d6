#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "tests/support/WorldFixture.h"

#include <functional>
#include <string>
#include <vector>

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

// Neighbours of one type are called as one run; the order and the stop at a change hold
// across runs and inside one. Two types laid out X X Y X Y Y (runs XX, Y, X, YY), each
// writing its number into the frame's logs.
struct Logs {
    std::string updates, lateUpdates;
    std::function<void()> onUpdate; // once, from the Update of number `at`
    int at = -1;
};
template <int Kind> class Logger : public Component {
  public:
    Logger(Logs& l, int n) : logs(l), number(n) {}
    Logs& logs;
    int number;
    void Update() override {
        logs.updates += static_cast<char>('0' + number);
        if (number == logs.at && logs.onUpdate) std::exchange(logs.onUpdate, nullptr)();
    }
    void LateUpdate() override { logs.lateUpdates += static_cast<char>('0' + number); }
};

struct RunChange {
    const char* name;
    void (*before)(std::vector<Component*>& all);
    int at;
    void (*change)(std::vector<Component*>& all, World& world, Logs& logs);
    const char* updates;     // this frame's
    const char* lateUpdates; // this frame's
    const char* next;        // the next frame's updates
};

void PrintTo(const RunChange& c, std::ostream* os) { *os << c.name; }

const RunChange kRunChanges[] = {
    {"Nothing", [](auto&) {}, 0, [](auto&, World&, Logs&) {}, "012345", "012345", "012345"},
    {"DisableTheNextRunsFirst", [](auto&) {}, 1,
     [](auto& all, World&, Logs&) { all[2]->SetEnabled(false); }, "01345", "01345", "01345"},
    {"DisableInsideARun", [](auto&) {}, 4,
     [](auto& all, World&, Logs&) { all[5]->SetEnabled(false); }, "01234", "01234", "01234"},
    // Past the lists' room, so they move while the frame is in them; the new ones start next.
    {"AddPastTheListsRoom", [](auto&) {}, 0,
     [](auto&, World& world, Logs& logs) {
         for (int n = 6; n < 9; ++n)
             world.CreateObject("New")->AddComponent<Logger<0>>(logs, n);
     },
     "012345", "012345", "012345678"},
    {"DestroyAnEarlierOne", [](auto&) {}, 3,
     [](auto& all, World& world, Logs&) { world.Destroy(all[0]); }, "012345", "12345", "12345"},
    // Never started, so it starts in the next frame.
    {"EnableAnEarlierOne", [](auto& all) { all[0]->SetEnabled(false); }, 2,
     [](auto& all, World&, Logs&) { all[0]->SetEnabled(true); }, "12345", "12345", "012345"},
};

class UpdateRunTest : public WorldTest, public ::testing::WithParamInterface<RunChange> {};

TEST_P(UpdateRunTest, ComponentsUpdateInCreationOrderAcrossTypesThroughAChange) {
    Logs logs;
    std::vector<Component*> all;
    const bool isY[] = {false, false, true, false, true, true};
    for (int n = 0; n < 6; ++n) {
        GameObject* o = world.CreateObject("O");
        all.push_back(isY[n] ? static_cast<Component*>(o->AddComponent<Logger<1>>(logs, n))
                             : o->AddComponent<Logger<0>>(logs, n));
    }
    GetParam().before(all);
    StepFrames(2);
    logs = {};
    logs.at = GetParam().at;
    logs.onUpdate = [&] { GetParam().change(all, world, logs); };
    StepFrames(1);
    EXPECT_EQ(logs.updates, GetParam().updates);
    EXPECT_EQ(logs.lateUpdates, GetParam().lateUpdates);
    logs.updates.clear();
    StepFrames(1);
    EXPECT_EQ(logs.updates, GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Changes, UpdateRunTest, ::testing::ValuesIn(kRunChanges),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ty::test
