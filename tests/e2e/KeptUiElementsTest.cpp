// The UI's kept element list comes out as a fresh walk of the canvases would, frame by frame
// through a level the built-in winner plays (the title, the run, the joust, the won panel),
// and after each change a hand may make that the list's checks must see.
#include "app/HeadlessGame.h"
#include "platform/SaveStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace ty::test {
namespace {

// What differs between the kept list and a fresh walk; empty when they agree bit for bit.
std::string Difference(World& world) {
    UISystem& ui = world.System<UISystem>();
    // A copy, because the next call hands back a reference and may refill the same list; two
    // references could end up comparing a list with itself.
    const std::vector<UiElement> kept = ui.Elements(world);
    // With keeping off, the next call has to walk the canvases. It is switched on again before any
    // return, so later frames go on testing the kept list.
    ui.keepElements = false;
    const std::vector<UiElement>& fresh = ui.Elements(world);
    ui.keepElements = true;
    // Equal sizes are settled first, so the loop can index both lists with one counter.
    if (kept.size() != fresh.size())
        return std::to_string(kept.size()) + " elements kept, " + std::to_string(fresh.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        const UiElement& a = kept[i];
        const UiElement& b = fresh[i];
        // Pointers must name the same objects, and the transform and rectangle must match in each
        // byte. That is stricter than ==, since 0.0 and -0.0 count as different.
        if (a.object != b.object || a.canvas != b.canvas || a.rect != b.rect ||
            a.image != b.image || a.text != b.text || a.button != b.button || a.depth != b.depth ||
            std::memcmp(&a.toScreen, &b.toScreen, sizeof a.toScreen) != 0 ||
            std::memcmp(&a.localRect, &b.localRect, sizeof a.localRect) != 0)
            return "element " + std::to_string(i) + " (" + b.object->name + ")";
    }
    return "";
}

TEST(KeptUiElementsTest, APlayedLevelsElementsAreAFreshWalksEveryFrame) {
    Options o;
    o.headless = true;
    o.seed = 3;
    o.autoplay = Autoplay::Win;
    o.levels = 1;
    HeadlessSession game(o, std::make_unique<MemoryStore>());
    int frame = 0;
    // The limit of 4000 ends a level that would never finish, and the minimum after the loop fails
    // one that stops too early to have covered much.
    while (game.StepFrame() && frame < 4000) {
        const std::string d = Difference(game.world());
        ASSERT_EQ(d, "") << "frame " << frame;
        ++frame;
    }
    EXPECT_GT(frame, 2000);
}

TEST(KeptUiElementsTest, SeesWhatAHandChanges) {
    World world;
    world.screen() = {540, 960};
    GameObject* back = world.CreateObject("Back");
    Canvas* backCanvas = back->AddComponent<Canvas>();
    GameObject* front = world.CreateObject("Front");
    // Front starts above Back, whose order is left at its default; a later change sets Back to 2
    // and so swaps the two.
    front->AddComponent<Canvas>()->sortingOrder = 1;
    GameObject* panel = world.CreateObject("Panel", back->transform());
    auto* rect = panel->AddComponent<RectTransform>();
    auto* image = panel->AddComponent<Image>();
    GameObject* badge = world.CreateObject("Badge", panel->transform());
    badge->AddComponent<RectTransform>();
    // The changes run in this order on one world and add up, so each starts from what the earlier
    // ones left: the badge is switched off, on again and then destroyed. The empty first entry
    // checks the untouched scene.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"an anchor",
         [&] {
             rect->SetAnchors({0.1f, 0.2f}, {0.7f, 0.9f});
         }},
        {"a turn",
         [&] {
             panel->transform()->SetLocalEulerAngles({0, 0, 30});
         }},
        {"the image off", [&] { image->SetEnabled(false); }},
        {"a child off", [&] { badge->SetActive(false); }},
        {"a child on", [&] { badge->SetActive(true); }},
        {"the image asked to go", [&] { world.Destroy(image); }},
        {"a child asked to go", [&] { world.Destroy(badge); }},
        {"the draw order by hand", [&] { backCanvas->sortingOrder = 2; }},
        {"a bigger screen",
         [&] {
             world.screen() = {1080, 1920};
         }},
        {"a canvas off", [&] { back->SetActive(false); }},
        {"an element added",
         [&] {
             // Two changes at once: the Back canvas returns with what is under it, and a new
             // element appears under the other canvas.
             back->SetActive(true);
             world.CreateObject("Late", front->transform())->AddComponent<RectTransform>();
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // Compared before the step as well, so a list that is only brought up to date by the frame
        // itself fails here.
        EXPECT_EQ(Difference(world), "") << what << ", before the frame";
        world.Step(1.0 / 60);
        EXPECT_EQ(Difference(world), "") << what << ", after it";
    }
}

} // namespace
} // namespace ty::test
