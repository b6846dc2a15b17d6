/*
 * Keeps the running flashes: Add appends one at age 0, TweenStep ages and drops them, and
 * activeFlash picks the one with the highest faded alpha.
 */
#include "platform/services/FeedbackSystem.h"

#include <algorithm>

namespace ty {

void FeedbackSystem::Add(const ScreenFlash& flash) {
    // activeFlash divides by the duration, so zero must not get in.
    if (flash.duration <= 0) return;
    flashes_.push_back({flash, 0});
}

Vector4 FeedbackSystem::activeFlash() const {
    Vector4 best{0.0f};
    for (const Running& r : flashes_) {
        Vector4 c = r.what.color;
        // Linear fade: alpha 0.6 at age 0.05 of 0.2 s gives 0.45.
        c.a *= 1.0f - static_cast<float>(r.age / r.what.duration);
        if (c.a > best.a) best = c;
    }
    return best;
}

void FeedbackSystem::TweenStep(World&, double, double unscaledDt) {
    for (Running& r : flashes_)
        r.age += unscaledDt;
    std::erase_if(flashes_, [](const Running& r) { return r.age >= r.what.duration; });
}

void FeedbackSystem::SceneUnloading(World&) { flashes_.clear(); }

} // namespace ty
