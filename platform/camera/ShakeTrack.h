// Shakes of the view: a small eye offset that fades out, aged on real time so it still
// plays through slow motion and the settings pause. Deterministic: no random draw.
//
//   ShakeTrack shakes;
//   shakes.Add(0.3f, 0.5f);            // amplitude in metres, seconds
//   shakes.Step(unscaledDt);
//   Vector2 eye = shakes.offset();     // along the camera's right and up axes
#pragma once

#include "platform/Math.h"

#include <vector>

namespace ty {

class ShakeTrack {
  public:
    void Add(float amplitude, float seconds);
    void Step(double unscaledDt);
    void Clear() { running_.clear(); }

    Vector2 offset() const;
    int activeCount() const { return static_cast<int>(running_.size()); }

  private:
    struct Running {
        float amplitude = 0;
        double age = 0;
        double duration = 0;
        double phase = 0; // so shakes started together still differ
    };
    std::vector<Running> running_;
    double clock_ = 0;
    int started_ = 0;
};

} // namespace ty
