// Screen pixels (origin bottom left) to the anchored position of an element anchored at the
// centre of the canvas that `element` sits on, for display-only marks that follow the scene.
//
//   rt->SetAnchoredPosition(CanvasPointOf(*rt, camera->WorldToScreenPoint(p)));
#pragma once

#include "platform/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ty {

inline Vector2 CanvasPointOf(const RectTransform& element, Vector2 screen) {
    const Canvas* canvas = element.canvas();
    if (!canvas) return screen;
    return (screen - canvas->screenPixels() * 0.5f) / canvas->scaleFactor();
}

} // namespace ty
