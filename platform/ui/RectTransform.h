// Placement of a UI element inside its parent's rectangle (reference units).
//
//   auto* rt = go->AddComponent<RectTransform>();
//   rt->SetAnchors({0.5f, 1.0f});                  // top centre of the parent
//   rt->SetPivot({0.5f, 1.0f});
//   rt->SetAnchoredPosition({0, -40});
//   rt->SetSizeDelta({600, 120});
//   Rect px = rt->ScreenRect();                    // screen pixels, origin bottom left
//
// Size = (anchorMax - anchorMin) x parent size + sizeDelta; the pivot sits at the anchor
// point (lerped by pivot between the anchor corners) plus anchoredPosition. Rotation and
// scale come from the object's Transform (localRotation, localScale) and turn about the
// pivot. The Transform's localPosition mirrors the pivot in the parent's units: the UI
// keeps it in step, and a move of the Transform (a position tween, a shake, a re-parent
// that keeps the world placement) is folded into anchoredPosition at the next UI sync.
// An object under the canvas without a RectTransform passes its parent's rectangle on.
#pragma once

#include "platform/ChangeMarks.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"

#include <array>
#include <cstring>

namespace ty {

class Canvas;

class RectTransform : public Component {
  public:
    // As last synced: without a pending Transform move (see currentAnchoredPosition).
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    const Vector2& sizeDelta() const { return sizeDelta_; }
    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    const Vector2& pivot() const { return pivot_; }
    void SetSizeDelta(Vector2 value) { Write(sizeDelta_, value); }
    void SetAnchorMin(Vector2 value) { Write(anchorMin_, value); }
    void SetAnchorMax(Vector2 value) { Write(anchorMax_, value); }
    // Both anchors at one point of the parent.
    void SetAnchors(Vector2 both) { SetAnchors(both, both); }
    void SetAnchors(Vector2 min, Vector2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    void SetPivot(Vector2 value) { Write(pivot_, value); }

    // Resolved size in the parent's units (before this element's own scale).
    Vector2 size() const;
    // The element's rectangle in its own units, relative to its pivot.
    Rect rect() const;
    // Bounds on screen in pixels (origin bottom left); rotation gives the bounding box.
    Rect ScreenRect() const;
    // The four corners on screen: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> ScreenCorners() const;
    // Whether a screen pixel lies inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;
    // The root canvas above this element; null when it is not under one.
    Canvas* canvas() const;
    // anchoredPosition with any pending Transform move folded in (what the next sync keeps).
    Vector2 currentAnchoredPosition() const;
    // Sets anchoredPosition and drops any pending Transform move (anchored tweens use it).
    void SetAnchoredPosition(Vector2 value);

    // Whether any of its values (or what the UI sync keeps with them) changed after `stamp`
    // (either ChangeMarks stamp). Each change also marks the object's Transform subtree.
    bool ChangedSince(uint64_t stamp) const { return changedAt_ > stamp; }

  private:
    friend struct UiLayout;
    // A write of the value already held changes nothing and marks nothing.
    void Write(Vector2& field, Vector2 value) {
        if (std::memcmp(&field, &value, sizeof value) == 0) return;
        field = value;
        Changed();
    }
    void Changed();
    uint64_t changedAt_ = ChangeMarks::Next();
    Vector2 anchoredPosition_{0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 lastLocal_{0.0f}; // the localPosition the last sync wrote
    bool synced_ = false;
};

} // namespace ty
