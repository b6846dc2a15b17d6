/*
 * Turns anchors, pivots and Transforms into rectangles and screen matrices by two routes. One
 * builds frames on demand: CanvasFrame gives the root's, Child derives a level from the one above,
 * and Resolve and Walk chain them for one object or a whole tree. The other, SyncTree, hands
 * rectangles down a flattened tree and writes resolved pivots into localPosition, passing over
 * subtrees that did not change. Either way a parent comes before its children, since anchors are
 * shares of its rectangle.
 */
#include "platform/ui/UiLayout.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstring>

namespace ty {

namespace {

Vector2 XY(const Vector3& v) { return {v.x, v.y}; }

// Unlike ==, finds a NaN equal to itself, so it does not count as a change at every pass.
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Translation, then rotation and scale projected onto the screen plane.
Matrix3 LocalMatrix(const Transform& t, Vector2 position) {
    glm::mat3 r = glm::mat3_cast(t.localRotation());
    Matrix3 m{1.0f};
    // Dropping z turns a tilt into foreshortening: 60 degrees about y leaves cos 60 = 0.5 of the
    // width.
    m[0] = Vector3{r[0][0] * t.localScale().x, r[0][1] * t.localScale().x, 0.0f};
    m[1] = Vector3{r[1][0] * t.localScale().y, r[1][1] * t.localScale().y, 0.0f};
    m[2] = Vector3{position, 1.0f};
    return m;
}

} // namespace

Canvas* UiLayout::RootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // Climbs to the top without stopping, so the outermost enabled canvas wins over nested ones.
    for (const Transform* t = object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

UiLayout::Frame UiLayout::CanvasFrame(Canvas& canvas) {
    Frame f;
    float s = canvas.scaleFactor();
    Vector2 px = canvas.screenPixels();
    f.toScreen[0] = Vector3{s, 0.0f, 0.0f};
    f.toScreen[1] = Vector3{0.0f, s, 0.0f};
    f.toScreen[2] = Vector3{px * 0.5f, 1.0f};
    f.localRect = CanvasRect(canvas);
    f.canvas = &canvas;
    return f;
}

Rect UiLayout::CanvasRect(const Canvas& canvas) {
    const Vector2 units = canvas.sizeInUnits();
    return Rect{-units * 0.5f, units};
}

Vector2 UiLayout::SizeIn(const RectTransform& rt, const Rect& parent) {
    // Anchors 0 and 1 in a parent 1000 wide with sizeDelta -40 give 960; equal anchors leave
    // sizeDelta alone.
    return (rt.anchorMax_ - rt.anchorMin_) * parent.size + rt.sizeDelta_;
}

Vector2 UiLayout::PivotIn(const RectTransform& rt, const Rect& parent) {
    Vector2 lo = parent.min + rt.anchorMin_ * parent.size;
    Vector2 hi = parent.min + rt.anchorMax_ * parent.size;
    // In a parent from -500 to 500, anchors 0.5 and 1 give lo 0 and hi 500; pivot 0.5 then lands
    // on 250, before the anchored position is added.
    return lo + (hi - lo) * rt.pivot_ + rt.currentAnchoredPosition();
}

UiLayout::Frame UiLayout::Child(const Frame& parent, const GameObject& object) {
    Frame f;
    f.canvas = parent.canvas;
    const Transform& t = *object.transform();
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        Vector2 size = SizeIn(*rt, parent.localRect);
        // The position comes from the anchors, not from localPosition, so a new anchor or parent
        // size shows before the next sync.
        f.toScreen = parent.toScreen * LocalMatrix(t, PivotIn(*rt, parent.localRect));
        f.localRect = Rect{-rt->pivot_ * size, size};
    } else {
        Vector2 p = XY(t.localPosition());
        f.toScreen = parent.toScreen * LocalMatrix(t, p);
        // Subtracting the object's own position keeps the rectangle where the parent's is: a left
        // edge at -50 seen from an object at 20 becomes -70.
        f.localRect = Rect{parent.localRect.min - p, parent.localRect.size};
    }
    return f;
}

namespace {
// The frame of `object` below `root`, parents first, by recursion: the chain is short and
// needs no list.
UiLayout::Frame FrameBelow(Canvas& root, const GameObject& object) {
    // Ends the recursion, so `root` must be the object itself or one of its ancestors;
    // RootCanvasOf finds it on that same chain.
    if (&object == root.gameObject()) return UiLayout::CanvasFrame(root);
    return UiLayout::Child(FrameBelow(root, *object.transform()->parent()->gameObject()), object);
}
} // namespace

bool UiLayout::Resolve(const GameObject& object, Frame& out) {
    Canvas* root = RootCanvasOf(object);
    if (!root) return false;
    out = FrameBelow(*root, object);
    return true;
}

// currentAnchoredPosition and PivotIn spelled out on the Transform at hand: the same
// arithmetic in the same order, without the calls (this runs for every element at every
// frame stage). The pending move counts in both, as it always has.
inline Rect UiLayout::SyncOne(Transform& t, RectTransform* rt, const Rect& ownRect) {
    // Here `ownRect` is the parent's rectangle in the parent's units; a plain object passes it on,
    // shifted to its own origin as in Child.
    if (!rt) return Rect{ownRect.min - XY(t.localPosition()), ownRect.size};
    const Vector2 anchoredBefore = rt->anchoredPosition_;
    const Vector2 lastBefore = rt->lastLocal_;
    const bool syncedBefore = rt->synced_;
    const Vector2 moved = rt->synced_ ? XY(t.localPosition()) - rt->lastLocal_ : Vector2{0.0f};
    rt->anchoredPosition_ = rt->synced_ ? rt->anchoredPosition_ + moved : rt->anchoredPosition_;
    const Vector2 current = rt->synced_ ? rt->anchoredPosition_ + moved : rt->anchoredPosition_;
    const Vector2 lo = ownRect.min + rt->anchorMin_ * ownRect.size;
    const Vector2 hi = ownRect.min + rt->anchorMax_ * ownRect.size;
    const Vector2 pivot = lo + (hi - lo) * rt->pivot_ + current;
    // The layout works in x and y alone, so z keeps what the Transform had.
    t.SetLocalPosition({pivot.x, pivot.y, t.localPosition().z});
    rt->lastLocal_ = pivot;
    rt->synced_ = true;
    // What the sync keeps beside the values: a change must bring the node into the next pass.
    if (!syncedBefore || !SameBits(anchoredBefore, rt->anchoredPosition_) ||
        !SameBits(lastBefore, pivot))
        rt->Changed();
    const Vector2 size = (rt->anchorMax_ - rt->anchorMin_) * ownRect.size + rt->sizeDelta_;
    return Rect{-rt->pivot_ * size, size};
}

// Entry 0 of `rects` and `moved` belongs to the canvas and is filled by the caller; node i uses
// entry i + 1, so both need count + 1 entries. Depth-first order settles a parent's entry before
// its children read it.
void UiLayout::SyncTree(const SyncNode* nodes, size_t count, Rect* rects, uint8_t* moved,
                        uint64_t seen) {
    for (size_t i = 0; i < count;) {
        const SyncNode& n = nodes[i];
        const bool parentMoved = moved[n.parent];
        if (!parentMoved && !n.transform->SubtreeChangedSince(seen)) {
            // `end` is the index just past the node's subtree. The flags skipped over stay stale,
            // but only descendants would read them, and those are skipped too.
            i = n.end;
            continue;
        }
        if (parentMoved || n.transform->LocalChangedSince(seen) ||
            (n.rect && n.rect->ChangedSince(seen))) {
            const Rect own = SyncOne(*n.transform, n.rect, rects[n.parent]);
            // The rectangle is relative to the pivot, so an element that merely moves yields the
            // same one and its children need no new layout; a resize reaches them.
            moved[i + 1] = !SameBits(own, rects[i + 1]);
            rects[i + 1] = own;
        } else {
            // Something further down changed, not this node: its rectangle stands, and a flag left
            // from an earlier pass must be cleared.
            moved[i + 1] = 0;
        }
        ++i;
    }
}

void UiLayout::Walk(GameObject& object, const Frame& frame, int depth,
                    const std::function<void(const UiElement&)>& fn) {
    UiElement e;
    e.object = &object;
    e.canvas = frame.canvas;
    e.rect = object.GetComponent<RectTransform>();
    if (Image* i = object.GetComponent<Image>(); i && i->enabled()) e.image = i;
    if (Text* t = object.GetComponent<Text>(); t && t->enabled()) e.text = t;
    if (Button* b = object.GetComponent<Button>(); b && b->enabled()) e.button = b;
    e.toScreen = frame.toScreen;
    e.localRect = frame.localRect;
    e.depth = depth;
    // Visiting the object before its children gives back-to-front order, which drawing and the hit
    // test rely on.
    fn(e);
    for (Transform* ct : object.transform()->children()) {
        GameObject& child = *ct->gameObject();
        // Leaves out the child's whole subtree. The object a walk starts from is not tested here,
        // so callers check it first.
        if (!child.activeSelf() || child.destroyRequested()) continue;
        Walk(child, Child(frame, child), depth + 1, fn);
    }
}

} // namespace ty
