// The per-frame cost of tweens and animators: a coin shower, HUD pulses, a field of riders.
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/anim/Animator.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace ty {
namespace {

// `n` objects, each with an endless spin and an endless punch: the steady-state step.
void BM_TweenStep(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) {
        Transform* t = world.CreateObject("Coin")->transform();
        Tweens::LocalRotate(t, {0, 360, 0}, 2, RotateMode::LocalAxisAdd)
            .SetEase(Ease::Linear)
            .SetLoops(-1);
        Tweens::PunchScale(t, Vector3{0.05f}, 1, 1, 0).SetLoops(-1);
    }
    for (auto _ : state)
        world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_TweenStep)->Arg(100)->Arg(2000);

// Starting and finishing short moves: the coins that fly to the wallet every few frames.
void BM_TweenChurn(benchmark::State& state) {
    World world;
    std::vector<Transform*> coins;
    for (int i = 0; i < 64; ++i)
        coins.push_back(world.CreateObject("Coin")->transform());
    size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i, next = (next + 1) % coins.size())
            Tweens::Move(coins[next], {0, 5, 10}, 0.1f).SetEase(Ease::InOutBack);
        world.Step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_TweenChurn);

void BM_AnimatorStep(benchmark::State& state) {
    World world;
    auto controller = std::make_shared<AnimatorController>(AnimatorController{
        .parameters = {AnimatorParameter::Bool("isRunning"), AnimatorParameter::Trigger("Die")},
        .states = {{.name = "Idle"},
                   {.name = "Run", .length = 0.6f},
                   {.name = "Die", .loop = false}},
        .transitions = {{.from = kAnyState,
                         .to = "Die",
                         .conditions = {AnimatorCondition::Trigger("Die")}},
                        {.from = "Idle",
                         .to = "Run",
                         .conditions = {AnimatorCondition::BoolIs("isRunning", true)}}},
    });
    for (int i = 0; i < state.range(0); ++i) {
        auto* a = world.CreateObject("Horse")->AddComponent<Animator>();
        a->controller = controller;
        a->SetBool("isRunning", true);
    }
    for (auto _ : state)
        world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorStep)->Arg(100)->Arg(2000);

} // namespace
} // namespace ty
