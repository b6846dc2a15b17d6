// The UI sync leaves alone what did not change: hidden elements moved by their Transform or a
// tween, parents resized while a child is hidden, moves between the frame's sync stages, a
// resized screen and trees that change shape must all come out as they do when every node is
// walked at every stage and the trees are flattened again at every change of the world.
#include "platform/Component.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "tests/support/UiStateDigest.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ty::test {
namespace {

// Moves its object's Transform by a step in Update or LateUpdate, between the sync stages.
struct StageNudger : Component {
    Vector3 step{0.0f};
    bool late = false;
    void Update() override {
        if (!late) transform()->Translate(step);
    }
    void LateUpdate() override {
        if (late) transform()->Translate(step);
    }
};

struct SyncScene {
    RectTransform* panel;
    RectTransform* badge;
    RectTransform* hidden; // inactive from the start
    Transform* plain;      // no RectTransform: passes the panel's rectangle on
    RectTransform* deep;   // below `plain`
    StageNudger* nudger;   // on `badge`
};

RectTransform* AddSyncRect(World& w, const char* name, Transform* parent, Vector2 at,
                           Vector2 size) {
    auto* rt = w.CreateObject(name, parent)->AddComponent<RectTransform>();
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    return rt;
}

// Frame by frame digests of the UI while `script` (called before each frame with its number)
// changes the scene.
std::vector<uint64_t> SyncDigests(bool skipUnchanged,
                                  const std::function<void(World&, SyncScene&, int)>& script) {
    World world;
    world.screen() = {540, 960};
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SyncScene s;
    s.panel = AddSyncRect(world, "Panel", canvas->transform(), {10, 20}, {400, 300});
    s.panel->SetAnchors({0.2f, 0.3f}, {0.9f, 0.8f}); // sized by the screen
    s.badge = AddSyncRect(world, "Badge", s.panel->transform(), {-5, -5}, {30, 30});
    s.badge->SetAnchors({1, 1});
    s.hidden = AddSyncRect(world, "Hidden", s.panel->transform(), {0, -40}, {100, 20});
    s.hidden->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    s.hidden->gameObject()->SetActive(false);
    s.plain = world.CreateObject("Plain", s.panel->transform())->transform();
    s.plain->SetLocalPosition({15, 0, 0});
    s.deep = AddSyncRect(world, "Deep", s.plain, {0, 0}, {10, 10});
    s.deep->SetAnchors({0, 0});
    s.nudger = s.badge->gameObject()->AddComponent<StageNudger>();
    world.System<UISystem>().skipUnchanged = skipUnchanged;
    std::vector<uint64_t> frames;
    for (int frame = 0; frame < 40; ++frame) {
        script(world, s, frame);
        world.Step(1.0 / 60.0);
        frames.push_back(UiStateDigest(world));
    }
    return frames;
}

TEST(UiSyncSkipTest, SkippingWhatDidNotChangeGivesWhatAFullWalkGives) {
    struct Case {
        const char* what;
        std::function<void(World&, SyncScene&, int)> script;
    };
    const Case cases[] = {
        {"a hidden element's Transform moved",
         [](World&, SyncScene& s, int f) {
             if (f == 3) s.hidden->transform()->Translate({7, 3, 0});
         }},
        {"a hidden element tweened",
         [](World&, SyncScene& s, int f) {
             if (f == 2) Tweens::LocalMove(s.hidden->transform(), {50, 60, 0}, 0.25f);
         }},
        {"the parent resized while a child is hidden",
         [](World&, SyncScene& s, int f) {
             if (f == 4) s.panel->SetSizeDelta({300, 500});
             if (f == 9) s.hidden->gameObject()->SetActive(true);
         }},
        {"moves between the sync stages",
         [](World&, SyncScene& s, int f) {
             s.nudger->step = {f % 3 == 0 ? 1.0f : 0.0f, 0.5f, 0};
             s.nudger->late = f >= 20;
         }},
        {"a plain object moved above an element",
         [](World&, SyncScene& s, int f) {
             if (f % 5 == 1) s.plain->Translate({0, 2, 0});
         }},
        {"anchors, pivot and anchored positions written",
         [](World&, SyncScene& s, int f) {
             if (f == 2) s.deep->SetAnchoredPosition({4, 4});
             if (f == 5) s.badge->SetPivot({1, 1});
             if (f == 6) s.badge->SetAnchors({0, 0}, {1, 0.5f});
             if (f == 7) s.deep->SetAnchoredPosition(s.deep->currentAnchoredPosition());
         }},
        {"the screen resized",
         [](World& w, SyncScene&, int f) {
             if (f == 8) w.screen() = {720, 960}; // wider: more units across
         }},
        {"a re-parent that keeps the world placement",
         [](World&, SyncScene& s, int f) {
             if (f == 5) s.deep->transform()->SetParent(s.panel->transform(), true);
         }},
        {"elements made and destroyed",
         [](World& w, SyncScene& s, int f) {
             if (f == 3) AddSyncRect(w, "Late", s.plain, {3, 3}, {20, 20});
             if (f == 6) w.Destroy(s.deep->gameObject());
             if (f == 9) w.Destroy(s.plain->gameObject());
         }},
        {"a RectTransform added to a plain object, then removed",
         [](World& w, SyncScene& s, int f) {
             static RectTransform* added = nullptr;
             if (f == 4) added = s.plain->gameObject()->AddComponent<RectTransform>();
             if (f == 8) w.Destroy(added);
         }},
        {"objects made and destroyed away from the canvas while the UI is still",
         [](World& w, SyncScene&, int f) {
             static GameObject* prop = nullptr;
             if (f % 4 == 0) prop = w.CreateObject("Prop");
             if (f % 4 == 2) w.Destroy(prop);
         }},
        {"a second canvas made, disabled, enabled, put under the first and destroyed",
         [](World& w, SyncScene& s, int f) {
             static Canvas* second = nullptr;
             if (f == 2) {
                 GameObject* g = w.CreateObject("Second");
                 second = g->AddComponent<Canvas>();
                 AddSyncRect(w, "Inner", g->transform(), {8, 8}, {50, 50});
             }
             if (f == 5) second->SetEnabled(false);
             if (f == 8) second->SetEnabled(true);
             if (f == 11) second->transform()->SetParent(s.panel->transform(), false);
             if (f == 14) w.Destroy(second->gameObject());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SyncDigests(true, c.script), SyncDigests(false, c.script));
    }
}

} // namespace
} // namespace ty::test
