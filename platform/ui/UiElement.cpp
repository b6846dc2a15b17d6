/*
 * Maps an element's own rectangle to screen pixels through its matrix, and maps a screen point
 * back for the hit test.
 */
#include "platform/ui/UiElement.h"

#include <algorithm>
#include <cmath>

namespace ty {

namespace {
Vector2 Apply(const Matrix3& m, Vector2 p) {
    Vector3 r = m * Vector3{p, 1.0f};
    return {r.x, r.y};
}
} // namespace

std::array<Vector2, 4> UiElement::Corners() const {
    Vector2 lo = localRect.min, hi = localRect.max();
    return {Apply(toScreen, lo), Apply(toScreen, {hi.x, lo.y}), Apply(toScreen, hi),
            Apply(toScreen, {lo.x, hi.y})};
}

Rect UiElement::ScreenRect() const {
    auto c = Corners();
    // Starts from a real corner, since starting at zero would stretch the bounds to the screen's
    // origin.
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect{lo, hi - lo};
}

bool UiElement::Contains(Vector2 screen) const {
    // A collapsed element (scale 0 mid-punch) has no inside.
    float det = toScreen[0][0] * toScreen[1][1] - toScreen[1][0] * toScreen[0][1];
    if (std::abs(det) < 1e-12f) return false;
    // Testing in element units keeps rotated elements exact, where the screen bounds would also
    // take in their empty corners.
    return localRect.Contains(Apply(glm::inverse(toScreen), screen));
}

float UiElement::PixelsPerUnit() const {
    float det = toScreen[0][0] * toScreen[1][1] - toScreen[1][0] * toScreen[0][1];
    // The determinant scales area: axis scales 2 and 8 give 16, so 4 pixels per unit.
    return std::sqrt(std::abs(det));
}

float UiElement::AngleDegrees() const {
    return glm::degrees(std::atan2(toScreen[0][1], toScreen[0][0]));
}

} // namespace ty
