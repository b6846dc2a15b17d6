// The per-frame cost of the UI: syncing RectTransforms, walking elements, a press.
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

namespace ty {
namespace {

// A HUD-sized tree: `panels` panels of 10 images, labels and buttons each.
void BuildUi(World& world, int panels) {
    GameObject* root = world.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        GameObject* panel = world.CreateObject("Panel", root->transform());
        auto* prt = panel->AddComponent<RectTransform>();
        // Anchors at opposite corners tie a panel's size to the canvas, while the items below have
        // fixed sizes.
        prt->SetAnchorMin({0, 0});
        prt->SetAnchorMax({1, 1});
        prt->SetSizeDelta({-40, -40});
        for (int i = 0; i < 10; ++i) {
            GameObject* item = world.CreateObject("Item", panel->transform());
            auto* rt = item->AddComponent<RectTransform>();
            // Items are 30 apart but 120 wide, and panels shift by only 20, so neighbours overlap
            // heavily.
            rt->SetAnchoredPosition({float(i * 30 - 150), float(p * 20 - 400)});
            rt->SetSizeDelta({120, 80});
            item->AddComponent<Image>();
            // Of ten items, four get a button (0, 3, 6, 9) and five a label (the even ones).
            if (i % 3 == 0) item->AddComponent<Button>();
            if (i % 2 == 0) item->AddComponent<Text>()->text = "label";
        }
    }
}

void BM_UiFrame(benchmark::State& state) {
    World world;
    BuildUi(world, static_cast<int>(state.range(0)));
    // Takes the first layout of the new tree out of the measurement.
    world.Step(1.0 / 60);
    for (auto _ : state)
        world.Step(1.0 / 60);
    // Eleven per panel: the panel itself and its ten items.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 11);
}
BENCHMARK(BM_UiFrame)->Arg(5)->Arg(30);

void BM_UiElementsForDrawing(benchmark::State& state) {
    World world;
    BuildUi(world, static_cast<int>(state.range(0)));
    auto& ui = world.System<UISystem>();
    for (auto _ : state) {
        int n = 0;
        // The world is never stepped here, so only the walk is timed. Counting images gives the
        // visitor a result to keep; panels have none and add nothing.
        ui.ForEachElement(world, [&](const UiElement& e) { n += e.image ? 1 : 0; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_UiElementsForDrawing)->Arg(5)->Arg(30);

void BM_UiPress(benchmark::State& state) {
    World world;
    BuildUi(world, static_cast<int>(state.range(0)));
    world.Step(1.0 / 60);
    for (auto _ : state) {
        // Down and Up go straight into the input and are handled in the same step, so no press
        // stays open between iterations. The time includes a whole UI frame; BM_UiFrame gives the
        // share without the press.
        world.input().Push({PointerEvent::Kind::Down, 0, {270, 480}});
        world.input().Push({PointerEvent::Kind::Up, 0, {270, 480}});
        world.Step(1.0 / 60);
    }
}
BENCHMARK(BM_UiPress)->Arg(5)->Arg(30);

} // namespace
} // namespace ty
