// One entry of a feedback list, and the service that hears every entry played.
//
//   Feedback f = CameraShake{.amplitude = 0.3f, .duration = 0.4f};
//   world.services().Provide<FeedbackOutput>(std::make_unique<RecordingFeedback>());
//
// Haptic pulses go to the Haptics service, shakes to the CameraBrain and flashes to the
// FeedbackSystem; the renderer reads the last two. The FeedbackOutput sees them all (recorders,
// diagnostics).
#pragma once

#include "platform/Math.h"
#include "platform/services/Haptics.h"

#include <string_view>
#include <variant>

namespace ty {

struct HapticPulse {
    float strength = 1;    // 0..1
    float duration = 0.1f; // seconds of each buzz
    int count = 1;         // buzzes, one after the other
    float gap = 0.06f;     // seconds of stillness between two buzzes

    // The on, off, on, ... durations the motor plays.
    HapticPattern pattern() const;
    void FillPattern(HapticPattern& out) const; // into a kept pattern: no allocation once grown
};
struct CameraShake {
    float amplitude = 0.2f; // world units at the start, fading to 0
    float duration = 0.3f;  // seconds
};
struct ScreenFlash {
    Vector4 color{1, 1, 1, 0.6f}; // rgba; alpha fades to 0 over the duration
    float duration = 0.2f;        // seconds
};

using Feedback = std::variant<HapticPulse, CameraShake, ScreenFlash>;

class FeedbackOutput {
  public:
    class Default;
    virtual ~FeedbackOutput() = default;
    // `player` is the name of the FeedbackPlayer's object.
    virtual void Played(std::string_view /*player*/, const Feedback&) {}
};

class FeedbackOutput::Default : public FeedbackOutput {};

} // namespace ty
