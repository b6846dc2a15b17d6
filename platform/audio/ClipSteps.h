// A clip's making split into steps, each small enough for an idle frame, and the clip the
// steps end in. Steps share their work in progress through what they capture.
//
//   auto tune = std::make_shared<AudioClip>(synth::Silence(2));
//   ClipSteps steps;
//   for (float at : {0.0f, 0.5f, 1.0f})
//       steps.Add([tune, at] { *tune = synth::Overlay(std::move(*tune), Bell(), at); });
//   steps.Finally([tune] { return synth::Normalize(std::move(*tune)); });
//   while (steps.RunNext()) {}          // or one a frame
//   AudioClip clip = steps.Result();
#pragma once

#include "platform/audio/AudioClip.h"

#include <functional>
#include <vector>

namespace ty {

class ClipSteps {
  public:
    void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
    void Finally(std::function<AudioClip()> result) { result_ = std::move(result); }

    // Runs the next step; false when none was left.
    bool RunNext() {
        if (next_ >= steps_.size()) return false;
        std::function<void()> step = std::move(steps_[next_++]);
        step();
        return true;
    }
    // Runs the steps still left, then gives the clip.
    AudioClip Result() {
        while (RunNext()) {
        }
        return result_ ? result_() : AudioClip{};
    }

  private:
    std::vector<std::function<void()>> steps_;
    size_t next_ = 0;
    std::function<AudioClip()> result_;
};

} // namespace ty
