/*
 * Sums the running shakes into one eye offset. Step ages them on a shared clock and offset() only
 * reads, so calls between two steps agree.
 */
#include "platform/camera/ShakeTrack.h"

#include <cmath>

namespace ty {

void ShakeTrack::Add(float amplitude, float seconds) {
    // Written as negations so NaN is refused too; a zero duration would divide by zero in
    // offset().
    if (!(seconds > 0) || !(amplitude > 0)) return;
    running_.push_back({amplitude, 0, seconds, 1.7 * ++started_});
}

void ShakeTrack::Step(double unscaledDt) {
    clock_ += unscaledDt;
    for (Running& r : running_)
        r.age += unscaledDt;
    std::erase_if(running_, [](const Running& r) { return r.age >= r.duration; });
}

Vector2 ShakeTrack::offset() const {
    Vector2 sum{0.0f};
    for (const Running& r : running_) {
        // Linear fade: at age 0.125 of 0.5 s it is 0.75.
        float fade = 1.0f - static_cast<float>(r.age / r.duration);
        double t = clock_ + r.phase;
        // Incommensurate sines: a shake that reads as random yet replays exactly.
        sum +=
            r.amplitude * fade *
            Vector2{static_cast<float>(std::sin(t * 47.0) * 0.6 + std::sin(t * 83.0) * 0.4),
                    static_cast<float>(std::sin(t * 59.0 + 1.3) * 0.6 + std::sin(t * 97.0) * 0.4)};
    }
    return sum;
}

} // namespace ty
