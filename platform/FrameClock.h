// The game clocks and the fixed-step accumulator, advanced once per frame.
//
//   FrameTime t = clock.Advance(realSeconds);
//   for (int i = 0; i < t.fixedSteps; ++i) physics.Step(clock.fixedDeltaTime);
//
// Scaled time drives motion, waits and fixed steps; a time scale of 0 stops all three.
#pragma once

#include <cstdint>

namespace ty {

struct FrameTime {
    int fixedSteps = 0;   // fixed steps to run this frame
    double deltaTime = 0; // scaled seconds of this frame
    double unscaledDeltaTime = 0;
    double alpha = 0; // leftover fraction of a fixed step, for interpolation
};

struct FrameClock {
    static constexpr double kMaxFrameSeconds = 0.1; // a stall never fast-forwards the game
    static constexpr int kMaxFixedSteps = 8;        // no spiral of death after a stall

    double time = 0; // scaled seconds since launch; not reset by scene loads
    double unscaledTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    double fixedDeltaTime = 0.02;
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;

    FrameTime Advance(double realSeconds);
};

} // namespace ty
