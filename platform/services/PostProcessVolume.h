// The scene's post-processing volume; the renderer darkens the screen edges by it.
//
//   auto* volume = globalVolume->AddComponent<PostProcessVolume>();
//   volume->vignetteIntensity = 0.225f;   // tweened by the hit pulse
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace ty {

class PostProcessVolume : public Component {
  public:
    float vignetteIntensity = 0; // 0..1; read clamped
    bool vignetteEnabled = true;
    Vector3 vignetteColor{0, 0, 0};

    // What the renderer applies: 0 when disabled, else the intensity clamped to 0..1.
    float EffectiveVignette() const {
        return vignetteEnabled && enabled() ? Clamp01(vignetteIntensity) : 0.0f;
    }
};

} // namespace ty
