// A clip's making split into steps, each small enough for an idle frame, and the clip the
// steps end in. Steps are plain functions over the work in progress (a clip and a part of
// it being built) with a few numbers each: no captures, so many steps cost little code.
//
//   ClipSteps steps([](ClipWork& w) { return synth::Normalize(std::move(w.clip)); });
//   steps.Add([](ClipWork& w, const StepArgs&) { w.clip = synth::Silence(2); });
//   for (float at : {0.0f, 0.5f, 1.0f})
//       steps.Add([](ClipWork& w, const StepArgs& a) {
//           w.clip = synth::Overlay(std::move(w.clip), Bell(), a[0]);
//       }, {at});
//   while (steps.RunNext()) {}          // or one a frame
//   AudioClip clip = steps.Result();
#pragma once

#include "platform/audio/AudioClip.h"

#include <array>
#include <vector>

namespace ty {

struct ClipWork {
    AudioClip clip; // what the steps end in
    AudioClip part; // a part being built before it joins `clip`
};
using StepArgs = std::array<float, 4>;

class ClipSteps {
  public:
    using Step = void (*)(ClipWork&, const StepArgs&);
    using Finish = AudioClip (*)(ClipWork&);

    explicit ClipSteps(Finish finish) : finish_(finish) {}
    void Add(Step step, StepArgs args = {}) { steps_.push_back({step, args}); }

    // Runs the next step; false when none was left.
    bool RunNext() {
        if (next_ >= steps_.size()) return false;
        const Entry& e = steps_[next_++];
        e.step(work_, e.args);
        return true;
    }
    // Runs the steps still left, then gives the clip.
    AudioClip Result() {
        while (RunNext()) {
        }
        steps_.clear();
        return finish_(work_);
    }

  private:
    struct Entry {
        Step step;
        StepArgs args;
    };
    std::vector<Entry> steps_;
    size_t next_ = 0;
    ClipWork work_;
    Finish finish_;
};

} // namespace ty
