/*
 * Turns a frame's real seconds into clamped and scaled time plus a number of fixed steps, carrying
 * the unspent part of a step to the next frame in fixedAccumulator.
 */
#include "platform/FrameClock.h"

#include <algorithm>

namespace ty {

FrameTime FrameClock::Advance(double realSeconds) {
    double real = std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
    ++frameCount;
    unscaledDeltaTime = real;
    unscaledTime += real;
    deltaTime = real * std::max(0.0, timeScale);
    time += deltaTime;

    FrameTime out{0, deltaTime, real, 0};
    fixedAccumulator += deltaTime;
    double step = std::max(fixedDeltaTime, 1e-5);
    // A tiny tolerance keeps 1/60-second frames from drifting a step late.
    while (fixedAccumulator + 1e-9 >= step) {
        if (out.fixedSteps == kMaxFixedSteps) {
            // At the cap the backlog is discarded, or it would load the following frames.
            fixedAccumulator = 0;
            break;
        }
        fixedAccumulator -= step;
        ++out.fixedSteps;
    }
    // The tolerance can leave a tiny negative rest.
    if (fixedAccumulator < 0) fixedAccumulator = 0;
    out.alpha = fixedAccumulator / step;
    return out;
}

} // namespace ty
