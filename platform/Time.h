// Clock reads and writes for game code, on the current world.
//
//   z += Time::deltaTime() * 0.1f * playerSpeed;
//   Time::SetTimeScale(0);   // the settings panel's pause
#pragma once

namespace ty::Time {
float deltaTime(); // scaled seconds of this frame
float unscaledDeltaTime();
float time(); // scaled seconds since launch
float unscaledTime();
float timeScale();
void SetTimeScale(float scale);
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
unsigned long long frameCount();
} // namespace ty::Time
