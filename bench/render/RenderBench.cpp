// The cost of drawing a frame offscreen at 1080x1920 on whatever GL ES the machine has
// (Mesa's llvmpipe without a GPU): building the draw list from the world and rendering it;
// and the cost of the draw list alone through a played level.
#include "app/AutoPlayer.h"
#include "backends/gles/OffscreenRenderer.h"
#include "backends/gles/SceneWalker.h"
#include "content/GameContent.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace ty {
namespace {

// Times the building and drawing of frames over two kinds of world: a road laid out by hand
// through Part, and the real game played by a seeded auto-player. BM_RenderFrame prepares one
// world and draws it repeatedly without stepping it, while BM_WalkPlayedFrames keeps playing and
// times only the draw list. Each played frame runs in a fixed order: the player acts, the pacer
// releases presses into the input, the world steps, and only then is the scene walked.
// BuildBusiestGameFrame depends on that order and on the seed, since it plays once to find a frame
// and again to stop there.
GameObject* Part(World& world, Transform* parent, const char* mesh, Vector3 at, Vector3 size,
                 MaterialRef material) {
    GameObject* go = world.CreateObject(mesh, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->materials = {std::move(material)};
    return go;
}

// A busy stretch of road: blocks, walls of obstacles, pick-ups, glass, eight riders of
// twenty parts each, and a full HUD.
void BuildBusyScene(World& world) {
    // Each material is made once and shared by all parts that use it; glass is the only one with
    // an alpha below 1.
    auto road = MakeMaterial("mat_Road", {0.85f, 0.75f, 0.55f, 1});
    auto grass = MakeMaterial("mat_Grass", {0.35f, 0.7f, 0.3f, 1});
    auto red = MakeMaterial("mat_Red", {0.9f, 0.25f, 0.2f, 1});
    auto gold = MakeMaterial("mat_Gold", {1.0f, 0.8f, 0.2f, 1});
    auto glass = MakeMaterial("mat_Glass", {0.6f, 0.85f, 1.0f, 0.35f}, true);
    auto horseColour = MakeMaterial("mat_Horse", {0.55f, 0.35f, 0.2f, 1});
    auto armour = MakeMaterial("mat_Armour", {0.75f, 0.78f, 0.82f, 1});
    auto controller = std::make_shared<AnimatorController>(AnimatorController{
        .parameters = {AnimatorParameter::Bool("isRunning", true)},
        .states = {{.name = "Run", .length = 0.6f}},
    });

    // Slabs are 10 long and 10 apart, so with a unit box mesh they join without gaps from z = -5
    // to 395. The grass meets the road at x = -4 and 4 and lies 0.05 lower.
    for (int i = 0; i < 40; ++i) {
        Part(world, nullptr, "box", {0, -0.25f, i * 10.0f}, {8, 0.5f, 10}, road);
        Part(world, nullptr, "box", {-14, -0.3f, i * 10.0f}, {20, 0.5f, 10}, grass);
        Part(world, nullptr, "box", {14, -0.3f, i * 10.0f}, {20, 0.5f, 10}, grass);
    }
    // Every third obstacle is a cylinder, the rest are boxes, in five lanes from x = -3.2 to 3.2.
    // Each gold sphere sits halfway to the next obstacle, 1.5 further on.
    for (int i = 0; i < 120; ++i) {
        float z = 15.0f + i * 3.0f;
        Part(world, nullptr, i % 3 ? "box" : "cylinder", {float(i % 5) * 1.6f - 3.2f, 0.75f, z},
             {0.8f, 1.5f, 0.8f}, red);
        Part(world, nullptr, "sphere", {float(i % 4) - 1.5f, 1.2f, z + 1.5f}, Vector3{0.5f}, gold);
    }
    for (int i = 0; i < 16; ++i)
        Part(world, nullptr, "box", {0, 1.5f, 30.0f + i * 20.0f}, {6, 3, 0.15f}, glass);
    // A horse carries 19 meshes: three body boxes, four legs, three shapes for the rider and nine
    // gold cylinders. With 120 slabs, 240 obstacles and spheres and 16 panes, the scene holds 528
    // meshes.
    for (int r = 0; r < 8; ++r) {
        GameObject* horse = world.CreateObject("Horse");
        horse->transform()->SetLocalPosition({float(r % 3) * 2.5f - 2.5f, 0, 4.0f + r * 6.0f});
        horse->AddComponent<Animator>()->controller = controller;
        Transform* h = horse->transform();
        Part(world, h, "box", {0, 1.2f, 0}, {0.8f, 0.8f, 2.0f}, horseColour);
        Part(world, h, "box", {0, 1.9f, 1.1f}, {0.4f, 0.9f, 0.5f}, horseColour);
        Part(world, h, "box", {0, 2.2f, 1.5f}, {0.35f, 0.35f, 0.7f}, horseColour);
        for (int leg = 0; leg < 4; ++leg) {
            // An empty pivot at hip height with the box hung 0.45 below it, so the leg reaches
            // from 0.9 down to the ground. Odd legs go right, the first two go in front.
            GameObject* l = world.CreateObject("Leg", h);
            l->transform()->SetLocalPosition(
                {leg % 2 ? 0.3f : -0.3f, 0.9f, leg < 2 ? 0.8f : -0.8f});
            Part(world, l->transform(), "box", {0, -0.45f, 0}, {0.2f, 0.9f, 0.2f}, horseColour);
        }
        Part(world, h, "capsule", {0, 2.4f, 0}, {0.6f, 0.5f, 0.5f}, armour);
        Part(world, h, "sphere", {0, 3.2f, 0}, Vector3{0.45f}, armour);
        Part(world, h, "cone", {0, 3.55f, 0}, Vector3{0.3f}, red);
        for (int s = 0; s < 9; ++s)
            Part(world, h, "cylinder", {0.4f, 2.4f, 0.5f + s * 0.35f}, {0.08f, 0.17f, 0.08f}, gold);
    }

    GameObject* camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetLocalPosition({0, 6, -8});
    camera->transform()->SetLocalRotation(LookRotation(Vector3{0, 1, 14} - Vector3{0, 6, -8}));
    camera->AddComponent<Camera>();

    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // A null sprite or text leaves that component out; the "CLAIM x3" item has both.
    auto add = [&](Vector2 pos, Vector2 size, const char* sprite, const char* text) {
        GameObject* go = world.CreateObject("UI", canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        if (sprite) go->AddComponent<ty::Image>()->sprite = sprite;
        if (text) go->AddComponent<ty::Text>()->text = text;
    };
    add({0, 820}, {900, 120}, "rounded", nullptr);
    add({0, 820}, {900, 120}, nullptr, "LEVEL 12   1.2K");
    for (int i = 0; i < 3; ++i)
        add({-300.0f + i * 300, 650}, {260, 60}, "rounded", nullptr);
    for (int i = 0; i < 20; ++i)
        add({-450.0f + i * 45, 500.0f - i * 20}, {80, 80}, "coin", nullptr);
    add({0, -300}, {700, 700}, "wheel", nullptr);
    add({0, 80}, {120, 160}, "pointer", nullptr);
    add({0, -800}, {800, 140}, "rounded", "CLAIM x3");
    add({300, 300}, {200, 260}, "hand", nullptr);
}

// The game scene played by the built-in winner, stopped at its busiest frame (the most
// meshes and UI items) within the first two minutes; the same seed replays it exactly.
void BuildBusiestGameFrame(World& world) {
    constexpr int kFrames = 120 * 60;
    // Shared by the search and the replay so that both worlds get identical set-up. The seed is
    // set before the content is installed and the scene loaded, and onFrame runs after the step,
    // when frame f is complete.
    auto play = [](World& w, int frames, auto&& onFrame) {
        w.random().Seed(7);
        w.screen() = {1080, 1920};
        w.services().Provide<LogSink>(std::make_unique<DiscardLog>());
        InstallGameContent(w);
        w.LoadSceneNow(0);
        auto player = MakeAutoPlayer(Autoplay::Win);
        PointerPacer& pacer = w.services().Get<PressQueue>().pacer;
        for (int f = 0; f < frames; ++f) {
            player->BeforeFrame(w);
            pacer.Release(w.input());
            w.Step(1.0 / 60);
            onFrame(f);
        }
    };
    int busiest = 0;
    size_t most = 0;
    {
        // Scoped so that the probe world is gone before the replay starts.
        World probe;
        play(probe, kFrames, [&](int f) {
            gles::FrameDraw frame = gles::BuildFrame(probe, 1080, 1920);
            size_t items = frame.meshes.size() + frame.ui.size();
            // Strictly greater, so the earliest of equally busy frames wins and the replay is as
            // short as possible.
            if (items > most) {
                most = items;
                busiest = f;
            }
        });
    }
    // Another world has been created and played since this one was made, so this one is made
    // current again before its own play.
    world.MakeCurrent();
    // Frames count from 0, so reaching frame 99 takes 100 steps.
    play(world, busiest + 1, [](int) {});
}

// Arg 0: a synthetic busy stretch of road; arg 1: the game's own busiest frame.
void BM_RenderFrame(benchmark::State& state) {
    std::string why;
    gles::OffscreenRenderer* renderer = gles::OffscreenRenderer::Shared(&why);
    // Without a usable device the benchmark reports the reason and skips instead of failing the
    // whole run.
    if (!renderer) {
        state.SkipWithError(("no EGL device: " + why).c_str());
        return;
    }
    World world;
    world.screen() = {1080, 1920};
    if (state.range(0) == 0) {
        BuildBusyScene(world);
        // The hand-built world has not run yet, so it gets one step before it is drawn; the played
        // one has already been stepped.
        world.Step(1.0 / 60);
    } else {
        BuildBusiestGameFrame(world);
    }

    // Kept across iterations over an unchanging world, so all walks but the first repeat the same
    // scene.
    gles::SceneWalker walker;
    double drawCalls = 0, instances = 0, quads = 0, seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        renderer->Draw(walker.Walk(world, 1080, 1920), 1080, 1920);
        // Part of the timed span, so the drawing itself is counted and not just the handing over
        // of commands.
        renderer->Finish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Overwritten, not summed: the world stands still, so the last frame speaks for all of
        // them.
        drawCalls = renderer->stats().drawCalls;
        instances = renderer->stats().meshInstances;
        quads = renderer->stats().uiQuads;
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["mesh_instances"] = instances;
    state.counters["ui_quads"] = quads;
    state.counters["ms_per_frame"] =
        1e3 * seconds / double(std::max<int64_t>(state.iterations(), 1));
    state.SetLabel(std::string(state.range(0) ? "game " : "synthetic ") + renderer->rendererName());
}
// Wall time, because llvmpipe rasterises on threads of its own that the CPU time of this thread
// would miss.
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The draw list alone (no GL) through the first 40 s of a seeded won level, as a page builds
// it: arg 0 afresh every frame, arg 1 by one SceneWalker kept from frame to frame. Counters:
// the median and 95th percentile milliseconds of a walk, and the share of frames in which the
// scene's shape changed.
void BM_WalkPlayedFrames(benchmark::State& state) {
    constexpr int kFrames = 40 * 60;
    std::vector<double> ms;
    int reshaped = 0;
    for (auto _ : state) {
        World world;
        world.random().Seed(7);
        world.screen() = {1080, 1920};
        world.services().Provide<LogSink>(std::make_unique<DiscardLog>());
        InstallGameContent(world);
        world.LoadSceneNow(0);
        auto player = MakeAutoPlayer(Autoplay::Win);
        PointerPacer& pacer = world.services().Get<PressQueue>().pacer;
        gles::SceneWalker walker;
        size_t items = 0;
        uint64_t shape = 0;
        for (int f = 0; f < kFrames; ++f) {
            player->BeforeFrame(world);
            pacer.Release(world.input());
            world.Step(1.0 / 60);
            // The first frame counts as a change too, unless the version is still 0.
            reshaped += world.structureVersion() != shape ? 1 : 0;
            shape = world.structureVersion();
            // The clock starts after the player, the step and the version check, so a sample holds
            // the draw list alone.
            const auto start = std::chrono::steady_clock::now();
            if (state.range(0) == 0) {
                // The frame dies at the closing brace, before the clock is read, so freeing its
                // lists is part of the cost of building afresh.
                gles::FrameDraw frame = gles::BuildFrame(world, 1080, 1920);
                items += frame.meshes.size();
            } else {
                items += walker.Walk(world, 1080, 1920).meshes.size();
            }
            ms.push_back(
                1e3 *
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        benchmark::DoNotOptimize(items);
    }
    std::sort(ms.begin(), ms.end());
    // Picks a sample by rank without interpolating, and needs ms sorted. With 2,400 samples the
    // median is index 1199 and the 95th percentile index 2279.
    auto at = [&](double q) { return ms.empty() ? 0.0 : ms[size_t(q * double(ms.size() - 1))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["reshaped"] = double(reshaped) / double(std::max<size_t>(ms.size(), 1));
    state.SetLabel(state.range(0) ? "kept walker" : "afresh");
}
// One iteration already plays 2,400 frames. The benchmark's own time includes playing them, so the
// walk's cost is in the counters.
BENCHMARK(BM_WalkPlayedFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace ty
