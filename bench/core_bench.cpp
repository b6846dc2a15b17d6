// The engine's own cost per frame against the floor of plain virtual calls, and one
// durable save.
#include "backends/sqlite/SqliteStore.h"
#include "bench/FloorTarget.h"
#include "bench/OpaqueUpdate.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ty::bench {
namespace {

class EmptyComponent : public Component {
  public:
    void Update() override {}
};

// One whole frame of a world with N objects, each holding one component of type T.
template <class T> void StepWorldOf(benchmark::State& state) {
    World world;
    world.services().Provide<LogSink>(std::make_unique<DiscardLog>());
    world.services().Provide<KeyValueStore>(std::make_unique<MemoryStore>());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        world.CreateObject("Empty")->AddComponent<T>();
    world.Step(1.0 / 60); // runs every Start
    for (auto _ : state)
        world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
}

// Components that do nothing.
void BM_FrameEmptyUpdates(benchmark::State& state) { StepWorldOf<EmptyComponent>(state); }
BENCHMARK(BM_FrameEmptyUpdates)->Arg(10000);

// The same with an Update the compiler cannot see into, so each one is a call.
void BM_FrameOpaqueUpdates(benchmark::State& state) { StepWorldOf<OpaqueUpdate>(state); }
BENCHMARK(BM_FrameOpaqueUpdates)->Arg(10000);

// The floor: N empty virtual calls through a vector of heap objects.
void BM_VirtualCallFloor(benchmark::State& state) {
    auto objects = MakeFloorTargets(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (auto& o : objects)
            o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VirtualCallFloor)->Arg(10000);

// One SetInt on the SQLite store in a fresh folder: a commit and an fsync.
void BM_StoreSetInt(benchmark::State& state) {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/tiltyard-bench-XXXXXX";
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    {
        SqliteStore store(dir + "/save.db");
        if (!store.persistent()) state.SkipWithError("the store fell back to memory");
        int value = 0;
        for (auto _ : state)
            store.SetInt("Last_Level", ++value);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ty::bench
