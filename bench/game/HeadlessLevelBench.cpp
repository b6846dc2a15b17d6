// One whole level of the real scene played by the built-in winner, on the longest course,
// and the title screen left alone; each with the heap allocations of its steady frames.
#include "app/HeadlessGame.h"
#include "bench/AllocCounter.h"
#include "game/flow/GameController.h"
#include "platform/Object.h"
#include "platform/SaveStore.h"
#include "platform/tween/TweenSystem.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#include <sys/resource.h>

namespace ty {
namespace {

Options HeadlessOptions(unsigned long long seed, Autoplay autoplay) {
    Options o;
    o.headless = true;
    o.seed = seed;
    o.autoplay = autoplay;
    o.levels = 1;
    return o;
}

// The first seed whose course has the most obstacles (18).
unsigned long long LongestCourseSeed() {
    for (unsigned long long seed = 1; seed < 200; ++seed) {
        HeadlessSession s(HeadlessOptions(seed, Autoplay::Win), std::make_unique<MemoryStore>());
        s.StepFrame();
        if (GameController::Instance && GameController::Instance->obstcalesCount == 18) return seed;
    }
    return 1;
}

// What a frame did that may allocate by its nature: objects made or destroyed, routines or
// tweens started. A frame that changes none of them is steady and should allocate nothing.
struct LifeEvents {
    uint64_t created, destroyed, routines, tweens;
    static LifeEvents Of(World& world) {
        const TweenSystem* tweens = world.FindSystem<TweenSystem>();
        return {Object::CreatedCount(), Object::DestroyedCount(), world.routinesStarted(),
                tweens ? tweens->startedCount() : 0};
    }
    bool operator==(const LifeEvents&) const = default;
};

// Steps one frame and books its allocations when it was steady.
struct SteadyLedger {
    double frames = 0, steadyFrames = 0, steadyAllocs = 0;
    bool Step(HeadlessSession& s) {
        const LifeEvents before = LifeEvents::Of(s.world());
        const uint64_t allocs = bench::AllocCount();
        if (!s.StepFrame()) return false;
        ++frames;
        if (LifeEvents::Of(s.world()) == before) {
            ++steadyFrames;
            steadyAllocs += static_cast<double>(bench::AllocCount() - allocs);
        }
        return true;
    }
    void Report(benchmark::State& state) const {
        state.counters["allocs_per_frame"] = steadyFrames > 0 ? steadyAllocs / steadyFrames : 0;
        state.counters["steady_share"] = frames > 0 ? steadyFrames / frames : 0;
    }
};

// The process's peak resident memory is a high-water mark: benchmarks run before this one
// (the sound kit's are made in full) would count. What they freed is handed back and, on
// Linux, the mark is reset to what is resident now; elsewhere the peak is the whole run's.
void ResetPeakRss() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

double PeakRssMB() {
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[128];
        long kb = -1;
        while (kb < 0 && std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) != 1) kb = -1;
        std::fclose(f);
        if (kb >= 0) return static_cast<double>(kb) / 1024.0;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_HeadlessLevel(benchmark::State& state) {
    const unsigned long long seed = LongestCourseSeed();
    ResetPeakRss();
    double simulated = 0, wall = 0, levels = 0;
    SteadyLedger ledger;
    for (auto _ : state) {
        // In memory: a durable disk write per pick-up would measure the disk, not the game.
        HeadlessSession s(HeadlessOptions(seed, Autoplay::Win), std::make_unique<MemoryStore>());
        auto t0 = std::chrono::steady_clock::now();
        while (ledger.Step(s)) {
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += s.world().clock().unscaledTime;
        levels += s.levelsEnded();
    }
    state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
    state.counters["us_per_frame"] = ledger.frames > 0 ? wall * 1e6 / ledger.frames : 0;
    state.counters["levels_ended"] = levels / static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = PeakRssMB();
    ledger.Report(state);
}
BENCHMARK(BM_HeadlessLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ten seconds of the title screen with nobody pressing anything.
void BM_HeadlessTitle(benchmark::State& state) {
    constexpr int kFrames = 600;
    SteadyLedger ledger;
    double wall = 0;
    for (auto _ : state) {
        HeadlessSession s(HeadlessOptions(1, Autoplay::None), std::make_unique<MemoryStore>());
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames && ledger.Step(s); ++i) {
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["us_per_frame"] = ledger.frames > 0 ? wall * 1e6 / ledger.frames : 0;
    ledger.Report(state);
}
BENCHMARK(BM_HeadlessTitle)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace ty
