#include "game/ui/LuckWheelBands.h"

#include <cmath>

namespace ty {

int LuckWheelMultiplier(float a) {
    // The bounds at 343.3 were written as doubles, so the angle is widened for them only.
    const double wide = a;
    if ((a > 17.5f && a < 28.0f) || (a > 332.0f && wide <= 343.3)) return 2;
    if ((a > 6.5f && a <= 17.5f) || (wide > 343.3 && a <= 354.0f)) return 3;
    if ((a >= 0.0f && a <= 6.5f) || (a > 354.0f && a <= 360.0f)) return 5;
    return 0;
}

std::optional<int> LuckWheelMultiplierOfTurn(float angle) {
    constexpr double kEdgeMargin = 0.01; // a hundred times the read-back's largest error
    if (!(std::fabs(angle) <= 360.0f)) return std::nullopt;
    const double a = angle < 0 ? angle + 360.0 : angle; // exact in double
    for (double edge : {0.0, 6.5, 17.5, 28.0, 332.0, 343.3, 354.0, 360.0})
        if (std::fabs(a - edge) < kEdgeMargin) return std::nullopt;
    return LuckWheelMultiplier(static_cast<float>(a));
}

float LuckWheelSweepAngle(float t, float minRotation, float maxRotation, float speed) {
    const float length = maxRotation - minRotation;
    if (!(length > 0.0f)) return minRotation;
    const float x = t * speed;
    const float period = 2.0f * length;
    float r = x - std::floor(x / period) * period;
    r = r < 0.0f ? 0.0f : (r > period ? period : r);
    return minRotation + (length - std::fabs(r - length));
}

} // namespace ty
