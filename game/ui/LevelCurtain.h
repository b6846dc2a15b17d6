// A short curtain between levels: every scene opens from it, and after a claim it closes
// over the last moments before the reload. Display only: it fades its group and takes no
// presses; the reload keeps its own time.
//
//   auto* curtain = curtainObject->AddComponent<LevelCurtain>();
//   curtain->group = curtainObject->AddComponent<CanvasGroup>();
//   curtain->CloseAfter(2.4f);   // scaled seconds from now
#pragma once

#include "platform/Component.h"

namespace ty {

class CanvasGroup;

class LevelCurtain : public Component {
  public:
    Ref<CanvasGroup> group;
    float openSeconds = 0.45f; // real time, from the scene's first frame
    float closeSeconds = 0.3f; // scaled time, so a pause holds it too

    void CloseAfter(float seconds);
    void Start() override;
    void LateUpdate() override;

  private:
    float opening_ = 0;
    bool closing_ = false;
    float untilClose_ = 0, closed_ = 0;
};

} // namespace ty
