// The page's per-frame work (the built-in player, the world's step, the draw list) as the
// page's own wasm, run under node, in runs of four frames: the first after the thread slept an
// animation frame's 16.7 ms (cold, as every frame of the page starts), the fourth right after
// three others (warm, as a loop of frames back to back runs).
//
//   node --no-experimental-fetch build/web/tiltyard-web-frame.js     # bench/web-size runs it
//
// A thread that slept a frame's time starts with caches, predictors and TLB emptied by
// whatever ran meanwhile; back-to-back frames hide that, and it is most of the page's frame.
// No GL: the draw submission is the page's alone (bench/web-phone.mjs).
#include "app/AutoPlayer.h"
#include "backends/gles/SceneWalker.h"
#include "content/GameContent.h"
#include "platform/Log.h"
#include "platform/World.h"

#include <algorithm>
#include <cstdio>
#include <emscripten.h>
#include <vector>

namespace {

// clang-format off
EM_JS(void, ty_bench_sleep_ms, (double ms), {
    Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms);
});
// clang-format on

constexpr int kSkipFrames = 300; // the title and the level's build
constexpr int kFrames = 3600;    // a minute of play at 60 frames a second
constexpr int kRun = 4;          // frames between sleeps
constexpr double kSleepMs = 1000.0 / 60;
constexpr int kScreenW = 780, kScreenH = 1688; // the page's backing store on a 390x844 phone

struct Times {
    std::vector<double> step, walk, frame;
    void Add(double s, double w) {
        step.push_back(s);
        walk.push_back(w);
        frame.push_back(s + w);
    }
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void Print(const char* name, const Times& t) {
    auto us = [](const std::vector<double>& v, double p) { return 1000 * Percentile(v, p); };
    std::printf("%-34s step %6.1f / %6.1f us   walk %6.1f / %6.1f us   both %6.1f / %6.1f us\n",
                name, us(t.step, .5), us(t.step, .95), us(t.walk, .5), us(t.walk, .95),
                us(t.frame, .5), us(t.frame, .95));
}

} // namespace

int main() {
    using namespace ty;
    World world;
    world.random().Seed(7);
    world.screen() = {kScreenW, kScreenH};
    world.services().Provide<LogSink>(std::make_unique<DiscardLog>());
    InstallGameContent(world, {});
    world.LoadSceneNow(0);
    auto player = MakeAutoPlayer(Autoplay::Win);
    gles::SceneWalker walker;
    Times warm, cold;
    size_t drawn = 0;
    for (int f = 0; f < kSkipFrames + kFrames; ++f) {
        const bool afterSleep = f % kRun == 0;
        const bool warmed = f % kRun == kRun - 1;
        if (afterSleep) ty_bench_sleep_ms(kSleepMs);
        double t0 = emscripten_get_now();
        size_t before = world.input().queued.size();
        player->BeforeFrame(world);
        if (world.input().queued.size() == before)
            world.services().Get<PressQueue>().pacer.Release(world.input());
        world.Step(1.0 / 60);
        double t1 = emscripten_get_now();
        drawn += walker.Walk(world, kScreenW, kScreenH).meshes.size();
        double t2 = emscripten_get_now();
        if (f < kSkipFrames) continue;
        if (afterSleep) cold.Add(t1 - t0, t2 - t1);
        if (warmed) warm.Add(t1 - t0, t2 - t1);
    }
    std::printf("the page's frame as wasm under node, seed 7 ?autoplay=win, frames %d-%d, "
                "p50 / p95 (%zu meshes in their draw lists):\n",
                kSkipFrames, kSkipFrames + kFrames, drawn);
    Print("right after three frames", warm);
    Print("after sleeping 16.7 ms, as a page", cold);
    return 0;
}
