#include "platform/ui/UISystem.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cstring>

namespace ty {

void UISystem::Register(Canvas* canvas) {
    World& world = canvas->gameObject()->world();
    if (!hooked_) {
        hooked_ = true;
        world.onActiveSelfChanged = [this](GameObject& g) { ActiveSelfChanged(g); };
    }
    for (const Ref<Canvas>& c : canvases_)
        if (c.get() == canvas) return;
    canvases_.push_back(canvas);
    syncedVersion_ = 0;
}

const std::vector<Canvas*>& UISystem::RootCanvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    roots_.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (UiLayout::RootCanvasOf(*c->gameObject()) != c) continue;
        // Insertion keeps equal orders in registration order, as a stable sort would, and
        // needs no buffer (std::stable_sort takes one each call).
        auto at =
            std::upper_bound(roots_.begin(), roots_.end(), c, [](const Canvas* a, const Canvas* b) {
                return a->sortingOrder < b->sortingOrder;
            });
        roots_.insert(at, c);
    }
    return roots_;
}

void UISystem::FlattenBelow(Transform& t, uint32_t parent, std::vector<UiLayout::SyncNode>& out) {
    for (Transform* ct : t.children()) {
        const size_t at = out.size();
        out.push_back({ct, ct->gameObject()->GetComponent<RectTransform>(), parent, 0});
        FlattenBelow(*ct, static_cast<uint32_t>(out.size()), out);
        out[at].end = static_cast<uint32_t>(out.size());
    }
}

void UISystem::RebuildSyncList(World& world) {
    size_t count = 0;
    // Root canvases own disjoint trees, so the order they sync in does not matter. The
    // trees' lists are refilled in place, keeping what they have grown to.
    for (Canvas* c : RootCanvases()) {
        if (count == syncTrees_.size()) syncTrees_.emplace_back();
        SyncTree& tree = syncTrees_[count++];
        tree.canvas = c;
        tree.nodes.clear();
        FlattenBelow(*c->transform(), 0, tree.nodes);
        tree.rects.resize(tree.nodes.size() + 1);
        tree.moved.resize(tree.nodes.size() + 1);
        tree.seen = 0;
    }
    syncTrees_.resize(count);
    syncedVersion_ = world.structureVersion();
}

bool UISystem::TreesMayHaveChanged() const {
    if (shapeSeen_ == 0 || !skipUnchanged) return true;
    // Every registered canvas, roots or not: one enabled, disabled or moved can change which
    // are roots. Children attached and detached, and components added to or removed from an
    // object, all mark the object's Transform subtree.
    for (const Ref<Canvas>& c : canvases_)
        if (!c || c->transform()->SubtreeChangedSince(shapeSeen_)) return true;
    return false;
}

void UISystem::Sync(World& world) {
    if (syncedVersion_ != world.structureVersion()) {
        // The world's shape changes wherever anything is made or destroyed; most often
        // nowhere under a canvas.
        if (TreesMayHaveChanged())
            RebuildSyncList(world);
        else
            syncedVersion_ = world.structureVersion();
    }
    for (SyncTree& tree : syncTrees_) {
        const uint64_t seen = skipUnchanged ? tree.seen : 0;
        tree.seen = ChangeMarks::StampSubtrees(); // what this pass writes, the next one sees
        const Rect canvas = UiLayout::CanvasRect(*tree.canvas);
        tree.moved[0] = seen == 0 || std::memcmp(&canvas, &tree.rects[0], sizeof canvas) != 0;
        tree.rects[0] = canvas;
        // Marks climb to the root, so a still canvas is one question.
        if (!tree.moved[0] && !tree.canvas->transform()->SubtreeChangedSince(seen)) continue;
        UiLayout::SyncTree(tree.nodes.data(), tree.nodes.size(), tree.rects.data(),
                           tree.moved.data(), seen);
    }
    // After the pass: its own writes change no tree's shape.
    shapeSeen_ = ChangeMarks::StampSubtrees();
}

void UISystem::ForEachElement(World&, const std::function<void(const UiElement&)>& fn) {
    // By index over the kept list: a visit that asks for the canvases again refills it alike.
    const std::vector<Canvas*>& roots = RootCanvases();
    for (size_t i = 0; i < roots.size(); ++i) {
        Canvas* c = roots[i];
        GameObject& g = *c->gameObject();
        if (!g.activeInHierarchy() || g.destroyRequested()) continue;
        UiLayout::Walk(g, UiLayout::CanvasFrame(*c), 0, fn);
    }
}

namespace {
bool SameFrame(const UiLayout::Frame& a, const UiLayout::Frame& b) {
    return std::memcmp(&a.toScreen, &b.toScreen, sizeof a.toScreen) == 0 &&
           std::memcmp(&a.localRect, &b.localRect, sizeof a.localRect) == 0;
}
} // namespace

// What the walk reads is marked in the canvases' subtrees (a transform's values or links, an
// object switched on or off, a component added, enabled or disabled, a RectTransform's
// values), or moves the scene's shape (a destroy asked for), or is the canvases' own list and
// frames, compared here.
bool UISystem::ElementsHold(World& world, const std::vector<Canvas*>& roots) const {
    const KeptElements& k = kept_;
    if (!k.valid || k.shape != world.structureVersion() || k.roots.size() != roots.size())
        return false;
    for (size_t i = 0; i < roots.size(); ++i) {
        const KeptElements::Root& r = k.roots[i];
        Canvas* c = roots[i];
        const GameObject& g = *c->gameObject();
        const bool walked = g.activeInHierarchy() && !g.destroyRequested();
        if (r.canvas != c || r.walked != walked) return false;
        if (walked && (g.transform()->SubtreeChangedSince(k.seen) ||
                       !SameFrame(r.frame, UiLayout::CanvasFrame(*c))))
            return false;
    }
    return true;
}

const std::vector<UiElement>& UISystem::Elements(World& world) {
    const std::vector<Canvas*>& roots = RootCanvases();
    if (keepElements && ElementsHold(world, roots)) return elements_;
    elements_.clear();
    kept_.roots.clear();
    for (Canvas* c : roots) {
        GameObject& g = *c->gameObject();
        KeptElements::Root& r = kept_.roots.emplace_back();
        r.canvas = c;
        r.walked = g.activeInHierarchy() && !g.destroyRequested();
        if (!r.walked) continue;
        r.frame = UiLayout::CanvasFrame(*c);
        UiLayout::Walk(g, r.frame, 0, [this](const UiElement& e) { elements_.push_back(e); });
    }
    kept_.shape = world.structureVersion();
    kept_.seen = ChangeMarks::StampSubtrees();
    kept_.valid = true;
    return elements_;
}

namespace {
// Graphics take presses when they ask to; a bare button takes them over its rectangle.
bool TakesPresses(const UiElement& e) {
    if (e.image && e.image->raycastTarget) return true;
    if (e.text && e.text->raycastTarget) return true;
    return e.button && !e.object->GetComponent<Image>() && !e.object->GetComponent<Text>();
}
} // namespace

UiElement UISystem::HitTest(World& world, Vector2 screen) {
    // The last one met is the topmost. One pointer captured, so the function holds it in place.
    struct Search {
        Vector2 screen;
        UiElement top;
    } search{screen, {}};
    ForEachElement(world, [s = &search](const UiElement& e) {
        if (TakesPresses(e) && e.Contains(s->screen)) s->top = e;
    });
    return search.top;
}

Button* UISystem::ButtonAt(World& world, Vector2 screen) {
    UiElement hit = HitTest(world, screen);
    // The press goes to the nearest enabled button on the hit object or above it.
    for (Transform* t = hit.object ? hit.object->transform() : nullptr; t; t = t->parent()) {
        if (Button* b = t->gameObject()->GetComponent<Button>(); b && b->enabled()) return b;
        if (t->gameObject() == hit.canvas->gameObject()) break;
    }
    return nullptr;
}

void UISystem::Press(World& world, Vector2 screen) {
    Button* b = ButtonAt(world, screen);
    if (!b) {
        selected_ = nullptr;
        return;
    }
    b->Click();
}

void UISystem::PostLateUpdate(World& world) {
    Sync(world);
    lateSyncFrame_ = world.clock().frameCount;
    lateSyncVersion_ = world.structureVersion();
}

void UISystem::EndFrame(World& world) {
    // After the late sync only deferred destroys and a scene load run, and each moves the
    // structure version (no later system touches the UI): unmoved, a sync would write back
    // what the late one wrote. This spares a quarter of the frame's sync walks.
    if (lateSyncFrame_ == world.clock().frameCount && lateSyncVersion_ == world.structureVersion())
        return;
    Sync(world);
}

void UISystem::EarlyUpdate(World& world) {
    Sync(world);
    if (world.input().pointerDown) Press(world, world.input().pointerPosition);
}

void UISystem::ActiveSelfChanged(GameObject& object) {
    // Before anything draws or hit-tests what was switched on.
    if (object.activeInHierarchy())
        if (auto* tweens = object.world().FindSystem<TweenSystem>()) tweens->TargetsShown();
    if (onActiveChanged && UiLayout::RootCanvasOf(object))
        onActiveChanged(object, object.activeSelf());
}

void UISystem::TextChanged(const GameObject& object, const std::string& text) {
    if (onTextChanged) onTextChanged(object, text);
}

} // namespace ty
