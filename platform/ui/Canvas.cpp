/*
 * Measures the screen for a UI root and registers that root with UISystem on Awake.
 */
#include "platform/ui/Canvas.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UISystem.h"

#include <algorithm>

namespace ty {

Vector2 Canvas::screenPixels() const {
    const ScreenSize& s = gameObject()->world().screen();
    // At least one pixel each way, so scaleFactor stays above 0 and sizeInUnits can divide by it.
    return {static_cast<float>(std::max(s.width, 1)), static_cast<float>(std::max(s.height, 1))};
}

float Canvas::scaleFactor() const {
    Vector2 px = screenPixels();
    Vector2 ref = glm::max(referenceResolution, Vector2{1.0f});
    // With the default reference, a 1080x2400 screen gives min(1, 1.25) = 1.
    return std::min(px.x / ref.x, px.y / ref.y);
}

void Canvas::Awake() { gameObject()->world().System<UISystem>().Register(this); }

} // namespace ty
