// Slow motion: drops the time scale and lets it climb back to 1 over real time. The fixed
// physics step follows the time scale while it climbs, so physics keeps the same number of
// steps per real second and the effect ends with the step it started from.
//
//   slowMo->DoSlowMotionEffect();   // time scale 0.05, then back to 1 in 1.9 s of real time
#pragma once

#include "platform/Component.h"

namespace ty {

class SlowMoManager : public Component {
  public:
    float timeScale = 0.05f; // the time scale an effect starts at
    float effectTime = 2.0f; // real seconds for the time scale to climb from 0 to 1

    // Starts an effect: time scale `timeScale`, fixed step scaled with it.
    void DoSlowMotionEffect();
    // Climbs the time scale back towards 1, unless the game is paused.
    void Update() override;

    static constexpr float kMinFixedStep = 0.002f; // at most 500 physics steps a game second

  private:
    void FollowTimeScale(float scale);

    bool recovering_ = false;     // an effect is climbing back; the fixed step follows it
    float baseFixedStep_ = 0.02f; // the fixed step in force before the effect
};

} // namespace ty
