// The root of a UI tree: reference units scaled to the screen, and a draw order.
//
//   auto* canvas = ui->AddComponent<Canvas>();   // 1080x1920 portrait reference
//   canvas->sortingOrder = 10;                   // drawn (and hit) above lower orders
//   float px = 48 * canvas->scaleFactor();       // reference units -> screen pixels
//
// The canvas covers the whole screen with its pivot at the screen centre; its own
// Transform and RectTransform are ignored. A Canvas below another Canvas is ignored:
// its elements belong to the outer one.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"

namespace ty {

class Canvas : public Component {
  public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;

    // Screen pixels per reference unit: the smaller of the width and height ratios.
    float scaleFactor() const;
    // The screen in pixels and in reference units (at least the reference resolution).
    Vector2 screenPixels() const;
    Vector2 sizeInUnits() const { return screenPixels() / scaleFactor(); }

    void Awake() override;
};

} // namespace ty
