#include "game/rider/SlowMoManager.h"

#include "game/flow/GameController.h"
#include "platform/Time.h"

#include <algorithm>

namespace ty {

void SlowMoManager::DoSlowMotionEffect() {
    // A second effect during a climb keeps the step from before the first one.
    if (!recovering_) baseFixedStep_ = Time::fixedDeltaTime();
    recovering_ = true;
    Time::SetTimeScale(timeScale);
    FollowTimeScale(Time::timeScale());
}

void SlowMoManager::Update() {
    GameController* gc = GameController::Instance.get();
    if (gc && gc->isGamePaused) return; // the pause owns the time scale
    float scale =
        effectTime > 0 ? Time::timeScale() + Time::unscaledDeltaTime() / effectTime : 1.0f;
    scale = std::clamp(scale, 0.0f, 1.0f);
    Time::SetTimeScale(scale);
    if (recovering_) FollowTimeScale(scale);
}

// The step the effect started from, scaled with the time scale and kept above a floor;
// once the scale is back at 1 the step is exactly where it was and stops following.
void SlowMoManager::FollowTimeScale(float scale) {
    if (scale >= 1.0f) {
        Time::SetFixedDeltaTime(baseFixedStep_);
        recovering_ = false;
        return;
    }
    Time::SetFixedDeltaTime(
        std::max(baseFixedStep_ * scale, std::min(kMinFixedStep, baseFixedStep_)));
}

} // namespace ty
