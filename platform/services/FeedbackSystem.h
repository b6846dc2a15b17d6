// Shakes and flashes that are running, aged each frame on real time (so they still play
// through slow motion and the settings pause). The renderer reads them.
//
//   Vector3 shake = world.System<FeedbackSystem>().cameraShakeOffset();
//   Vector4 flash = world.System<FeedbackSystem>().activeFlash();   // alpha 0: none
#pragma once

#include "platform/FrameSystem.h"
#include "platform/services/Feedback.h"

#include <vector>

namespace ty {

class FeedbackSystem : public FrameSystem {
  public:
    void Add(const CameraShake& shake);
    void Add(const ScreenFlash& flash);

    // Offset to add to the camera's position this frame; zero when nothing shakes.
    Vector3 cameraShakeOffset() const;
    // Colour to blend over the screen: the strongest running flash, its alpha faded.
    Vector4 activeFlash() const;
    int activeCount() const { return static_cast<int>(shakes_.size() + flashes_.size()); }

    void TweenStep(World&, double scaledDt, double unscaledDt) override;
    void SceneUnloading(World&) override;

  private:
    struct Running {
        Feedback what;
        double age = 0;
        double duration = 0;
        double seed = 0; // phase offset, so shakes started together still differ
    };
    std::vector<Running> shakes_, flashes_;
    double clock_ = 0;
    int started_ = 0;
};

} // namespace ty
