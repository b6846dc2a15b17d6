/*
 * Forwards each call to whichever world is current at that moment, casting seconds and the scale
 * to float; with no world running, World::Current() prints a message and aborts.
 */
#include "platform/Time.h"

#include "platform/World.h"

namespace ty::Time {

namespace {
// Looked up afresh per call, so reads follow a change of world.
const FrameClock& Clock() { return World::Current().clock(); }
} // namespace

float deltaTime() { return static_cast<float>(Clock().deltaTime); }
float unscaledDeltaTime() { return static_cast<float>(Clock().unscaledDeltaTime); }
float time() { return static_cast<float>(Clock().time); }
float unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float timeScale() { return static_cast<float>(Clock().timeScale); }
void SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }
float fixedDeltaTime() { return static_cast<float>(Clock().fixedDeltaTime); }
void SetFixedDeltaTime(float seconds) { World::Current().SetFixedDeltaTime(seconds); }
unsigned long long frameCount() { return Clock().frameCount; }

} // namespace ty::Time
