// The luck wheel's dial: which multiplier lies under the pointer, and the pointer's sweep.
//
//   int k = LuckWheelMultiplier(pointer->localEulerAngles().z);   // 2, 3, 5, or 0 for none
//   float angle = LuckWheelSweepAngle(Time::time(), -30, 30, 60);
#pragma once

#include <optional>

namespace ty {

// Multiplier under a pointer angle in degrees (0 <= a < 360 as the engine reports it):
// 5 around 0, then 3, then 2 out to +-28 degrees; 0 in the dead zone from 28 to 332.
int LuckWheelMultiplier(float angle);

// The multiplier under a pointer turned `angle` degrees about z (within a whole turn either
// way) without reading the turn back as an angle in 0..360. That read-back differs from the
// angle by at most about 1e-4 degrees, so only near a band's edge can it tell otherwise:
// there, and for larger turns, this is empty.
std::optional<int> LuckWheelMultiplierOfTurn(float angle);

// Pointer angle at scaled time `t`: ping-pong between `minRotation` and `maxRotation`
// at `speed` degrees per second; `minRotation` when the range is empty.
float LuckWheelSweepAngle(float t, float minRotation, float maxRotation, float speed);

} // namespace ty
