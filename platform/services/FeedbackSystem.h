// Screen flashes that are running, aged each frame on real time (so they still play
// through slow motion and the settings pause). The renderer reads them. Camera shakes
// belong to the camera brain (CameraBrain::Shake).
//
//   world.System<FeedbackSystem>().Add(ScreenFlash{.color = {1, 1, 1, 0.6f}, .duration = 0.2f});
//   Vector4 flash = world.System<FeedbackSystem>().activeFlash();   // alpha 0: none
#pragma once

#include "platform/FrameSystem.h"
#include "platform/services/Feedback.h"

#include <vector>

namespace ty {

class FeedbackSystem : public FrameSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Feedback;

    FeedbackSystem() { flashes_.reserve(8); } // a flash in play allocates nothing
    void Add(const ScreenFlash& flash);

    // Colour to blend over the screen: the strongest running flash, its alpha faded.
    Vector4 activeFlash() const;
    int activeCount() const { return static_cast<int>(flashes_.size()); }

    void TweenStep(World&, double scaledDt, double unscaledDt) override;
    void SceneUnloading(World&) override;

  private:
    struct Running {
        ScreenFlash what;
        double age = 0;
    };
    std::vector<Running> flashes_;
};

} // namespace ty
