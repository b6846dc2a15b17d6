// The UI frame service: pointer hit tests, the selected object, draw order, UI trace hooks.
//
//   auto& ui = world.System<UISystem>();        // made by the first Canvas, kept across loads
//   ui.onTextChanged = [](const GameObject& g, const std::string& s) { ... };
//   ui.onActiveChanged = [](const GameObject& g, bool active) { ... };
//   for (const UiElement& e : ui.Elements(world)) Draw(e);   // back to front
//
// In EarlyUpdate it keeps every RectTransform and its Transform in step (over a flat list of
// the canvases' trees, rebuilt when World::structureVersion moves and something under a
// canvas was marked), then sends this
// frame's press (at Input::pointerPosition()) to the topmost control under it. It syncs
// again at the tween step, so a position tween started in Update reads the element where its
// anchored position puts it, as long as this system was made before the TweenSystem (the
// first Canvas makes it while the scene is built, before any Start can start a tween). Canvases
// draw in sortingOrder (ties: the one awoken first below); inside a canvas, in hierarchy
// order, so later siblings and children are on top.
#pragma once

#include "platform/FrameSystem.h"
#include "platform/Object.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace ty {

class GameObject;
class RectTransform;
class Transform;
class World;

class UISystem : public FrameSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Ui;

    // A label's text changed through Text::SetText.
    std::function<void(const GameObject&, const std::string& text)> onTextChanged;
    // The activeSelf of an object on or under a canvas changed.
    std::function<void(const GameObject&, bool active)> onActiveChanged;

    // Every active object under every active root canvas, back to front; valid until the
    // next call. The list is kept, and walked again only when something it reads may have
    // changed: a page's frame starts with cold caches, and the walk reads every element's
    // components and transform.
    const std::vector<UiElement>& Elements(World& world);
    // Off: Elements walks the canvases at every call (the reference the kept list is checked
    // against).
    bool keepElements = true;
    void ForEachElement(World& world, const std::function<void(const UiElement&)>& fn);
    // The topmost element under a screen pixel that takes presses; null object when none.
    UiElement HitTest(World& world, Vector2 screen);
    // The button a press at `screen` would go to (interactable or not); null when none.
    Button* ButtonAt(World& world, Vector2 screen);

    GameObject* selected() const { return selected_.get(); }
    void SetSelected(GameObject* object) { selected_ = object; }

    // Canvases register themselves when they awake; the first one hooks the world.
    void Register(Canvas* canvas);
    // Keeps RectTransforms and Transforms in step (runs at each frame stage; safe any time).
    void Sync(World& world);
    // Off: every sync walks every node, the walk the usual one is checked against.
    bool skipUnchanged = true;

    void EarlyUpdate(World& world) override;
    void TweenStep(World& world, double, double) override { Sync(world); }
    void PostLateUpdate(World& world) override;
    void EndFrame(World& world) override;

    // Called by the world hook: reports activeSelf changes of UI objects.
    void ActiveSelfChanged(GameObject& object);
    void TextChanged(const GameObject& object, const std::string& text);

  private:
    std::vector<UiElement> elements_;
    // What elements_ was walked from: the shape, the subtree stamp taken after the walk, and
    // each root canvas in draw order with whether it was walked and in which frame.
    struct KeptElements {
        struct Root {
            Canvas* canvas;
            bool walked;
            UiLayout::Frame frame;
        };
        bool valid = false;
        uint64_t shape = 0, seen = 0;
        std::vector<Root> roots;
    };
    KeptElements kept_;
    bool ElementsHold(World& world, const std::vector<Canvas*>& roots) const;

    // A root canvas and its tree, flattened in the order a depth-first walk meets it.
    struct SyncTree {
        Canvas* canvas = nullptr;
        std::vector<UiLayout::SyncNode> nodes;
        std::vector<Rect> rects;    // the canvas's, then each node's, from the last pass
        std::vector<uint8_t> moved; // UiLayout::SyncTree's scratch
        uint64_t seen = 0;          // the stamp taken as the last pass began; 0: none
    };

    // The root canvases in draw order, refilled into roots_ by each call.
    const std::vector<Canvas*>& RootCanvases();
    void Press(World& world, Vector2 screen);
    // Flattens the trees below the root canvases; valid while their shape stays.
    void RebuildSyncList(World& world);
    // Whether anything under a canvas may have been attached, detached or destroyed since
    // the last pass (false only when nothing there was marked since).
    bool TreesMayHaveChanged() const;
    static void FlattenBelow(Transform& t, uint32_t parent, std::vector<UiLayout::SyncNode>& out);

    std::vector<SyncTree> syncTrees_;
    uint64_t syncedVersion_ = 0; // the structureVersion the list was checked at; 0: none
    uint64_t shapeSeen_ = 0;     // the subtree stamp taken as the last pass ended; 0: none
    uint64_t lateSyncFrame_ = 0, lateSyncVersion_ = 0; // when PostLateUpdate last synced
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> roots_;
    Ref<GameObject> selected_;
    bool hooked_ = false;
};

} // namespace ty
