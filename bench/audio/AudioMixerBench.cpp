// The mixer's pull: how long one device buffer takes with many voices sounding.
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundKit.h"
#include "platform/audio/Synth.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace ty {
namespace {

void BM_MixVoices(benchmark::State& state) {
    World world;
    const int voices = static_cast<int>(state.range(0));
    AudioClipRef gallop = synth::Share(sfx::GallopLoop());
    for (int i = 0; i < voices; ++i) {
        auto* src = world.CreateObject("Source" + std::to_string(i))->AddComponent<AudioSource>();
        src->clip = gallop;
        src->loop = true;
        src->volume = 0.5f;
        src->Play();
    }
    auto& mixer = world.System<AudioMixer>();
    std::vector<float> buffer(2 * 512);
    for (auto _ : state) {
        mixer.Mix(buffer.data(), 512, 48000); // resampled: 44.1 kHz clips to 48 kHz
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * 512 * voices);
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32);

void BM_SynthesiseSoundKit(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(sfx::GlassBreak());
        benchmark::DoNotOptimize(sfx::Cheer());
        benchmark::DoNotOptimize(sfx::GallopLoop());
    }
}
BENCHMARK(BM_SynthesiseSoundKit)->Unit(benchmark::kMillisecond);

// The longest clips, made once at start-up: what they add to the first frame.
void BM_SynthesiseMusicAndFanfare(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(sfx::MusicLoop());
        benchmark::DoNotOptimize(sfx::Fanfare());
    }
}
BENCHMARK(BM_SynthesiseMusicAndFanfare)->Unit(benchmark::kMillisecond);

// The long clips as a sounding game makes them over idle frames: the longest single step
// is the worst a frame can be held up by it (the goal is a few milliseconds at most).
void BM_SoundKitSteps(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ClipSteps (*const plans[])() = {sfx::CoinShowerSteps, sfx::ClangSteps,   sfx::GlassBreakSteps,
                                    sfx::CheerSteps,      sfx::FanfareSteps, sfx::MusicSteps};
    double worst = 0, steps = 0;
    for (auto _ : state) {
        for (auto plan : plans) {
            ClipSteps s = plan();
            for (bool more = true; more;) {
                const Clock::time_point start = Clock::now();
                more = s.RunNext();
                if (!more) benchmark::DoNotOptimize(s.Result());
                worst = std::max(
                    worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                steps += 1;
            }
        }
    }
    state.counters["worst_step_ms"] = worst;
    state.counters["steps"] = steps / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SoundKitSteps)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ty
