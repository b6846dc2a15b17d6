// A designer-configured list of haptic and visual feedback, played as one.
//
//   auto* fx = go->AddComponent<FeedbackPlayer>();
//   fx->feedbacks = {HapticPulse{.duration = 0.2f}, CameraShake{.amplitude = 0.4f}};
//   fx->PlayFeedbacks();
//
// Every entry starts at once. A player on an inactive object or disabled plays nothing.
// The game passes its vibration switch: with it off, the haptic entries are left out.
#pragma once

#include "platform/Component.h"
#include "platform/services/Feedback.h"

#include <vector>

namespace ty {

class FeedbackPlayer : public Component {
  public:
    std::vector<Feedback> feedbacks;

    // Plays every entry of `feedbacks`, the haptic ones only `withHaptics`.
    void PlayFeedbacks(bool withHaptics = true);
    // Makes what a play needs while the scene is built, so playing allocates nothing.
    void Awake() override;
    // Times PlayFeedbacks has played the list.
    int playCount() const { return playCount_; }

  private:
    int playCount_ = 0;
    HapticPattern pattern_; // kept between plays
};

} // namespace ty
