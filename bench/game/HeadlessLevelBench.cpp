// One whole level of the real scene played by the built-in winner, on the longest course.
#include "app/HeadlessGame.h"
#include "game/flow/GameController.h"
#include "platform/SaveStore.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>

namespace ty {
namespace {

Options WinnerOptions(unsigned long long seed) {
    Options o;
    o.headless = true;
    o.seed = seed;
    o.autoplay = Autoplay::Win;
    o.levels = 1;
    return o;
}

// The first seed whose course has the most obstacles (18).
unsigned long long LongestCourseSeed() {
    for (unsigned long long seed = 1; seed < 200; ++seed) {
        HeadlessSession s(WinnerOptions(seed), std::make_unique<MemoryStore>());
        s.StepFrame();
        if (GameController::Instance && GameController::Instance->obstcalesCount == 18) return seed;
    }
    return 1;
}

void BM_HeadlessLevel(benchmark::State& state) {
    const unsigned long long seed = LongestCourseSeed();
    double simulated = 0, wall = 0, frames = 0, levels = 0;
    for (auto _ : state) {
        // In memory: a durable disk write per pick-up would measure the disk, not the game.
        HeadlessSession s(WinnerOptions(seed), std::make_unique<MemoryStore>());
        auto t0 = std::chrono::steady_clock::now();
        while (s.StepFrame())
            ++frames;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += s.world().clock().unscaledTime;
        levels += s.levelsEnded();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
    state.counters["us_per_frame"] = frames > 0 ? wall * 1e6 / frames : 0;
    state.counters["levels_ended"] = levels / static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_HeadlessLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace ty
