/*
 * Answers where an element stands by resolving its frame from the canvas down at each call, so
 * values written since the last sync already count. Writes stamp the element and mark its
 * Transform subtree, which lets the UI sync pass over what stayed still. With no enabled canvas
 * above, sizes fall back to sizeDelta and the point test answers false.
 */
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/ui/UiLayout.h"

namespace ty {

Vector2 RectTransform::currentAnchoredPosition() const {
    // Until the first sync, lastLocal_ is no position the sync wrote, so the difference would
    // count the starting localPosition as a move.
    if (!synced_) return anchoredPosition_;
    const Vector3& p = transform()->localPosition();
    return anchoredPosition_ + (Vector2{p.x, p.y} - lastLocal_);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    const Vector3& p = transform()->localPosition();
    const Vector2 last{p.x, p.y};
    // Both must match: writing the same value still has to drop a pending move, which shows as a
    // changed localPosition.
    if (std::memcmp(&value, &anchoredPosition_, sizeof value) == 0 &&
        std::memcmp(&last, &lastLocal_, sizeof last) == 0)
        return;
    anchoredPosition_ = value;
    lastLocal_ = last;
    Changed();
}

void RectTransform::Changed() {
    changedAt_ = ChangeMarks::Next();
    if (gameObject()) transform()->MarkSubtreeChanged();
}

Vector2 RectTransform::size() const {
    const Transform* parent = transform()->parent();
    UiLayout::Frame f;
    if (!parent || !UiLayout::Resolve(*parent->gameObject(), f)) return sizeDelta_;
    return UiLayout::SizeIn(*this, f.localRect);
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    // Size (100, 40) with pivot (0.5, 0) runs from (-50, 0) to (50, 40).
    return Rect{-pivot_ * s, s};
}

namespace {
bool ElementOf(const RectTransform& rt, UiElement& e) {
    UiLayout::Frame f;
    if (!UiLayout::Resolve(*rt.gameObject(), f)) return false;
    e.toScreen = f.toScreen;
    e.localRect = f.localRect;
    return true;
}
} // namespace

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    UiElement e;
    if (!ElementOf(*this, e)) {
        // Not under a canvas: placed as if the screen were its parent, unscaled.
        e.localRect = rect();
        e.toScreen[2] = Vector3{currentAnchoredPosition(), 1.0f};
    }
    return e.Corners();
}

Rect RectTransform::ScreenRect() const {
    UiElement e;
    if (!ElementOf(*this, e)) {
        e.localRect = rect();
        e.toScreen[2] = Vector3{currentAnchoredPosition(), 1.0f};
    }
    return e.ScreenRect();
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    UiElement e;
    return ElementOf(*this, e) && e.Contains(screen);
}

Canvas* RectTransform::canvas() const { return UiLayout::RootCanvasOf(*gameObject()); }

} // namespace ty
