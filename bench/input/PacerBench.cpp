// Presses arriving faster than frames: pushing N taps into the pacer costs the same per tap
// at any N (a scan of the held queue per push made it quadratic past the cap).
#include "platform/PointerPacer.h"

#include <benchmark/benchmark.h>

namespace ty {
namespace {

void BM_PacerPressFlood(benchmark::State& state) {
    const int taps = static_cast<int>(state.range(0));
    for (auto _ : state) {
        PointerPacer pacer;
        for (int i = 0; i < taps; ++i) {
            pacer.Push({PointerEvent::Kind::Down, i, {1, 1}});
            pacer.Push({PointerEvent::Kind::Up, i, {1, 1}});
        }
        benchmark::DoNotOptimize(pacer.held());
    }
    state.SetComplexityN(taps);
}
BENCHMARK(BM_PacerPressFlood)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);

} // namespace
} // namespace ty
