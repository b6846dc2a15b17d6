#include "platform/services/FeedbackSystem.h"

#include <algorithm>
#include <cmath>

namespace ty {

void FeedbackSystem::Add(const CameraShake& shake) {
    if (shake.duration <= 0) return;
    shakes_.push_back({shake, 0, shake.duration, 1.7 * ++started_});
}

void FeedbackSystem::Add(const ScreenFlash& flash) {
    if (flash.duration <= 0) return;
    flashes_.push_back({flash, 0, flash.duration, 0});
}

Vector3 FeedbackSystem::cameraShakeOffset() const {
    Vector3 sum{0.0f};
    for (const Running& r : shakes_) {
        const auto& s = std::get<CameraShake>(r.what);
        float fade = 1.0f - static_cast<float>(r.age / r.duration);
        double t = clock_ + r.seed;
        // Incommensurate sines: a shake that reads as random yet replays exactly.
        sum +=
            s.amplitude * fade *
            Vector3{static_cast<float>(std::sin(t * 47.0) * 0.6 + std::sin(t * 83.0) * 0.4),
                    static_cast<float>(std::sin(t * 59.0 + 1.3) * 0.6 + std::sin(t * 97.0) * 0.4),
                    0.0f};
    }
    return sum;
}

Vector4 FeedbackSystem::activeFlash() const {
    Vector4 best{0.0f};
    for (const Running& r : flashes_) {
        Vector4 c = std::get<ScreenFlash>(r.what).color;
        c.a *= 1.0f - static_cast<float>(r.age / r.duration);
        if (c.a > best.a) best = c;
    }
    return best;
}

void FeedbackSystem::TweenStep(World&, double, double unscaledDt) {
    clock_ += unscaledDt;
    auto age = [&](std::vector<Running>& list) {
        for (Running& r : list)
            r.age += unscaledDt;
        std::erase_if(list, [](const Running& r) { return r.age >= r.duration; });
    };
    age(shakes_);
    age(flashes_);
}

void FeedbackSystem::SceneUnloading(World&) {
    shakes_.clear();
    flashes_.clear();
}

} // namespace ty
